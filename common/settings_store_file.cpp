#include "settings_store_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr qint64 kMaxStoreSize = 64 * 1024;

}  // namespace

// QSettings' own rule for its native format on Linux.
QString SettingsStorePath(const QString& organisation, const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           organisation + '/' + application + ".conf";
}

bool IsOversizedSettingsStore(const QString& organisation, const QString& application) {
    return QFileInfo(SettingsStorePath(organisation, application)).size() > kMaxStoreSize;
}

void RemoveOversizedSettingsStore(const QString& organisation, const QString& application) {
    if (IsOversizedSettingsStore(organisation, application))
        QFile::remove(SettingsStorePath(organisation, application));
}
