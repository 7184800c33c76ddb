#pragma once

#include <QProcess>
#include <QStringList>
#include <QVector>

// The libmodbus slave program (modbus-slave) run by a test on the device end of a pty pair.
class ModbusSlaveProcess {
public:
    ModbusSlaveProcess() = default;
    ~ModbusSlaveProcess();
    ModbusSlaveProcess(const ModbusSlaveProcess&) = delete;
    ModbusSlaveProcess& operator=(const ModbusSlaveProcess&) = delete;

    // Starts the slave with the program's options and waits until it listens.
    bool Start(const QString& device, const QStringList& options = {});
    void Stop();

    // Holding registers 2000-2006 after the last write the slave served (empty before).
    QVector<int> Holding();
    // Writes the slave served so far.
    int WriteCount();

private:
    void ReadOutput();

    QProcess slave;
    QByteArray output;
};
