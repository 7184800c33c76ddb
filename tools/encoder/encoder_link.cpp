#include "encoder_link.h"

#include "encoder_frames.h"
#include "frame_crc.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"

using namespace ToolMessages;

namespace {
constexpr int kParameterReadTimeoutMs = 100;
constexpr int kReadTimeoutMs = 500;
constexpr int kLastAddress = 127;
constexpr int kRebootDone = 3;

constexpr TextPair kScanning{"正在扫描编码器的ID地址:  ", "Scanning ID address of encoder:  "};
// A write or reboot goes only to an address where an encoder has answered: on a line with
// several devices any other address may belong to another one.
constexpr TextPair kAddressSearching{"正在查找设备地址,找到后请重试",
                                     "Searching for the device's address: try again once it is "
                                     "found"};
constexpr TextPair kAddressUnknown{"设备地址未知,请先上传参数",
                                   "Device address unknown: upload the parameters first"};

bool TakeReply(QByteArray& buffer, int address, const EncoderReply& reply, QByteArray* frame) {
    const QByteArray prefix(1, static_cast<char>(address));
    return TakeReplyFrame(buffer, prefix + reply.prefix, reply.length, true, frame) ==
           FrameSearch::Found;
}
}  // namespace

EncoderLink::EncoderLink(std::function<EncoderParameterRecord()> record, QObject* parent)
    : DeviceLink(parent), record(std::move(record)) {}

void EncoderLink::SendRead(const QByteArray& frame, int timeoutMs) {
    readOutstanding = true;
    SendWithReadTimeout(frame, timeoutMs);
}

void EncoderLink::StopRead() {
    readOutstanding = false;
    emit ReadTimerStop();
}

void EncoderLink::SendReadParameters() {
    SendRead(EncoderReadParametersRequest(quint8(modbusAddress)), kParameterReadTimeoutMs);
}

void EncoderLink::ReadProductMessage() {
    SendRead(EncoderProductRequest(quint8(modbusAddress)), kReadTimeoutMs);
}

void EncoderLink::SendRebootStep(quint16 code) {
    SendRead(EncoderRebootRequest(quint8(modbusAddress), code), kReadTimeoutMs);
}

void EncoderLink::RebootCommand() {
    if (RefuseUnansweredAddress()) return;
    SendRebootStep(kRebootCode1);
    rebootStep = 0;
}

bool EncoderLink::RefuseUnansweredAddress() {
    if (addressAnswered) return false;
    Tell(QMessageBox::Warning, true, kErrorTitle,
         readOutstanding ? kAddressSearching : kAddressUnknown);
    return true;
}

void EncoderLink::LinkOpened() {
    addressAnswered = false;
    readOutstanding = false;
}

void EncoderLink::ReadTimeout() {
    if (rebootStep == 1) {
        rebootStep = 2;
        SendRebootStep(kRebootCode2);
    } else if (modbusAddress < kLastAddress) {
        ScanNextAddress();
    } else {
        modbusAddress = 1;
        addressAnswered = false;
        StopRead();
        Tell(QMessageBox::Warning, true, kErrorTitle, kReadOverTimer);
    }
}

void EncoderLink::ScanNextAddress() {
    ++modbusAddress;
    addressAnswered = false;
    SendReadParameters();
    emit StatusText(kScanning.In(Language()) + QString::number(modbusAddress));
}

void EncoderLink::SendTestRequest() { emit FrameReady(EncoderTestRequest(quint8(modbusAddress))); }

bool EncoderLink::SendWriteParameters() {
    if (RefuseUnansweredAddress()) return false;
    emit FrameReady(EncoderWriteParametersRequest(quint8(modbusAddress), record()));
    return true;
}

void EncoderLink::ParseDeviceReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeAnswer(buffer, ParameterReply(), &reply)) ApplyParameterReply(reply);
    if (TakeAnswer(buffer, WriteReply(), &reply)) ApplyWriteReply();
    if (TakeAnswer(buffer, ProductReply(), &reply)) ApplyProductReply(reply);
    if (TakeAnswer(buffer, RebootReply(), &reply)) ApplyRebootReply();
}

void EncoderLink::ParseTestReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeAnswer(buffer, TestReply(), &reply)) emit TestValuesRead(DecodeEncoderTestReply(reply));
}

bool EncoderLink::TakeAnswer(QByteArray& buffer, const EncoderReply& expected, QByteArray* reply) {
    if (!TakeReply(buffer, modbusAddress, expected, reply)) return false;
    addressAnswered = true;
    return true;
}

void EncoderLink::ApplyParameterReply(const QByteArray& reply) {
    emit ParametersRead(DecodeEncoderParameters(reply));
    StopRead();
    Tell(QMessageBox::Information, true, kReadSuccessTitle, kReadSuccessText);
}

void EncoderLink::ApplyWriteReply() {
    emit WriteTimerStop();
    Tell(QMessageBox::Information, true, kWriteSuccessTitle, kWriteSuccessText);
}

void EncoderLink::ApplyProductReply(const QByteArray& reply) {
    StopRead();
    Tell(QMessageBox::Information, false, kProductTitle,
         ProductMessageText(ToolBuild::kModelName, ProductRecord::ReadFrom(reply, 3), Language()));
}

void EncoderLink::ApplyRebootReply() {
    if (++rebootStep != kRebootDone) return;
    StopRead();
    // The encoder may come back at another address: the next read starts the search at 1,
    // not at 0, where a read is a broadcast that nothing answers.
    modbusAddress = 1;
    addressAnswered = false;
    Tell(QMessageBox::Information, false, kRebootDoneTitle, kRebootDoneText);
}
