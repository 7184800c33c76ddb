// The read-all and the write-all: their starts, their parameter, area and case replies, and
// the one way each of them ends, whatever ends it.
#include <QTimer>
#include <utility>

#include "area_frames.h"
#include "link_message.h"
#include "link_progress.h"
#include "serial_comm.h"

using namespace ScannerFrame;

namespace {

const LinkMessage ParametersRead = {{"参数", "Parameters"}, {"参数读取完成", "Parameters Read OK"}};
const LinkMessage ParametersWritten = {{"提示", "Message"},
                                       {"参数写入完成", "Parameters Write Complete"}};
const LinkMessage SettingError = {{"错误", "Message"},
                                  {"参数设置异常", "Parameters Setting Error"}};
const LinkMessage FlashError = {{"错误", "Message"}, {"内存写入错误", "FLASH Write Error"}};
const LinkMessage UnknownStatus = {
    {"错误", "Message"},
    {"传感器返回未知状态 %1", "the sensor answered with the unknown status %1"}};
const LinkMessage OverTime = {{"警告", "Warning"},
                              {"读写参数超时,请检查连接", "Connect OverTimer, Check Connect"}};
// Added to the box of a link that ends during a transfer.
const TextPair ReadAllIncomplete = {"读取未完成, 区域数据保持读取前的状态",
                                    "The read did not complete; the cases are as before it"};
const TextPair WriteAllCutShort = {
    "写入未完成, 传感器可能只保存了部分新的区域数据",
    "The write did not complete; the scanner may now hold only part of the new cases"};
const TextPair UploadTitle = {"上传数据", "Upload Data"};
const TextPair DownloadTitle = {"下载数据", "Download Data"};
// Names a case and an output the way the area table and the output tabs do.
const TextPair CasePrefix = {"区域%1: ", "Area %1: "};
const TextPair CaseOutputPrefix = {"区域%1 输出%2: ", "Area %1, Out %2: "};
const TextPair CaseTablePrefix = {"工况表: ", "Case table: "};
const LinkMessage TooManyPoints = {
    {"错误", "Message"}, {"点数超过100, 下载已取消", "more than 100 points; download cancelled"}};
const LinkMessage CoordinateOutOfRange = {
    {"错误", "Message"},
    {"坐标超出 -32768 至 32767 mm, 下载已取消",
     "a coordinate lies outside -32768 to 32767 mm; download cancelled"}};
const LinkMessage RadiusOutOfRange = {
    {"错误", "Message"},
    {"圆弧半径超过 65535 mm, 下载已取消", "the arc radius exceeds 65535 mm; download cancelled"}};
const LinkMessage ValueOutOfRange = {
    {"错误", "Message"},
    {"参数值超出 0 至 65535, 下载已取消", "the value lies outside 0 to 65535; download cancelled"}};

const LinkMessage& ProblemText(AreaChunkProblem problem) {
    switch (problem) {
        case AreaChunkProblem::TooManyPoints:
            return TooManyPoints;
        case AreaChunkProblem::RadiusOutOfRange:
            return RadiusOutOfRange;
        case AreaChunkProblem::ValueOutOfRange:
            return ValueOutOfRange;
        default:
            return CoordinateOutOfRange;
    }
}

}  // namespace

// ---- starts ----

// A read-all asked for again while one is under way goes on with the copy it reads into.
void SERIAL_COMM::ReadSensorAllDataSlots() {
    StopStreamFirst();
    if (!ReadingAll()) readAllCases = areaData->areas;
    ShowTransferProgress(UploadTitle);
    FlagPress(Press::ReadAll);
}

// A case that would not arrive intact refuses the whole download before anything is sent.
void SERIAL_COMM::WriteSensorAllDataSlots() {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        if (RefuseUnfitArea(c)) return;
    }
    StopStreamFirst();
    ShowTransferProgress(DownloadTitle);
    FlagPress(Press::WriteAll);
}

bool SERIAL_COMM::ReadingAll() const { return readAllCases.has_value(); }

