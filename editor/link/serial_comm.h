#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVector>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <scan_data_buffers.h>
#include "area_case_data.h"
#include "display_language.h"
#include "editor_build.h"
#include "frame_reader.h"
#include "led_frames.h"
#include "owed_replies.h"
#include "queued_prompts.h"
#include "scanner_frames.h"
#include "scanner_wait.h"
#include "text_pair.h"
#include "user_prompt.h"
// Each build's own (its folder or a part it names); a build without one does not compile.
#include <self_check_signal.h>
#include <sensor_records.h>
#include <stream_placement.h>

struct LinkMessage;
class LinkProgress;
class QIODevice;
class QSerialPort;
class QTcpSocket;
class QTimer;
class QUdpSocket;

struct SensorControlData;

// The code of the reply the link awaits.
enum PENDING_CMD : int32_t {
    CMD_NONE = 0,
    CMD_RPRDA = 1,
    CMD_RSCAN = 3,
    CMD_RSTRE = 4,
    CMD_RBOOT = 5,
    CMD_RAREA = 6,
    CMD_WAREA = 7,
    CMD_RPARA = 8,
    CMD_WPARA = 9,
    CMD_RCASE = 10,
    CMD_WCASE = 11,
    CMD_WSIMU = 12,
    CMD_SCTRL = 14,
    CMD_WLEDP = 15,
};

// The editor's link to the scanner over the serial port, the TCP socket or the UDP
// socket, whichever the scan record's connection settings choose at the moment.
//
// Callers set a request flag (SendIfIdle sends at once on an idle link), and a 20 ms
// scheduler sends the first flagged request of its order that may go, and none while a reply
// is awaited: one request is awaited at a time, though several sends may be owed replies (its
// resends, the reads sent to settle the line, requests ended unanswered). An unanswered
// request stays the awaited one and goes out again after each
// of its time-outs (2000 ms, 1000 ms on the navigation line), so its late reply still
// answers it; the fourth time-out in a row drops all pending work and warns. Incoming
// bytes collect in a receive buffer that every reply parser searches. The scanner answers in
// order without saying which request a reply answers: every parser takes its reply and asks
// the owed replies in one call (TakeAnswer) whether it answers the request awaited now, and
// drops it otherwise. A new request of a kind waits until no earlier send of that kind is
// owed a reply, so no reply is ever taken on a guess. A later reply settles the sends before
// it: the polls' replies, or that of one harmless request sent for the purpose, end such a
// wait within a round trip, and the polls go on meanwhile. Each press waits for a silent
// scanner no longer than its resends would have taken from the press, whatever goes before
// it, and then ends as an unanswered request does (ScannerWait, on the link's clock, so the
// scheduler's tick needs no timer of its own to end it). The parsers store what they find in
// the shared records and announce it with the signals, and say what the reply did to the
// request awaited: one place (End) applies that, as it applies the give-up and the link
// closing. The boxes a reply brings are shown once the receive routine has read everything
// waiting.
//
// What a scanner line changes sits in the line's serial_comm_receive.cpp: the constructor,
// the order of the reply parsers, the Ethernet scan frames, the sensor-control request of
// the lines that have one and whether StopOverTimer keeps the retry count.
class SERIAL_COMM : public SelfCheckSignal {
    Q_OBJECT
public:
    // The link takes `progress`; without one it shows a LinkProgressDialog. `ledDisplay`
    // (borrowed) is read at every "WLedp" send, on the lines with an LED display. The lines
    // with a sensor-control record hand it over (borrowed) after the parameters.
#if !defined(EDITOR_SENSOR_CONTROL)
#error \
    "editor_build.h must define EDITOR_SENSOR_CONTROL: 1 if the line has a sensor-control record, else 0"
#elif EDITOR_SENSOR_CONTROL
    SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers, AreaCaseData* areaData,
                SENSOR_PARA* sensorPara, SensorControlData* sensorControl, QTcpSocket* tcpSocket,
                QUdpSocket* udpSocket, LinkProgress* progress = nullptr,
                const LedDisplaySource* ledDisplay = nullptr);
