#include "serial_comm.h"

#include <QNetworkDatagram>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstring>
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

const LinkMessage RebootComplete = {{"提示", "Message"},
                                    {"传感器重新启动完成", "Sensor Reboot Complete"}};
const TextPair ProductTitle = {"产品信息", "Product Message"};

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
    : reader(ReplyKinds(), ReceiveBufferBound),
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
    // The polls' replies carry only live data: any of them answers the poll awaited. A chunk
    // names its case and brings the same to every read of it while no write of the case went
    // out after the oldest.
    for (const ScheduledRequest& row : Schedule()) {
        if (row.serves == Serves::Poll && row.awaits != CMD_NONE) owedReplies.SetAlike(row.awaits);
    }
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

void SERIAL_COMM::SetReplyTimeoutMs(int ms) {
    timeoutTimer->setInterval(ms);
    waits.SetGiveUpMs(GiveUpMs(ms));
}

void SERIAL_COMM::SetClock(const ScannerWait::Clock& clock) { waits.SetClock(clock); }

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

void SERIAL_COMM::SensorRebootSlots() { FlagPress(Press::Reboot); }
void SERIAL_COMM::SensorInformationSlots() { FlagPress(Press::Product); }
void SERIAL_COMM::ReadScanfTime() { flags.scanRequest = true; }
void SERIAL_COMM::ReadIntensityTime() { flags.intensityRequest = true; }

// A time-out counts only while a reply is really awaited: the stream switch leaves the timer
// running with nothing outstanding. The request that timed out stays awaited and goes out
// again, a transfer's chunk like any other, so its reply still answers it however late it
// comes, and the time-outs count for it alone. The time-out after the last resend gives up, and
// so does one that finds a press waited out its time; but where a reply taken for an earlier
// send could have been its own, the scanner may have answered it, and its press's time runs on
// from the last reply until the scanner is heard. Where only its own sends are owed, every
// reply to come answers it: it goes on being resent, the link not idle while a press waits
// behind it. Otherwise it is held again and settles the line, as one that went among owed sends
// does; a request of no press is given up on without a warning.
void SERIAL_COMM::ReadWriteOverTime() {
    if (Idle()) {
        timeoutTimer->stop();
        return;
    }
    ++retryCount;
    if (retryCount <= MaxRetries && !waits.RanOut()) {
        ResendAwaited();
    } else if (owedReplies.AnsweredInDoubt() && !waits.RanOut()) {
        GoOnInDoubt(AwaitedPress());
    } else {
        GiveUp();
    }
}

