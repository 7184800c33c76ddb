// libFuzzer target: arbitrary bytes from the scanner, in arbitrary pieces, through the
// link's receive routine and every parser, on each connection type, with scheduler ticks
// and time-outs in between. It is built once for each editor build's link. Pieces may have
// the CRCs of the replies in them completed, so the decoders behind the CRC check run, and may
// be repeated past the receive buffer's bound. The sanitizers catch reads and writes outside a
// frame; the checks below catch a broken bound or ring index. A build with other replies
// compiles this file against its own scanner_frames.h and lists them in ReplyKinds().
// The seeds are made by make_link_seeds.py, which writes its input the way this reads it; the
// run counts what the decoders leave behind (LinkWatch) and fails when one was never reached.

#include <fuzzer/FuzzedDataProvider.h>
#include <QCoreApplication>
#include <cstdlib>

#include "fuzz_frames.h"
#include "fuzz_reach.h"
#include "headless_link.h"

using namespace ScannerFrame;

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}

// The replies that carry a CRC.
const QVector<FuzzFrameKind>& ReplyKinds() {
    static const QVector<FuzzFrameKind> kinds = {
        {TagRBoot, StatusReplyLength}, {TagRPrda, ProductReplyLength},
        {TagRPara, ParaFrameLength},   {TagWPara, StatusReplyLength},
#if EDITOR_SENSOR_CONTROL
        {TagSCtrl, SensorCtrlLength},
#endif
        {TagRArea, AreaChunkLength},   {TagWArea, StatusReplyLength},
        {TagRCase, CaseRecordLength},  {TagWCase, StatusReplyLength},
        {TagWSimu, SimuReplyLength},   {TagWLedp, LedReplyLength},
    };
    return kinds;
}

enum Action {
    Arrival,
    ArrivalWithCrcs,
    Flood,
    SchedulerTick,
    TimeOut,
    ReadAll,
    WriteAll,
    SwitchConnection,
    Ask,
    ActionCount
};

// What the owner asks for besides read-all and write-all.
void AskFor(SERIAL_COMM& link, int what) {
    switch (what) {
        case 0:
            link.SensorInformationSlots();
            break;
        case 1:
            link.SensorRebootSlots();
            break;
        case 2:
            link.ReadSimulationTime();
            break;
        case 3:
            link.ReadScanfTime();
            break;
        case 4:
            link.ReadIntensityTime();
            break;
        case 5:
            link.SendIfIdle(SERIAL_COMM::IDLE_RPARA);  // the parameter dock's read
            break;
        default:
            // The case record at once, so that a read-all's copy takes it without 64 chunks.
            link.SendIfIdle(SERIAL_COMM::IDLE_RCASE);
            break;
    }
}

// Counts, for each decoder, the arrivals it took a reply from: what it leaves behind is a
// signal, a request that ends, or a transfer that moves on.
class LinkWatch {
public:
    explicit LinkWatch(HeadlessLink& l) : l(l) {
        SERIAL_COMM* link = l.link.get();
        QObject::connect(link, &SERIAL_COMM::ReceiveParameters,
                         [] { FuzzReach::Reached("parameter reply"); });
        QObject::connect(link, &SERIAL_COMM::IOPortSignals,
                         [] { FuzzReach::Reached("simulation reply"); });
        QObject::connect(link, &SERIAL_COMM::ReceiveScanfData, [this] {
            FuzzReach::Reached(OnSerial() ? "scan reply" : "stream sweep");
        });
        QObject::connect(link, &SERIAL_COMM::ReceiveIntensityData, [this] {
            if (OnSerial()) FuzzReach::Reached("strength reply");
        });
    }

    void Arrive(const QByteArray& bytes) {
        const SERIAL_COMM& link = *l.link;
        const SERIAL_COMM::RequestFlags before = link.Requests();
        const PENDING_CMD pending = link.PendingCmd();
        const int readIndex = link.ReadAreaIndex();
        const int writeIndex = link.WriteAreaIndex();
        l.link->ReceiveBytes(bytes);
        const SERIAL_COMM::RequestFlags& after = link.Requests();
        const auto ended = [](bool was, bool is) { return was && !is; };
        if (ended(before.infoRequest, after.infoRequest)) FuzzReach::Reached("product reply");
        // A read-all (its parameters still to come) keeps the case record its request brings,
        // whether the read-all asked for it or SendIfIdle did.
        if (pending == CMD_RCASE && link.PendingCmd() != CMD_RCASE && before.readParaRequest)
            FuzzReach::Reached("case record");
        if (link.ReadAreaIndex() != readIndex ||
            ended(before.readAreaRequest, after.readAreaRequest))
            FuzzReach::Reached("area chunk");
        if (link.WriteAreaIndex() != writeIndex ||
            ended(before.rebootRequest, after.rebootRequest) ||
            ended(before.writeCaseRequest, after.writeCaseRequest) ||
            ended(before.writeParaRequest, after.writeParaRequest))
            FuzzReach::Reached("status reply");
    }

private:
    bool OnSerial() const { return l.scan.connType == CONNECT_SERIAL; }