#else
    SERIAL_COMM(QSerialPort* serialPort, ScanDataBuffers* scanBuffers, AreaCaseData* areaData,
                SENSOR_PARA* sensorPara, QTcpSocket* tcpSocket, QUdpSocket* udpSocket,
                LinkProgress* progress = nullptr, const LedDisplaySource* ledDisplay = nullptr);
#endif
    ~SERIAL_COMM() override;

    // The request flags, in the order of the fields; only the lines with a sensor-control
    // record set controlRequest, only those with an LED display ledRequest. streamStopRequest
    // is the stream stop of a transfer that found the link awaiting a reply.
    struct RequestFlags {
        bool infoRequest = false;
        bool scanRequest = false;
        bool intensityRequest = false;
        bool rebootRequest = false;
        bool readAreaRequest = false;
        bool writeAreaRequest = false;
        bool readParaRequest = false;
        bool writeParaRequest = false;
        bool readCaseRequest = false;
        bool writeCaseRequest = false;
        bool simulationRequest = false;
        bool controlRequest = false;
        bool ledRequest = false;
        bool streamStopRequest = false;
    };

    // Requests the family SendIfIdle sends at once when the link is idle; "SCtrl" goes out
    // only on the lines with a sensor-control record.
    enum IdleRequest {
        IDLE_RBOOT,
        IDLE_RPRDA,
        IDLE_RPARA,
        IDLE_WPARA,
        IDLE_RSCAN,
        IDLE_RSTRE,
        IDLE_RAUTO_ON,
        IDLE_RAUTO_OFF,
        IDLE_RCASE,
        IDLE_WSIMU,
        IDLE_SCTRL,
        IDLE_WCASE,
    };

    // Ends the retry count (the YF line keeps it). A request still awaited keeps a time-out,
    // counted from now: without one the link would wait for its reply for ever.
    void StopOverTimer();
    // Closing the link also ends a transfer under way, without a box: a read-all leaves the
    // cases as they were.
    void ResetCommState();
    // What a box must add when the link ends now: that the read-all under way did not
    // complete, or that the write-all was cut short; empty when no transfer is under way.
    QString TransferCutShortText() const;
    void SetLanguageEnglish();
    void SetLanguageChinese();
    void SetDeviceRange(DEVICETYPE* deviceType);
    // Sends `request` at once, if the link is idle and the request would not wait for replies
    // still owed to earlier sends of its kind: the rule the scheduler keeps.
    void SendIfIdle(IdleRequest request);
    // The reply time-out, and with it how long a request waits for the line (GiveUpMs).
    void SetReplyTimeoutMs(int ms);
    // The clock the link counts the presses' waits on; by default the monotonic one. A test
    // that runs the link on virtual time sets its own, ticks the scheduler (SerialPortSendData)
    // and fires the reply time-out (ReadWriteOverTime) itself.
    void SetClock(const ScannerWait::Clock& clock);

    // The receive routine on bytes as if the active device had just delivered them, then
    // the boxes their replies brought.
    void ReceiveBytes(const QByteArray& bytes);

    // Read-only views of the state, for the owner's displays and the tests.
    // The request awaited, as the owed replies keep it: the one record of it.
    PENDING_CMD PendingCmd() const;
    const RequestFlags& Requests() const { return flags; }
    int32_t RetryCount() const { return retryCount; }
    int32_t ReadAreaIndex() const { return readAreaIndex; }
    int32_t WriteAreaIndex() const { return writeAreaIndex; }
    int32_t MaxRange() const { return maxRange; }
    // The bytes received that are no whole frame yet.
    QByteArray ReceiveBuffer() const { return reader.Held(); }
    // How many received bytes were dropped as torn, damaged or no frame at all.
    qint64 DroppedBytes() const { return reader.DroppedBytes(); }
    bool OverTimerRunning() const;
    bool PollsRunning() const;  // any of the scan, intensity and simulation polls

    static constexpr int ReceiveBufferBound = 50000;
    static constexpr int SendTickMs = 20;
    static constexpr int MaxRetries = 3;  // silent resends before the warning
    // How long the link waits for a request through all its resends before it gives up, each
    // send waiting `replyTimeoutMs`; a request held for the line waits no longer either.
    static constexpr int GiveUpMs(int replyTimeoutMs) { return (MaxRetries + 1) * replyTimeoutMs; }

