#include "gyro_link.h"

#include "gyro_frames.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"

using namespace ToolMessages;

namespace {

struct ReplyKind {
    const GyroReply* reply;
    ToolRequest request;
};

const char* LettersOf(ToolRequest kind) {
    return kind == ToolRequest::ProductRead ? kProductReply.letters : kParameterReply.letters;
}

const ReplyKind kReplies[] = {{&kParameterReply, ToolRequest::ParameterRead},
                              {&kWriteReply, ToolRequest::ParameterWrite},
                              {&kProductReply, ToolRequest::ProductRead},
                              {&kRebootReply, ToolRequest::Reboot},
                              {&kGyroTestReply, ToolRequest::TestPoll}};

QVector<FrameKind> ReplyKinds() {
    QVector<FrameKind> kinds;
    for (const ReplyKind& kind : kReplies)
        kinds << FrameKind::Fixed(kind.reply->letters, kind.reply->length);
    return kinds;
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

// Statuses without an entry end the press without a box.
template <size_t N>
PressEnd StatusEnd(const StatusMessage (&table)[N], const QByteArray& reply, bool onWindow,
                   DisplayLanguage language) {
    const int status = quint8(reply[kStatusByte]);
    for (const StatusMessage& m : table) {
        if (m.status == status)
            return PressEnd::WithBox(m.icon, onWindow, m.title, m.text.In(language));
    }
    return PressEnd::WithoutBox();
}

PressEnd ProductEnd(const QByteArray& reply, DisplayLanguage language) {
    const ProductRecord product = ProductRecord::ReadFrom(reply, 5);
    const QString model =
        product.productCode == kToolProductCode ? QString(ToolBuild::kModelName) : QString();
    return PressEnd::WithBox(QMessageBox::Information, false, kProductTitle,
                             ProductMessageText(model, product, language));
}
}  // namespace

GyroLink::GyroLink(std::function<GyroParameterRecord()> record,
                   std::function<GyroTestInputs()> test, QObject* parent)
    : DeviceLink(ReplyKinds(), parent), record(std::move(record)), testInputs(std::move(test)) {}

// Each request has its one resend, whatever the request before it needed.
void GyroLink::EnqueueRead(ToolRequest kind, const char* letters) {
    Enqueue(kind, [this, kind, letters] {
        retryPending = false;
        readRequest = GyroPlainRequest(letters);
        SendWithReadTimeout(kind, 0, readRequest, kReadTimeoutMs);
    });
}

void GyroLink::SendReadParameters() {
    EnqueueRead(ToolRequest::ParameterRead, kParameterReply.letters);
}

void GyroLink::ReadProductMessage() {
    EnqueueRead(ToolRequest::ProductRead, kProductReply.letters);
}

void GyroLink::RebootCommand() { EnqueueRead(ToolRequest::Reboot, kRebootReply.letters); }

// The values as they are when the user presses, whenever the write's turn comes.
bool GyroLink::SendWriteParameters() {
    const QByteArray frame = GyroWriteParametersRequest(record());
    return Enqueue(ToolRequest::ParameterWrite,
                   [this, frame] { SendWithWriteTimeout(ToolRequest::ParameterWrite, 0, frame); });
}

// A read that timed out goes out again itself, so the reply of either send answers it: a
// product read keeps its own box, and no parameter reply it did not ask for overwrites the
// page. A reboot goes out once: the line is asked with a harmless read instead, and the
// reboot's own reply, should it still come before the give-up, answers it. The give-up waits
// while the line still answers: on a slow line the reply comes behind those before it.
PressEnd GyroLink::ReadTimedOut() {
    if (!retryPending) {
        if (!SendAfterTimeOut()) return PressEnd::TimedOut();
        retryPending = true;
    } else if (!LineStillAnswers()) {
        return PressEnd::TimedOut();
    }
    emit ReadTimerStart(kReadTimeoutMs);
    return PressEnd::NotYet();
}

// False when nothing is awaited.
bool GyroLink::SendAfterTimeOut() {
    if (!Awaits(ToolRequest::Reboot)) return ResendAwaited(readRequest);
    AskLine(ToolRequest::ParameterRead);
    return true;
}

QByteArray GyroLink::SettlingFrame(ToolRequest kind) { return GyroPlainRequest(LettersOf(kind)); }

QByteArray GyroLink::TestRequestFrame() {
    const GyroTestInputs test = testInputs();
    return GyroTestRequest(test.correctDrift, test.updateAngle, RoundToHundredths(test.angle));
}

void GyroLink::TakeFrame(const ReadFrame& frame) {
    TakeReply(frame.bytes, kReplies[frame.kind].request, OwedReplies::AnyWhat);
}

PressEnd GyroLink::ApplyAnswer(ToolRequest kind, const QByteArray& reply) {
    switch (kind) {
        case ToolRequest::ParameterRead:
            emit ParametersRead(DecodeGyroParameters(reply));
            return EndWithBox(QMessageBox::Information, true, kReadSuccessTitle, kReadSuccessText);
        case ToolRequest::ParameterWrite:
            return StatusEnd(kWriteStatus, reply, true, Language());
        case ToolRequest::ProductRead:
            return ProductEnd(reply, Language());
        case ToolRequest::Reboot:
            return StatusEnd(kRebootStatus, reply, false, Language());
        case ToolRequest::TestPoll:
            emit TestValuesRead(DecodeGyroTestReply(reply));
            break;
    }
    return PressEnd::NotYet();
}
