#include "encoder_link.h"

#include <algorithm>

#include "encoder_frames.h"
#include "modbus_rtu.h"
#include "product_message.h"
#include "tool_build.h"
#include "tool_messages.h"

using namespace ToolMessages;

namespace {
constexpr int kParameterReadTimeoutMs = 100;
constexpr int kLastAddress = 127;

constexpr TextPair kScanning{"正在扫描编码器的ID地址:  ", "Scanning ID address of encoder:  "};
// A write or reboot goes only to an address where an encoder has answered: on a line with
// several devices any other address may belong to another one.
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

// The functions the tool sends, whose refusals it reads.
const quint8 kFunctions[] = {ModbusRtu::kReadHoldingRegisters, ModbusRtu::kReadInputRegisters,
                             ModbusRtu::kWriteMultipleRegisters};

// The requests whose refusal carries this function code.
QList<ToolRequest> RequestsOfFunction(quint8 function) {
    switch (function) {
        case ModbusRtu::kReadHoldingRegisters:
            return {ToolRequest::ParameterRead};
        case ModbusRtu::kReadInputRegisters:
            return {ToolRequest::ProductRead, ToolRequest::TestPoll};
        case ModbusRtu::kWriteMultipleRegisters:
            return {ToolRequest::ParameterWrite, ToolRequest::Reboot};
        default:
            return {};
    }
}

// The replies behind their address byte, then a refusal of each function the tool sends.
QVector<FrameKind> ReplyKinds() {
    QVector<FrameKind> kinds;
    for (const ReplyKind& kind : kReplies)
        kinds << FrameKind{kind.reply().prefix, 1, kind.reply().length, true, {}};
    for (quint8 function : kFunctions) {
        kinds << FrameKind{QByteArray(1, char(function | ModbusRtu::kExceptionBit)),
                           1,
                           ModbusRtu::kExceptionReplyLength,
                           true,
                           {}};
    }
    return kinds;
}
}  // namespace

// A parameter read's reply brings the registers as they are: the same to every read of its
// address while no parameter write went there after the oldest read still owed. So a read
// need not wait for reads to addresses that never answered, and the reply answers the read
// that asked, whichever of its reads it belongs to.
EncoderLink::EncoderLink(std::function<EncoderParameterRecord()> record, QObject* parent)
    : DeviceLink(ReplyKinds(), parent, OwedReplies::Peers::OnePerWhat), record(std::move(record)) {
    SetRepliesAlike(ToolRequest::ParameterRead, ToolRequest::ParameterWrite);
}

void EncoderLink::SendRead(ToolRequest kind, const QByteArray& frame, int timeoutMs) {
    lastRepliesAwaited = false;
    heardAtAddress = false;
    SendWithReadTimeout(kind, modbusAddress, frame, timeoutMs);
}

void EncoderLink::SendReadParameters() {
    Enqueue(ToolRequest::ParameterRead, [this] {
        SendRead(ToolRequest::ParameterRead, EncoderReadParametersRequest(quint8(modbusAddress)),
                 kParameterReadTimeoutMs);
    });
}

void EncoderLink::ReadProductMessage() {
    Enqueue(ToolRequest::ProductRead, [this] {
        SendRead(ToolRequest::ProductRead, EncoderProductRequest(quint8(modbusAddress)),
                 kReadTimeoutMs);
    });
}

void EncoderLink::SendRebootCode(quint16 code) {
    SendRead(ToolRequest::Reboot, EncoderRebootRequest(quint8(modbusAddress), code),
             kReadTimeoutMs);
}

void EncoderLink::RebootCommand() {
    Enqueue(ToolRequest::Reboot, [this] {
        rebootStep = RebootStep::FirstCodeSent;
        SendRebootCode(kRebootCode1);
    });
}

// The values as they are when the user presses, to the address known when the write's turn
// comes.
bool EncoderLink::SendWriteParameters() {
    const EncoderParameterRecord values = record();
    return Enqueue(ToolRequest::ParameterWrite, [this, values] {
        SendWithWriteTimeout(ToolRequest::ParameterWrite, modbusAddress,
                             EncoderWriteParametersRequest(quint8(modbusAddress), values));
    });
}

// A write or a reboot goes only to an address that answered, as known when its turn comes:
// a scan under way before it may still find the encoder.
bool EncoderLink::RefusedInTurn(ToolRequest kind) {
    if (addressAnswered || (kind != ToolRequest::ParameterWrite && kind != ToolRequest::Reboot))
        return false;
    Tell(QMessageBox::Warning, true, kErrorTitle, kAddressUnknown);
    return true;
}

// Another port, or the same one connected anew, may hold another device: what answered
// before counts no more. New settings of the open port leave the devices on its line where
// they were.
void EncoderLink::PortOpenedAnew() { addressAnswered = false; }

// A scan cut short tells nothing of the address where it stopped: the next search starts
// where an encoder last answered.
void EncoderLink::PressesEnded() {
    rebootStep = RebootStep::None;
    lastRepliesAwaited = false;
    modbusAddress = lastAnswered;
    scanShown = false;
}

void EncoderLink::EndScan() {
    if (!scanShown) return;
    scanShown = false;
    emit StatusText(QString());
}

PressEnd EncoderLink::ReadTimedOut() {
    if (rebootStep == RebootStep::FirstCodeAnswered) {
        rebootStep = RebootStep::SecondCodeSent;
        SendRebootCode(kRebootCode2);
    } else if (heardAtAddress && Awaits(ToolRequest::ParameterRead)) {
        AskAddressAgain();
    } else if (modbusAddress < kLastAddress) {
        ScanNextAddress();
    } else if (!lastRepliesAwaited) {
        AwaitLastReplies();
    } else {
        return GiveUpRead();
    }
    return PressEnd::NotYet();
}

