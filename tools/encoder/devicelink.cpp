/*
 * Drives one encoder over the context's serial port as a Modbus master. Each request goes out with
 * the read timer started, and ReadTimeout then either sends the reboot's second code or moves the
 * scan to the next address, up to 127. Incoming bytes go through ParseDeviceReply or
 * ParseTestReply, whose matches update the page and show boxes. modbusAddress is their shared
 * state: 0 after a reboot means unknown and blocks writes and reboots.
 */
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
// At 100 ms per address, a full scan of 127 addresses takes about 12.7 s.
constexpr int kParameterReadTimeoutMs = 100;
constexpr int kReadTimeoutMs = 500;
constexpr int kLastAddress = 127;
constexpr int kRebootDone = 3;

constexpr BiText kScanning{"正在扫描编码器的ID地址:  ", "Scanning ID address of encoder:  "};
// After a reboot the address is unknown; a write to address 0 would be a broadcast that
// every device on the line applies and none answers.
constexpr BiText kAddressUnknown{"设备地址未知,正在查找设备,找到后请重试",
                                 "Device address unknown: searching for the device, "
                                 "try again once it is found"};

// A reply counts only with the current address as its first byte, followed by reply.prefix.
bool TakeReply(QByteArray& buffer, int address, const EncoderReply& reply, QByteArray* frame) {
    const QByteArray prefix(1, static_cast<char>(address));
    return TakeReplyFrame(buffer, prefix + reply.prefix, reply.length, true, frame) ==
           FrameSearch::Found;
}
}  // namespace

DeviceLink::DeviceLink(const ToolContext& context) : context(context) {}

// Each send restarts the read timer with this request's interval, replacing any earlier one.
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

// rebootStep is set only after the send, starting the count that ApplyRebootReply advances.
void DeviceLink::RebootCommand() {
    if (RefuseUnknownAddress()) return;
    SendRebootStep(kRebootCode1);
    rebootStep = 0;
}

bool DeviceLink::RefuseUnknownAddress() {
    if (modbusAddress != 0) return false;
    ToolPrompt(QMessageBox::Warning, context.window, kErrorTitle, kAddressUnknown, Language());
    // The read to address 0 goes unanswered, so its time-out starts the scan at address 1.
    SendReadParameters();
    return true;
}

void DeviceLink::ReadTimeout() {
    if (rebootStep == 1) {
        rebootStep = 2;
        SendRebootStep(kRebootCode2);
    } else if (modbusAddress < kLastAddress) {
        ScanNextAddress();
    } else {
        modbusAddress = 1;
        context.readTimer->stop();
        ToolPrompt(QMessageBox::Warning, context.window, kErrorTitle, kReadOverTimer, Language());
    }
}

void DeviceLink::ScanNextAddress() {
    ++modbusAddress;
    SendReadParameters();
    context.statusBar->showMessage(kScanning.In(Language()) + QString::number(modbusAddress));
}

void DeviceLink::SendTestRequest() {
    context.port->write(EncoderTestRequest(quint8(modbusAddress)));
}

bool DeviceLink::BuildWriteParameters(QByteArray& frame) {
    if (RefuseUnknownAddress()) return false;
    frame = EncoderWriteParametersRequest(quint8(modbusAddress), context.page->Record());
    return true;
}

void DeviceLink::ParseDeviceReply(QByteArray& buffer) {
    QByteArray reply;
    // Each kind is tried once per call, in this fixed order.
    if (TakeReply(buffer, modbusAddress, ParameterReply(), &reply)) ApplyParameterReply(reply);
    if (TakeReply(buffer, modbusAddress, WriteReply(), &reply)) ApplyWriteReply();
    if (TakeReply(buffer, modbusAddress, ProductReply(), &reply)) ApplyProductReply(reply);
    if (TakeReply(buffer, modbusAddress, RebootReply(), &reply)) ApplyRebootReply();
}

void DeviceLink::ParseTestReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeReply(buffer, modbusAddress, TestReply(), &reply)) {
        context.page->ShowTestValues(DecodeEncoderTestReply(reply), Language());
    }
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
    // Product fields start at byte 3, after address, function code and byte count.
    ToolPrompt(QMessageBox::Information, nullptr, kProductTitle,
               ProductMessageText(ToolBuild::kModelName, DecodeProductRecord(reply, 3), Language()),
               Language());
}

void DeviceLink::ApplyRebootReply() {
    // With rebootStep 0 the first reply makes it 1 and returns, leaving the read timer to send the
    // second code; the second code's reply takes 2 to 3 and ends the reboot.
    if (++rebootStep != kRebootDone) return;
    context.readTimer->stop();
    // Marks the address unknown until a read finds the encoder again.
    modbusAddress = 0;
    ToolPrompt(QMessageBox::Information, nullptr, kRebootDoneTitle, kRebootDoneText, Language());
}
