#include "serial_comm.h"

#include <QNetworkDatagram>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstring>

#include "area_frames.h"
#include "frame_crc.h"
#include "link_progress_dialog.h"
#include "text_pair.h"
#include "user_prompt.h"

using namespace ScannerFrame;

namespace {
constexpr int ScanPollSerialMs = 50;
constexpr int ScanPollEthernetMs = 1000;
constexpr int IntensityPollMs = 50;
constexpr int SimulationPollMs = 200;

// A message box of the link: its title and its text.
struct LinkMessage {
    TextPair title;
    TextPair text;
};

const LinkMessage RebootComplete = {{"提示", "Message"},
                                    {"传感器重新启动完成", "Sensor Reboot Complete"}};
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
const TextPair ProductTitle = {"产品信息", "Product Message"};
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

// The toolkit's about box: one OK button, no parent, modal.
void ShowAbout(const QString& title, const QString& text) {
    PromptRequest request;
    request.title = title;
    request.text = text;
    ShowPrompt(request);
}

void ShowAbout(DisplayLanguage language, const LinkMessage& m, const QString& prefix = QString()) {
    ShowAbout(m.title.In(language), prefix + m.text.In(language));
}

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

QString ProductText(const ProductRecord& m, DisplayLanguage language) {
    const QString name = ProductName(m.productCode);
    const QString firmware = QString::number(m.firmwareVersion / 100.0, 'f', 2);
    const QString serial =
        QString::number(double(m.serialNumber), 'f', EditorBuild::Wire.serialNumberDecimals);
    if (language == LANGUAGE_CHINESE) {
        return QString::fromUtf8("产品型号:  ") + name + '\n' + QString::fromUtf8("固件版本:  ") +
               firmware + '\n' + QString::fromUtf8("串行编号:  ") + serial + '\n' +
               QString::fromUtf8("生产日期:  %1年%2月%3日").arg(m.year).arg(m.month).arg(m.day);
    }
    return "Product Name:  " + name + "\nFirmware:  " + firmware + "\nSerialNumber:  " + serial +
           QString("\nProduction:  %1 - %2 - %3").arg(m.year).arg(m.month).arg(m.day);
}

}  // namespace

