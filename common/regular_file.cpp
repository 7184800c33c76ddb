/*
 * Checks a path's file type through QFileInfo, which follows links, before anything opens it or
 * reports on it; when the check fails, the open is skipped.
 */
#include "regular_file.h"

#include <QFileInfo>

bool IsRegularFile(const QString& path) { return QFileInfo(path).isFile(); }

bool IsOtherThanRegularFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode) {
    return IsRegularFile(file.fileName()) && file.open(mode);
}

QString NoDocumentText(const QString& path, DisplayLanguage language) {
    const QString text = QStringLiteral("No document");
    // A missing path gets only the bare text, with no path or reason after it.
    if (!IsOtherThanRegularFile(path)) return text;
    return text + '\n' + path + '\n' + kNotRegularFile.In(language);
}
