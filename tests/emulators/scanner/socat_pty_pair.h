#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A pair of connected pseudo-terminals made by socat, as a serial cable between the
// editor's end and the device's end. The pair lives as long as the object.
class SocatPtyPair {
public:
    SocatPtyPair();
    ~SocatPtyPair();
    SocatPtyPair(const SocatPtyPair&) = delete;
    SocatPtyPair& operator=(const SocatPtyPair&) = delete;

    // Starts socat and waits until both ends exist; false when that fails.
    bool Start(int timeoutMs = 5000);
    QString EditorEnd() const { return folder.filePath("ttyEditor"); }
    QString DeviceEnd() const { return folder.filePath("ttyScanner"); }

private:
    QTemporaryDir folder;
    QProcess socat;
};