bool SERIAL_COMM::WritingAll() const { return PressFlagged(Press::WriteAll); }

// ---- parameters ----

void SERIAL_COMM::SendReadParaCmd() { SendRequest(BuildShortRequest(TagRPara), CMD_RPARA); }

void SERIAL_COMM::SendWriteParaCmd() {
    SendRequest(EncodeParaFrame(TagWPara, *sensorPara), CMD_WPARA);
}

// Only the reply that answers the parameter request awaited reads the parameters, so a read
// says it is complete once. A read-all asks for them last, after its cases: that reply
// completes it (End).
SERIAL_COMM::Ending SERIAL_COMM::ParseReadParaReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    if (!Answers(CMD_RPARA)) return Ending::None;
    DecodeParaFrame(frame, sensorPara);
    emit ReceiveParameters();
    UserRequestAnswered();
    Tell(ParametersRead);
    return Ending::Answered;
}

// The parameters end a write-all whatever their status: one ending, one box.
SERIAL_COMM::Ending SERIAL_COMM::ParseWriteParaReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    if (!Answers(CMD_WPARA)) return Ending::None;
    UserRequestAnswered();
    const uint8_t status = StatusOf(frame);
    if (status == STATUS_WRITTEN)
        Tell(ParametersWritten);
    else
        ShowRefusal(status);
    return Ending::Answered;
}

// ---- areas and cases ----

void SERIAL_COMM::SendReadAreaCmd() {
    if (readAreaIndex > AreaCaseData::LastCase) return;
    SendRequest(BuildReadAreaRequest(readAreaIndex), CMD_RAREA, readAreaIndex);
    ShowTransferProgress(UploadTitle);
}

void SERIAL_COMM::SendWriteAreaCmd() {
    if (writeAreaIndex > AreaCaseData::LastCase) {
        writeAreaIndex = 0;
        return;
    }
    // The download checked every case; one edited since then is refused the same way.
    if (RefuseUnfitArea(writeAreaIndex)) return;
    ShowTransferProgress(DownloadTitle);
    SendRequest(EncodeAreaChunk(TagWArea, writeAreaIndex, areaData->areas[writeAreaIndex]),
                CMD_WAREA, writeAreaIndex);
    chunkWritten = true;
}

void SERIAL_COMM::SendReadCaseCmd() { SendRequest(BuildShortRequest(TagRCase), CMD_RCASE); }

void SERIAL_COMM::SendWriteCaseCmd() {
    SendRequest(EncodeCaseRecord(TagWCase, areaData->areas), CMD_WCASE);
}

// Only the chunk that answers the one awaited counts: a late one of an upload that ended, or
// of an earlier case, would let the upload pass over the case awaited. A chunk names its
// case, and every send for that case brings the same while no write of the case went out
// after it: the chunk of the case awaited answers, whichever send it came from. A read sent
// before a write of its case brings what the case held then, and answers only where no other
// read could own it. One that names no case of the scanner's could be any chunk's and
// answers only when no other could own it. Only a read-all awaits chunks, and its end
// abandons the one it awaited.
SERIAL_COMM::Ending SERIAL_COMM::ParseReadAreaReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    const int caseIndex = AreaChunkCase(frame);
    const bool validCase = caseIndex >= 0 && caseIndex <= AreaCaseData::LastCase;
    if (!Answers(CMD_RAREA, validCase ? caseIndex : OwedReplies::AnyWhat)) return Ending::None;
    if (validCase) {
        AreaCaseRecord& area = (*readAllCases)[caseIndex];
        DecodeAreaChunk(frame, &area);
        CorrectCaseListValues(area);
    }
    return NextChunk(&readAreaIndex);
}

