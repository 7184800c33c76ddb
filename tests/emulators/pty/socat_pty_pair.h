#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A pair of connected pseudo-terminals made by socat, as a serial cable between the
// program's end and the device's end. The pair lives as long as the object.
class SocatPtyPair {
public:
    SocatPtyPair();
    ~SocatPtyPair();
    SocatPtyPair(const SocatPtyPair&) = delete;
    SocatPtyPair& operator=(const SocatPtyPair&) = delete;

    // Starts socat and waits until both ends exist; false when that fails. A recording
    // pair keeps every byte that crosses it, for ToDevice() and ToEditor().
    // The wait ends as soon as both ends exist; its bound is far above a loaded machine's need.
    bool Start(int timeoutMs = 60000, bool record = false);
    QString EditorEnd() const { return folder.filePath("ttyEditor"); }
    QString DeviceEnd() const { return folder.filePath("ttyScanner"); }
    // Ends socat, as a cable pulled out: both ends hang up.
    void Stop();

    // What crossed a recording pair so far, from the program's end to the device and back.
    QByteArray ToDevice();
    QByteArray ToEditor();

private:
    QByteArray Recorded(char direction);

    QTemporaryDir folder;
    QProcess socat;
    QByteArray dump;
};
