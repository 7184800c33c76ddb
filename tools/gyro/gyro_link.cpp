#include "gyro_link.h"

#include "frame_crc.h"
#include "gyro_frames.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"

using namespace ToolMessages;

namespace {
constexpr int kReadTimeoutMs = 500;

bool TakeReply(QByteArray& buffer, const GyroReply& reply, QByteArray* frame) {
    return TakeReplyFrame(buffer, reply.letters, reply.length, true, frame) == FrameSearch::Found;
}

struct StatusMessage {
    int status;
    QMessageBox::Icon icon;
    TextPair title;
    TextPair text;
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
const StatusMessage* FindStatus(const StatusMessage (&table)[N], int status) {
    for (const StatusMessage& m : table) {
        if (m.status == status) return &m;
    }
    return nullptr;
}
}  // namespace

GyroLink::GyroLink(std::function<GyroParameterRecord()> record,
                   std::function<GyroTestInputs()> test, QObject* parent)
    : DeviceLink(parent), record(std::move(record)), testInputs(std::move(test)) {}

void GyroLink::SendReadRequest(const char* letters) {
    SendWithReadTimeout(GyroPlainRequest(letters), kReadTimeoutMs);
}

void GyroLink::SendReadParameters() { SendReadRequest(kParameterReply.letters); }

void GyroLink::ReadProductMessage() { SendReadRequest(kProductReply.letters); }

void GyroLink::RebootCommand() { SendReadRequest(kRebootReply.letters); }

void GyroLink::ReadTimeout() {
    if (!retryPending) {
        retryPending = true;
        SendReadParameters();
        return;
    }
    retryPending = false;
    emit ReadTimerStop();
    Tell(QMessageBox::Warning, true, kErrorTitle, kReadOverTimer);
}

void GyroLink::SendTestRequest() {
    const GyroTestInputs test = testInputs();
    emit FrameReady(
        GyroTestRequest(test.correctDrift, test.updateAngle, RoundToHundredths(test.angle)));
}

bool GyroLink::SendWriteParameters() {
    emit FrameReady(GyroWriteParametersRequest(record()));
    return true;
}

void GyroLink::ParseDeviceReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeReply(buffer, kParameterReply, &reply)) ApplyParameterReply(reply);
    if (TakeReply(buffer, kWriteReply, &reply)) ApplyWriteReply(reply);
    if (TakeReply(buffer, kProductReply, &reply)) ApplyProductReply(reply);
    if (TakeReply(buffer, kRebootReply, &reply)) ApplyRebootReply(reply);
}

void GyroLink::ParseTestReply(QByteArray& buffer) {
    QByteArray reply;
    if (TakeReply(buffer, kGyroTestReply, &reply)) emit TestValuesRead(DecodeGyroTestReply(reply));
}

void GyroLink::ApplyParameterReply(const QByteArray& reply) {
    emit ParametersRead(DecodeGyroParameters(reply));
    emit ReadTimerStop();
    Tell(QMessageBox::Information, true, kReadSuccessTitle, kReadSuccessText);
}

void GyroLink::ApplyWriteReply(const QByteArray& reply) {
    emit WriteTimerStop();
    if (const StatusMessage* m = FindStatus(kWriteStatus, quint8(reply[kStatusByte])))
        Tell(m->icon, true, m->title, m->text);
}

void GyroLink::ApplyProductReply(const QByteArray& reply) {
    emit ReadTimerStop();
    const ProductRecord product = ProductRecord::ReadFrom(reply, 5);
    const QString model =
        product.productCode == kToolProductCode ? QString(ToolBuild::kModelName) : QString();
    Tell(QMessageBox::Information, false, kProductTitle,
         ProductMessageText(model, product, Language()));
}

void GyroLink::ApplyRebootReply(const QByteArray& reply) {
    emit ReadTimerStop();
    if (const StatusMessage* m = FindStatus(kRebootStatus, quint8(reply[kStatusByte])))
        Tell(m->icon, false, m->title, m->text);
}
