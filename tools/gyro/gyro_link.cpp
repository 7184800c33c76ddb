#include "devicelink.h"

#include <QSerialPort>
#include <QTimer>

#include "devicepage.h"
#include "frame_crc.h"
#include "gyro_frames.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"
#include "tool_prompt.h"

using namespace ToolMessages;

namespace {
constexpr int kReadTimeoutMs = 500;

bool TakeReply(QByteArray& buffer, const GyroReply& reply, QByteArray* frame) {
    return TakeReplyFrame(buffer, reply.letters, reply.length, true, frame) == FrameSearch::Found;
}

struct StatusMessage {
    int status;
    QMessageBox::Icon icon;
    BiText title;
    BiText text;
};

const StatusMessage kWriteStatus[] = {
    {0, QMessageBox::Information, kWriteSuccessTitle, kWriteSuccessText},
    {1, QMessageBox::Warning, {"参数错误", "Error"}, {"参数错误", "Parameters Error"}},
    {2, QMessageBox::Warning, {"内部错误", "Drive Error"}, {"内存写入错误！", "Memory Error！"}},
};

const StatusMessage kRebootStatus[] = {
    {0, QMessageBox::Information, kRebootDoneTitle, kRebootDoneText},
    {1,
     QMessageBox::Warning,
     {"警告", "Warning"},
     {"设备忙,请停止设备后再重启", "device is busy,Please stop the device and then reboot"}},
};

// Statuses without an entry show nothing.
template <size_t N>
void ShowStatus(const StatusMessage (&table)[N], int status, QWidget* parent, int language) {
    for (const StatusMessage& m : table) {
        if (m.status == status) ToolPrompt(m.icon, parent, m.title, m.text, language);
    }
}
}  // namespace

DeviceLink::DeviceLink(const ToolContext& context) : context(context) {}

void DeviceLink::SendReadRequest(const char* letters) {
    context.port->write(GyroPlainRequest(letters));
    context.readTimer->setInterval(kReadTimeoutMs);
    context.readTimer->start();
}

void DeviceLink::SendReadParameters() { SendReadRequest(kParameterReply.letters); }

void DeviceLink::ReadProductMessage() { SendReadRequest(kProductReply.letters); }

void DeviceLink::RebootCommand() { SendReadRequest(kRebootReply.letters); }

void DeviceLink::ReadTimeout() {
    if (!retryPending) {
        retryPending = true;
        SendReadParameters();
        return;
    }
    retryPending = false;
    context.readTimer->stop();
    ToolPrompt(QMessageBox::Warning, context.window, kErrorTitle, kReadOverTimer, Language());
}

void DeviceLink::SendTestRequest() {
    const DevicePage* page = context.page;
    context.port->write(GyroTestRequest(page->CorrectDriftHeld(), page->UpdateAngleHeld(),
                                        RoundToHundredths(page->UpdateAngle())));
}

bool DeviceLink::BuildWriteParameters(QByteArray& frame) {
    frame = GyroWriteParametersRequest(context.page->Record());
    return true;
}

void DeviceLink::ParseDeviceReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeReply(buffer, kParameterReply, &reply)) ApplyParameterReply(reply);
    if (TakeReply(buffer, kWriteReply, &reply)) ApplyWriteReply(reply);
    if (TakeReply(buffer, kProductReply, &reply)) ApplyProductReply(reply);
    if (TakeReply(buffer, kRebootReply, &reply)) ApplyRebootReply(reply);
}

void DeviceLink::ParseTestReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeReply(buffer, kGyroTestReply, &reply)) {
        context.page->ShowTestValues(DecodeGyroTestReply(reply), Language());
    }
}

void DeviceLink::ApplyParameterReply(const QByteArray& reply) {
    context.page->ShowRecord(DecodeGyroParameters(reply));
    context.readTimer->stop();
    ToolPrompt(QMessageBox::Information, context.window, kReadSuccessTitle, kReadSuccessText,
               Language());
}

void DeviceLink::ApplyWriteReply(const QByteArray& reply) {
    context.sendTimer->stop();
    ShowStatus(kWriteStatus, static_cast<quint8>(reply[kStatusByte]), context.window, Language());
}

void DeviceLink::ApplyProductReply(const QByteArray& reply) {
    context.readTimer->stop();
    const ProductRecord product = DecodeProductRecord(reply, 5);
    const QString model =
        product.productCode == kToolProductCode ? QString(ToolBuild::kModelName) : QString();
    ToolPrompt(QMessageBox::Information, nullptr, kProductTitle,
               ProductMessageText(model, product, Language()), Language());
}

void DeviceLink::ApplyRebootReply(const QByteArray& reply) {
    context.readTimer->stop();
    ShowStatus(kRebootStatus, static_cast<quint8>(reply[kStatusByte]), nullptr, Language());
}