void SERIAL_COMM::GoOnInDoubt(std::optional<Press> press) {
    if (!press) return StopAwaiting();
    waits.HeldAgain(*press);
    if (owedReplies.AwaitedOwesAfterOthers()) return HoldAwaited();
    waits.Went(*press);
    ResendAwaited();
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
void SERIAL_COMM::ReadAndParse(const QByteArray& bytes) {
    if (receiving) {
        arrived.append(bytes);
        return;
    }
    const QScopedValueRollback<bool> inRoutine(receiving, true);
    reader.Append(bytes);
    TakeWaitingBytes();
    do {
        ParseArrival();
    } while (TakeWaitingBytes());
}

// Appends what was handed to the routine while it ran, then what the device holds; false
// when neither brought anything.
bool SERIAL_COMM::TakeWaitingBytes() {
    const bool handed = !arrived.isEmpty();
    if (handed) reader.Append(std::exchange(arrived, QByteArray()));
    return ReadActiveDevice() || handed;
}

const QVector<SERIAL_COMM::ReplyParser>& SERIAL_COMM::ReplyParsers() {
    static const QVector<ReplyParser> parsers = [] {
        QVector<ReplyParser> list = {
            {FrameKind::Fixed(TagRBoot, StatusReplyLength), &SERIAL_COMM::ParseRebootReply},
            {FrameKind::Fixed(TagRPrda, ProductReplyLength), &SERIAL_COMM::ParseReadProductReply},
            {FrameKind::Fixed(TagRStre, ScanReplyLength, false),
             &SERIAL_COMM::ParseReadStrengthReply},
            {FrameKind::Fixed(TagRArea, AreaChunkLength), &SERIAL_COMM::ParseReadAreaReply},
            {FrameKind::Fixed(TagWArea, StatusReplyLength), &SERIAL_COMM::ParseWriteAreaReply},
            {FrameKind::Fixed(TagRPara, ParaFrameLength), &SERIAL_COMM::ParseReadParaReply},
            {FrameKind::Fixed(TagWPara, StatusReplyLength), &SERIAL_COMM::ParseWriteParaReply},
            {FrameKind::Fixed(TagRCase, CaseRecordLength), &SERIAL_COMM::ParseReadCaseReply},
            {FrameKind::Fixed(TagWCase, StatusReplyLength), &SERIAL_COMM::ParseWriteCaseReply},
            {FrameKind::Fixed(TagWSimu, SimuReplyLength), &SERIAL_COMM::ParseWriteSimuReply},
            {FrameKind::Fixed(TagRScan, ScanReplyLength, false), &SERIAL_COMM::ParseScanReply,
             EthernetScanKind()},
        };
        if (ScannerHasLedDisplay())
            list.append(
                {FrameKind::Fixed(TagWLedp, LedReplyLength), &SERIAL_COMM::ParseWriteLedReply});
        return list + LineReplyParsers();
    }();
    return parsers;
}

QVector<FrameKind> SERIAL_COMM::ReplyKinds() {
    QVector<FrameKind> kinds;
    for (const ReplyParser& parser : ReplyParsers())
        kinds << parser.serial << parser.ethernet.value_or(parser.serial);
    return kinds;
}

// The frames go to their parsers in the order they came, whatever their kind: a reply is
// never matched ahead of one that came before it.
void SERIAL_COMM::ParseArrival() {
    const bool ethernet = OnEthernet();
    const QVector<ReplyParser>& parsers = ReplyParsers();
    for (int p = 0; p < parsers.size(); ++p) {
        reader.Enable(2 * p, !ethernet);
        reader.Enable(2 * p + 1, ethernet);
    }
    ReadFrame frame;
    while (reader.Next(&frame)) End((this->*parsers[frame.kind / 2].parse)(frame));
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

// Into the reader, datagram by datagram on UDP; false when nothing came.
bool SERIAL_COMM::ReadActiveDevice() {
    QIODevice* device = ActiveDevice();
    if (!device || !device->isOpen()) return false;
    bool any = false;
    if (device != udpSocket) {
        const QByteArray bytes = device->readAll();
        any = !bytes.isEmpty();
        reader.Append(bytes);
        return any;
    }
    while (udpSocket->hasPendingDatagrams()) {
        const QByteArray bytes = udpSocket->receiveDatagram().data();
        any = any || !bytes.isEmpty();
        reader.Append(bytes);
    }
    return any;
}

void SERIAL_COMM::SendFrame(const QByteArray& frame) {
    txLength = qMin<int>(frame.size(), txFrame.size());
    std::memcpy(txFrame.data(), frame.constData(), static_cast<size_t>(txLength));
    timeoutTimer->start();
    QIODevice* device = ActiveDevice();
    if (device && device->isOpen()) device->write(txFrame.data(), txLength);
}

void SERIAL_COMM::SendRequest(const QByteArray& frame, PENDING_CMD code, int what) {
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

bool SERIAL_COMM::Answers(PENDING_CMD code, int what) {
    ++repliesTaken;
    ++repliesOfKind[code];
    waits.Heard();
    const OwedReplies::Answer answer = owedReplies.AnswersTaken(code, what);
    heldAnswered = answer == OwedReplies::Answer::Held;
    return answer != OwedReplies::Answer::None;
}

// ---- parameter, product, reboot and sensor-control commands ----

void SERIAL_COMM::SendRebootCmd() { SendRequest(BuildShortRequest(TagRBoot), CMD_RBOOT); }
void SERIAL_COMM::SendReadProductCmd() { SendRequest(BuildShortRequest(TagRPrda), CMD_RPRDA); }

SERIAL_COMM::Ending SERIAL_COMM::ParseRebootReply(const ReadFrame&) {
    if (!Answers(CMD_RBOOT)) return Ending::None;
    UserRequestAnswered();
    Tell(RebootComplete);
    return Ending::Answered;
}

SERIAL_COMM::Ending SERIAL_COMM::ParseReadProductReply(const ReadFrame& frame) {
    if (!Answers(CMD_RPRDA)) return Ending::None;
    const ProductRecord message = DecodeProductReply(frame.bytes);
    UserRequestAnswered();
    Tell(ProductTitle.In(language), ProductText(message, language));
    return Ending::Answered;
}

// ---- scans and the Ethernet stream ----

void SERIAL_COMM::SendReadScanCmd() { SendRequest(BuildShortRequest(TagRScan), CMD_RSCAN); }
void SERIAL_COMM::SendReadStrengthCmd() { SendRequest(BuildShortRequest(TagRStre), CMD_RSTRE); }

void SERIAL_COMM::SendAutoUploadOnCmd() { SendFrame(BuildAutoUploadRequest(true)); }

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
    if (OnEthernet()) SendAutoUploadOffCmd();
}

// Only the serial link polls intensities; elsewhere the request is served unsent.
void SERIAL_COMM::ServeIntensityRequest() {
    if (scanBuffers->connType == CONNECT_SERIAL) SendReadStrengthCmd();
}

bool SERIAL_COMM::TakeScanReply(const ReadFrame& frame, PENDING_CMD code,
                                QVector<uint16_t>* values) {
    if (!Answers(code)) return false;
    DecodeScanReply(frame.bytes, maxRange, values);
    return true;
}

SERIAL_COMM::Ending SERIAL_COMM::ParseReadStrengthReply(const ReadFrame& frame) {
    if (scanBuffers->connType != CONNECT_SERIAL) return Ending::None;
    if (!TakeScanReply(frame, CMD_RSTRE, &scanBuffers->intensity)) return Ending::None;
    emit ReceiveIntensityData();
    return Ending::Answered;
}

SERIAL_COMM::Ending SERIAL_COMM::ParseScanReply(const ReadFrame& frame) {
    if (scanBuffers->connType == CONNECT_SERIAL) {
        if (!TakeScanReply(frame, CMD_RSCAN, &scanBuffers->distance)) return Ending::None;
        emit ReceiveScanfData();
        return Ending::Answered;
    }
    if (OnEthernet()) ParseEthernetScan(frame);
    return Ending::None;
}

void SERIAL_COMM::AnnounceSweep() {
    emit ReceiveScanfData();
    emit ReceiveIntensityData();
}

// ---- IO simulation ----

void SERIAL_COMM::SendWriteSimuCmd() { SendRequest(EncodeSimuRequest(areaData->io), CMD_WSIMU); }

SERIAL_COMM::Ending SERIAL_COMM::ParseWriteSimuReply(const ReadFrame& frame) {
    if (!Answers(CMD_WSIMU)) return Ending::None;
    const SimuReply reply = DecodeSimuReply(frame.bytes);
    // Each bit byte arrives as a signed byte widened to 32 bits.
    emit IOPortSignals(static_cast<uint>(static_cast<int8_t>(reply.inputBits)),
                       static_cast<uint>(static_cast<int8_t>(reply.outputBits)));
    AnnounceSelfCheck(frame.bytes);
    return Ending::Answered;
}

// ---- LED display ----

// The display settings are read at every send, so a resend carries what they are then.
void SERIAL_COMM::SendWriteLedCmd() {
    const LedDisplay display = ledDisplay ? ledDisplay->CurrentLedDisplay() : LedDisplay();
    SendRequest(EncodeLedRequest(display), CMD_WLEDP);
}

// The reply carries no status; the one that answers the request ends it. Only a write-all
// sends the display: a reply to one cut short changes nothing.
SERIAL_COMM::Ending SERIAL_COMM::ParseWriteLedReply(const ReadFrame&) {
    return Answers(CMD_WLEDP) ? Ending::Answered : Ending::None;
}
