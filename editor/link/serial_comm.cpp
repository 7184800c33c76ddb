#include "serial_comm.h"

#include <QNetworkDatagram>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "frame_crc.h"
#include "link_message.h"
#include "link_progress_dialog.h"

using namespace ScannerFrame;

namespace {
constexpr int ScanPollSerialMs = 50;
constexpr int ScanPollEthernetMs = 1000;
constexpr int IntensityPollMs = 50;
constexpr int SimulationPollMs = 200;
// The polls: their replies carry only live data, so any of them answers the poll awaited.
constexpr PENDING_CMD LiveDataReplies[] = {CMD_RSCAN, CMD_RSTRE, CMD_WSIMU, CMD_SCTRL};

const LinkMessage RebootComplete = {{"提示", "Message"},
                                    {"传感器重新启动完成", "Sensor Reboot Complete"}};
const TextPair ProductTitle = {"产品信息", "Product Message"};
// On the transfer's progress while its next step waits for the line.
const TextPair WaitingText = {"等待扫描仪应答", "Waiting for the scanner's reply"};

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
    monotonic.start();
    // The polls' replies carry only live data; a chunk names its case and brings the same to
    // every read of it while no write of the case went out after the oldest.
    for (PENDING_CMD poll : LiveDataReplies) owedReplies.SetAlike(poll);
    owedReplies.SetAlike(CMD_RAREA, CMD_WAREA);
    // Named for the tests that count their firings.
    scanTimer->setObjectName("scanPoll");
    timeoutTimer->setObjectName("replyTimeout");
    connect(scanTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadScanfTime);
    connect(intensityTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadIntensityTime);
    connect(simulationTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadSimulationTime);
    // A coarse timer may fire 5 % early: a reply within its time-out would count as late.
    timeoutTimer->setTimerType(Qt::PreciseTimer);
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

PENDING_CMD SERIAL_COMM::PendingCmd() const {
    return Idle() ? CMD_NONE : PENDING_CMD(owedReplies.AwaitedKind());
}

bool SERIAL_COMM::OverTimerRunning() const { return timeoutTimer->isActive(); }

bool SERIAL_COMM::PollsRunning() const {
    return scanTimer->isActive() || intensityTimer->isActive() || simulationTimer->isActive();
}

// ---- operations of the owner ----

void SERIAL_COMM::StopOverTimer() {
    timeoutTimer->stop();
    if (!StopOverTimerKeepsRetries()) retryCount = 0;
    if (!Idle()) timeoutTimer->start();
}

void SERIAL_COMM::SetLanguageEnglish() { language = LANGUAGE_ENGLISH; }
void SERIAL_COMM::SetLanguageChinese() { language = LANGUAGE_CHINESE; }

void SERIAL_COMM::SetDeviceRange(DEVICETYPE* deviceType) {
    const int32_t range = deviceType ? DeviceMaxRange(*deviceType) : -1;
    if (range > 0) maxRange = range;
}

void SERIAL_COMM::SetReplyTimeoutMs(int ms) { timeoutTimer->setInterval(ms); }

void SERIAL_COMM::SendIfIdle(IdleRequest request) {
    for (const ScheduledRequest& row : Schedule()) {
        if (row.asked != request) continue;
        if (!Idle() || !MaySendNew(row.awaits)) return;
        const QScopedValueRollback<bool> withoutFlag(sendingIfIdle, true);
        (this->*(row.send ? row.send : row.serve))();
        return;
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

void SERIAL_COMM::SensorRebootSlots() {
    NotePress();
    flags.rebootRequest = true;
}

void SERIAL_COMM::SensorInformationSlots() {
    NotePress();
    flags.infoRequest = true;
}
void SERIAL_COMM::ReadScanfTime() { flags.scanRequest = true; }
void SERIAL_COMM::ReadIntensityTime() { flags.intensityRequest = true; }

// A time-out counts only while a reply is really awaited: the stream switch leaves the timer
// running with nothing outstanding. The request that timed out stays awaited and goes out
// again, a transfer's chunk like any other, so its reply still answers it however late it
// comes, and the time-outs count for it alone. The time-out after the last resend gives up, and
// so does one that finds a press waited out its time.
void SERIAL_COMM::ReadWriteOverTime() {
    if (Idle()) {
        timeoutTimer->stop();
        return;
    }
    ++retryCount;
    if (retryCount > MaxRetries || WaitRanOut()) {
        GiveUp();
        return;
    }
    ResendAwaited();
}

// The request stays awaited: its builder sends it again, and the owed replies note the send
// as one more of it.
void SERIAL_COMM::ResendAwaited() {
    const PENDING_CMD code = PendingCmd();
    for (const ScheduledRequest& request : Schedule()) {
        if (request.awaits == code) (this->*request.serve)();
    }
}

bool SERIAL_COMM::CarriesLiveData(PENDING_CMD code) {
    return std::find(std::begin(LiveDataReplies), std::end(LiveDataReplies), code) !=
           std::end(LiveDataReplies);
}

// The polls are exempt: any of their replies brings what is live now. So is the area read
// while no write of its case went out after an earlier read of it still owed: a chunk names
// its case and brings the same to whichever send asked for it.
bool SERIAL_COMM::MaySendNew(PENDING_CMD code) {
    if (code == CMD_NONE) return true;
    return owedReplies.MaySendNew(code, code == CMD_RAREA ? readAreaIndex : OwedReplies::AnyWhat);
}

// The first flag that is set decides the tick, also when the link is busy and nothing goes.
// One that must wait for owed replies holds back the requests after it, so the user's
// requests and a transfer's steps keep their order, but not the polls: the live data goes on,
// and the polls' replies settle the line. A transfer keeps the link to itself as when its
// steps go at once: a poll sent while a step waits would hold the step up for its own reply.
// Nothing goes while the receive routine runs a modal progress's event loop: the reply it
// parses ends the request awaited only there. A press that waited out its time ends here.
void SERIAL_COMM::SerialPortSendData() {
    if (receiving) return;
    if (WaitRanOut()) {
        GiveUp();
        return;
    }
    const bool idle = Idle();
    const bool transfer = ReadingAll() || WritingAll();
    PENDING_CMD held = CMD_NONE;
    for (const ScheduledRequest& request : Schedule()) {
        if (!Flagged(request)) continue;
        if (held != CMD_NONE && transfer) break;
        if (held != CMD_NONE && !CarriesLiveData(request.awaits)) continue;
        if (!idle) break;
        if (!MaySendNew(request.awaits)) {
            held = request.awaits;
            continue;
        }
        (this->*request.serve)();
        break;
    }
    const bool sentAwaited = idle && !Idle() && !CarriesLiveData(PendingCmd());
    NoteWait(sentAwaited, held, transfer);
    if (idle && held != CMD_NONE && !PollRepliesSettle(held, transfer)) SettleTheLine(held);
}

void SERIAL_COMM::NotePress() {
    if (!scannerWait) scannerWait = ScannerWait{Now()};
}

// A reply late for the request it answers, or for none, still says the scanner answers.
void SERIAL_COMM::HeardTheScanner() {
    if (!scannerWait) return;
    if (scannerWait->sent) {
        scannerWait.reset();
        return;
    }
    scannerWait->sinceMs = Now();
    scannerWait->heard = true;
}

bool SERIAL_COMM::WaitRanOut() const {
    return scannerWait && Now() - scannerWait->sinceMs >= GiveUpMs(timeoutTimer->interval());
}

// A request that went at once, or once the scanner answered, has its own time-outs. One that
// went after waiting with no reply since the press (the owed bound freed it, or an ending
// left the link idle) does not start them afresh: the press's time runs on. The status bar
// says the press waits while owed replies hold it back or the request awaited before it has
// timed out.
void SERIAL_COMM::NoteWait(bool sentAwaited, PENDING_CMD held, bool transfer) {
    if (held != CMD_NONE && !scannerWait) scannerWait = ScannerWait{Now()};
    if (!scannerWait) return;
    if (!PressWaits()) {
        EndWait();
        return;
    }
    if (scannerWait->sent) return;
    if (sentAwaited) {
        if (scannerWait->waited && !scannerWait->heard)
            scannerWait->sent = true;
        else
            scannerWait.reset();
        HideWaiting();
        return;
    }
    scannerWait->waited = true;
    if (held != CMD_NONE || retryCount > 0) ShowWaiting(transfer);
}

bool SERIAL_COMM::PressWaits() const {
    for (const ScheduledRequest& request : Schedule()) {
        if (Flagged(request) && !CarriesLiveData(request.awaits)) return true;
    }
    return false;
}

void SERIAL_COMM::ShowWaiting(bool transfer) {
    if (waitShown) return;
    waitShown = true;
    emit WaitsForTheScanner(true);
    if (transfer) progressDialog->ShowWaiting(WaitingText.In(language));
}

void SERIAL_COMM::HideWaiting() {
    if (!waitShown) return;
    waitShown = false;
    progressDialog->ShowWaiting(QString());
    emit WaitsForTheScanner(false);
}

void SERIAL_COMM::EndWait() {
    scannerWait.reset();
    HideWaiting();
}

// A poll sent now, owed nothing of its kind from before the held request's sends, gets a reply
// that settles them; on Ethernet the scans stream and answer no request. A transfer sends no
// poll while its step waits.
bool SERIAL_COMM::PollRepliesSettle(PENDING_CMD held, bool transfer) {
    if (transfer) return false;
    const auto settles = [this, held](const QTimer* poll, PENDING_CMD code) {
        return poll->isActive() && owedReplies.OwedOnlyBefore(held, code);
    };
    if (settles(simulationTimer, CMD_WSIMU)) return true;
    if (OnEthernet()) return false;
    return settles(scanTimer, CMD_RSCAN) || settles(intensityTimer, CMD_RSTRE);
}

// Reads of the product or the case record change nothing on the scanner, and their replies,
// which answer nothing here, change nothing in the window. One a time-out: while its reply may
// still come, another would only settle what it settles; one lost is followed by another, so a
// scanner that comes back is heard. Awaited by nothing, it leaves the link idle.
void SERIAL_COMM::SettleTheLine(PENDING_CMD held) {
    if (settleKind != CMD_NONE && !owedReplies.MaySendNew(settleKind) &&
        Now() - settleSentAtMs <= timeoutTimer->interval())
        return;
    static const std::pair<const char*, PENDING_CMD> harmless[] = {{TagRPrda, CMD_RPRDA},
                                                                   {TagRCase, CMD_RCASE}};
    for (const auto& [tag, code] : harmless) {
        if (code == held || !owedReplies.OwedOnlyBefore(held, code)) continue;
        settleKind = code;
        settleSentAtMs = Now();
        owedReplies.SentToSettle(code);
        SendFrame(BuildShortRequest(tag));
        return;
    }
}

void SERIAL_COMM::SerialPortReceiveData() {
    ReadAndParse(QByteArray());
    toldBoxes.ShowFromEventLoop();
}

void SERIAL_COMM::ReceiveBytes(const QByteArray& bytes) {
    ReadAndParse(bytes);
    toldBoxes.ShowAll();
}

// The modal progress runs an event loop inside the routine, where the device may signal
// again: that call leaves what it brings to the routine running, which reads the device
// once more after each pass until it has nothing left. A UDP socket signals no more until it
// is read, so a signal left unread would stop the link for good. No box opens inside the
// routine: the boxes its replies bring wait until it has read everything.
// What arrives goes straight onto the receive buffer, with no pass buffer of its own: the
// Ethernet stream brings an arrival for every frame, so the routine's own cost per arrival
// weighs beside the parsers'.
void SERIAL_COMM::ReadAndParse(const QByteArray& bytes) {
    if (receiving) {
        arrived.append(bytes);
        return;
    }
    const QScopedValueRollback<bool> inRoutine(receiving, true);
    rxBuffer.append(bytes);
    TakeWaitingBytes();
    do {
        ParseArrival();
    } while (TakeWaitingBytes());
}

// Appends what was handed to the routine while it ran, then what the device holds; false
// when neither brought anything.
bool SERIAL_COMM::TakeWaitingBytes() {
    const int before = rxBuffer.size();
    if (!arrived.isEmpty()) rxBuffer.append(std::exchange(arrived, QByteArray()));
    ReadActiveDevice();
    return rxBuffer.size() != before;
}

// A parser whose tag is nowhere in the buffer would take nothing: it is skipped. A parser
// takes one reply a run, and runs again while its runs take something: a reply it dropped
// may have a reply that answers behind it. Only once all of them have run is the buffer held
// to its bound, so an arrival that reaches the bound may still complete a reply.
void SERIAL_COMM::ParseArrival() {
    const bool ethernet = OnEthernet();
    for (const ReplyParser& parser : ReplyParsers()) {
        const ReplyTag tag = ethernet ? parser.ethernetTag : parser.serialTag;
        while (replyTags.Find(rxBuffer, tag) >= 0) {
            const int before = rxBuffer.size();
            (this->*parser.parse)(rxBuffer);
            if (rxBuffer.size() == before) break;
        }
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

// Onto the receive buffer, datagram by datagram on UDP.
void SERIAL_COMM::ReadActiveDevice() {
    QIODevice* device = ActiveDevice();
    if (!device || !device->isOpen()) return;
    if (device != udpSocket) {
        rxBuffer.append(device->readAll());
        return;
    }
    while (udpSocket->hasPendingDatagrams()) rxBuffer.append(udpSocket->receiveDatagram().data());
}

void SERIAL_COMM::SendFrame(const QByteArray& frame) {
    txLength = qMin<int>(frame.size(), txFrame.size());
    std::memcpy(txFrame.data(), frame.constData(), static_cast<size_t>(txLength));
    timeoutTimer->start();
    QIODevice* device = ActiveDevice();
    if (device && device->isOpen()) device->write(txFrame.data(), txLength);
}

// A resend keeps what its request was sent for.
void SERIAL_COMM::SendRequest(const QByteArray& frame, PENDING_CMD code, int what) {
    const bool resend = PendingCmd() == code && owedReplies.AwaitedWhat() == what;
    if (!resend) awaitedWithoutFlag = sendingIfIdle;
    owedReplies.Sent(code, what);
    SendFrame(frame);
}

void SERIAL_COMM::Tell(const QString& title, const QString& text, QMessageBox::Icon icon) {
    PromptRequest box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    toldBoxes.Add(box);
    if (!receiving) toldBoxes.ShowAll();
}

void SERIAL_COMM::Tell(const LinkMessage& message, const QString& prefix) {
    Tell(message.title.In(language), prefix + message.text.In(language));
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

// Replies are taken only when complete and with a good CRC. One with a bad CRC may be noise
// shaped like a reply's head: it changes nothing.
bool SERIAL_COMM::TakeAnswer(QByteArray& buffer, ReplyTag tag, int length, PENDING_CMD code,
                             QByteArray* frame) {
    return AnswersTaken(TakeFrame(buffer, tag, length, true, frame), code, OwedReplies::AnyWhat);
}

bool SERIAL_COMM::AnswersTaken(FrameSearch taken, PENDING_CMD code, int what) {
    if (taken == FrameSearch::Found) HeardTheScanner();
    return owedReplies.AnswersTaken(taken, code, what);
}

void SERIAL_COMM::StopAwaiting() {
    owedReplies.Abandon();
    timeoutTimer->stop();
    retryCount = 0;
}

void SERIAL_COMM::EndAnswered(bool RequestFlags::*flag) {
    StopAwaiting();
    if (flag && !awaitedWithoutFlag) flags.*flag = false;
}

// ---- parameter, product, reboot and sensor-control commands ----

void SERIAL_COMM::SendRebootCmd() { SendRequest(BuildShortRequest(TagRBoot), CMD_RBOOT); }
void SERIAL_COMM::SendReadProductCmd() { SendRequest(BuildShortRequest(TagRPrda), CMD_RPRDA); }

void SERIAL_COMM::ParseRebootReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_RBOOT, StatusReplyLength, CMD_RBOOT, &frame)) return;
    EndAnswered(&RequestFlags::rebootRequest);
    UserRequestAnswered();
    Tell(RebootComplete);
}

void SERIAL_COMM::ParseReadProductReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_RPRDA, ProductReplyLength, CMD_RPRDA, &frame)) return;
    EndAnswered(&RequestFlags::infoRequest);
    const ProductRecord message = DecodeProductReply(frame);
    UserRequestAnswered();
    Tell(ProductTitle.In(language), ProductText(message, language));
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
    if (Idle())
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
    } else {
        SendReadStrengthCmd();
    }
}