signals:
    // The link stopped waiting for the scanner after its resends and stopped its polls; the
    // port stays open.
    void GaveUp();
    // After GaveUp, the scanner answered a request of the user's in full: the window may poll
    // again.
    void AnswersAgain();
    // A press of the user's or a transfer's step waits for the scanner (true): replies still
    // owed to earlier sends of its kind keep it back, or a request awaited since before it has
    // timed out. False once it went or ended, however it ended.
    void WaitsForTheScanner(bool waiting);
    void IOPortSignals(uint in, uint out);
    void ReceiveScanfData();
    void ReceiveParameters();
    // A read-all ended with its parameters, after its cases, and its cases replaced the
    // model's; a parameter reply that comes later ends nothing.
    void ReadAllCompleted();
    void ReceiveIntensityData();

public slots:
    void OpenSendReadScanf();
    void CloseSendReadScanf();
    void OpenSendReadIntensity();
    void CloseSendReadIntensity();
    void OpenSendReadSimulation();
    void CloseSendReadSimulation();
    void CloseSerialPortSlots();
    void SensorRebootSlots();
    void ReadSensorAllDataSlots();
    void WriteSensorAllDataSlots();
    void SensorInformationSlots();
    void ReadScanfTime();
    void ReadIntensityTime();
    void ReadSimulationTime();
    void ReadWriteOverTime();
    void SerialPortSendData();
    void SerialPortReceiveData();