SERIAL_COMM::SERIAL_COMM(const Parts& parts)
    : replyTags({TagRBoot, TagRPrda, TagRStre, TagRArea, TagWArea, TagRPara, TagWPara, TagWLedp,
                 TagRCase, TagWCase, TagWSimu, TagSCtrl, TagRScan, EthernetScanTag}),
      scanBuffers(parts.scanBuffers),
      areaData(parts.areaData),
      serialPort(parts.serialPort),
      sensorPara(parts.sensorPara),
      progressDialog(parts.progress ? parts.progress : new LinkProgressDialog),
      ledDisplay(parts.ledDisplay),
      scanTimer(new QTimer(this)),
      intensityTimer(new QTimer(this)),
      simulationTimer(new QTimer(this)),
      timeoutTimer(new QTimer(this)),
      sendTimer(new QTimer(this)),
      tcpSocket(parts.tcpSocket),
      udpSocket(parts.udpSocket) {
    // Named for the tests that count their firings.
    scanTimer->setObjectName("scanPoll");
    timeoutTimer->setObjectName("replyTimeout");
    connect(scanTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadScanfTime);
    connect(intensityTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadIntensityTime);
    connect(simulationTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadSimulationTime);
    timeoutTimer->setInterval(EditorBuild::ReplyTimeoutMs);
    connect(timeoutTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadWriteOverTime);
    sendTimer->setInterval(SendTickMs);
    sendTimer->start();
    connect(sendTimer, &QTimer::timeout, this, &SERIAL_COMM::SerialPortSendData);
    progressDialog->OnCancel([this] { CancelTransfer(); });
    if (serialPort) {
        connect(serialPort, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
    }
    if (tcpSocket) {
        connect(tcpSocket, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
    }
    if (udpSocket) {
        connect(udpSocket, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
    }
}

SERIAL_COMM::~SERIAL_COMM() = default;

bool SERIAL_COMM::OverTimerRunning() const { return timeoutTimer->isActive(); }

bool SERIAL_COMM::PollsRunning() const {
    return scanTimer->isActive() || intensityTimer->isActive() || simulationTimer->isActive();
}

// ---- operations of the owner ----

void SERIAL_COMM::StopOverTimer() {
    timeoutTimer->stop();
    if (!StopOverTimerKeepsRetries()) retryCount = 0;
}

// Closing the link ends the count too, so a link opened again starts with full resends, and
// its transfers start at case 0.
void SERIAL_COMM::ResetCommState() {
    EndTransfer();
    pendingCmd = CMD_NONE;
    flags = RequestFlags();
    retryCount = 0;
}

QString SERIAL_COMM::TransferCutShortText() const {
    if (ReadingAll()) return ReadAllIncomplete.In(language);
    if (WritingAll()) return WriteAllCutShort.In(language);
    return QString();
}

void SERIAL_COMM::SetLanguageEnglish() { language = LANGUAGE_ENGLISH; }
void SERIAL_COMM::SetLanguageChinese() { language = LANGUAGE_CHINESE; }

void SERIAL_COMM::SetDeviceRange(DEVICETYPE* deviceType) {
    const int32_t range = deviceType ? DeviceMaxRange(*deviceType) : -1;
    if (range > 0) maxRange = range;
}

void SERIAL_COMM::SendIfIdle(IdleRequest request) {
    if (pendingCmd != CMD_NONE) return;
    switch (request) {
        case IDLE_RBOOT:
            SendRebootCmd();
            break;
        case IDLE_RPRDA:
            SendReadProductCmd();
            break;
        case IDLE_RPARA:
            SendReadParaCmd();
            break;
        case IDLE_WPARA:
            SendWriteParaCmd();
            break;
        case IDLE_RSCAN:
            SendReadScanCmd();
            break;
        case IDLE_RSTRE:
            SendReadStrengthCmd();
            break;
        case IDLE_RAUTO_ON:
            SendAutoUploadOnCmd();
            break;
        case IDLE_RAUTO_OFF:
            SendAutoUploadOffCmd();
            break;
        case IDLE_RCASE:
            SendReadCaseCmd();
            break;
        case IDLE_WSIMU:
            SendWriteSimuCmd();
            break;
        case IDLE_SCTRL:
            SendSensorCtrlCmd();
            break;
        case IDLE_WCASE:
            SendWriteCaseCmd();
            break;
    }
}

// ---- slots ----

void SERIAL_COMM::OpenSendReadScanf() {
    scanTimer->setInterval(OnEthernet() ? ScanPollEthernetMs : ScanPollSerialMs);
    scanTimer->start();
}

void SERIAL_COMM::CloseSendReadScanf() { scanTimer->stop(); }

void SERIAL_COMM::OpenSendReadIntensity() {
    if (scanBuffers->connType != CONNECT_SERIAL) return;
    intensityTimer->setInterval(IntensityPollMs);
    intensityTimer->start();
}

void SERIAL_COMM::CloseSendReadIntensity() { intensityTimer->stop(); }

void SERIAL_COMM::OpenSendReadSimulation() {
    simulationTimer->setInterval(SimulationPollMs);
    simulationTimer->start();
}

void SERIAL_COMM::CloseSendReadSimulation() { simulationTimer->stop(); }

void SERIAL_COMM::SensorRebootSlots() { flags.rebootRequest = true; }

// A read-all asked for again while one is under way goes on with the copy it reads into.
void SERIAL_COMM::ReadSensorAllDataSlots() {
    StopStreamFirst();
    if (!ReadingAll()) readAllCases = areaData->areas;
    flags.readAreaRequest = true;
    flags.readCaseRequest = true;
    flags.readParaRequest = true;
}

// A case that would not arrive intact refuses the whole download before anything is sent.
void SERIAL_COMM::WriteSensorAllDataSlots() {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        if (RefuseUnfitArea(c)) return;
    }
    StopStreamFirst();
    flags.writeAreaRequest = true;
    flags.writeCaseRequest = true;
    flags.writeParaRequest = true;
    if (ScannerHasLedDisplay()) flags.ledRequest = true;
}

void SERIAL_COMM::SensorInformationSlots() { flags.infoRequest = true; }
void SERIAL_COMM::ReadScanfTime() { flags.scanRequest = true; }
void SERIAL_COMM::ReadIntensityTime() { flags.intensityRequest = true; }

// A time-out counts only while a reply is really awaited: the stream switch and the
// sensor-control reply leave the timer running with nothing outstanding.
void SERIAL_COMM::ReadWriteOverTime() {
    if (pendingCmd == CMD_NONE) {
        timeoutTimer->stop();
        return;
    }
    readAreaIndex = 0;
    writeAreaIndex = 0;
    pendingCmd = CMD_NONE;
    ++retryCount;
    if (retryCount <= MaxRetries) return;
    retryCount = 0;
    const QString cutShort = TransferCutShortText();
    EndTransfer();
    flags = RequestFlags();
    scanTimer->stop();
    intensityTimer->stop();
    simulationTimer->stop();
    timeoutTimer->stop();
    QString text = OverTime.text.In(language);
    if (!cutShort.isEmpty()) text += '\n' + cutShort;
    PromptWarning(nullptr, OverTime.title.In(language), text);
    emit GaveUp();
}

// The first flag that is set decides the tick, also when the link is busy and nothing goes.
void SERIAL_COMM::SerialPortSendData() {
    const bool idle = pendingCmd == CMD_NONE;
    for (const ScheduledRequest& request : Schedule()) {
        if (!(flags.*request.flag)) continue;
        if (idle || !request.onlyWhenIdle) (this->*request.serve)();
        return;
    }
}

// The modal progress dialog and the message boxes run an event loop inside the receive
// routine. The device takes in what arrives meanwhile without signalling it again: a UDP
// socket then stayed silent for good, a TCP socket or serial port until its next bytes. So the
// routine reads once more what waits when it ends, while it still answers the device's signal:
// a UDP socket read outside its signal would take a later signal for a datagram still to
// read, and wait for that read for good. A call while the routine runs leaves it to the
// routine.
void SERIAL_COMM::SerialPortReceiveData() {
    if (receiving) return;
    const QScopedValueRollback<bool> inRoutine(receiving, true);
    ReceiveBytes(ReadActiveDevice());
    const QByteArray waiting = ReadActiveDevice();
    if (!waiting.isEmpty()) ReceiveBytes(waiting);
}

// A parser whose tag is nowhere in the buffer would take nothing: it is skipped. Only once
// all of them have run is the buffer held to its bound, so an arrival that reaches the bound
// may still complete a reply.
void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    rxBuffer.append(bytes);
    for (const ReplyParser& parser : ReplyParsers()) {
        const ReplyTag tag = OnEthernet() ? parser.ethernetTag : parser.serialTag;
        if (replyTags.Find(rxBuffer, tag) >= 0) (this->*parser.parse)(rxBuffer);
    }
    LimitReceiveBuffer();
}

// ---- devices and sending ----

QIODevice* SERIAL_COMM::ActiveDevice() const {
    if (scanBuffers->connType == CONNECT_SERIAL) return serialPort;
    if (scanBuffers->connType != CONNECT_ETHERNET) return nullptr;
    if (scanBuffers->ethMode == ETHERNET_TCP) return tcpSocket;
    if (scanBuffers->ethMode == ETHERNET_UDP) return udpSocket;
    return nullptr;
}

bool SERIAL_COMM::OnEthernet() const { return scanBuffers->connType == CONNECT_ETHERNET; }

QByteArray SERIAL_COMM::ReadActiveDevice() {
    QIODevice* device = ActiveDevice();
    if (!device || !device->isOpen()) return QByteArray();
    if (device != udpSocket) return device->readAll();
    QByteArray bytes;
    while (udpSocket->hasPendingDatagrams()) bytes.append(udpSocket->receiveDatagram().data());
    return bytes;
}

void SERIAL_COMM::SendFrame(const QByteArray& frame) {
    txLength = qMin<int>(frame.size(), txFrame.size());
    std::memcpy(txFrame.data(), frame.constData(), static_cast<size_t>(txLength));
    timeoutTimer->start();
    QIODevice* device = ActiveDevice();
    if (device && device->isOpen()) device->write(txFrame.data(), txLength);
}

void SERIAL_COMM::SendRequest(const QByteArray& frame, PENDING_CMD code) {
    pendingCmd = code;
    SendFrame(frame);
}

// The parsers only ever search the receive buffer, whose changes the tag index follows.
FrameSearch SERIAL_COMM::TakeFrame(QByteArray& buffer, ReplyTag tag, int length, bool hasCrc,
                                   QByteArray* frame) {
    Q_ASSERT(&buffer == &rxBuffer);
    const int at = replyTags.Find(buffer, tag);
    const FrameSearch result = TakeReplyFrameAt(buffer, at, length, hasCrc, frame);
    if (result == FrameSearch::Found || result == FrameSearch::BadCrc) replyTags.Removed(at);
    return result;
}

// Replies are taken only when complete and, where they carry one, with a good CRC.
bool SERIAL_COMM::TakeReply(QByteArray& buffer, ReplyTag tag, int length, QByteArray* frame) {
    return TakeFrame(buffer, tag, length, true, frame) == FrameSearch::Found;
}

void SERIAL_COMM::AcceptReply() {
    timeoutTimer->stop();
    retryCount = 0;
}

// A time-out restarts the upload at case 0, and a reply that comes just after its time-out
// is taken by the restarted upload: were each chunk to end the count, such a link would
// restart for ever. The time-outs of one upload count until it completes.
void SERIAL_COMM::AcceptUploadChunk(bool uploadComplete) {
    timeoutTimer->stop();
    if (uploadComplete) retryCount = 0;
}

// ---- parameter, product, reboot and sensor-control commands ----

void SERIAL_COMM::SendRebootCmd() { SendRequest(BuildShortRequest(TagRBoot), CMD_RBOOT); }
void SERIAL_COMM::SendReadProductCmd() { SendRequest(BuildShortRequest(TagRPrda), CMD_RPRDA); }
void SERIAL_COMM::SendReadParaCmd() { SendRequest(BuildShortRequest(TagRPara), CMD_RPARA); }

void SERIAL_COMM::SendWriteParaCmd() {
    SendRequest(EncodeParaFrame(TagWPara, *sensorPara), CMD_WPARA);
}

void SERIAL_COMM::ParseRebootReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_RBOOT, StatusReplyLength, &frame)) return;
    AcceptReply();
    ShowAbout(language, RebootComplete);
    pendingCmd = CMD_NONE;
    flags.rebootRequest = false;
}

