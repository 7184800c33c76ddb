/*
 * Defines the call that registers the tool's compiled-in resource bundle.
 */
#include "tool_resources.h"

#include <QtGlobal>

void InitToolResources() { Q_INIT_RESOURCE(tool); }
