/*
 * Runs the modbus-slave program as a child process and reads what it prints on standard output.
 * Start launches it and blocks until "ready" arrives. Holding and WriteCount first append whatever
 * arrived since the last read. All output gathers in one buffer that is never cleared, so both
 * cover the child's whole life. Stop kills the child, and the destructor calls it too.
 */
#include "modbus_slave_process.h"

#include <QDeadlineTimer>

namespace {
constexpr int kStartTimeoutMs = 5000;
}

ModbusSlaveProcess::~ModbusSlaveProcess() { Stop(); }

bool ModbusSlaveProcess::Start(const QString& device, const QStringList& options) {
    slave.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    slave.start(QStringLiteral(MODBUS_SLAVE_PROGRAM), QStringList{device} + options);
    if (!slave.waitForStarted(kStartTimeoutMs)) return false;
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!output.contains("ready\n")) {
        // Each wait gets only what is left of the same deadline, so a stream of small reads cannot
        // stretch the start past 5000 ms.
        if (deadline.hasExpired() || !slave.waitForReadyRead(int(deadline.remainingTime()))) {
            return false;
        }
        output.append(slave.readAllStandardOutput());
    }
    return true;
}

void ModbusSlaveProcess::Stop() {
    if (slave.state() == QProcess::NotRunning) return;
    slave.kill();
    slave.waitForFinished(2000);
}

void ModbusSlaveProcess::ReadOutput() { output.append(slave.readAllStandardOutput()); }

QVector<int> ModbusSlaveProcess::Holding() {
    ReadOutput();
    QVector<int> registers;
    const QList<QByteArray> lines = output.split('\n');
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->startsWith("holding ")) continue;
        // Walking from the last line back finds the latest write. mid(8) skips "holding ", so
        // "holding 0 1 0 0 0 0 0" gives seven ints.
        for (const QByteArray& value : line->mid(8).split(' ')) registers << value.toInt();
        break;
    }
    return registers;
}

int ModbusSlaveProcess::WriteCount() {
    ReadOutput();
    // Every "holding " line ever printed counts once.
    return output.count("holding ");
}
