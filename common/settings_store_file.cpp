/*
 * Finds a program's QSettings file and screens it by type and size. A read accepts only a regular
 * file of at most 64 KiB. Before a write, an oversized file or anything that is not a regular file
 * is removed.
 */
#include "settings_store_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "regular_file.h"

namespace {

constexpr qint64 kMaxStoreSize = 64 * 1024;

}  // namespace

// QSettings' own rule for its native format on Linux.
QString SettingsStorePath(const QString& organisation, const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           organisation + '/' + application + ".conf";
}

bool IsReadableSettingsStore(const QString& organisation, const QString& application) {
    const QFileInfo store(SettingsStorePath(organisation, application));
    return store.isFile() && store.size() <= kMaxStoreSize;
}

bool PrepareSettingsStoreForWrite(const QString& organisation, const QString& application) {
    const QString path = SettingsStorePath(organisation, application);
    // A directory survives QFile::remove, so the check below still returns false for it.
    if (QFileInfo::exists(path) && !IsReadableSettingsStore(organisation, application))
        QFile::remove(path);
    return !IsOtherThanRegularFile(path);
}
