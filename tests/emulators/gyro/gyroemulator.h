#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QVector>

#include "gyro_frames.h"

// A gyroscope on a serial line: it answers the five-letter commands, keeps the parameter
// record written to it, reports its product data, reboots, and streams test values. It can
// be told to stay silent, to answer late or to spoil its CRCs.
class GyroEmulator : public QObject {
    Q_OBJECT
public:
    // The live values one "RGyro" reply carries.
    using TestValues = GyroTestValues;

    explicit GyroEmulator(QObject* parent = nullptr);

    bool open(const QString& portName);

    // Behaviour.
    void setSilent(bool value) { silent = value; }
    void dropNextRequests(int count) { toDrop = count; }
    void setReplyDelay(int ms) { replyDelayMs = ms; }
    void setBadCrc(bool value) { badCrc = value; }
    void setWriteStatus(int status) { writeStatus = status; }
    void setRebootStatus(int status) { rebootStatus = status; }
    void setProduct(const QVector<quint16>& values) { product = values; }
    void setTestValues(const TestValues& values) { test = values; }
    // Added to the angle after each test reply, so the dial moves.
    void setAngleStep(int hundredths) { angleStep = hundredths; }

    // Bytes on the line as they are, for noise and frames cut in pieces.
    void sendRaw(const QByteArray& bytes) { port.write(bytes); }

    // The eight parameter fields, as the device keeps them.
    QVector<quint16> parameters() const { return record; }
    void setParameters(const QVector<quint16>& values) { record = values; }

    // Every request with a good CRC, in arrival order.
    QList<QByteArray> requests() const { return received; }
    int requestCount(const QByteArray& letters) const;
    int rebootCount() const { return reboots; }

    // The device's answer to one whole request with a good CRC, with what it changes applied
    // (a write stored, a reboot counted), as it would send it: for a model of the line that
    // decides itself when and how the reply arrives.
    QByteArray Reply(const QByteArray& request);

signals:
    void requestReceived(const QByteArray& request);

private slots:
    void readRequests();

private:
    bool TakeRequest(QByteArray* request);
    void Answer(const QByteArray& request);
    void Send(QByteArray reply);

    QSerialPort port;
    QByteArray buffer;
    QList<QByteArray> received;
    QVector<quint16> record{0, 127, 0, 0, 0, 0, 5, 0};
    QVector<quint16> product{36, 110, 1234, 2020, 11, 23};
    TestValues test;
    int angleStep = 0;
    bool silent = false;
    bool badCrc = false;
    int toDrop = 0;
    int replyDelayMs = 0;
    int writeStatus = 0;
    int rebootStatus = 0;
    int reboots = 0;
};
