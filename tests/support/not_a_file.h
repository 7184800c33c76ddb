#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

// What can stand at a path without being a regular file, for tables of tests that hand such
// a path to code that reads or writes files.
enum class NotAFile { Fifo, LinkToFifo, Directory, NullDevice, Socket };
Q_DECLARE_METATYPE(NotAFile)

// Every kind with the name of its row.
inline QList<QPair<const char*, NotAFile>> NotAFileKinds() {
    return {{"FIFO", NotAFile::Fifo},
            {"link to a FIFO", NotAFile::LinkToFifo},
            {"directory", NotAFile::Directory},
            {"null device", NotAFile::NullDevice},
            {"socket", NotAFile::Socket}};
}

// Makes a thing of `kind` at `path` and watches a FIFO there (or the one a link names).
// open() of a FIFO for reading waits until some writer comes, so code that opens it after all
// would hang the test: the watchdog's thread looks for such a reader every 10 ms and plays the
// writer once, which lets the open return (and the read find the end), and notes it, so the
// test fails instead of hanging. The null device is a node of its own (made as root): a link
// to /dev/null would lead a save that follows links to replace the machine's own.
class NotAFileAt {
public:
    NotAFileAt(NotAFile kind, const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
            case NotAFile::Fifo:
                fifo = name;
                break;
            case NotAFile::LinkToFifo:
                fifo = name + ".target";
                linkTarget = fifo;
                unlink(linkTarget.constData());  // one an earlier run left behind
                made = QFile::link(QFile::decodeName(fifo), path);
                break;
            case NotAFile::Directory:
                made = QDir().mkdir(path);
                break;
            case NotAFile::NullDevice:
                made = mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                break;
            case NotAFile::Socket:
                made = MakeSocket(path);
                break;
        }
        if (!fifo.isEmpty()) {
            made = mkfifo(fifo.constData(), 0666) == 0 && (kind == NotAFile::Fifo || made);
            watchdog = std::thread([this] { Watch(); });
        }
    }
    // The FIFO a link names goes with the watchdog; the thing at the path stays.
    ~NotAFileAt() {
        if (watchdog.joinable()) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                stopping = true;
            }
            stop.notify_one();
            watchdog.join();
        }
        if (!linkTarget.isEmpty()) unlink(linkTarget.constData());
    }
    NotAFileAt(const NotAFileAt&) = delete;
    NotAFileAt& operator=(const NotAFileAt&) = delete;

    bool Made() const { return made; }
    // True once some reader opened the FIFO and waited there for a writer.
    bool ReaderBlocked() const { return readerBlocked; }

private:
    // A socket's path must be short; it is bound in its own folder under a short name and
    // keeps its file after the socket is closed.
    static bool MakeSocket(const QString& path) {
        const QString previous = QDir::currentPath();
        if (!QDir::setCurrent(QFileInfo(path).path())) return false;
        const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        bool bound = false;
        if (name.size() < int(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, name.constData(), name.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) close(fd);
        }
        QDir::setCurrent(previous);
        return bound;
    }

    void Watch() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stop.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopping; })) {
            // Opening for writing without blocking succeeds only while a reader has it open.
            const int fd = open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat status;
            if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) readerBlocked = true;
            close(fd);
        }
    }

    QByteArray fifo;
    QByteArray linkTarget;
    bool made = false;
    std::atomic<bool> readerBlocked{false};
    std::thread watchdog;
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
};