bool SERIAL_COMM::TakeScanReply(QByteArray& buffer, ReplyTag tag, QVector<uint16_t>* values) {
    QByteArray frame;
    const FrameSearch taken = TakeFrame(buffer, tag, ScanReplyLength, false, &frame);
    const PENDING_CMD code = tag == REPLY_RSTRE ? CMD_RSTRE : CMD_RSCAN;
    if (!AnswersTaken(taken, code, OwedReplies::AnyWhat)) return false;
    DecodeScanReply(frame, maxRange, values);
    return true;
}

void SERIAL_COMM::ParseReadStrengthReply(QByteArray& buffer) {
    if (scanBuffers->connType != CONNECT_SERIAL) return;
    if (!TakeScanReply(buffer, REPLY_RSTRE, &scanBuffers->intensity)) return;
    EndAnswered(&RequestFlags::intensityRequest);
    emit ReceiveIntensityData();
}

void SERIAL_COMM::ParseScanReply(QByteArray& buffer) {
    if (scanBuffers->connType == CONNECT_SERIAL) {
        if (!TakeScanReply(buffer, REPLY_RSCAN, &scanBuffers->distance)) return;
        EndAnswered(&RequestFlags::scanRequest);
        emit ReceiveScanfData();
        return;
    }
    if (OnEthernet()) ParseEthernetScan(buffer);
}

