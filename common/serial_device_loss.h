#pragma once

#include <QSerialPort>
#include <QString>

// When `error` on the open `port` means its device is gone, closes the port and returns the
// port's error text; otherwise returns a null string and leaves the port alone. Gone is a
// resource error, or a read error on a port that has hung up: Linux reports a pulled USB
// adapter or a closed pseudo-terminal that way, and Qt then raises read errors in a tight
// loop that only closing the port ends. A closed port reports nothing more, so the caller
// learns of one loss once.
QString CloseIfDeviceLost(QSerialPort* port, QSerialPort::SerialPortError error);