// Only the reply that answers the chunk awaited counts: one owed by an earlier chunk or by a
// download that ended would move the download past a chunk never acknowledged. A
// refused chunk ends the whole download with one message naming the case; sending it again
// would only be refused again.
SERIAL_COMM::Ending SERIAL_COMM::ParseWriteAreaReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    if (!Answers(CMD_WAREA)) return Ending::None;
    const uint8_t status = StatusOf(frame);
    if (status != STATUS_WRITTEN) {
        UserRequestAnswered();
        ShowRefusal(status, CasePrefix.In(language).arg(writeAreaIndex));
        return Ending::Refused;
    }
    return NextChunk(&writeAreaIndex);
}

// The modal progress runs the event loop as its value moves; the scheduler sends nothing
// meanwhile (SerialPortSendData), and a time-out finds the request answered.
SERIAL_COMM::Ending SERIAL_COMM::NextChunk(int32_t* index) {
    const bool complete = ++*index > AreaCaseData::LastCase;
    progressDialog->SetValue(*index);
    if (!complete) return Ending::ChunkAnswered;
    *index = 0;
    return Ending::Answered;
}

// Only a read-all asks for the case record, and only one under way keeps what it brings; one
// to a read-all cut short changes nothing.
SERIAL_COMM::Ending SERIAL_COMM::ParseReadCaseReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    if (!Answers(CMD_RCASE)) return Ending::None;
    if (ReadingAll()) {
        DecodeCaseRecord(frame, &*readAllCases);
        for (AreaCaseRecord& area : *readAllCases) CorrectCaseListValues(area);
    }
    return Ending::Answered;
}

// A refused case table ends the write-all: the parameters after it would otherwise report
// a complete write while the scanner kept its old case table. A reply to a write-all cut
// short changes nothing.
SERIAL_COMM::Ending SERIAL_COMM::ParseWriteCaseReply(const ReadFrame& reply) {
    const QByteArray& frame = reply.bytes;
    if (!Answers(CMD_WCASE)) return Ending::None;
    const uint8_t status = StatusOf(frame);
    if (status != STATUS_SETTING_ERROR && status != STATUS_FLASH_ERROR) return Ending::Answered;
    UserRequestAnswered();
    ShowRefusal(status, CaseTablePrefix.In(language));
    return Ending::Refused;
}

void SERIAL_COMM::ShowRefusal(uint8_t status, const QString& prefix) {
    if (status == STATUS_SETTING_ERROR)
        Tell(SettingError, prefix);
    else if (status == STATUS_FLASH_ERROR)
        Tell(FlashError, prefix);
    else
        Tell(UnknownStatus.title.In(language),
             prefix + UnknownStatus.text.In(language).arg(status));
}

// A case the scanner would not store intact: a download under way ends, and one about to
// start does not.
bool SERIAL_COMM::RefuseUnfitArea(int caseIndex) {
    const AreaChunkCheck check = CheckAreaChunk(areaData->areas[caseIndex]);
    if (check.problem == AreaChunkProblem::None) return false;
    if (WritingAll()) End(Ending::TransferCut);
    Tell(ProblemText(check.problem),
         CaseOutputPrefix.In(language).arg(caseIndex).arg(check.output + 1));
    return true;
}

// From the press on: the transfer may wait its turn behind a reply still awaited or owed.
void SERIAL_COMM::ShowTransferProgress(const TextPair& title) {
    progressDialog->Show();
    progressDialog->SetTitle(title.In(language));
}

// ---- endings ----

