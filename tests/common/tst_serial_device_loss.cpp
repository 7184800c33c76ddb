#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <QSerialPort>
#include <QtTest>

#include "serial_device_loss.h"

namespace {
// A pseudo-terminal whose device end the test holds and can close, as a pulled adapter
// would vanish.
class PtyLine {
public:
    PtyLine() : device(posix_openpt(O_RDWR | O_NOCTTY)) {
        if (device >= 0 && grantpt(device) == 0 && unlockpt(device) == 0)
            portPath = QString::fromLocal8Bit(ptsname(device));
    }
    ~PtyLine() { CloseDeviceEnd(); }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    QString PortPath() const { return portPath; }
    bool Send(const QByteArray& bytes) {
        return write(device, bytes.data(), bytes.size()) == bytes.size();
    }
    void CloseDeviceEnd() {
        if (device >= 0) close(device);
        device = -1;
    }

private:
    int device;
    QString portPath;
};

// Closes the port whenever CloseIfDeviceLost says the device is gone, and counts both.
struct LossCounter {
    explicit LossCounter(QSerialPort* port) {
        QObject::connect(port, &QSerialPort::errorOccurred, port,
                         [this, port](QSerialPort::SerialPortError error) {
                             if (error == QSerialPort::NoError) return;
                             ++errors;
                             const QString reason = CloseIfDeviceLost(port, error);
                             if (!reason.isNull()) reasons << reason;
                         });
    }
    int errors = 0;
    QStringList reasons;
};
}  // namespace

class TestSerialDeviceLoss : public QObject {
    Q_OBJECT
private slots:
    // The far end goes away: Qt raises a read error on a port that has hung up, which counts
    // as the loss once, and closing the port ends the errors.
    void closedFarEndIsOneLoss() {
        PtyLine line;
        QVERIFY(!line.PortPath().isEmpty());
        QSerialPort port(line.PortPath());
        QVERIFY(port.open(QIODevice::ReadWrite));
        LossCounter counter(&port);
        QVERIFY(line.Send("abc"));
        QByteArray received;
        QTRY_COMPARE(received += port.readAll(), QByteArray("abc"));
        line.CloseDeviceEnd();
        QTRY_VERIFY(!port.isOpen());
        QTest::qWait(200);
        QCOMPARE(counter.errors, 1);
        QCOMPARE(counter.reasons.size(), 1);
    }

    // Errors that leave the line usable leave the port open; a resource error does not.
    void errorsOnALiveLine_data() {
        QTest::addColumn<QSerialPort::SerialPortError>("error");
        QTest::addColumn<bool>("lost");
        QTest::newRow("read error") << QSerialPort::ReadError << false;
        QTest::newRow("write error") << QSerialPort::WriteError << false;
        QTest::newRow("parity error") << QSerialPort::ParityError << false;
        QTest::newRow("resource error") << QSerialPort::ResourceError << true;
    }
    void errorsOnALiveLine() {
        QFETCH(QSerialPort::SerialPortError, error);
        QFETCH(bool, lost);
        PtyLine line;
        QSerialPort port(line.PortPath());
        QVERIFY(port.open(QIODevice::ReadWrite));
        QCOMPARE(CloseIfDeviceLost(&port, error).isNull(), !lost);
        QCOMPARE(port.isOpen(), !lost);
    }

    void closedPortReportsNothing() {
        QSerialPort port;
        QVERIFY(CloseIfDeviceLost(&port, QSerialPort::ResourceError).isNull());
    }
};

QTEST_GUILESS_MAIN(TestSerialDeviceLoss)
#include "tst_serial_device_loss.moc"
