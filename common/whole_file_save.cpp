#include "whole_file_save.h"

#include <QFileInfo>
#include <QSaveFile>

#include "regular_file.h"
#include "text_pair.h"

namespace {

constexpr TextPair kNoSpaceLeft{"磁盘空间不足", "No space left on the device"};

// A write that the file system cuts short sets no error; writing on from where it stopped
// brings the reason.
bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += count;
    }
    return true;
}

// QSaveFile refuses to replace a file without write permission only when the system says no,
// which it never does to root: renamed over, the file would lose its protection. No write bit
// at all in its mode is a file nobody is meant to replace, so it is refused for everyone, in
// QSaveFile's own words.
bool IsWriteProtected(const QString& path, QString* error) {
    const QFileInfo existing(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!existing.exists() || existing.permissions() & anyWrite) return false;
    if (error) *error = QSaveFile::tr("Existing file %1 is not writable").arg(path);
    return true;
}

QString FailureReason(const QSaveFile& file, DisplayLanguage language) {
    if (file.error() == QFileDevice::ResourceError) return kNoSpaceLeft.In(language);
    return file.errorString();
}

}  // namespace

// Unbuffered, because a buffered write reports every byte as written and a file system that
// fills up while the buffer is flushed then leaves a cut file behind a successful commit.
// QSaveFile would rename its new file over a FIFO or a device (over the one a link names,
// too), so only a regular file or a new name is saved to.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode,
                   DisplayLanguage language, QString* error) {
    if (IsOtherThanRegularFile(path)) {
        if (error) *error = kNotRegularFile.In(language);
        return false;
    }
    if (IsWriteProtected(path, error)) return false;
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode) &&
                       WriteAll(file, bytes) && file.commit();
    if (!saved && error) *error = FailureReason(file, language);
    return saved;
}
