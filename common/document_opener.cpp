/*
 * Opens a local file in the desktop's registered viewer, reporting acceptance.
 */
#include "document_opener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopDocumentOpener::Open(const QString& absolutePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}