// Whatever ends a request, it ends here. An answer ends the request awaited and serves the flag
// it went for; a transfer whose last step it answered completes. A transfer that ends
// otherwise (refused, cancelled, a case unfit to send, the link giving up or closing) leaves
// the link with no step of it under way or awaited; the requests of a transfer cut short stay
// owed their replies, which answer nothing. A product or reboot request pressed before it is
// no step of it: it keeps its flag and its awaited reply, which shows its box. A reply that
// answered the held request ends that one, and leaves the request awaited meanwhile awaited.
void SERIAL_COMM::End(Ending ending) {
    const bool ofHeld = std::exchange(heldAnswered, false);
    if (ending == Ending::None) return;
    const std::optional<AwaitedRequest> ended =
        ofHeld ? std::exchange(heldRequest, std::nullopt) : awaitedRequest;
    if (!ofHeld && (ending != Ending::TransferCut || Idle() || AwaitsTransferStep()))
        StopAwaiting();
    if (ending == Ending::Answered && ended && ended->servesFlag) {
        flags.*ended->row->flag = false;
        const std::optional<Press> press = PressOf(ended->row->serves);
        if (press && TransferStep(ended->row->serves) && !PressFlagged(*press))
            EndTransfer(press == Press::ReadAll);
    } else if (ending == Ending::Refused || ending == Ending::TransferCut) {
        EndTransfer(false);
    } else if (ending == Ending::Dropped) {
        EndTransfer(false);
        flags = RequestFlags();
    }
    EndWaitsOfPressesDone();
}

void SERIAL_COMM::StopAwaiting() {
    owedReplies.Abandon();
    awaitedRequest.reset();
    timeoutTimer->stop();
    retryCount = 0;
}

void SERIAL_COMM::HoldAwaited() {
    owedReplies.Hold();
    heldRequest = awaitedRequest;
    StopAwaiting();
}

// A completed read-all hands its cases to the model, once it holds them all.
void SERIAL_COMM::EndTransfer(bool readAllCompleted) {
    const bool readAll = readAllCompleted && ReadingAll();
    if (readAll) areaData->areas = *readAllCases;
    readAllCases.reset();
    readAreaIndex = 0;
    writeAreaIndex = 0;
    chunkWritten = false;
    for (const ScheduledRequest& row : Schedule()) {
        if (row.flag && TransferStep(row.serves)) flags.*row.flag = false;
    }
    progressDialog->Close();
    if (readAll) emit ReadAllCompleted();
}

bool SERIAL_COMM::AwaitsTransferStep() const {
    return awaitedRequest && awaitedRequest->servesFlag &&
           TransferStep(awaitedRequest->row->serves);
}

// A write-all that sent no chunk left the scanner's cases as they were.
QString SERIAL_COMM::TransferCutShortText() const {
    if (ReadingAll()) return ReadAllIncomplete.In(language);
    if (WritingAll() && chunkWritten) return WriteAllCutShort.In(language);
    return QString();
}

// The close button and Escape both report a cancel, and the second finds the transfer ended.
// A write-all cancelled before its first chunk went changed nothing: no box.
void SERIAL_COMM::CancelTransfer() {
    if (!ReadingAll() && !WritingAll()) return;
    const QString cutShort = TransferCutShortText();
    End(Ending::TransferCut);
    if (!cutShort.isEmpty()) Tell(OverTime.title.In(language), cutShort, QMessageBox::Warning);
}

// Closing the link also starts a link opened again with full resends and at case 0. A TCP
// connection opened again brings no reply owed on the one closed; a serial line or a UDP
// socket may.
void SERIAL_COMM::ResetCommState() {
    End(Ending::Dropped);
    if (OnEthernet() && scanBuffers->ethMode == ETHERNET_TCP) owedReplies.Clear();
    gaveUp = false;
}

// The port stays open, but the polls stop until the user's next request is answered. The
// link and the window are in their no-answer state before the warning shows, so a request
// answered while it shows brings them back for good.
void SERIAL_COMM::GiveUp() {
    const QString cutShort = TransferCutShortText();
    End(Ending::Dropped);
    scanTimer->stop();
    intensityTimer->stop();
    simulationTimer->stop();
    gaveUp = true;
    emit GaveUp();
    QString text = OverTime.text.In(language);
    if (!cutShort.isEmpty()) text += '\n' + cutShort;
    Tell(OverTime.title.In(language), text, QMessageBox::Warning);
}

// A reply that ends a request of the user's after a give-up (a read-all, a write-all, even a
// refused one, the product or the reboot): the scanner answers again.
void SERIAL_COMM::UserRequestAnswered() {
    if (!gaveUp) return;
    gaveUp = false;
    emit AnswersAgain();
}