// The scan's read to the next address. Where a read of an earlier request to that address is
// still owed from before a write there, the encoder's reply may be that read's: it settles
// it, and the address is asked again (AskAddressAgain).
void EncoderLink::ScanNextAddress() {
    NoteFollowingRead(modbusAddress + 1);
    ++modbusAddress;
    heardAtAddress = false;
    addressAnswered = false;
    rebootStep = RebootStep::None;
    emit FrameReady(EncoderReadParametersRequest(quint8(modbusAddress)));
    emit ReadTimerStart(kParameterReadTimeoutMs);
    scanShown = true;
    emit StatusText(kScanning.In(Language()) + QString::number(modbusAddress));
}

// The encoder answered at this address, but its reply could be the one owed to a read from
// before a write there: it settled that read, so the address is asked again, not passed by,
// as many times at once as the reads still owed from before the write need.
void EncoderLink::AskAddressAgain() {
    heardAtAddress = false;
    const int reads = qBound(1, ReadsToPassWritesAt(modbusAddress), kMostSettlingReads);
    for (int k = 0; k < reads; ++k)
        ResendAwaited(EncoderReadParametersRequest(quint8(modbusAddress)));
    emit ReadTimerStart(kParameterReadTimeoutMs);
}

// No address is left to ask, but a slow device at one of the last addresses asked may still
// answer: every address had at least one read time-out for its reply before the request
// gives up.
void EncoderLink::AwaitLastReplies() {
    lastRepliesAwaited = true;
    emit ReadTimerStart(kReadTimeoutMs);
}

// Its replies change nothing when they come, from whichever address it asked.
PressEnd EncoderLink::GiveUpRead() {
    modbusAddress = 1;
    addressAnswered = false;
    EndScan();
    return PressEnd::TimedOut();
}

QByteArray EncoderLink::TestRequestFrame() { return EncoderTestRequest(quint8(modbusAddress)); }

QByteArray EncoderLink::SettlingFrame(ToolRequest kind) {
    return kind == ToolRequest::ProductRead ? EncoderProductRequest(quint8(modbusAddress))
                                            : EncoderReadParametersRequest(quint8(modbusAddress));
}

// Frame by frame from the start, so replies are taken in the order they came. Bytes that
// start no frame stay where they are.
// A refusal takes the place of the send it answers, which its function code does not always
// tell (a product read or a poll; a write or a reboot): the oldest of them, as the encoder
// answers in order.
void EncoderLink::TakeFrame(const ReadFrame& frame) {
    const quint8 address = quint8(frame.bytes.at(0));
    if (frame.kind >= int(std::size(kReplies))) {
        const quint8 function = kFunctions[frame.kind - int(std::size(kReplies))];
        TakeRefusal(RequestsOfFunction(function), address);
        return;
    }
    const ToolRequest request = kReplies[frame.kind].request;
    if (request == ToolRequest::ParameterRead && address == modbusAddress) heardAtAddress = true;
    TakeReply(frame.bytes, request, address);
}

// An answer proves an encoder at its address.
PressEnd EncoderLink::ApplyAnswer(ToolRequest kind, const QByteArray& reply) {
    addressAnswered = true;
    lastAnswered = quint8(reply.at(0));
    switch (kind) {
        case ToolRequest::ParameterRead:
            return ApplyParameterReply(reply);
        case ToolRequest::ParameterWrite:
            return EndWithBox(QMessageBox::Information, true, kWriteSuccessTitle,
                              kWriteSuccessText);
        case ToolRequest::ProductRead:
            return PressEnd::WithBox(
                QMessageBox::Information, false, kProductTitle,
                ProductMessageText(ToolBuild::kModelName, ProductRecord::ReadFrom(reply, 3),
                                   Language()));
        case ToolRequest::Reboot:
            return ApplyRebootReply();
        case ToolRequest::TestPoll:
            emit TestValuesRead(DecodeEncoderTestReply(reply));
            break;
    }
    return PressEnd::NotYet();
}

// The scan ends at the address that answered, which may be one it asked before; the status
// bar keeps showing the last address it tried. A product read or a reboot that went
// unanswered scanned for the encoder, and keeps its kind: the product read takes its turn
// again, to the address found, where a product read still owed may hold it for a settling
// read; the reboot, whose code nothing answered, ends in its time-out box. Neither fills the
// page.
PressEnd EncoderLink::ApplyParameterReply(const QByteArray& reply) {
    modbusAddress = quint8(reply.at(0));
    if (PressKind() == ToolRequest::ProductRead) return PressEnd::TakesItsTurnAgain();
    if (PressKind() == ToolRequest::Reboot) return PressEnd::TimedOut();
    emit ParametersRead(DecodeEncoderParameters(reply));
    return EndWithBox(QMessageBox::Information, true, kReadSuccessTitle, kReadSuccessText);
}

// The first code's answer leaves the read time-out running: it sends the second code.
PressEnd EncoderLink::ApplyRebootReply() {
    if (rebootStep == RebootStep::FirstCodeSent) {
        rebootStep = RebootStep::FirstCodeAnswered;
        return PressEnd::NotYet();
    }
    rebootStep = RebootStep::None;
    // The encoder may come back at another address: the next read starts the search at 1,
    // not at 0, where a read is a broadcast that nothing answers.
    modbusAddress = 1;
    lastAnswered = 1;
    addressAnswered = false;
    return EndWithBox(QMessageBox::Information, false, kRebootDoneTitle, kRebootDoneText);
}
