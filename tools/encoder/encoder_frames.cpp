/*
 * Builds the Modbus requests the tool sends to the encoder and decodes its replies into records
 * and display texts. Requests go through the ModbusRtu helpers with fixed register ranges. The
 * EncoderReply descriptors give the prefix and length that the link searches for. The decoders
 * read registers starting at byte 3 of a reply, and the text functions turn status bits into
 * phrases that each end in a semicolon.
 */
#include "encoder_frames.h"

#include "modbus_rtu.h"
#include "tool_language.h"
#include "wire_fields.h"

namespace {
// Holding registers 2000 to 2006: the command word at 2000, then the six parameter fields.
constexpr quint16 kParameterStart = 2000;
constexpr quint16 kParameterCount = 7;
constexpr quint16 kProductStart = 1009;
constexpr quint16 kProductCount = 6;
constexpr quint16 kTestStart = 1000;
constexpr quint16 kTestCount = 7;
}  // namespace

const EncoderReply& ParameterReply() {
    // Function-local statics are built once, on the first call, and returned by reference each
    // time.
    static const EncoderReply reply{QByteArray::fromHex("030E"), 19};
    return reply;
}

const EncoderReply& WriteReply() {
    static const EncoderReply reply{QByteArray::fromHex("1007D00007"), 8};
    return reply;
}

const EncoderReply& ProductReply() {
    static const EncoderReply reply{QByteArray::fromHex("040C0024"), 17};
    return reply;
}

const EncoderReply& RebootReply() {
    static const EncoderReply reply{QByteArray::fromHex("1007D00001"), 8};
    return reply;
}

const EncoderReply& TestReply() {
    static const EncoderReply reply{QByteArray::fromHex("040E"), 19};
    return reply;
}

QByteArray EncoderReadParametersRequest(quint8 address) {
    return ModbusRtu::ReadRequest(address, ModbusRtu::kReadHoldingRegisters, kParameterStart,
                                  kParameterCount);
}

QByteArray EncoderWriteParametersRequest(quint8 address, const EncoderParameterRecord& r) {
    // Each field is cast to quint16, so values outside 0 to 65535 wrap: -1, an unchosen list
    // index, goes out as 0xFFFF.
    const QVector<quint16> registers{0,
                                     static_cast<quint16>(r.SensorAddress),
                                     static_cast<quint16>(r.RS485BaudRate),
                                     static_cast<quint16>(r.RS485Verify),
                                     static_cast<quint16>(r.RS485StopBit),
                                     static_cast<quint16>(r.CANBusBaudRate),
                                     static_cast<quint16>(r.EncodeZeroValue)};
    return ModbusRtu::WriteRequest(address, kParameterStart, registers);
}

QByteArray EncoderProductRequest(quint8 address) {
    return ModbusRtu::ReadRequest(address, ModbusRtu::kReadInputRegisters, kProductStart,
                                  kProductCount);
}

QByteArray EncoderRebootRequest(quint8 address, quint16 code) {
    // A reboot code is a single write to the command word at 2000.
    return ModbusRtu::WriteRequest(address, kParameterStart, {code});
}

QByteArray EncoderTestRequest(quint8 address) {
    return ModbusRtu::ReadRequest(address, ModbusRtu::kReadInputRegisters, kTestStart, kTestCount);
}

EncoderParameterRecord DecodeEncoderParameters(const QByteArray& reply) {
    // registers[0], the command word, is not part of the record.
    const QVector<quint16> registers = ModbusRtu::Registers(reply, 3, kParameterCount);
    EncoderParameterRecord r;
    r.SensorAddress = registers[1];
    r.RS485BaudRate = registers[2];
    r.RS485Verify = registers[3];
    r.RS485StopBit = registers[4];
    r.CANBusBaudRate = registers[5];
    r.EncodeZeroValue = registers[6];
    return r;
}

EncoderTestValues DecodeEncoderTestReply(const QByteArray& reply) {
    const QVector<quint16> registers = ModbusRtu::Registers(reply, 3, kTestCount);
    EncoderTestValues v;
    v.count = registers[0];
    v.angleHundredths = registers[1];
    // Reinterprets the register as signed: 0xFFFF gives -1.
    v.speed = static_cast<qint16>(registers[2]);
    v.errorBits = registers[3];
    v.diagnosticBits = registers[4];
    v.gain = registers[5];
    v.magnitude = registers[6];
    return v;
}

QString EncoderErrorText(quint16 errorBits, DisplayLanguage language) {
    static const TextPair kBits[4] = {{"帧错误;", "Framing Error;"},
                                      {"命令错误;", "Command Error;"},
                                      {"写极性错误;", "Write Polarity Error;"},
                                      {"读极性错误;", "Read Polarity Error;"}};
    // Only errorBits of 0 give the normal text; bits set only above bit 3 give an empty string.
    if (errorBits == 0) return TextPair{"正常状态;", "Normal;"}.In(language);
    // For example, errorBits 5 in English gives "Framing Error;Write Polarity Error;".
    return SetBitTexts(errorBits, kBits, 4, language);
}

QString EncoderDiagnosticText(quint16 diagnosticBits, DisplayLanguage language) {
    static const TextPair kBits[4] = {{"补偿完成;", "Compensation Complete;"},
                                      {"输出异常;", "Abnormal Output;"},
                                      {"磁场过高;", "Magnetic Field too high;"},
                                      {"磁场过低;", "Magnetic Field too low;"}};
    // No bit set gives an empty string; unlike the error text, there is no normal-state text.
    return SetBitTexts(diagnosticBits, kBits, 4, language);
}
