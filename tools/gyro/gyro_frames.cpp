/*
 * Builds and decodes the gyroscope's five-letter frames and turns test-reply numbers into display
 * text. Fields sit at fixed byte offsets after the five letters, and requests get the CRC appended
 * last.
 */
#include "gyro_frames.h"

#include "frame_crc.h"
#include "tool_language.h"
#include "wire_fields.h"

using WireFields::AppendU16;
using WireFields::ReadS16;
using WireFields::ReadU16;
using WireFields::ReadU32;

// The cast cuts toward zero, then a remainder above one half rounds up: 0.29 gives
// 28.999999999999996, so 28 plus one is 29. Exactly one half stays down, and negative inputs
// always come out toward zero.
int RoundToHundredths(double x) {
    const double t = x * 100;
    const int n = static_cast<int>(t);
    return t - n > 0.5 ? n + 1 : n;
}

QByteArray GyroPlainRequest(const char* letters) {
    // Copies exactly five bytes from letters, so the string must hold at least five.
    QByteArray frame(letters, 5);
    AppendFrameCrc(frame);
    return frame;
}

QByteArray GyroWriteParametersRequest(const GyroParameterRecord& r) {
    QByteArray frame("WPara", 5);
    // Five letters, eight 16-bit fields and the CRC make 23 bytes.
    for (int value : {r.SensorCtrlType, r.SensorAddress, r.RS485BaudRate, r.RS485Verify,
                      r.RS485StopBit, r.CANBusBaudRate, r.CANBusKXSendTime, r.GyroThreshold}) {
        AppendU16(frame, value);
    }
    AppendFrameCrc(frame);
    return frame;
}

GyroParameterRecord DecodeGyroParameters(const QByteArray& reply) {
    GyroParameterRecord r;
    r.SensorCtrlType = ReadU16(reply, 5);
    r.SensorAddress = ReadU16(reply, 7);
    r.RS485BaudRate = ReadU16(reply, 9);
    r.RS485Verify = ReadU16(reply, 11);
    r.RS485StopBit = ReadU16(reply, 13);
    r.CANBusBaudRate = ReadU16(reply, 15);
    // The broadcast interval is the one field read as signed.
    r.CANBusKXSendTime = ReadS16(reply, 17);
    r.GyroThreshold = ReadU16(reply, 19);
    return r;
}

QByteArray GyroTestRequest(bool correctDrift, bool updateAngle, int angleHundredths) {
    QByteArray frame("RGyro", 5);
    frame.append(static_cast<char>(correctDrift ? 1 : 0));
    frame.append(static_cast<char>(updateAngle ? 1 : 0));
    AppendU16(frame, angleHundredths);
    AppendFrameCrc(frame);
    return frame;
}

GyroTestValues DecodeGyroTestReply(const QByteArray& reply) {
    GyroTestValues v;
    v.rate = ReadS16(reply, 5);
    v.angleHundredths = ReadU16(reply, 7);
    v.count = ReadU32(reply, 9);
    v.temperatureTenths = ReadS16(reply, 13);
    v.calibration = ReadS16(reply, 15);
    v.diagnostics = ReadU32(reply, 17);
    v.errorBits = ReadU16(reply, 21);
    return v;
}

QString GyroAngleText(quint16 angleHundredths) {
    // Six significant digits: 12345 gives 123.45 and 36000 gives 360.
    return QString::number(angleHundredths / 100.0, 'g', 6);
}

QString GyroTemperatureText(qint16 temperatureTenths) {
    return QString::number(temperatureTenths / 10.0, 'g', 6) + QStringLiteral("°");
}

QString GyroErrorText(quint16 errorBits, DisplayLanguage language) {
    static const TextPair kBits[4] = {{"极性错误;", "Parity Error;"},
                                      {"命令错误;", "Command Error;"},
                                      {"陀螺仪错误;", "Gyroscope Error;"},
                                      {"初始化失败;", "Init Fail Error;"}};
    // Zero gives the normal text; any set bits go to SetBitTexts with the four bit texts.
    if (errorBits == 0) return TextPair{"正常状态;", "Normal"}.In(language);
    return SetBitTexts(errorBits, kBits, 4, language);
}