void SERIAL_COMM::ParseReadProductReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_RPRDA, ProductReplyLength, &frame)) return;
    AcceptReply();
    const ProductRecord message = DecodeProductReply(frame);
    ShowAbout(ProductTitle.In(language), ProductText(message, language));
    pendingCmd = CMD_NONE;
    flags.infoRequest = false;
}

// Each resend of a slow read brings its own reply; only one that ends a read still under way
// reports it, so a read says it is complete once. A read-all asks for the parameters last,
// after its cases: the reply to that request completes it and hands its cases to the model. A
// parameter reply while the cases are still being read answers an earlier request; it ends
// nothing.
void SERIAL_COMM::ParseReadParaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_RPARA, ParaFrameLength, &frame)) return;
    const bool casesRead = !flags.readAreaRequest && !flags.readCaseRequest;
    const bool endsReadAll = flags.readParaRequest && casesRead;
    const bool endsARead = endsReadAll || pendingCmd == CMD_RPARA;
    AcceptReply();
    DecodeParaFrame(frame, sensorPara);
    if (endsARead) ShowAbout(language, ParametersRead);
    emit ReceiveParameters();
    if (endsReadAll) {
        areaData->areas = readAllCases;
        readAllCases.clear();
        emit ReadAllCompleted();
    }
    if (endsARead) progressDialog->Close();
    pendingCmd = CMD_NONE;
    if (casesRead) flags.readParaRequest = false;
}

