#include "devicelink.h"

#include <QSerialPort>
#include <QStatusBar>
#include <QTimer>

#include "devicepage.h"
#include "encoder_frames.h"
#include "frame_crc.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"
#include "tool_prompt.h"

using namespace ToolMessages;

namespace {
constexpr int kParameterReadTimeoutMs = 100;
constexpr int kReadTimeoutMs = 500;
constexpr int kLastAddress = 127;
constexpr int kRebootDone = 3;

constexpr BiText kScanning{"正在扫描编码器的ID地址:  ", "Scanning ID address of encoder:  "};
// A write or reboot goes only to an address where an encoder has answered: on a line with
// several devices any other address may belong to another one.
constexpr BiText kAddressSearching{"正在查找设备地址,找到后请重试",
                                   "Searching for the device's address: try again once it is "
                                   "found"};
constexpr BiText kAddressUnknown{"设备地址未知,请先上传参数",
                                 "Device address unknown: upload the parameters first"};

bool TakeReply(QByteArray& buffer, int address, const EncoderReply& reply, QByteArray* frame) {
    const QByteArray prefix(1, static_cast<char>(address));
    return TakeReplyFrame(buffer, prefix + reply.prefix, reply.length, true, frame) ==
           FrameSearch::Found;
}
}  // namespace

DeviceLink::DeviceLink(const ToolContext& context) : context(context) {}

void DeviceLink::SendWithReadTimeout(const QByteArray& frame, int timeoutMs) {
    context.port->write(frame);
    context.readTimer->setInterval(timeoutMs);
    context.readTimer->start();
}

void DeviceLink::SendReadParameters() {
    SendWithReadTimeout(EncoderReadParametersRequest(quint8(modbusAddress)),
                        kParameterReadTimeoutMs);
}

void DeviceLink::ReadProductMessage() {
    SendWithReadTimeout(EncoderProductRequest(quint8(modbusAddress)), kReadTimeoutMs);
}

void DeviceLink::SendRebootStep(quint16 code) {
    SendWithReadTimeout(EncoderRebootRequest(quint8(modbusAddress), code), kReadTimeoutMs);
}

void DeviceLink::RebootCommand() {
    if (RefuseUnansweredAddress()) return;
    SendRebootStep(kRebootCode1);
    rebootStep = 0;
}

bool DeviceLink::RefuseUnansweredAddress() {
    if (addressAnswered) return false;
    const BiText& why = context.readTimer->isActive() ? kAddressSearching : kAddressUnknown;
    ToolPrompt(QMessageBox::Warning, context.window, kErrorTitle, why, Language());
    return true;
}

void DeviceLink::LinkOpened() { addressAnswered = false; }

void DeviceLink::ReadTimeout() {
    if (rebootStep == 1) {
        rebootStep = 2;
        SendRebootStep(kRebootCode2);
    } else if (modbusAddress < kLastAddress) {
        ScanNextAddress();
    } else {
        modbusAddress = 1;
        addressAnswered = false;
        context.readTimer->stop();
        ToolPrompt(QMessageBox::Warning, context.window, kErrorTitle, kReadOverTimer, Language());
    }
}

void DeviceLink::ScanNextAddress() {
    ++modbusAddress;
    addressAnswered = false;
    SendReadParameters();
    context.statusBar->showMessage(kScanning.In(Language()) + QString::number(modbusAddress));
}

void DeviceLink::SendTestRequest() {
    context.port->write(EncoderTestRequest(quint8(modbusAddress)));
}

bool DeviceLink::BuildWriteParameters(QByteArray& frame) {
    if (RefuseUnansweredAddress()) return false;
    frame = EncoderWriteParametersRequest(quint8(modbusAddress), context.page->Record());
    return true;
}

void DeviceLink::ParseDeviceReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeAnswer(buffer, ParameterReply(), &reply)) ApplyParameterReply(reply);
    if (TakeAnswer(buffer, WriteReply(), &reply)) ApplyWriteReply();
    if (TakeAnswer(buffer, ProductReply(), &reply)) ApplyProductReply(reply);
    if (TakeAnswer(buffer, RebootReply(), &reply)) ApplyRebootReply();
}

void DeviceLink::ParseTestReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeAnswer(buffer, TestReply(), &reply)) {
        context.page->ShowTestValues(DecodeEncoderTestReply(reply), Language());
    }
}

bool DeviceLink::TakeAnswer(QByteArray& buffer, const EncoderReply& expected, QByteArray* reply) {
    if (!TakeReply(buffer, modbusAddress, expected, reply)) return false;
    addressAnswered = true;
    return true;
}

void DeviceLink::ApplyParameterReply(const QByteArray& reply) {
    context.page->ShowRecord(DecodeEncoderParameters(reply));
    context.readTimer->stop();
    ToolPrompt(QMessageBox::Information, context.window, kReadSuccessTitle, kReadSuccessText,
               Language());
}

void DeviceLink::ApplyWriteReply() {
    context.sendTimer->stop();
    ToolPrompt(QMessageBox::Information, context.window, kWriteSuccessTitle, kWriteSuccessText,
               Language());
}

void DeviceLink::ApplyProductReply(const QByteArray& reply) {
    context.readTimer->stop();
    ToolPrompt(QMessageBox::Information, nullptr, kProductTitle,
               ProductMessageText(ToolBuild::kModelName, DecodeProductRecord(reply, 3), Language()),
               Language());
}

void DeviceLink::ApplyRebootReply() {
    if (++rebootStep != kRebootDone) return;
    context.readTimer->stop();
    // The encoder may come back at another address: the next read starts the search at 1,
    // not at 0, where a read is a broadcast that nothing answers.
    modbusAddress = 1;
    addressAnswered = false;
    ToolPrompt(QMessageBox::Information, nullptr, kRebootDoneTitle, kRebootDoneText, Language());
}
