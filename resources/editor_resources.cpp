/*
 * Wraps Q_INIT_RESOURCE for editor_images in a plain callable function.
 */
#include "editor_resources.h"

#include <QtGlobal>

void InitEditorResources() { Q_INIT_RESOURCE(editor_images); }