// A refused write also closes the progress dialog, so the window is not left blocked.
void SERIAL_COMM::ParseWriteParaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_WPARA, StatusReplyLength, &frame)) return;
    AcceptReply();
    switch (StatusOf(frame)) {
        case STATUS_WRITTEN:
            progressDialog->Close();
            ShowAbout(language, ParametersWritten);
            break;
        case STATUS_SETTING_ERROR:
            progressDialog->Close();
            ShowAbout(language, SettingError);
            break;
        case STATUS_FLASH_ERROR:
            progressDialog->Close();
            ShowAbout(language, FlashError);
            break;
        default:
            progressDialog->Close();
            ShowUnknownStatus(StatusOf(frame));
            break;
    }
    pendingCmd = CMD_NONE;
    flags.writeParaRequest = false;
}

// ---- area and case transfer ----

void SERIAL_COMM::SendReadAreaCmd() {
    if (pendingCmd != CMD_NONE || readAreaIndex > AreaCaseData::LastCase) return;
    SendRequest(BuildReadAreaRequest(readAreaIndex), CMD_RAREA);
    progressDialog->Show();
    progressDialog->SetTitle(UploadTitle.In(language));
}

void SERIAL_COMM::SendWriteAreaCmd() {
    if (pendingCmd != CMD_NONE) return;
    if (writeAreaIndex > AreaCaseData::LastCase) {
        writeAreaIndex = 0;
        return;
    }
    // The download checked every case; one edited since then is refused the same way.
    if (RefuseUnfitArea(writeAreaIndex)) return;
    progressDialog->Show();
    SendRequest(EncodeAreaChunk(TagWArea, writeAreaIndex, areaData->areas[writeAreaIndex]),
                CMD_WAREA);
}

