#include "whole_file_save.h"

#include <QSaveFile>

// Unbuffered, because a buffered write reports every byte as written and a file system that
// fills up while the buffer is flushed then leaves a cut file behind a successful commit.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode,
                   QString* error) {
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode) &&
                       file.write(bytes) == bytes.size() && file.commit();
    if (!saved && error) *error = file.errorString();
    return saved;
}