    HeadlessLink& l;
};

// A display text longer than the frame's text room, in two-byte characters.
class LongLedText : public LedDisplaySource {
public:
    LedDisplay CurrentLedDisplay() const override {
        return {1, 7, QString::fromUtf8("前方有障碍物").repeated(12)};
    }
};

void SetConnection(ScanDataBuffers* scan, int which) {
    scan->connType = which == 0 ? CONNECT_SERIAL : which <= 2 ? CONNECT_ETHERNET : 2;
    scan->ethMode = which == 2 ? ETHERNET_UDP : ETHERNET_TCP;
}

QByteArray Piece(FuzzedDataProvider& input) {
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, 4096);
    const std::string piece = input.ConsumeBytesAsString(length);
    return QByteArray(piece.data(), static_cast<int>(piece.size()));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static OkAnswerer answerer;
    InstallPromptAnswerer(&answerer);
    FuzzReach::Expect({"product reply", "parameter reply", "area chunk", "case record",
                       "simulation reply", "status reply", "scan reply", "strength reply",
                       "stream sweep"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    LongLedText led;
    HeadlessLink l(CONNECT_SERIAL, &led);
    SERIAL_COMM& link = *l.link;
    LinkWatch watch(l);
    SetConnection(&l.scan, input.ConsumeIntegralInRange(0, 3));
    DEVICETYPE model = input.ConsumeIntegralInRange(0, 5);
    link.SetDeviceRange(&model);
    if (input.ConsumeBool()) link.SetLanguageChinese();

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 2 * ActionCount)) {
            case ArrivalWithCrcs: {
                QByteArray piece = Piece(input);
                CompleteFrameCrcs(piece, ReplyKinds());
                watch.Arrive(piece);
                break;
            }
            case Flood: {
                // Reaches the buffer's bound with few input bytes.
                const QByteArray piece = Piece(input);
                const int times = input.ConsumeIntegralInRange(1, 60000);
                watch.Arrive(piece.repeated(qMin(times, 60000 / qMax(1, piece.size()))));
                break;
            }
            case SchedulerTick:
                link.SerialPortSendData();
                break;
            case TimeOut:
                link.ReadWriteOverTime();
                break;
            case ReadAll:
                link.ReadSensorAllDataSlots();
                break;
            case WriteAll:
                link.WriteSensorAllDataSlots();
                break;
            case SwitchConnection:
                SetConnection(&l.scan, input.ConsumeIntegralInRange(0, 3));
                break;
            case Ask:
                AskFor(link, input.ConsumeIntegralInRange(0, 6));
                break;
            default:
                watch.Arrive(Piece(input));
                break;
        }
#if FUZZ_CLOUD_STREAM
        // The bound is strict, and a frame may fill the cloud up to its last position.
        Check(link.ReceiveBuffer().size() <= SERIAL_COMM::ReceiveBufferBound);
        Check(l.scan.ringIndex >= 0 && l.scan.ringIndex <= ScanDataBuffers::CloudSize);
        Check(l.scan.sweepCount >= 0 && l.scan.sweepCount <= ScanDataBuffers::CloudSize);
#else
        Check(link.ReceiveBuffer().size() < SERIAL_COMM::ReceiveBufferBound);
        Check(l.scan.ringIndex >= 0 && l.scan.ringIndex < ScanDataBuffers::RingSize);
        Check(l.scan.sweepCount >= 0 && l.scan.sweepCount <= ScanDataBuffers::RingSize);
#endif
        Check(link.ReadAreaIndex() >= 0 && link.ReadAreaIndex() < AreaCaseData::CaseCount);
        Check(link.WriteAreaIndex() >= 0 && link.WriteAreaIndex() <= AreaCaseData::CaseCount);
    }
    return 0;
}
