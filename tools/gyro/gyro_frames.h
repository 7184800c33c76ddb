#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "display_language.h"

// The gyroscope's five-letter frames: five ASCII letters, a fixed payload with numbers high
// byte first, and the CRC-16/MODBUS of everything before it, low byte first.

// The gyroscope's parameter record, in its order on the wire and in the configuration file.
// List fields hold the index of the chosen item.
struct GyroParameterRecord {
    int SensorCtrlType = 0;
    int SensorAddress = 127;
    int RS485BaudRate = 0;
    int RS485Verify = 0;
    int RS485StopBit = 0;
    int CANBusBaudRate = 0;
    int CANBusKXSendTime = 5;  // broadcast interval in hundredths of a second, signed
    int GyroThreshold = 0;
};

// One reply the parser looks for: its letters and its whole length.
struct GyroReply {
    const char* letters;
    int length;
};

constexpr GyroReply kParameterReply{"RPara", 23};
constexpr GyroReply kWriteReply{"WPara", 8};
constexpr GyroReply kProductReply{"RPrda", 19};
constexpr GyroReply kRebootReply{"RBoot", 8};
constexpr GyroReply kGyroTestReply{"RGyro", 25};

// Status byte of the write and reboot replies.
constexpr int kStatusByte = 5;

// x * 100 truncated, plus one when the cut-off part exceeds one half.
int RoundToHundredths(double x);

// A request that is its five letters and their CRC ("RPara", "RPrda", "RBoot").
QByteArray GyroPlainRequest(const char* letters);

// "WPara" with the record, 23 bytes. Each field goes out as its low 16 bits.
QByteArray GyroWriteParametersRequest(const GyroParameterRecord& record);

// The record of a 23-byte "RPara" reply.
GyroParameterRecord DecodeGyroParameters(const QByteArray& reply);

// What the function test sends besides its letters, as the page holds it: the two held
// buttons and the angle in degrees.
struct GyroTestInputs {
    bool correctDrift = false;
    bool updateAngle = false;
    double angle = 0;
};

// "RGyro" poll, 11 bytes: the two held buttons and the angle to set in hundredths.
QByteArray GyroTestRequest(bool correctDrift, bool updateAngle, int angleHundredths);

// The live values of a 25-byte "RGyro" reply.
struct GyroTestValues {
    qint16 rate = 0;
    quint16 angleHundredths = 0;
    quint32 count = 0;
    qint16 temperatureTenths = 0;
    qint16 calibration = 0;
    quint32 diagnostics = 0;
    quint16 errorBits = 0;
};

GyroTestValues DecodeGyroTestReply(const QByteArray& reply);

// The read-out texts of the test page.
QString GyroAngleText(quint16 angleHundredths);
QString GyroTemperatureText(qint16 temperatureTenths);
QString GyroErrorText(quint16 errorBits, DisplayLanguage language);
