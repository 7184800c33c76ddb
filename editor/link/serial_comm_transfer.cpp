// The read-all and the write-all: their starts, their parameter, area and case replies, and
// the one way each of them ends, whatever ends it.
#include <QTimer>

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
    NotePress();
    StopStreamFirst();
    if (!ReadingAll()) readAllCases = areaData->areas;
    ShowTransferProgress(UploadTitle);
    flags.readAreaRequest = true;
    flags.readCaseRequest = true;
    flags.readParaRequest = true;
}

// A case that would not arrive intact refuses the whole download before anything is sent.
void SERIAL_COMM::WriteSensorAllDataSlots() {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        if (RefuseUnfitArea(c)) return;
    }
    NotePress();
    StopStreamFirst();
    ShowTransferProgress(DownloadTitle);
    flags.writeAreaRequest = true;
    flags.writeCaseRequest = true;
    flags.writeParaRequest = true;
    if (ScannerHasLedDisplay()) flags.ledRequest = true;
}

bool SERIAL_COMM::ReadingAll() const { return readAllCases.has_value(); }

bool SERIAL_COMM::WritingAll() const {
    return flags.writeAreaRequest || flags.writeCaseRequest || flags.writeParaRequest;
}

// ---- parameters ----

void SERIAL_COMM::SendReadParaCmd() { SendRequest(BuildShortRequest(TagRPara), CMD_RPARA); }

void SERIAL_COMM::SendWriteParaCmd() {
    SendRequest(EncodeParaFrame(TagWPara, *sensorPara), CMD_WPARA);
}

// A read-all asks for the parameters last, after its cases: a reply while it waits for them,
// sent or to be sent again after a time-out, completes it.
bool SERIAL_COMM::AwaitsReadAllParameters() const {
    return ReadingAll() && flags.readParaRequest && !flags.readAreaRequest &&
           !flags.readCaseRequest;
}

bool SERIAL_COMM::AwaitsWriteAllParameters() const {
    return flags.writeParaRequest && !flags.writeAreaRequest && !flags.writeCaseRequest &&
           !flags.ledRequest;
}

// Only the reply that answers the parameter request awaited reads the parameters, so a read
// says it is complete once. A read-all asks for them last, after its cases: that reply
// completes it and hands its cases to the model.
void SERIAL_COMM::ParseReadParaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_RPARA, ParaFrameLength, CMD_RPARA, &frame)) return;
    const bool endsReadAll = !awaitedWithoutFlag && AwaitsReadAllParameters();
    DecodeParaFrame(frame, sensorPara);
    if (endsReadAll) {
        areaData->areas = *readAllCases;
        EndTransfer();
    } else {
        EndAnswered(&RequestFlags::readParaRequest);
    }
    emit ReceiveParameters();
    if (endsReadAll) emit ReadAllCompleted();
    UserRequestAnswered();
    Tell(ParametersRead);
}

// The parameters end a write-all whatever their status: one ending, one box.
void SERIAL_COMM::ParseWriteParaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_WPARA, StatusReplyLength, CMD_WPARA, &frame)) return;
    if (!awaitedWithoutFlag && AwaitsWriteAllParameters()) {
        EndTransfer();
    } else {
        EndAnswered(&RequestFlags::writeParaRequest);
    }
    UserRequestAnswered();
    const uint8_t status = StatusOf(frame);
    if (status == STATUS_WRITTEN)
        Tell(ParametersWritten);
    else
        ShowRefusal(status);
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
void SERIAL_COMM::ParseReadAreaReply(QByteArray& buffer) {
    QByteArray frame;
    const FrameSearch taken = TakeFrame(buffer, REPLY_RAREA, AreaChunkLength, true, &frame);
    const int caseIndex = taken == FrameSearch::Found ? AreaChunkCase(frame) : -1;
    const bool validCase = caseIndex >= 0 && caseIndex <= AreaCaseData::LastCase;
    const bool answers =
        AnswersTaken(taken, CMD_RAREA, validCase ? caseIndex : OwedReplies::AnyWhat);
    if (!answers) return;
    if (validCase) {
        AreaCaseRecord& area = (*readAllCases)[caseIndex];
        DecodeAreaChunk(frame, &area);
        CorrectCaseListValues(area);
    }
    ++readAreaIndex;
    const bool complete = readAreaIndex > AreaCaseData::LastCase;
    EndAnswered(complete ? &RequestFlags::readAreaRequest : nullptr);
    // The modal progress runs the event loop as its value moves; the scheduler sends nothing
    // meanwhile (SerialPortSendData).
    progressDialog->SetValue(readAreaIndex);
    if (complete) readAreaIndex = 0;
}