// A chunk that comes after the upload has ended (the link gave up waiting for it) is
// dropped: it must neither count towards a later upload nor bring the progress back. So is a
// chunk of another case than the one awaited, a late reply to a request that timed out:
// counted, it would let the upload pass over the case awaited.
void SERIAL_COMM::ParseReadAreaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_RAREA, AreaChunkLength, &frame)) return;
    if (!flags.readAreaRequest) return;
    const int caseIndex = AreaChunkCase(frame);
    const bool validCase = caseIndex <= AreaCaseData::LastCase;
    if (validCase && caseIndex != readAreaIndex) return;
    if (validCase) {
        AreaCaseRecord& area = readAllCases[caseIndex];
        DecodeAreaChunk(frame, &area);
        CorrectCaseListValues(area);
    }
    ++readAreaIndex;
    const bool complete = readAreaIndex > AreaCaseData::LastCase;
    AcceptUploadChunk(complete);
    progressDialog->SetValue(readAreaIndex);
    pendingCmd = CMD_NONE;
    if (complete) {
        readAreaIndex = 0;
        flags.readAreaRequest = false;
    }
}

// A refused chunk ends the whole download with one message naming the case; sending it
// again from case 0 would only be refused again. A late reply to a download that has
// already ended is dropped.
void SERIAL_COMM::ParseWriteAreaReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_WAREA, StatusReplyLength, &frame)) return;
    if (!flags.writeAreaRequest) return;
    AcceptReply();
    const uint8_t status = StatusOf(frame);
    if (status == STATUS_WRITTEN) {
        ++writeAreaIndex;
        progressDialog->SetTitle(DownloadTitle.In(language));
        progressDialog->SetValue(writeAreaIndex);
        if (writeAreaIndex > AreaCaseData::LastCase) {
            writeAreaIndex = 0;
            flags.writeAreaRequest = false;
        }
    } else {
        const QString prefix = CasePrefix.In(language).arg(writeAreaIndex);
        StopWriteAll();
        if (status == STATUS_SETTING_ERROR) {
            ShowAbout(language, SettingError, prefix);
        } else if (status == STATUS_FLASH_ERROR) {
            ShowAbout(language, FlashError, prefix);
        } else {
            ShowUnknownStatus(status, prefix);
        }
    }
    pendingCmd = CMD_NONE;
}