private:
    using Builder = void (SERIAL_COMM::*)();
    using Press = ScannerWait::Press;
    // Whose request a row of the schedule sends: a poll's (live data, which goes on past a
    // press that owed replies hold back), a press's, or a step of a read-all or a write-all
    // (the stream stop: of whichever of them is under way).
    enum class Serves { Poll, Product, Reboot, ReadAll, WriteAll, EitherTransfer };
    static std::optional<Press> PressOf(Serves serves);
    static bool TransferStep(Serves serves);
    // A request of the scheduler: the flag that asks for it (none: only SendIfIdle sends it),
    // what serves it (only while the link is idle), the reply it awaits (CMD_NONE: none) and
    // whose request it is; the IdleRequest that SendIfIdle answers with it, and the plain
    // builder SendIfIdle calls where `serve` wraps one (none: `serve` is the builder).
    struct ScheduledRequest {
        bool RequestFlags::*flag;
        Builder serve;
        PENDING_CMD awaits;
        Serves serves;
        std::optional<IdleRequest> asked = std::nullopt;
        Builder send = nullptr;
        // The tag of a read that changes nothing on the scanner nor in the window, sent to
        // settle the line; none: the request is no such read.
        const char* harmlessRead = nullptr;
        // A poll's timer, whose replies settle the line while it runs; `serialReplies`: they
        // come only over the serial line (on Ethernet the scans stream).
        QTimer* SERIAL_COMM::*pollTimer = nullptr;
        bool serialReplies = false;
    };
    static const QVector<ScheduledRequest>& Schedule();  // in the order a tick tries them
    bool Flagged(const ScheduledRequest& request) const {
        return request.flag && flags.*request.flag;
    }
    bool PressFlagged(Press press) const;  // a row of the press is flagged
    // The press starts its wait and flags its rows, those this line has.
    void FlagPress(Press press);
    // What the link keeps of the request awaited beside the owed replies: the row that sent
    // it, the builder it went through (a resend goes the same way) and whether it serves the
    // row's flag (one SendIfIdle sent serves none: it is no step of a transfer, which its
    // reply neither ends nor moves on).
    struct AwaitedRequest {
        const ScheduledRequest* row;
        Builder builder;
        bool servesFlag;
        // Where it went among owed sends of its kind: the whole replies taken by then.
        std::optional<qint64> amongOwedSince = std::nullopt;
    };
    // What a reply did to the request awaited, as its parser says, or what else ends
    // requests; End applies it. A transfer whose last step is answered completes.
    enum class Ending {
        None,           // the reply answered nothing
        Answered,       // the request is answered: its flag is served
        ChunkAnswered,  // a chunk of a transfer is answered: its step goes on with the next
        Refused,        // the scanner refused a step of a transfer: the transfer ends
        TransferCut,    // the transfer ends unanswered (cancelled, a case unfit to send)
        Dropped,        // the link gave up or closed: every request ends
    };
    // A reply parser of the receive routine and the frames it reads: on the serial line, and
    // on Ethernet where they differ there.
    struct ReplyParser {
        FrameKind serial;
        Ending (SERIAL_COMM::*parse)(const ReadFrame&);
        std::optional<FrameKind> ethernet = std::nullopt;
    };
    // What every line's constructor hands over.
    struct Parts {
        QSerialPort* serialPort;
        ScanDataBuffers* scanBuffers;
        AreaCaseData* areaData;
        SENSOR_PARA* sensorPara;
        QTcpSocket* tcpSocket;
        QUdpSocket* udpSocket;
        LinkProgress* progress;
        const LedDisplaySource* ledDisplay;
    };

    explicit SERIAL_COMM(const Parts& parts);

    // Request builders: each builds one frame and sends it; only the scheduler, a resend and
    // SendIfIdle call them.
    void SendRebootCmd();
    void SendReadProductCmd();
    void SendReadParaCmd();
    void SendWriteParaCmd();
    void SendSensorCtrlCmd();
    void SendReadAreaCmd();
    void SendWriteAreaCmd();
    void SendReadCaseCmd();
    void SendWriteCaseCmd();
    void SendReadScanCmd();
    void SendReadStrengthCmd();
    void SendAutoUploadOnCmd();
    void SendAutoUploadOffCmd();
    void SendWriteSimuCmd();
    void SendWriteLedCmd();

    // Reply parsers: each reads one whole frame of its kind and says what it did to the
    // request awaited.
    Ending ParseRebootReply(const ReadFrame& frame);
    Ending ParseReadProductReply(const ReadFrame& frame);
    Ending ParseReadStrengthReply(const ReadFrame& frame);
    Ending ParseReadAreaReply(const ReadFrame& frame);
    Ending ParseWriteAreaReply(const ReadFrame& frame);
    Ending ParseReadParaReply(const ReadFrame& frame);
    Ending ParseWriteParaReply(const ReadFrame& frame);
    Ending ParseReadCaseReply(const ReadFrame& frame);
    Ending ParseWriteCaseReply(const ReadFrame& frame);
    Ending ParseWriteSimuReply(const ReadFrame& frame);
    Ending ParseSensorCtrlReply(const ReadFrame& frame);
    Ending ParseScanReply(const ReadFrame& frame);
    Ending ParseWriteLedReply(const ReadFrame& frame);
    // A chunk of the transfer's step at `index` is answered: the progress moves on, and the
    // step is answered with its last chunk.
    Ending NextChunk(int32_t* index);

    // The line's own parts (serial_comm_receive.cpp of each line).
    static FrameKind EthernetScanKind();             // the scan frames on Ethernet
    static QVector<ReplyParser> LineReplyParsers();  // the parsers of the line's own replies
    // Every parser: those of the replies all lines share, then the line's own.
    static const QVector<ReplyParser>& ReplyParsers();
    // The reader's kinds: each parser's serial frame, then its Ethernet frame.
    static QVector<FrameKind> ReplyKinds();
    // Whether the scanner has an LED display: then a write-all sends it ("WLedp") and its
    // reply has a parser (the base and navigation lines in their own serial_comm_led.cpp).
    static bool ScannerHasLedDisplay();
    // Whether StopOverTimer leaves the retry count as it is, so that only closing the link
    // ends it; otherwise StopOverTimer ends the count too.
    static bool StopOverTimerKeepsRetries();

    QIODevice* ActiveDevice() const;
    bool OnEthernet() const;
    // No reply is awaited: a new request goes only then (the scheduler's and SendIfIdle's, the
    // settling reads, the stream stop); the awaited request's resends go while it is awaited.
    bool Idle() const { return !owedReplies.Awaiting(); }
    bool ReadActiveDevice();  // into the reader; false when nothing came
    void SendFrame(const QByteArray& frame);
    // `what` tells requests of one kind apart: a chunk's case.
    void SendRequest(const QByteArray& frame, PENDING_CMD code, int what = OwedReplies::AnyWhat);
    // A row of the schedule goes, for the scheduler or SendIfIdle: through `builder`, for the
    // row's flag or for none; the link notes what it awaits. A request that awaits no reply
    // serves its flag as it goes. Resends, settling reads and an idle link's stream stop go
    // without it.
    void Send(const ScheduledRequest& row, Builder builder, bool servesFlag);
    // Whether a new request awaiting `code` may go out now: no earlier send of its kind is
    // owed a reply, or its replies carry only live data or bring the same to every send.
    bool MaySendNew(PENDING_CMD code) const;
    void ResendAwaited();  // after a time-out, the way it first went
    // After its last time-out, a request whose reply may have been taken for an earlier send:
    // resent where only its sends are owed, else held for its press; one of no press ends.
    void GoOnInDoubt(std::optional<Press> press);
    // After a tick: the press whose request went now (if any), and what the tick found held
    // back by owed replies (CMD_NONE: nothing).
    void NoteWaits(std::optional<Press> went, PENDING_CMD held);
    // A press with nothing left flagged waits no more; the status bar and the progress say
    // what still waits.
    void EndWaitsOfPressesDone();
    void ShowWaiting(bool shown);
    std::optional<Press> AwaitedPress() const;  // whose request is awaited, served for its flag
    // While a request waits for owed replies and no poll's reply will settle the line: one
    // harmless request whose reply settles every send of the held kind.
    void SettleTheLine(const ScheduledRequest& heldRow);
    void GoAmongOwedSends(const ScheduledRequest& request);
    // A request that went among owed sends is held again once a reply came while another
    // request's send of its kind could take its replies.
    void SettleAgainOnceAnswered();
    // A row of a press other than the one the line is settled for, which is still flagged.
    bool SettlingForAnotherPress(const ScheduledRequest& row) const;
    // The settling reads went less than a time-out ago and not as many replies came since.
    bool SettlingInFlight() const;
    // No whole reply has come for a time-out since the settling reads of the request held went.
    bool SettlingUnanswered() const;
    int SettlingReadsThatMayAnswer(PENDING_CMD kind, PENDING_CMD held) const;
    bool PollRepliesSettle(PENDING_CMD held, bool transfer);
    void SendScanRequest();
    void StopStreamFirst();
    void ServeStreamStop();
    void ServeIntensityRequest();
    // The one ending of requests: the awaited record, the time-out and the retry count, the
    // flags, the presses' waits and the transfer, as `ending` says.
    void End(Ending ending);
    // Nothing is awaited any more: the link is idle, the time-out and the retry count end; the
    // replies to the request's sends are dropped as they come.
    void StopAwaiting();
    // The same, but the request is held for its press: a reply that only its sends could own
    // still answers it, until it goes again or its press ends.
    void HoldAwaited();
    void ShowTransferProgress(const TextPair& title);
    bool ReadingAll() const;  // while it holds its copy of the cases
    bool WritingAll() const;
    // A read-all or write-all ends, whatever the reason: drops the copy and its steps' flags,
    // and closes the progress. A read-all that completed now hands its cases over first; a
    // completed write-all hands nothing over.
    void EndTransfer(bool readAllCompleted);
    bool AwaitsTransferStep() const;  // a step of a transfer, sent for its flag
    void CancelTransfer();            // the user closed the progress
    void GiveUp();                    // the resends went unanswered
    void UserRequestAnswered();
    void ShowRefusal(uint8_t status, const QString& prefix = QString());
    // A box for the user: inside the receive routine it waits until the routine has read
    // everything; boxes show one at a time, in the order they were told.
    void Tell(const QString& title, const QString& text,
              QMessageBox::Icon icon = QMessageBox::NoIcon);
    void Tell(const LinkMessage& message, const QString& prefix = QString());
    void ReadAndParse(const QByteArray& bytes);
    bool TakeWaitingBytes();
    void ParseArrival();
    bool RefuseUnfitArea(int caseIndex);             // stops any download and says why
    void ParseEthernetScan(const ReadFrame& frame);  // the build's Ethernet scan frames
    // A stream frame with no more than the receive bound behind it: older ones are not drawn.
    static bool Fresh(const ReadFrame& frame) {
        return frame.bytes.size() + frame.behind <= ReceiveBufferBound;
    }
    void AnnounceSweep();
    // A whole reply of `code` came, naming `what` where it says it: the scanner answers. True
    // when it answers the request awaited.
    bool Answers(PENDING_CMD code, int what = OwedReplies::AnyWhat);
    bool TakeScanReply(const ReadFrame& frame, PENDING_CMD code, QVector<uint16_t>* values);

    FrameReader reader;
    bool receiving = false;  // the receive routine runs (ReadAndParse)
    QByteArray arrived;      // handed to the routine while it ran: its next pass takes them
    QueuedPrompts toldBoxes;
    OwedReplies owedReplies;
    ScanDataBuffers* scanBuffers;
    AreaCaseData* areaData;
    QSerialPort* serialPort;
    SENSOR_PARA* sensorPara;
    SensorControlData* sensorControl = nullptr;  // only on the lines that have one
    std::unique_ptr<LinkProgress> progressDialog;
    const LedDisplaySource* ledDisplay;
    int32_t maxRange = EditorBuild::InitialMaxRange;
    QTimer* scanTimer;
    QTimer* intensityTimer;
    QTimer* simulationTimer;
    QTimer* timeoutTimer;
    QTimer* sendTimer;
    ScannerWait waits{GiveUpMs(EditorBuild::ReplyTimeoutMs)};
    bool waitShown = false;  // WaitsForTheScanner(true) was the last said
    bool noteShown = false;  // the transfer's progress says it waits
    std::optional<AwaitedRequest> awaitedRequest;
    std::optional<AwaitedRequest> heldRequest;  // HoldAwaited
    bool heldAnswered = false;  // the reply parsed now answered the held request (End)
    // The reads last sent to settle the line: the press they settle for, their kind, how many
    // may answer (those that went, and those before them still owed and unheard), when they
    // went on the link's clock, how many whole replies had come by then, of every kind and of
    // theirs, and whether they are spent: their silence let the request held go already, or
    // their press ended; and whether the press's request went among owed sends since the press.
    struct SettlingReads {
        std::optional<Press> serves;
        PENDING_CMD kind;
        int count;
        qint64 sentAtMs;
        qint64 repliesBefore;
        qint64 repliesOfKindBefore;
        bool spent = false;
        bool pressWent = false;
    };
    std::optional<SettlingReads> settling;
    qint64 repliesTaken = 0;           // whole replies, counted as they come
    QHash<int, qint64> repliesOfKind;  // whole replies by the kind of their request
    QTcpSocket* tcpSocket;
    QUdpSocket* udpSocket;
    // A read-all reads the cases into this copy, held while it is under way; only its
    // completion hands them to the model, so one that does not complete leaves the cases and
    // their histories alone.
    std::optional<QList<AreaCaseRecord>> readAllCases;
    int32_t readAreaIndex = 0;
    int32_t writeAreaIndex = 0;
    bool chunkWritten = false;  // a "WArea" of the write-all under way went out
    int32_t retryCount = 0;
    bool gaveUp = false;
    DisplayLanguage language = LANGUAGE_ENGLISH;  // of its messages
    RequestFlags flags;
    int32_t txLength = 0;
    std::array<char, ScannerFrame::MaxFrameLength> txFrame{};
    StreamPlacement streamPlacement;
};