// Only the reply that answers the chunk awaited counts: one owed by an earlier chunk or by a
// download that ended would move the download past a chunk never acknowledged. A
// refused chunk ends the whole download with one message naming the case; sending it again
// would only be refused again.
void SERIAL_COMM::ParseWriteAreaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_WAREA, StatusReplyLength, CMD_WAREA, &frame)) return;
    const uint8_t status = StatusOf(frame);
    if (status != STATUS_WRITTEN) {
        const QString prefix = CasePrefix.In(language).arg(writeAreaIndex);
        EndTransfer();
        UserRequestAnswered();
        ShowRefusal(status, prefix);
        return;
    }
    ++writeAreaIndex;
    const bool complete = writeAreaIndex > AreaCaseData::LastCase;
    EndAnswered(complete ? &RequestFlags::writeAreaRequest : nullptr);
    // The modal progress runs the event loop as its value moves; the scheduler sends nothing
    // meanwhile (SerialPortSendData).
    progressDialog->SetValue(writeAreaIndex);
    if (complete) writeAreaIndex = 0;
}

// Only a read-all asks for the case record, and only one under way keeps what it brings; one
// to a read-all cut short changes nothing.
void SERIAL_COMM::ParseReadCaseReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_RCASE, CaseRecordLength, CMD_RCASE, &frame)) return;
    EndAnswered(&RequestFlags::readCaseRequest);
    if (ReadingAll()) {
        DecodeCaseRecord(frame, &*readAllCases);
        for (AreaCaseRecord& area : *readAllCases) CorrectCaseListValues(area);
    }
}

// A refused case table ends the write-all: the parameters after it would otherwise report
// a complete write while the scanner kept its old case table. A reply to a write-all cut
// short changes nothing.
void SERIAL_COMM::ParseWriteCaseReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_WCASE, StatusReplyLength, CMD_WCASE, &frame)) return;
    const uint8_t status = StatusOf(frame);
    if (status == STATUS_SETTING_ERROR || status == STATUS_FLASH_ERROR) {
        EndTransfer();
        UserRequestAnswered();
        ShowRefusal(status, CaseTablePrefix.In(language));
        return;
    }
    EndAnswered(&RequestFlags::writeCaseRequest);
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
    if (WritingAll()) EndTransfer();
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

// Whatever ends a transfer (its completion, a refusal, the user's cancel, the link giving up
// or closing), the link is left with no step of it under way or awaited. A completion hands
// its cases over before. The requests of a transfer cut short stay owed their replies, which
// answer nothing. A product or reboot request pressed before is no step of it: it keeps its
// flag and its awaited reply, which shows its box.
void SERIAL_COMM::EndTransfer() {
    if (Idle() || AwaitsTransferStep()) StopAwaiting();
    readAllCases.reset();
    readAreaIndex = 0;
    writeAreaIndex = 0;
    chunkWritten = false;
    for (bool RequestFlags::*step :
         {&RequestFlags::streamStopRequest, &RequestFlags::readAreaRequest,
          &RequestFlags::writeAreaRequest, &RequestFlags::readCaseRequest,
          &RequestFlags::writeCaseRequest, &RequestFlags::readParaRequest,
          &RequestFlags::writeParaRequest, &RequestFlags::ledRequest})
        flags.*step = false;
    // Only the product and reboot requests could still wait for the scanner.
    if (!flags.infoRequest && !flags.rebootRequest) EndWait();
    progressDialog->Close();
}

// Only the transfers flag these; SendIfIdle sends some of them for no transfer.
bool SERIAL_COMM::AwaitsTransferStep() const {
    if (awaitedWithoutFlag) return false;
    switch (PendingCmd()) {
        case CMD_RAREA:
        case CMD_WAREA:
        case CMD_RCASE:
        case CMD_WCASE:
        case CMD_RPARA:
        case CMD_WPARA:
        case CMD_WLEDP:
            return true;
        default:
            return false;
    }
}

void SERIAL_COMM::DropAllRequests() {
    EndTransfer();
    flags = RequestFlags();
    StopAwaiting();
    EndWait();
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
    EndTransfer();
    if (!cutShort.isEmpty()) Tell(OverTime.title.In(language), cutShort, QMessageBox::Warning);
}

// Closing the link also starts a link opened again with full resends and at case 0. A TCP
// connection opened again brings no reply owed on the one closed; a serial line or a UDP
// socket may.
void SERIAL_COMM::ResetCommState() {
    DropAllRequests();
    if (OnEthernet() && scanBuffers->ethMode == ETHERNET_TCP) owedReplies.Clear();
    gaveUp = false;
}

// The port stays open, but the polls stop until the user's next request is answered. The
// link and the window are in their no-answer state before the warning shows, so a request
// answered while it shows brings them back for good.
void SERIAL_COMM::GiveUp() {
    const QString cutShort = TransferCutShortText();
    DropAllRequests();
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
