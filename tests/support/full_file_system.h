#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A small tmpfs that the test fills up: a file system that is really full, not a missing
// folder. It is mounted in a mount namespace of the calling thread's own, so nothing outside
// the test sees it. Mounting needs root, as the tests have in CI; Mounted() tells.
class FullFileSystem {
public:
    FullFileSystem() {
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted = ownNamespace && folder.isValid() &&
                  mount("tmpfs", QFile::encodeName(folder.path()).constData(), "tmpfs", 0,
                        "size=64k") == 0;
    }
    ~FullFileSystem() {
        if (mounted) umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool Mounted() const { return mounted; }
    QString FilePath(const QString& name) const { return folder.filePath(name); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files); }

    // Takes every byte that is left, in a file of the given name.
    bool Fill(const QString& name = QStringLiteral("filler")) {
        QFile filler(FilePath(name));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        return filler.write("x", 1) != 1;
    }

private:
    QTemporaryDir folder;
    bool mounted = false;
};