// ---- IO simulation ----

void SERIAL_COMM::SendWriteSimuCmd() { SendRequest(EncodeSimuRequest(areaData->io), CMD_WSIMU); }

void SERIAL_COMM::ParseWriteSimuReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_WSIMU, SimuReplyLength, CMD_WSIMU, &frame)) return;
    EndAnswered(&RequestFlags::simulationRequest);
    const SimuReply reply = DecodeSimuReply(frame);
    // Each bit byte arrives as a signed byte widened to 32 bits.
    emit IOPortSignals(static_cast<uint>(static_cast<int8_t>(reply.inputBits)),
                       static_cast<uint>(static_cast<int8_t>(reply.outputBits)));
    AnnounceSelfCheck(frame);
}

// ---- LED display ----

// The display settings are read at every send, so a resend carries what they are then.
void SERIAL_COMM::SendWriteLedCmd() {
    const LedDisplay display = ledDisplay ? ledDisplay->CurrentLedDisplay() : LedDisplay();
    SendRequest(EncodeLedRequest(display), CMD_WLEDP);
}

// The reply carries no status; the one that answers the request ends it. Only a write-all
// sends the display: a reply to one cut short changes nothing.
void SERIAL_COMM::ParseWriteLedReply(QByteArray& buffer) {
    QByteArray frame;
    if (!TakeAnswer(buffer, REPLY_WLEDP, LedReplyLength, CMD_WLEDP, &frame)) return;
    EndAnswered(&RequestFlags::ledRequest);
}