void SERIAL_COMM::SendReadCaseCmd() { SendRequest(BuildShortRequest(TagRCase), CMD_RCASE); }

void SERIAL_COMM::SendWriteCaseCmd() {
    SendRequest(EncodeCaseRecord(TagWCase, areaData->areas), CMD_WCASE);
}

// Only a read-all asks for the case record; a reply that comes after it ended is dropped.
void SERIAL_COMM::ParseReadCaseReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_RCASE, CaseRecordLength, &frame)) return;
    AcceptReply();
    if (ReadingAll()) {
        DecodeCaseRecord(frame, &readAllCases);
        for (AreaCaseRecord& area : readAllCases) CorrectCaseListValues(area);
    }
    pendingCmd = CMD_NONE;
    flags.readCaseRequest = false;
}

// A refused case table ends the write-all: the parameters after it would otherwise report
// a complete write while the scanner kept its old case table.
void SERIAL_COMM::ParseWriteCaseReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_WCASE, StatusReplyLength, &frame)) return;
    AcceptReply();
    const uint8_t status = StatusOf(frame);
    if (status == STATUS_SETTING_ERROR || status == STATUS_FLASH_ERROR) {
        StopWriteAll();
        ShowAbout(language, status == STATUS_SETTING_ERROR ? SettingError : FlashError,
                  CaseTablePrefix.In(language));
    }
    pendingCmd = CMD_NONE;
    flags.writeCaseRequest = false;
}

void SERIAL_COMM::ShowUnknownStatus(uint8_t status, const QString& prefix) {
    ShowAbout(UnknownStatus.title.In(language),
              prefix + UnknownStatus.text.In(language).arg(status));
}

bool SERIAL_COMM::ReadingAll() const {
    return flags.readAreaRequest || flags.readCaseRequest || flags.readParaRequest;
}

bool SERIAL_COMM::WritingAll() const {
    return flags.writeAreaRequest || flags.writeCaseRequest || flags.writeParaRequest;
}

void SERIAL_COMM::EndTransfer() {
    readAllCases.clear();
    readAreaIndex = 0;
    flags.readAreaRequest = false;
    flags.readCaseRequest = false;
    flags.readParaRequest = false;
    StopWriteAll();
}

// The close button and Escape both report a cancel, and the second finds the transfer ended.
// The reply still awaited then answers nothing: a late one must not report the cancelled
// transfer as done.
void SERIAL_COMM::CancelTransfer() {
    const QString cutShort = TransferCutShortText();
    if (cutShort.isEmpty()) return;
    EndTransfer();
    pendingCmd = CMD_NONE;
    timeoutTimer->stop();
    retryCount = 0;
    PromptWarning(nullptr, OverTime.title.In(language), cutShort);
}

void SERIAL_COMM::StopWriteAll() {
    writeAreaIndex = 0;
    flags.writeAreaRequest = false;
    flags.writeCaseRequest = false;
    flags.writeParaRequest = false;
    flags.ledRequest = false;
    progressDialog->Close();
}

bool SERIAL_COMM::RefuseUnfitArea(int caseIndex) {
    const AreaChunkCheck check = CheckAreaChunk(areaData->areas[caseIndex]);
    if (check.problem == AreaChunkProblem::None) return false;
    StopWriteAll();
    ShowAbout(language, ProblemText(check.problem),
              CaseOutputPrefix.In(language).arg(caseIndex).arg(check.output + 1));
    return true;
}

// ---- scans and the Ethernet stream ----

void SERIAL_COMM::SendReadScanCmd() { SendRequest(BuildShortRequest(TagRScan), CMD_RSCAN); }
void SERIAL_COMM::SendReadStrengthCmd() { SendRequest(BuildShortRequest(TagRStre), CMD_RSTRE); }

void SERIAL_COMM::SendAutoUploadOnCmd() {
    SendFrame(BuildAutoUploadRequest(true));
    flags.scanRequest = false;
}

