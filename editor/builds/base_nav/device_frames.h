#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "product_record.h"
#include "wire_profile.h"
#include <editor_build.h>
#include <sensor_records.h>

// The frames whose layout differs between the scanner lines: parameters, product
// information, the IO-simulation reply, the area request and the sensor control. The base
// and navigation lines differ only in what their wire profiles say; a build whose scanner
// speaks them otherwise carries its own header of this name.
namespace ScannerFrame {
constexpr int ProductReplyLength = EditorBuild::Wire.productReplyLength;
constexpr int SensorCtrlLength = 12;  // request and reply
constexpr int ReadAreaRequestLength = EditorBuild::Wire.readAreaRequestLength;
constexpr int SimuReplyLength = 23;

constexpr uint8_t ReadAreaConstant = 24;  // byte 6 of a nine-byte RArea request

}  // namespace ScannerFrame

QByteArray BuildReadAreaRequest(int caseIndex, const WireProfile& profile = EditorBuild::Wire);

// WPara request and RPara reply: the record's fields as words, then zero bytes.
QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para);
// Stores each word zero-extended.
void DecodeParaFrame(const QByteArray& frame, SENSOR_PARA* para);

// SCtrl: the record's five wire values, one byte each.
QByteArray EncodeSensorCtrl(const SensorControlData& control);
SensorControlData DecodeSensorCtrl(const QByteArray& frame);

QByteArray EncodeProductReply(const ProductRecord& product,
                              const WireProfile& profile = EditorBuild::Wire);
// The six product words at bytes 5 to 16, alike in every scanner line.
ProductRecord DecodeProductReply(const QByteArray& frame);
// The model name of a product code; empty for an unknown code.
QString ProductName(uint16_t productCode, const WireProfile& profile = EditorBuild::Wire);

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

// WSimu reply of the navigation scanner: the same bits, other self-check values.
struct NavSimuReply {
    uint8_t inputBits = 0;
    uint8_t outputBits = 0;
    uint16_t ethernetErrors = 0;
    uint16_t motorSpeed = 0;   // r/min
    int16_t temperature = 0;   // hundredths of a degree
    uint16_t sendVoltage = 0;  // hundredths of a volt
    uint16_t receiveVoltage = 0;
};
QByteArray EncodeNavSimuReply(const NavSimuReply& reply);
NavSimuReply DecodeNavSimuReply(const QByteArray& frame);
