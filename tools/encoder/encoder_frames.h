#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "display_language.h"

// The absolute encoder's registers and the Modbus frames the tool exchanges with it.

// Holding registers 2001 to 2006 (register 2000 is the command word). List fields hold the
// index of the chosen item.
struct EncoderParameterRecord {
    int SensorAddress = 127;
    int RS485BaudRate = 0;
    int RS485Verify = 0;
    int RS485StopBit = 0;
    int CANBusBaudRate = 0;
    int EncodeZeroValue = 0;
};

// The two command words that make the encoder reboot, written one after the other.
constexpr quint16 kRebootCode1 = 1;
constexpr quint16 kRebootCode2 = 2;

// One reply the parser looks for: the bytes behind the address and its whole length.
struct EncoderReply {
    QByteArray prefix;  // without the address
    int length;
};

const EncoderReply& ParameterReply();  // 0x03, 14 data bytes
const EncoderReply& WriteReply();      // 0x10 echo of 2000, 7 registers
const EncoderReply& ProductReply();    // 0x04, 12 data bytes, product code 36
const EncoderReply& RebootReply();     // 0x10 echo of 2000, 1 register
const EncoderReply& TestReply();       // 0x04, 14 data bytes

QByteArray EncoderReadParametersRequest(quint8 address);
// Registers 2000 to 2006; register 2000 is always 0 here.
QByteArray EncoderWriteParametersRequest(quint8 address, const EncoderParameterRecord& record);
QByteArray EncoderProductRequest(quint8 address);
QByteArray EncoderRebootRequest(quint8 address, quint16 code);
QByteArray EncoderTestRequest(quint8 address);

EncoderParameterRecord DecodeEncoderParameters(const QByteArray& reply);

// Input registers 1000 to 1006 of a test reply.
struct EncoderTestValues {
    quint16 count = 0;
    quint16 angleHundredths = 0;
    qint16 speed = 0;
    quint16 errorBits = 0;
    quint16 diagnosticBits = 0;
    quint16 gain = 0;
    quint16 magnitude = 0;
};

EncoderTestValues DecodeEncoderTestReply(const QByteArray& reply);

QString EncoderErrorText(quint16 errorBits, DisplayLanguage language);
QString EncoderDiagnosticText(quint16 diagnosticBits, DisplayLanguage language);