void SERIAL_COMM::SendAutoUploadOffCmd() { SendFrame(BuildAutoUploadRequest(false)); }

// On Ethernet the scanner streams its scans once asked; the serial link polls each one.
void SERIAL_COMM::SendScanRequest() {
    if (OnEthernet()) {
        SendAutoUploadOnCmd();
    } else {
        SendReadScanCmd();
    }
}

// On Ethernet a transfer first stops the scan stream: at once on an idle link, else as soon as
// the awaited reply has come, before the transfer's first request. A stream left running
// shares the link with every chunk, and a machine that cannot keep up with it then gets
// through the transfer only slowly.
void SERIAL_COMM::StopStreamFirst() {
    if (!OnEthernet()) return;
    if (pendingCmd == CMD_NONE)
        SendAutoUploadOffCmd();
    else
        flags.streamStopRequest = true;
}

void SERIAL_COMM::ServeStreamStop() {
    flags.streamStopRequest = false;
    if (OnEthernet()) SendAutoUploadOffCmd();
}

// Only the serial link polls intensities; elsewhere the request is dropped unsent.
void SERIAL_COMM::ServeIntensityRequest() {
    if (scanBuffers->connType != CONNECT_SERIAL) {
        flags.intensityRequest = false;
    } else if (pendingCmd == CMD_NONE) {
        SendReadStrengthCmd();
    }
}

bool SERIAL_COMM::TakeScanReply(QByteArray& buffer, ReplyTag tag, QVector<uint16_t>* values) {
    QByteArray frame;
    if (TakeFrame(buffer, tag, ScanReplyLength, false, &frame) != FrameSearch::Found) {
        return false;
    }
    DecodeScanReply(frame, maxRange, values);
    AcceptReply();
    return true;
}

void SERIAL_COMM::ParseReadStrengthReply(QByteArray& buffer) {
    if (scanBuffers->connType != CONNECT_SERIAL) return;
    if (!TakeScanReply(buffer, REPLY_RSTRE, &scanBuffers->intensity)) return;
    emit ReceiveIntensityData();
    pendingCmd = CMD_NONE;
    flags.intensityRequest = false;
}

void SERIAL_COMM::ParseScanReply(QByteArray& buffer) {
    if (scanBuffers->connType == CONNECT_SERIAL) {
        if (!TakeScanReply(buffer, REPLY_RSCAN, &scanBuffers->distance)) return;
        emit ReceiveScanfData();
        pendingCmd = CMD_NONE;
        flags.scanRequest = false;
        return;
    }
    if (OnEthernet()) ParseEthernetScan(buffer);
}

// ---- IO simulation ----

void SERIAL_COMM::SendWriteSimuCmd() { SendRequest(EncodeSimuRequest(areaData->io), CMD_WSIMU); }

void SERIAL_COMM::ParseWriteSimuReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_WSIMU, SimuReplyLength, &frame)) return;
    flags.simulationRequest = false;
    AcceptReply();
    const SimuReply reply = DecodeSimuReply(frame);
    // Each bit byte arrives as a signed byte widened to 32 bits.
    emit IOPortSignals(static_cast<uint>(static_cast<int8_t>(reply.inputBits)),
                       static_cast<uint>(static_cast<int8_t>(reply.outputBits)));
    AnnounceSelfCheck(frame);
    pendingCmd = CMD_NONE;
}

// ---- LED display ----

// The display settings are read at every send, so a resend carries what they are then.
void SERIAL_COMM::SendWriteLedCmd() {
    if (pendingCmd != CMD_NONE) return;
    const LedDisplay display = ledDisplay ? ledDisplay->CurrentLedDisplay() : LedDisplay();
    SendRequest(EncodeLedRequest(display), CMD_WLEDP);
}

// The reply carries no status; any good one ends the request.
void SERIAL_COMM::ParseWriteLedReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeReply(buffer, REPLY_WLEDP, LedReplyLength, &frame)) return;
    AcceptReply();
    pendingCmd = CMD_NONE;
    flags.ledRequest = false;
}
