/*
 * Decides from a port error, and for read errors from a poll, whether the serial device has
 * vanished, and closes the port when it has.
 */
#include "serial_device_loss.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace {
bool HungUp(const QSerialPort& port) {
#ifdef Q_OS_UNIX
    // A zero timeout makes poll return at once.
    pollfd descriptor{port.handle(), POLLIN, 0};
    return poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
    Q_UNUSED(port)
    return false;
#endif
}

bool DeviceGone(const QSerialPort& port, QSerialPort::SerialPortError error) {
    if (error == QSerialPort::ResourceError) return true;
    return error == QSerialPort::ReadError && HungUp(port);
}
}  // namespace

QString CloseIfDeviceLost(QSerialPort* port, QSerialPort::SerialPortError error) {
    if (!port->isOpen() || !DeviceGone(*port, error)) return QString();
    const QString reason = port->errorString();
    port->close();
    // A null error text becomes an empty one, so a loss never looks like the null "no loss"
    // result.
    return reason.isNull() ? QStringLiteral("") : reason;
}
