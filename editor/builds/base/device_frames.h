#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "product_message.h"
#include "sensor_records.h"

// The frames whose layout differs between the scanner lines: parameters, product
// information, the IO-simulation reply, the area request and the sensor control. A build
// whose scanner speaks them otherwise carries its own header of this name.
namespace ScannerFrame {
constexpr int ProductReplyLength = 509;
constexpr int SensorCtrlLength = 12;  // request and reply
constexpr int ReadAreaRequestLength = 9;
constexpr int SimuReplyLength = 23;

constexpr uint8_t ReadAreaConstant = 24;  // byte 6 of every RArea request

}  // namespace ScannerFrame

QByteArray BuildReadAreaRequest(int caseIndex);

// WPara request and RPara reply: the 20 fields as words, then 20 zero bytes.
QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para);
// Stores each word zero-extended.
void DecodeParaFrame(const QByteArray& frame, SENSOR_PARA* para);

// SCtrl: sleep mode, a zero byte, motor speed, angle resolution, filter level.
QByteArray EncodeSensorCtrl(const SensorControlData& control);
SensorControlData DecodeSensorCtrl(const QByteArray& frame);

QByteArray EncodeProductReply(const ProductMessage& message);
ProductMessage DecodeProductReply(const QByteArray& frame);
// The model name of a product code; empty for an unknown code.
QString ProductName(uint16_t productCode);

// WSimu reply: the scanner's input and output bits and its self-check values.
struct SimuReply {
    uint8_t inputBits = 0;
    uint8_t outputBits = 0;
    int16_t temperature = 0;    // hundredths of a degree
    uint16_t motorSpeed = 0;    // r/min
    uint16_t driveVoltage = 0;  // hundredths of a volt
    uint16_t sendVoltage = 0;
    uint16_t receiveVoltage = 0;
};
QByteArray EncodeSimuReply(const SimuReply& reply);
SimuReply DecodeSimuReply(const QByteArray& frame);
