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

constexpr TextPair kScanning{"正在扫描编码器的ID地址:  ", "Scanning ID address of encoder:  "};
// A write or reboot goes only to an address where an encoder has answered: on a line with
// several devices any other address may belong to another one.
constexpr TextPair kAddressSearching{"正在查找设备地址,找到后请重试",
                                     "Searching for the device's address: try again once it is "
                                     "found"};
constexpr TextPair kAddressUnknown{"设备地址未知,请先上传参数",
                                   "Device address unknown: upload the parameters first"};

struct ReplyKind {
    const EncoderReply& (*reply)();
    ToolRequest request;
};

const ReplyKind kReplies[] = {{ParameterReply, ToolRequest::ParameterRead},
                              {WriteReply, ToolRequest::ParameterWrite},
                              {ProductReply, ToolRequest::ProductRead},
                              {RebootReply, ToolRequest::Reboot},
                              {TestReply, ToolRequest::TestPoll}};

// Where the first complete reply of this kind with a good CRC starts, from whichever
// address; -1 when there is none. A late reply from an address the scan has left is taken
// out as well, or it would wait in the buffer for the scan's next round. Bytes that only
// look like the start of a reply stay where they are: cutting them out could cut into a
// reply behind them.
int FindReply(const QByteArray& buffer, const EncoderReply& reply) {
    for (int i = buffer.indexOf(reply.prefix, 1); i > 0; i = buffer.indexOf(reply.prefix, i + 1)) {
        const int start = i - 1;
        if (buffer.size() - start < reply.length) return -1;
        const auto* frame = reinterpret_cast<const uint8_t*>(buffer.constData() + start);
        if (CheckFrameCrc(frame, reply.length - 2)) return start;
    }
    return -1;
}

// The reply that starts first in the buffer, and where; nullptr when there is none.
const ReplyKind* FirstReply(const QByteArray& buffer, int* at) {
    const ReplyKind* first = nullptr;
    for (const ReplyKind& kind : kReplies) {
        const int start = FindReply(buffer, kind.reply());
        if (start < 0 || (first && start > *at)) continue;
        first = &kind;
        *at = start;
    }
    return first;
}
}  // namespace

EncoderLink::EncoderLink(std::function<EncoderParameterRecord()> record, QObject* parent)
    : DeviceLink(parent), record(std::move(record)) {}

// A request to the current address. Any but the reboot's own codes ends a reboot that waits
// for its second code.
void EncoderLink::Send(ToolRequest kind, const QByteArray& frame) {
    if (kind != ToolRequest::Reboot) rebootStep = RebootStep::None;
    readOutstanding = false;
    NoteSend(kind, modbusAddress);
    emit FrameReady(frame);
}

void EncoderLink::SendRead(ToolRequest kind, const QByteArray& frame, int timeoutMs) {
    Send(kind, frame);
    readOutstanding = true;
    emit ReadTimerStart(timeoutMs);
}

void EncoderLink::StopRead() {
    readOutstanding = false;
    emit ReadTimerStop();
}

void EncoderLink::SendReadParameters() {
    SendRead(ToolRequest::ParameterRead, EncoderReadParametersRequest(quint8(modbusAddress)),
             kParameterReadTimeoutMs);
}

void EncoderLink::ReadProductMessage() {
    SendRead(ToolRequest::ProductRead, EncoderProductRequest(quint8(modbusAddress)),
             kReadTimeoutMs);
}

void EncoderLink::SendRebootCode(quint16 code) {
    SendRead(ToolRequest::Reboot, EncoderRebootRequest(quint8(modbusAddress), code),
             kReadTimeoutMs);
}

void EncoderLink::RebootCommand() {
    if (RefuseUnansweredAddress()) return;
    rebootStep = RebootStep::FirstCodeSent;
    SendRebootCode(kRebootCode1);
}

bool EncoderLink::RefuseUnansweredAddress() {
    if (addressAnswered) return false;
    Tell(QMessageBox::Warning, true, kErrorTitle,
         readOutstanding ? kAddressSearching : kAddressUnknown);
    return true;
}

void EncoderLink::LinkOpened() {
    DeviceLink::LinkOpened();
    addressAnswered = false;
    readOutstanding = false;
    rebootStep = RebootStep::None;
}

void EncoderLink::ReadTimeout() {
    if (rebootStep == RebootStep::FirstCodeAnswered) {
        rebootStep = RebootStep::SecondCodeSent;
        SendRebootCode(kRebootCode2);
    } else if (modbusAddress < kLastAddress) {
        ScanNextAddress();
    } else {
        modbusAddress = 1;
        addressAnswered = false;
        RequestFailed();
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

void EncoderLink::SendTestRequest() {
    Send(ToolRequest::TestPoll, EncoderTestRequest(quint8(modbusAddress)));
}

bool EncoderLink::SendWriteParameters() {
    if (RefuseUnansweredAddress()) return false;
    Send(ToolRequest::ParameterWrite,
         EncoderWriteParametersRequest(quint8(modbusAddress), record()));
    return true;
}

void EncoderLink::ParseReplies(QByteArray& buffer) {
    int at = -1;
    while (const ReplyKind* kind = FirstReply(buffer, &at)) {
        QByteArray reply;
        TakeReplyFrameAt(buffer, at, kind->reply().length, true, &reply);
        if (!Answers(kind->request, quint8(reply.at(0)))) continue;
        addressAnswered = true;
        ApplyReply(kind->request, reply);
    }
}

void EncoderLink::ApplyReply(ToolRequest kind, const QByteArray& reply) {
    switch (kind) {
        case ToolRequest::ParameterRead:
            ApplyParameterReply(reply);
            break;
        case ToolRequest::ParameterWrite:
            ApplyWriteReply();
            break;
        case ToolRequest::ProductRead:
            ApplyProductReply(reply);
            break;
        case ToolRequest::Reboot:
            ApplyRebootReply();
            break;
        case ToolRequest::TestPoll:
            emit TestValuesRead(DecodeEncoderTestReply(reply));
            break;
    }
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

// The first code's answer leaves the read time-out running: it sends the second code.
void EncoderLink::ApplyRebootReply() {
    if (rebootStep == RebootStep::FirstCodeSent) {
        rebootStep = RebootStep::FirstCodeAnswered;
        return;
    }
    rebootStep = RebootStep::None;
    StopRead();
    // The encoder may come back at another address: the next read starts the search at 1,
    // not at 0, where a read is a broadcast that nothing answers.
    modbusAddress = 1;
    addressAnswered = false;
    Tell(QMessageBox::Information, false, kRebootDoneTitle, kRebootDoneText);
}
