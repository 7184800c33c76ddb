// Both tools' links against a device model on virtual time, through random sequences of
// presses from fixed seeds. The model answers in order, each request after a random latency
// or never, loses requests and replies, damages replies, puts noise shaped like a reply's
// head ahead of some replies, splits frames, tears some (their rest never comes), hands
// what came within a tick (in some sequences: within a converter's flush period) to the link
// in one read, stores what it is written, reboots, and makes
// each reply identifiable, so every box can be traced to the request whose reply made it.
// The user also switches to a second port with a device of its own and back, while replies
// of the first are still on their way.
// A failure names its seed and step; TOOL_LINKS_SEED=<seed> replays that one sequence of
// both tools with a trace of every event.
#include <QRegularExpression>
#include <QtTest>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "driver_reads.h"
#include "encoder_link.h"
#include "frame_crc.h"
#include "gyro_link.h"
#include "gyroemulator.h"
#include "tool_box_texts.h"

namespace {

using Values = QVector<quint16>;

const QString kProductStart = QString::fromUtf8("产品名称:");
QString KindName(ToolRequest kind) {
    switch (kind) {
        case ToolRequest::ParameterRead:
            return "read";
        case ToolRequest::ParameterWrite:
            return "write";
        case ToolRequest::ProductRead:
            return "product";
        case ToolRequest::Reboot:
            return "reboot";
        case ToolRequest::TestPoll:
            return "poll";
    }
    return "?";
}

QString ValuesText(const Values& values) {
    QStringList texts;
    for (quint16 v : values) texts << QString::number(v);
    return "(" + texts.join(',') + ")";
}

// One request the link sent, and what the device did with it.
struct Request {
    QByteArray frame;
    ToolRequest kind = ToolRequest::TestPoll;
    int address = 0;           // the encoder's
    bool finalReboot = false;  // the request that reboots (the encoder's second code)
    Values values;             // a write's
    qint64 seq = 0;            // its place among the events
    qint64 atMs = 0;
    bool atDevice = false;  // to the device's address
    bool stored = false;    // a write the device stored
    bool rebooted = false;
    qint64 wholeReplyMs = -1;  // when its whole reply arrived
    // Of a press's own request: how long the line had brought no whole reply when the request
    // went, after the settling reads of its turn or as the turn's first send.
    std::optional<qint64> quietWhenWentMs;
};

// One thing on the line: a reply to a request, or noise.
struct Item {
    int request = -1;  // -1: noise
    ToolRequest kind = ToolRequest::TestPoll;
    bool damaged = false;
    Values values;    // the parameters or live values a read or poll reply carries
    int serial = -1;  // a product reply's serial number
    QByteArray bytes;
    bool held = false;  // by a stall of the line
    bool torn = false;  // only its first part goes; the rest never comes
    QByteArray lost;    // a torn item's bytes that never come
    bool cut = false;   // some of its bytes never reached the link: a closed port dropped them
};

// The device behind the link; the line around it is the run's.
class DeviceModel {
public:
    virtual ~DeviceModel() = default;
    // What a frame the link sent asks; false for a frame the device does not know.
    virtual bool Identify(const QByteArray& frame, Request* request) const = 0;
    // The device takes a request that reached it: applies it and builds its reply in `reply`;
    // false where it stays silent (a request to another address).
    virtual bool Answer(Request& request, Item* reply, std::mt19937& rng) = 0;
    // Bytes with a bad CRC shaped like the head of a reply, a whole reply long.
    virtual QByteArray Noise(std::mt19937& rng) const = 0;
    // What the device holds now.
    virtual Values Stored() const = 0;
    // The time-out the link gives a request of `kind`, the scale of the device's latency.
    virtual int TimeOutOf(ToolRequest kind) const = 0;
    virtual int Address() const { return 0; }
    // Fresh values for a write that differ from every earlier write's.
    virtual Values FreshValues(int n, std::mt19937& rng) const = 0;
};

int Between(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool Chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; }

QByteArray Spoilt(QByteArray frame) {
    frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5a);
    return frame;
}

// The gyroscope: the emulator's own answer to each request. Each parameter reply carries a
// serial of its own in its first field and each product reply its own serial number.
class GyroModel : public DeviceModel {
public:
    // Its serials count from `firstSerial`, so that two devices' replies differ.
    explicit GyroModel(int firstSerial) : serial(firstSerial) { emulator.setAngleStep(1); }

    bool Identify(const QByteArray& frame, Request* request) const override {
        const QByteArray letters = frame.left(5);
        if (letters == "RPara" && frame.size() == 7) {
            request->kind = ToolRequest::ParameterRead;
        } else if (letters == "RPrda" && frame.size() == 7) {
            request->kind = ToolRequest::ProductRead;
        } else if (letters == "RBoot" && frame.size() == 7) {
            request->kind = ToolRequest::Reboot;
            request->finalReboot = true;
        } else if (letters == "RGyro" && frame.size() == 11) {
            request->kind = ToolRequest::TestPoll;
        } else if (letters == "WPara" && frame.size() == 23) {
            request->kind = ToolRequest::ParameterWrite;
            for (int i = 0; i < 8; ++i) {
                request->values << quint16((quint8(frame[5 + 2 * i]) << 8) |
                                           quint8(frame[6 + 2 * i]));
            }
        } else {
            return false;
        }
        return CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size() - 2);
    }

    bool Answer(Request& request, Item* reply, std::mt19937&) override {
        reply->kind = request.kind;
        const Values stored = emulator.parameters();
        if (request.kind == ToolRequest::ParameterRead) {
            Values tagged = stored;
            tagged[0] = quint16(40000 + (++serial % 25000));
            emulator.setParameters(tagged);
            reply->values = tagged;
        } else if (request.kind == ToolRequest::ProductRead) {
            reply->serial = 1000 + (++serial % 60000);
            emulator.setProduct({36, 110, quint16(reply->serial), 2020, 11, 23});
        }
        const int reboots = emulator.rebootCount();
        reply->bytes = emulator.Reply(request.frame);
        if (request.kind == ToolRequest::ParameterRead) emulator.setParameters(stored);
        request.stored =
            request.kind == ToolRequest::ParameterWrite && emulator.parameters() == request.values;
        request.rebooted = emulator.rebootCount() > reboots;
        return true;
    }

    QByteArray Noise(std::mt19937& rng) const override {
        static const char* const kHeads[] = {"WPara", "RPara", "RPrda", "RBoot"};
        static const int kLengths[] = {8, 23, 19, 8};
        const int k = Between(rng, 0, 3);
        QByteArray noise(kHeads[k]);
        while (noise.size() < kLengths[k] - 2) noise += char(Between(rng, 0, 3));
        AppendFrameCrc(noise);
        return Spoilt(noise);
    }

    Values Stored() const override { return emulator.parameters(); }

    int TimeOutOf(ToolRequest kind) const override {
        return kind == ToolRequest::ParameterWrite ? DeviceLink::kWriteTimeoutMs
                                                   : DeviceLink::kReadTimeoutMs;
    }

    Values FreshValues(int n, std::mt19937& rng) const override {
        Values values{quint16(1 + n % 30000)};
        for (int i = 1; i < 8; ++i) values << quint16(Between(rng, 0, 65535));
        return values;
    }

private:
    GyroEmulator emulator;
    int serial;
};

void AppendWords(QByteArray& bytes, const Values& words) {
    for (quint16 w : words) bytes += char(w >> 8), bytes += char(w & 0xff);
}

// The encoder: a Modbus slave at one address, random per sequence, silent to the others. Its
// replies are built here from the register layout; the requests are recognised by the
// tool's request builders, whose bytes the frame tests pin. A parameter reply carries the
// registers as they are, the same to every read between two writes; each product reply its
// own serial number. A reboot sometimes brings the encoder back at another address.
class EncoderModel : public DeviceModel {
public:
    explicit EncoderModel(std::mt19937& rng) : address(Between(rng, 1, 127)) {
        for (int i = 0; i < 6; ++i) registers << quint16(Between(rng, 30001, 65535));
    }

    bool Identify(const QByteArray& frame, Request* request) const override {
        if (frame.isEmpty()) return false;
        const quint8 to = quint8(frame.at(0));
        request->address = to;
        if (frame == EncoderReadParametersRequest(to)) {
            request->kind = ToolRequest::ParameterRead;
        } else if (frame == EncoderProductRequest(to)) {
            request->kind = ToolRequest::ProductRead;
        } else if (frame == EncoderTestRequest(to)) {
            request->kind = ToolRequest::TestPoll;
        } else if (frame == EncoderRebootRequest(to, kRebootCode1)) {
            request->kind = ToolRequest::Reboot;
        } else if (frame == EncoderRebootRequest(to, kRebootCode2)) {
            request->kind = ToolRequest::Reboot;
            request->finalReboot = true;
        } else if (frame.size() == 23 && frame.mid(1, 6) == QByteArray::fromHex("1007d000070e") &&
                   CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), 21)) {
            request->kind = ToolRequest::ParameterWrite;
            for (int i = 1; i < 7; ++i) {
                request->values << quint16((quint8(frame[7 + 2 * i]) << 8) |
                                           quint8(frame[8 + 2 * i]));
            }
        } else {
            return false;
        }
        return to >= 1 && to <= 127;
    }

    bool Answer(Request& request, Item* reply, std::mt19937& rng) override {
        if (request.address != address) return false;
        reply->kind = request.kind;
        QByteArray& bytes = reply->bytes;
        bytes += char(address);
        switch (request.kind) {
            case ToolRequest::ParameterRead:
                bytes += QByteArray::fromHex("030e");
                AppendWords(bytes, Values{0} + registers);
                reply->values = registers;
                break;
            case ToolRequest::ProductRead:
                reply->serial = 1000 + (++serial % 60000);
                bytes += QByteArray::fromHex("040c");
                AppendWords(bytes, {36, 123, quint16(reply->serial), 2020, 11, 17});
                break;
            case ToolRequest::TestPoll:
                bytes += QByteArray::fromHex("040e");
                reply->values = {quint16(++count), 100, 0, 0, 0, 1, 2};
                AppendWords(bytes, reply->values);
                break;
            case ToolRequest::ParameterWrite:
                registers = request.values;
                request.stored = true;
                bytes += QByteArray::fromHex("1007d00007");
                break;
            case ToolRequest::Reboot:
                bytes += QByteArray::fromHex("1007d00001");
                if (request.finalReboot) {
                    request.rebooted = true;
                    if (Chance(rng, 0.3)) address = Between(rng, 1, 127);
                }
                break;
        }
        AppendFrameCrc(bytes);
        return true;
    }

    QByteArray Noise(std::mt19937& rng) const override {
        static const char* const kHeads[] = {"1007d00007", "030e", "040c0024", "1007d00001"};
        static const int kLengths[] = {8, 19, 17, 8};
        const int k = Between(rng, 0, 3);
        QByteArray noise = char(Chance(rng, 0.7) ? address : Between(rng, 1, 127)) +
                           QByteArray::fromHex(kHeads[k]);
        while (noise.size() < kLengths[k] - 2) noise += char(Between(rng, 0, 3));
        AppendFrameCrc(noise);
        return Spoilt(noise);
    }

    Values Stored() const override { return registers; }

    // A parameter read waits 100 ms at each address it scans.
    int TimeOutOf(ToolRequest kind) const override {
        if (kind == ToolRequest::ParameterWrite) return DeviceLink::kWriteTimeoutMs;
        if (kind == ToolRequest::ParameterRead || kind == ToolRequest::TestPoll) return 100;
        return DeviceLink::kReadTimeoutMs;
    }

    int Address() const override { return address; }

    Values FreshValues(int n, std::mt19937& rng) const override {
        Values values{quint16(1 + n % 30000)};
        for (int i = 1; i < 6; ++i) values << quint16(Between(rng, 0, 65535));
        return values;
    }

private:
    int address;
    Values registers;
    int serial = 0;
    int count = 0;
};

// A record's fields in the order of its frames, as plain values and back.
template <class Record, size_t N>
using Fields = std::array<int Record::*, N>;

const Fields<GyroParameterRecord, 8> kGyroFields = {
    &GyroParameterRecord::SensorCtrlType,   &GyroParameterRecord::SensorAddress,
    &GyroParameterRecord::RS485BaudRate,    &GyroParameterRecord::RS485Verify,
    &GyroParameterRecord::RS485StopBit,     &GyroParameterRecord::CANBusBaudRate,
    &GyroParameterRecord::CANBusKXSendTime, &GyroParameterRecord::GyroThreshold};
const Fields<EncoderParameterRecord, 6> kEncoderFields = {
    &EncoderParameterRecord::SensorAddress,  &EncoderParameterRecord::RS485BaudRate,
    &EncoderParameterRecord::RS485Verify,    &EncoderParameterRecord::RS485StopBit,
    &EncoderParameterRecord::CANBusBaudRate, &EncoderParameterRecord::EncodeZeroValue};

template <class Record, size_t N>
Values ValuesOf(const Record& r, const Fields<Record, N>& fields) {
    Values values;
    for (int Record::*field : fields) values << quint16(r.*field);
    return values;
}

// A record of `values`; the default record where they are too few.
template <class Record, size_t N>
Record RecordOf(const Values& values, const Fields<Record, N>& fields) {
    Record r;
    if (values.size() < int(N)) return r;
    for (size_t i = 0; i < N; ++i) r.*fields[i] = values[int(i)];
    return r;
}

enum class Tool { Gyro, Encoder };

// What the user pressed, and what the checker knows of it.
struct Press {
    ToolRequest kind;
    qint64 seq;                  // its place among the events
    qint64 atMs;                 // when it was pressed
    Values values;               // a write's
    bool heard = false;          // the first press once the device is back: it must be answered
    qint64 quietWhenWentMs = 0;  // its request's, the last time it went
};

// How often the line misbehaves, outside the calm after the device came back.
// The longest a press waits behind settling reads in these runs: the model's line answers
// them within a time-out, and never holds that many back.
constexpr qint64 kSettlingAtMostMs = 20000;
constexpr double kRequestLost = 0.06;
constexpr double kReplyLost = 0.08;  // never answered, or its reply lost
constexpr double kReplyDamaged = 0.06;
constexpr double kNoiseAhead = 0.06;

// One sequence of one tool: the window's part (its timers on virtual time, its port), the
// line, the device model, and the checks after every event.
class RandomRun {
public:
    // With `secondPort`, the user also switches to another port with a device of its own and
    // back (drawn apart, so that the runs without it stay as they were).
    RandomRun(Tool tool, quint32 seed, bool trace, bool secondPort)
        : tool(tool),
          seed(seed),
          rng(seed),
          trace(trace),
          secondPort(secondPort),
          portRng(seed ^ 0x5eed0b0bu) {
        lines[0].port = QStringLiteral("ttyUSB0");
        lines[1].port = QStringLiteral("ttyUSB1");
        if (tool == Tool::Gyro) {
            lines[0].model = std::make_unique<GyroModel>(0);
            lines[1].model = std::make_unique<GyroModel>(30000);
            auto* gyro = new GyroLink([this] { return RecordOf(page, kGyroFields); },
                                      [] { return GyroTestInputs(); });
            QObject::connect(gyro, &GyroLink::ParametersRead, [this](const GyroParameterRecord& r) {
                Shown(ValuesOf(r, kGyroFields));
            });
            QObject::connect(gyro, &GyroLink::TestValuesRead, [this] { Polled(); });
            link.reset(gyro);
        } else {
            lines[0].model = std::make_unique<EncoderModel>(rng);
            lines[1].model = std::make_unique<EncoderModel>(portRng);
            auto* encoder = new EncoderLink([this] { return RecordOf(page, kEncoderFields); });
            QObject::connect(
                encoder, &EncoderLink::ParametersRead,
                [this](const EncoderParameterRecord& r) { Shown(ValuesOf(r, kEncoderFields)); });
            QObject::connect(encoder, &EncoderLink::TestValuesRead, [this] { Polled(); });
            link.reset(encoder);
        }
        for (Line& each : lines) each.states.push_back({0, each.model->Stored()});
        DeviceLink* l = link.get();
        l->SetClock([this] { return now; });
        QObject::connect(l, &DeviceLink::FrameReady, [this](const QByteArray& f) { Sent(f); });
        QObject::connect(
            l, &DeviceLink::Notice,
            [this](QMessageBox::Icon, bool, const QString&, const QString& text) { Box(text); });
        QObject::connect(l, &DeviceLink::ReadTimerStart, [this](int ms) {
            readDue = now + ms;
            readInterval = ms;
        });
        QObject::connect(l, &DeviceLink::ReadTimerStop, [this] { readDue.reset(); });
        QObject::connect(l, &DeviceLink::WriteTimerStart, [this](int ms) { writeDue = now + ms; });
        QObject::connect(l, &DeviceLink::WriteTimerStop, [this] { writeDue.reset(); });
        QObject::connect(l, &DeviceLink::WaitingPresses, [this](int count) {
            if (count == 0) {
                waitingDue.reset();
            } else if (!waitingDue) {
                waitingDue = now + DeviceLink::kWaitingRetryMs;
            }
        });
    }

    // Empty when every check held; else what failed, with the seed and the step.
    QString Run(int steps) {
        line->deviceOn = Chance(rng, 0.8);  // sometimes the device appears only later
        lines[1].deviceOn = Chance(portRng, 0.8);
        // Behind a converter that flushes every half second to second, in some sequences;
        // in some, 1 to 5 % of the replies come torn.
        if (Chance(rng, 0.2)) {
            const int flushMs = Between(rng, 500, 1000);
            reads = DriverReads::Flushing(flushMs, Between(rng, 0, flushMs - 1));
        }
        if (Chance(rng, 0.3)) tornShare = Between(rng, 1, 5) / 100.0;
        const int scenario = Between(rng, 0, 99);
        const int scenarioStep = Between(rng, 2, steps - 5);
        Open();
        for (step = 1; step <= steps && Going(); ++step) {
            RunUntil(now + Gap());
            if (!Going()) break;
            const bool lineFree = portOpen && line->deviceOn && !LineStays();
            if (step == scenarioStep && lineFree && scenario < 30) {
                StartStall();
            } else if (step == scenarioStep && lineFree && scenario < 55) {
                DeadSpell();
            } else {
                UserStep();
            }
        }
        SetPolls(false);
        RunUntilIdle();
        if (Going() && !pending.isEmpty()) Fail("presses never ended");
        return failure;
    }

    qint64 VirtualMs() const { return now; }
    const QMap<QString, int>& BoxCounts() const { return boxCounts; }
    const QMap<QString, int>& Met() const { return met; }
    qint64 LongestPressMs() const { return longestPress; }
    qint64 LongestHeardMs() const { return longestHeard; }
    int LongestHeardRoundTrips() const { return longestHeardRoundTrips; }

private:
    struct Piece {
        int item;
        QByteArray bytes;
        bool last;
        bool tornEnd;  // the last piece of a torn item
    };

    // One port: its device and what is on its way from it.
    struct Line {
        QString port;
        std::unique_ptr<DeviceModel> model;
        bool deviceOn = true;
        std::multimap<qint64, Piece> pieces;
        std::vector<std::pair<qint64, qint64>> busy;
        qint64 lastReplyEndMs = 0;
        std::vector<std::pair<qint64, Values>> states;  // what the device holds from when
        // The encoder rebooted to another address, or the link last heard another port's,
        // and the link has not yet found it.
        bool movedUnseen = false;
        // Requests to the device sent since its last whole reply to one, polls apart.
        int unansweredSends = 0;
        qint64 lastWholeReplyMs = 0;  // of any request
        // Its place among the events when the link last opened it after another port.
        qint64 returnSeq = 0;
    };

    // A press ends within this long of its turn, whatever held it: its settling reads, a
    // round trip each while the device answers them, then the press's own request, its resend
    // and its time-outs, for the encoder a scan of every address.
    qint64 PressBoundMs() const { return kSettlingAtMostMs + (tool == Tool::Gyro ? 4000 : 16000); }
    // The first press once the device is back and the link idle, on a line that then
    // answers every request within half its time-out, ends in its own success box within
    // this long: for the gyroscope three seconds; for the encoder a scan of every address
    // at 100 ms and a product read after it.
    qint64 HeardBoundMs() const { return tool == Tool::Gyro ? 3000 : 15000; }
    // Nor may it take more round trips, counted at the device's address, than these: the read
    // asking whether the device is back, settling reads back to back, then its own request;
    // for the encoder the read at the address found, and a product read's turn again there.
    // Each further batch of settling reads that the requests left unanswered need costs one
    // more.
    int HeardRoundTrips() const {
        const int batches = (owedWhenBack + 1 + DeviceLink::kMostSettlingReads - 1) /
                            DeviceLink::kMostSettlingReads;
        return (tool == Tool::Gyro ? 2 : 3) + batches;
    }

    // Neither failed nor undecided yet.
    bool Going() const { return failure.isEmpty() && !undecided; }

    void Fail(const QString& why) {
        if (!Going()) return;
        failure = QString("%1 seed %2, step %3, at %4 ms: %5")
                      .arg(tool == Tool::Gyro ? "gyro" : "encoder")
                      .arg(seed)
                      .arg(step)
                      .arg(now)
                      .arg(why);
    }

    void Trace(const QString& text) {
        if (trace) qInfo().noquote() << QString("%1 ms  %2").arg(now, 7).arg(text);
    }

    int Gap() {
        const int r = Between(rng, 0, 99);
        if (r < 25) return Between(rng, 0, 50);
        if (r < 80) return Between(rng, 50, 1500);
        return Between(rng, 1500, 4000);
    }

    // ---- the user ----

    void UserStep() {
        if (!portOpen) {
            if (secondPort && !LineStays() && Chance(portRng, 0.3)) ChangePort();
            if (Chance(rng, 0.75)) {
                Open();
            } else {
                ToggleDevice();
            }
            return;
        }
        const int r = Between(rng, 0, 99);
        const bool lineStays = LineStays();
        if (r < 22) {
            Press(ToolRequest::ParameterRead);
        } else if (r < 38) {
            Press(ToolRequest::ParameterWrite);
        } else if (r < 50) {
            Press(ToolRequest::ProductRead);
        } else if (r < 57) {
            Press(ToolRequest::Reboot);
        } else if (r < 66) {
            SetPolls(!pollsOn);
        } else if (r < 73 && !lineStays) {
            Close();
        } else if (r < 77 && !lineStays) {
            Trace("port reopened with other settings");
            OpenLine();
        } else if (r < 86 && !lineStays) {
            ToggleDevice();
        } else if (!lineStays && secondPort && Chance(portRng, 0.5)) {
            ChangePort();
        }
    }

    // Until the press that must be heard has ended, and while the line stalls, the line and
    // the device stay as they are.
    bool LineStays() const { return awaitingHeard || heardPending || now < stallUntil; }

    // The line holds what the link sends for 10 to 20 write time-outs, longer than any bound
    // on how long a send may stay owed, then the device answers all of it, late and in order.
    // A press goes just before; one of the same kind shortly before the stall ends, while
    // the replies the line held are still to come.
    void StartStall() {
        static const ToolRequest kinds[] = {ToolRequest::ParameterRead, ToolRequest::ParameterWrite,
                                            ToolRequest::ProductRead, ToolRequest::Reboot};
        const ToolRequest kind = kinds[Between(rng, 0, 3)];
        stallUntil = now + Between(rng, 10, 20) * DeviceLink::kWriteTimeoutMs;
        Trace(QString("the line stalls until %1 ms").arg(stallUntil));
        HoldLine();
        Press(kind);
        const int early = line->model->TimeOutOf(kind) * Between(rng, 10, 90) / 100;
        stallPress = {stallUntil - early, kind};
        ++met["stalls"];
    }

    // What is on its way comes once the stall is over, in order.
    void HoldLine() {
        const qint64 shift = stallUntil - now;
        std::multimap<qint64, Piece> held;
        for (auto p = line->pieces.lower_bound(now); p != line->pieces.end();
             p = line->pieces.erase(p)) {
            items[p->second.item].held = true;
            held.insert({p->first + shift, p->second});
        }
        line->pieces.insert(held.begin(), held.end());
        for (auto& span : line->busy) {
            if (span.first >= now) span = {span.first + shift, span.second + shift};
        }
        if (line->lastReplyEndMs >= now) line->lastReplyEndMs += shift;
    }

    // The device goes off for one to two minutes while the user presses on, every press
    // unanswered; then it comes back, and the next press must be heard.
    void DeadSpell() {
        static const ToolRequest kinds[] = {ToolRequest::ParameterRead, ToolRequest::ProductRead,
                                            ToolRequest::ParameterWrite};
        ToggleDevice();
        const qint64 backMs = now + Between(rng, 60000, 120000);
        while (Going() && now < backMs) {
            RunUntil(now + Gap());
            if (Going()) Press(kinds[Between(rng, 0, 2)]);
        }
        RunUntilIdle();
        if (!Going()) return;
        ToggleDevice();
        ++met["returns after a dead spell"];
    }

    void Press(ToolRequest kind) {
        bool heard = false;
        if (awaitingHeard) {
            RunUntilIdle();
            if (!Going()) return;
            if (kind != ToolRequest::ProductRead) kind = ToolRequest::ParameterRead;
            awaitingHeard = false;
            heard = true;
        }
        ::Press press{kind, ++seq, now, {}, heard};
        if (kind == ToolRequest::ParameterWrite) {
            press.values = line->model->FreshValues(++writes, rng);
            page = press.values;
        }
        if (heard) {
            heardPending = true;
            owedWhenBack = line->unansweredSends;
            roundTrips = 0;
            waitedSinceSend = true;
        }
        pending.append(press);
        Trace("press " + KindName(kind) + (heard ? " (must be heard)" : "") +
              (kind == ToolRequest::ParameterWrite ? " " + ValuesText(press.values) : QString()));
        switch (kind) {
            case ToolRequest::ParameterRead:
                link->SendReadParameters();
                break;
            case ToolRequest::ParameterWrite:
                link->SendWriteParameters();
                break;
            case ToolRequest::ProductRead:
                link->ReadProductMessage();
                break;
            case ToolRequest::Reboot:
                link->RebootCommand();
                break;
            case ToolRequest::TestPoll:
                break;
        }
    }

    void SetPolls(bool on) {
        if (pollsOn == on) return;
        Trace(on ? "polls on" : "polls off");
        pollsOn = on;
        if (on) {
            pollDue = now + kPollMs;
        } else {
            pollDue.reset();
        }
    }

    // As the window connects: the port chosen, and the read it sends.
    void Open() {
        Trace("port opened");
        portOpen = true;
        OpenLine();
        Press(ToolRequest::ParameterRead);
    }

    // The user chooses the other port in the serial settings. Where a port is open the window
    // changes to it at once: the presses end without a box and the timers run on.
    void ChangePort() {
        line = line == &lines[0] ? &lines[1] : &lines[0];
        Trace("port changed to " + line->port);
        if (!portOpen) return;
        pending.clear();
        TurnEnded(++seq);
        OpenLine();
    }

    // The window opens the chosen port: what was handed over on it while it was closed is
    // gone, and so are the bytes read from the last one.
    void OpenLine() {
        auto& pieces = line->pieces;
        while (!pieces.empty() && Reads().ReadAt(pieces.begin()->first) <= now)
            pieces.erase(pieces.begin());
        if (!lastOpened.isEmpty() && lastOpened != line->port) {
            line->returnSeq = seq;
            // The encoder's next search starts where the last port's encoder answered: one
            // at a lower address is found only by the search after it, which starts at 1.
            line->movedUnseen = tool == Tool::Encoder;
        }
        lastOpened = line->port;
        DropReceivedBytes();
        link->LinkOpened(line->port);
    }

    // As the window disconnects: every timer stops, and the presses end without a box.
    void Close() {
        Trace("port closed");
        SetPolls(false);
        readDue.reset();
        writeDue.reset();
        link->LinkClosed();
        portOpen = false;
        pending.clear();
        TurnEnded(++seq);
    }

    // The next press's turn starts.
    void TurnEnded(qint64 atSeq) {
        lastEndSeq = atSeq;
        lastEndMs = now;
        lastSentInTurn.reset();
    }

    void ToggleDevice() {
        line->deviceOn = !line->deviceOn;
        Trace(line->deviceOn ? "device on" : "device off");
        if (line->deviceOn) {
            calm = true;
            awaitingHeard = true;
            return;
        }
        calm = false;
        awaitingHeard = false;
        // What it had not yet sent is gone with it.
        line->pieces.erase(line->pieces.upper_bound(now), line->pieces.end());
        line->lastReplyEndMs = now;
    }

    // ---- the window's clock ----

    void RunUntil(qint64 until) {
        while (Going() && NextEvent(until)) {
        }
        if (Going()) now = std::max(now, until);
    }

    // Runs until no press waits or is under way; a press past its bound fails first.
    void RunUntilIdle() {
        while (Going() && !pending.isEmpty()) {
            if (!NextEvent(std::numeric_limits<qint64>::max()))
                Fail("presses wait with no timer running");
        }
    }

    bool NextEvent(qint64 until) {
        std::optional<qint64> at;
        int which = -1;
        const std::optional<qint64> dues[] = {
            line->pieces.empty()
                ? std::nullopt
                : std::optional<qint64>(std::max(now, Reads().ReadAt(line->pieces.begin()->first))),
            readDue,
            writeDue,
            waitingDue,
            pollDue,
            stallPress ? std::optional<qint64>(stallPress->first) : std::nullopt};
        for (int i = 0; i < 6; ++i) {
            if (dues[i] && *dues[i] <= until && (!at || *dues[i] < *at)) {
                at = dues[i];
                which = i;
            }
        }
        if (!at) return false;
        now = std::max(now, *at);
        switch (which) {
            case 0: {
                QList<Piece> read;
                while (!line->pieces.empty() &&
                       Reads().ReadAt(line->pieces.begin()->first) <= now) {
                    read << line->pieces.begin()->second;
                    line->pieces.erase(line->pieces.begin());
                }
                Arrive(read);
                break;
            }
            case 1:
                readDue = now + readInterval;
                link->ReadTimeout();
                break;
            case 2:
                writeDue.reset();
                link->WriteTimeout();
                break;
            case 3:
                waitingDue = now + DeviceLink::kWaitingRetryMs;
                link->SendWaitingPresses();
                break;
            case 4:
                pollDue = now + kPollMs;
                link->SendTestRequest();
                break;
            case 5: {
                const ToolRequest kind = stallPress->second;
                stallPress.reset();
                if (portOpen) Press(kind);
                break;
            }
        }
        // A reply that came or a timer that ran out ends a wait of the link's.
        if (which == 1 || which == 2 || which == 3) waitedSinceSend = true;
        CheckBound();
        return true;
    }

    // While calm the line answers within half a time-out: no converter holds the replies back.
    DriverReads Reads() const { return calm ? DriverReads::EveryTick(kTickMs) : reads; }

    void CheckBound() {
        if (pending.isEmpty()) return;
        const qint64 turn = std::max(pending.first().atMs, lastEndMs);
        if (now - turn > PressBoundMs())
            Fail(QString("a %1 press waits %2 ms after its turn")
                     .arg(KindName(pending.first().kind))
                     .arg(now - turn));
    }

    // ---- the line ----

    // The first time from `at` where `length` ms of the line are free.
    qint64 Place(qint64 at, int length) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [start, end] : line->busy) {
                if (start <= at + length - 1 && end >= at) {
                    at = end + 1;
                    moved = true;
                }
            }
        }
        line->busy.erase(std::remove_if(line->busy.begin(), line->busy.end(),
                                        [this](const auto& span) { return span.second < now; }),
                         line->busy.end());
        line->busy.push_back({at, at + length - 1});
        return at;
    }

    // The item goes on the line from `at`, in one to three pieces a millisecond apart.
    qint64 PutOnLine(const Item& item, qint64 at) {
        items.push_back(item);
        const int index = int(items.size()) - 1;
        const QByteArray& bytes = item.bytes;
        const int parts = std::min<int>(Between(rng, 1, 3), bytes.size());
        QList<int> cuts;
        while (cuts.size() < parts - 1) {
            const int cut = Between(rng, 1, bytes.size() - 1);
            if (!cuts.contains(cut)) cuts << cut;
        }
        std::sort(cuts.begin(), cuts.end());
        cuts << bytes.size();
        at = Place(at, parts);
        int from = 0;
        for (int i = 0; i < parts; ++i) {
            const bool end = i == parts - 1;
            line->pieces.insert({at + i, Piece{index, bytes.mid(from, cuts[i] - from),
                                               end && !item.torn, end && item.torn}});
            from = cuts[i];
        }
        return at + parts - 1;
    }

    // The link sent a frame: the device gets it, or the line loses it.
    void Sent(const QByteArray& frame) {
        Request request;
        request.frame = frame;
        if (!line->model->Identify(frame, &request)) {
            Fail("the link sent a frame no device knows: " + frame.toHex());
            return;
        }
        request.seq = ++seq;
        request.atMs = now;
        request.atDevice = AtDevice(request);
        NoteOwnSend(request);
        requests.push_back(request);
        CountRoundTrip(request);
        if (request.atDevice && request.kind != ToolRequest::TestPoll) ++line->unansweredSends;
        const int index = int(requests.size()) - 1;
        Trace("sent " + KindName(request.kind) + "@" + QString::number(request.address) +
              (request.finalReboot ? " (reboots)" : ""));
        if (!portOpen) Fail("a frame went out while the port was closed");
        if (request.finalReboot) CheckOneReboot();
        if (!line->deviceOn || (!calm && Chance(rng, kRequestLost))) return;
        Item reply;
        reply.request = index;
        const int address = line->model->Address();
        if (!line->model->Answer(requests[index], &reply, rng)) return;
        if (line->model->Address() != address) line->movedUnseen = true;
        if (requests[index].stored) line->states.push_back({request.seq, line->model->Stored()});
        if (!calm && Chance(rng, kReplyLost)) return;
        Answer(reply, line->model->TimeOutOf(request.kind));
    }

    // A send of the open press's own kind goes: where the send before it in the turn was of
    // another kind, or none went, its request goes now.
    void NoteOwnSend(Request& request) {
        if (request.kind == ToolRequest::TestPoll) return;
        const std::optional<ToolRequest> before = lastSentInTurn;
        lastSentInTurn = request.kind;
        if (pending.isEmpty() || request.kind != pending.first().kind) return;
        ::Press& press = pending.first();
        if (before != request.kind) press.quietWhenWentMs = now - line->lastWholeReplyMs;
        request.quietWhenWentMs = press.quietWhenWentMs;
    }

    // A send of the press that must be heard starts a round trip where the link waited for
    // a reply or a timer since its last send; sends back to back share one. The encoder's
    // scan of addresses where no device is counts apart (its time bound).
    void CountRoundTrip(const Request& request) {
        if (!heardPending || request.kind == ToolRequest::TestPoll) return;
        if (waitedSinceSend && AtDevice(request)) ++roundTrips;
        waitedSinceSend = false;
    }

    bool AtDevice(const Request& request) const {
        return tool == Tool::Gyro || request.address == line->model->Address();
    }

    // In order, after a latency of 0.2 to 3.5 time-outs (0.05 to 0.2 while calm), sometimes
    // damaged, sometimes with noise ahead of it; while the line stalls, counted from its end.
    void Answer(Item reply, int timeOutMs) {
        const double factor = calm ? std::uniform_real_distribution<>(0.05, 0.2)(rng)
                                   : std::uniform_real_distribution<>(0.2, 3.5)(rng);
        const qint64 from = std::max(now, stallUntil);
        reply.held = now < stallUntil;
        const qint64 at = std::max(from + qint64(timeOutMs * factor), line->lastReplyEndMs + 1);
        if (!calm && Chance(rng, kNoiseAhead)) {
            Item noise;
            noise.bytes = line->model->Noise(rng);
            // Cut short, its head claims bytes of the reply behind it.
            if (secondPort && Chance(portRng, 0.5)) {
                Tear(noise, Between(portRng, 6, noise.bytes.size() - 1));
                ++met["noise cut short"];
            }
            PutOnLine(noise, Between(rng, int(from), int(at)));
        }
        if (!calm && Chance(rng, kReplyDamaged)) {
            reply.damaged = true;
            reply.bytes = Spoilt(reply.bytes);
        } else if (!calm && Chance(rng, tornShare)) {
            const int kept = Between(rng, 1, reply.bytes.size() - 1);
            Tear(reply, kept);
            ++met["torn replies"];
            Trace(QString("the %1 reply will come torn after %2 bytes")
                      .arg(KindName(reply.kind))
                      .arg(kept));
        }
        line->lastReplyEndMs = PutOnLine(reply, at);
    }

    static void Tear(Item& item, int kept) {
        item.torn = true;
        item.lost = item.bytes.mid(kept);
        item.bytes.truncate(kept);
    }

    // What the driver hands over in one read. What the link holds of a torn item goes
    // after a silence, as the link drops it.
    void Arrive(const QList<Piece>& read) {
        if (!portOpen) {
            for (const Piece& piece : read) items[piece.item].cut = true;
            return;
        }
        arriving.clear();
        if (now - lastReadMs >= DeviceLink::kSilenceEndsReplyMs) tornOnWire.clear();
        lastReadMs = now;
        QByteArray bytes;
        for (const Piece& piece : read) {
            bytes += piece.bytes;
            CompleteTorn(piece.bytes);
            if (piece.tornEnd) tornOnWire.push_back({piece.item, items[piece.item].bytes});
            if (piece.last && !items[piece.item].cut) Arrived(piece.item);
            if (piece.last || piece.tornEnd) {
                partlyRead.erase(piece.item);
            } else {
                partlyRead.insert(piece.item);
            }
        }
        if (arriving.size() > 1) ++met["reads with more than one whole frame"];
        if (trace) Trace("read " + bytes.toHex(' '));
        shown.reset();
        link->ParseReplies(bytes);
        if (shown) Fail("the page shows parameters without the read's box");
        arriving.clear();
    }

    void Arrived(int index) {
        arriving << index;
        const Item& item = items[index];
        Trace(QString("arrived %1%2")
                  .arg(item.request < 0 ? "noise" : KindName(item.kind),
                       item.damaged ? " (damaged)" : ""));
        waitedSinceSend = true;
        if (item.request >= 0 && !item.damaged) {
            if (item.kind != ToolRequest::TestPoll) line->unansweredSends = 0;
            line->lastWholeReplyMs = now;
            Request& answered = requests[item.request];
            if (answered.wholeReplyMs < 0) answered.wholeReplyMs = now;
        }
        if (item.held && item.request >= 0) ++met["replies after a stall"];
        if (item.request >= 0 && requests[item.request].seq < line->returnSeq)
            ++met["replies from before another port was open"];
    }

    // The bytes that come behind a torn item fill, in the link's eyes, the length its head
    // claims. A torn reply whose lost bytes happen to be the first that come after it is on
    // the wire the whole reply, and the link reads it so: it arrived. Any other filling whose
    // CRC holds makes a frame the device never sent, one the link rightly takes as a reply:
    // from there the sequence can prove nothing.
    void CompleteTorn(const QByteArray& next) {
        for (auto torn = tornOnWire.begin(); torn != tornOnWire.end();) {
            const Item& item = items[torn->item];
            const QByteArray whole = item.bytes + item.lost;
            torn->bytes += next.left(whole.size() - torn->bytes.size());
            if (torn->bytes.size() < whole.size()) {
                ++torn;
                continue;
            }
            const QByteArray filled = torn->bytes;
            const int index = torn->item;
            torn = tornOnWire.erase(torn);
            if (filled == whole && item.request >= 0) {
                Trace("the bytes behind a torn reply are those it lost");
                ++met["torn replies completed by chance"];
                Arrived(index);
            } else if (filled != whole &&
                       CheckFrameCrc(reinterpret_cast<const uint8_t*>(filled.constData()),
                                     filled.size() - 2)) {
                Trace("the bytes behind a torn item make a frame with a good CRC");
                ++met["sequences ended by a frame made by chance"];
                undecided = true;
            }
        }
    }

    // The link reads the bytes of a new line from scratch.
    void DropReceivedBytes() {
        link->DropReceivedBytes();
        tornOnWire.clear();
        for (int item : partlyRead) items[item].cut = true;
        partlyRead.clear();
    }

    // ---- the checks ----

    // The whole reply of `kind` to a request that arrived in this read, the first that `fits`
    // and went out in the press's `turn` where several came (a read may bring the replies to
    // two sends of a kind); else the first that fits; where none fits, the first of its kind,
    // so the caller names the fault.
    const Item* ArrivedReply(ToolRequest kind, const QString& box, qint64 turn,
                             const std::function<bool(const Item&)>& fits) {
        const Item* first = nullptr;
        const Item* firstFitting = nullptr;
        QString fault = box + " while no whole frame arrived";
        for (int index : arriving) {
            const Item& item = items[index];
            if (item.request < 0) {
                fault = box + " from noise";
            } else if (item.damaged) {
                fault = box + " from a damaged reply";
            } else if (item.kind != kind) {
                fault = box + " from a " + KindName(item.kind) + " reply";
            } else if (fits(item) && requests[item.request].seq >= turn) {
                return &item;
            } else if (fits(item) && !firstFitting) {
                firstFitting = &item;
            } else if (!first) {
                first = &item;
            }
        }
        if (firstFitting) return firstFitting;
        if (!first) Fail(fault);
        return first;
    }

    // The reply's request went out in the press's turn: sent for it, not for an earlier one.
    void CheckSentInTurn(const Item& item, qint64 turn, const QString& box) {
        if (requests[item.request].seq < turn)
            Fail(box + " from the reply to a request sent before the press's turn");
    }

    // The newest request sent after `turn` that `fits`, if any.
    const Request* SentAfter(qint64 turn, const std::function<bool(const Request&)>& fits) const {
        for (auto r = requests.rbegin(); r != requests.rend() && r->seq > turn; ++r) {
            if (fits(*r)) return &*r;
        }
        return nullptr;
    }

    bool SentInTurn(ToolRequest kind, qint64 turn) const {
        return SentAfter(turn, [kind](const Request& r) { return r.kind == kind; });
    }

    // The states the device held during the press's turn.
    bool HeldInTurn(const Values& values, qint64 turn) const {
        for (size_t i = 0; i < line->states.size(); ++i) {
            const bool inTurn = line->states[i].first > turn || i + 1 == line->states.size() ||
                                line->states[i + 1].first > turn;
            if (inTurn && line->states[i].second == values) return true;
        }
        return false;
    }

    void CheckOneReboot() {
        if (pending.isEmpty() || pending.first().kind != ToolRequest::Reboot) {
            Fail("a reboot went out with no ReBoot press under way");
            return;
        }
        const qint64 turn = std::max(pending.first().seq, lastEndSeq);
        int sent = 0;
        for (auto r = requests.rbegin(); r != requests.rend() && r->seq > turn; ++r) {
            sent += r->finalReboot ? 1 : 0;
        }
        if (sent > 1) Fail("one ReBoot press rebooted the device twice");
    }

    void Shown(const Values& values) {
        if (shown) Fail("the page was filled twice in one arrival");
        shown = values;
    }

    void Polled() {
        const bool fromPoll = std::any_of(arriving.begin(), arriving.end(), [this](int index) {
            const Item& item = items[index];
            return item.request >= 0 && !item.damaged && item.kind == ToolRequest::TestPoll;
        });
        if (!fromPoll) Fail("test values from no whole poll reply");
    }

    // Every box ends the oldest press still open, in press order, and says what the wire did.
    void Box(const QString& text) {
        const qint64 boxSeq = ++seq;
        if (pending.isEmpty()) {
            Fail("a box with no press: " + text);
            return;
        }
        const ::Press press = pending.takeFirst();
        const qint64 turn = std::max(press.seq, lastEndSeq);
        const qint64 turnMs = std::max(press.atMs, lastEndMs);
        longestPress = std::max(longestPress, now - turnMs);
        TurnEnded(boxSeq);
        Trace("box for " + KindName(press.kind) + ": " + QString(text).replace('\n', ' '));
        const ToolRequest kind = press.kind;
        const QString name = KindName(kind) + " press: ";
        bool success = true;
        QString counted = text;
        if (text == kRead) {
            counted = "read";
            CheckRead(press, turn, name + "read box");
        } else if (text == kWritten) {
            counted = "written";
            CheckWritten(press, turn, name + "write box");
        } else if (text.startsWith(kProductStart)) {
            counted = "product";
            CheckProduct(press, text, turn, name + "product box");
        } else if (text == kRebooted) {
            counted = "rebooted";
            CheckRebooted(press, turn, name + "reboot box");
        } else if (text == kReadFailed || text == kWriteFailed) {
            success = false;
            counted = text == kReadFailed ? "read timed out" : "write timed out";
            const bool itsBox = (text == kWriteFailed) == (kind == ToolRequest::ParameterWrite);
            if (!itsBox) Fail(name + "another kind's time-out box");
            if (!SentInTurn(kind, turn)) Fail(name + "a time-out box, its request never went out");
            CheckNoReplyInTime(kind, turn, name);
        } else if (text == kAddressUnknown && tool == Tool::Encoder &&
                   (kind == ToolRequest::ParameterWrite || kind == ToolRequest::Reboot)) {
            success = false;
            counted = "address unknown";
            if (SentInTurn(kind, turn)) Fail(name + "refused after its request went out");
        } else {
            Fail(name + "an unknown box: " + text);
        }
        ++boxCounts[counted];
        const bool moved = line->movedUnseen;
        if (success) line->movedUnseen = false;
        if (!press.heard) return;
        heardPending = false;
        calm = false;
        longestHeard = std::max(longestHeard, now - press.atMs);
        longestHeardRoundTrips = std::max(longestHeardRoundTrips, roundTrips);
        // An encoder that came back from a reboot at an address below the one the link
        // last heard it at is found only by the scan after next, which starts at 1.
        if (!success && !moved) Fail(name + "the device is back, but the press ended in " + text);
        if (now - press.atMs > HeardBoundMs())
            Fail(name +
                 QString("the device is back, but answered after %1 ms").arg(now - press.atMs));
        if (roundTrips > HeardRoundTrips())
            Fail(name +
                 QString("the device is back, but answered after %1 round trips").arg(roundTrips));
    }

    // Nor while a send of its request had its whole reply within its time-out, where the
    // request went on a line that had answered within a read time-out: the link settles the
    // line before such a request goes, so that no owed send of its kind can take its reply.
    // On a quiet line it goes among them, and a reply in time may be theirs. The encoder's
    // reboot gives up on its second code, the first having been answered.
    void CheckNoReplyInTime(ToolRequest kind, qint64 turn, const QString& name) {
        const int timeOutMs = line->model->TimeOutOf(kind);
        const Request* answered = SentAfter(turn, [&](const Request& r) {
            return r.kind == kind && r.atDevice && r.quietWhenWentMs &&
                   *r.quietWhenWentMs < DeviceLink::kReadTimeoutMs &&
                   (kind != ToolRequest::Reboot || r.finalReboot) && r.wholeReplyMs >= 0 &&
                   r.wholeReplyMs <= r.atMs + timeOutMs;
        });
        if (answered)
            Fail(name + QString("a time-out box though its send at %1 ms had its whole reply %2 "
                                "ms after it went")
                            .arg(answered->atMs)
                            .arg(answered->wholeReplyMs - answered->atMs));
    }

    void CheckRead(const ::Press& press, qint64 turn, const QString& box) {
        if (press.kind != ToolRequest::ParameterRead) Fail(box + " ends another kind of press");
        const Item* item =
            ArrivedReply(ToolRequest::ParameterRead, box, turn,
                         [this](const Item& i) { return shown && *shown == i.values; });
        if (!item) return;
        if (!shown || *shown != item->values) {
            Fail(box + " shows values the reply that came did not carry");
            return;
        }
        shown.reset();
        // The gyroscope's every parameter reply is its own: it must answer a read of this
        // press. An encoder's are alike between writes: it must show what the device held
        // during the press's turn.
        if (tool == Tool::Gyro) {
            CheckSentInTurn(*item, turn, box);
        } else if (!HeldInTurn(item->values, turn)) {
            Fail(box + " shows " + ValuesText(item->values) + ", not held during its turn");
        }
    }

    void CheckWritten(const ::Press& press, qint64 turn, const QString& box) {
        if (press.kind != ToolRequest::ParameterWrite) Fail(box + " ends another kind of press");
        const Item* item = ArrivedReply(ToolRequest::ParameterWrite, box, turn, [&](const Item& i) {
            return requests[i.request].values == press.values && requests[i.request].stored;
        });
        if (!item) return;
        const Request& written = requests[item->request];
        if (written.values != press.values || !written.stored)
            Fail(box + " from the acknowledgement of " + ValuesText(written.values) + ", not " +
                 ValuesText(press.values));
        if (line->model->Stored() != press.values)
            Fail(box + " while the device holds " + ValuesText(line->model->Stored()));
        CheckSentInTurn(*item, turn, box);
    }

    void CheckProduct(const ::Press& press, const QString& text, qint64 turn, const QString& box) {
        if (press.kind != ToolRequest::ProductRead) Fail(box + " ends another kind of press");
        static const QRegularExpression serial(QString::fromUtf8("串行编码  (\\d+)"));
        const int shownSerial = serial.match(text).captured(1).toInt();
        const Item* item = ArrivedReply(ToolRequest::ProductRead, box, turn,
                                        [&](const Item& i) { return i.serial == shownSerial; });
        if (!item) return;
        if (shownSerial != item->serial) Fail(box + " shows another reply's serial number");
        CheckSentInTurn(*item, turn, box);
    }

    void CheckRebooted(const ::Press& press, qint64 turn, const QString& box) {
        if (press.kind != ToolRequest::Reboot) Fail(box + " ends another kind of press");
        const Item* item = ArrivedReply(ToolRequest::Reboot, box, turn, [this](const Item& i) {
            return requests[i.request].finalReboot && requests[i.request].rebooted;
        });
        if (!item) return;
        const Request& reboot = requests[item->request];
        if (!reboot.finalReboot || !reboot.rebooted)
            Fail(box + " from a reply to a request that did not reboot the device");
        CheckSentInTurn(*item, turn, box);
    }

    static constexpr int kPollMs = 50;
    static constexpr int kTickMs = 20;  // the window reads what came at its tick

    Tool tool;
    quint32 seed;
    std::mt19937 rng;
    bool trace;
    std::unique_ptr<DeviceLink> link;
    Values page;

    qint64 now = 0;
    qint64 seq = 0;  // orders frames, boxes and presses
    int step = 0;
    QString failure;

    // The window.
    std::optional<qint64> readDue, writeDue, waitingDue, pollDue;
    int readInterval = 0;
    bool pollsOn = false;
    bool portOpen = false;
    QString lastOpened;  // the port the link last opened
    DriverReads reads = DriverReads::EveryTick(kTickMs);

    // The lines and their devices: the first port's, and in some sequences another's the user
    // switches to and back. Only what comes on the open port reaches the link.
    std::array<Line, 2> lines;
    Line* line = &lines[0];  // the port the window has chosen
    bool secondPort;
    std::mt19937 portRng;  // the second port's draws
    bool calm = false;     // from the device's return until the press that must be heard ends
    bool awaitingHeard = false;
    bool heardPending = false;
    std::vector<Request> requests;
    std::vector<Item> items;
    double tornShare = 0;
    int writes = 0;
    qint64 stallUntil = 0;  // the line holds what the link sends until then
    std::optional<std::pair<qint64, ToolRequest>> stallPress;  // due before the stall ends

    // The checker.
    QList<::Press> pending;  // in press order
    qint64 lastEndSeq = 0;
    std::optional<ToolRequest> lastSentInTurn;  // polls apart
    qint64 lastEndMs = 0;
    QList<int> arriving;  // the items whose last bytes are being parsed
    // Torn items, with the bytes that came behind them up to the length their heads claim.
    struct TornOnWire {
        int item;
        QByteArray bytes;
    };
    std::vector<TornOnWire> tornOnWire;
    std::set<int> partlyRead;  // items whose first bytes the link holds
    bool undecided = false;    // the link took a frame the device never sent
    qint64 lastReadMs = 0;
    std::optional<Values> shown;
    QMap<QString, int> boxCounts;
    QMap<QString, int> met;  // what the sequence reached besides boxes
    qint64 longestPress = 0;
    qint64 longestHeard = 0;
    // The round trips of the press that must be heard, as the model counts them.
    int roundTrips = 0;
    bool waitedSinceSend = true;
    // Requests to the device sent since its last whole reply to one when it came back.
    int owedWhenBack = 0;
    int longestHeardRoundTrips = 0;
};

}  // namespace

class TestToolLinksRandom : public QObject {
    Q_OBJECT
    static constexpr int kSteps = 40;  // a sequence's user steps

private slots:
    // Each row drives its tool's link through `sequences` random sequences of `steps` user
    // steps from consecutive fixed seeds (TOOL_LINKS_SEQUENCES=<count> runs more by hand).
    // Some sequences stall the line for 10 to 20 write time-outs, with a press of one kind
    // before and one shortly before the end; some turn the device off for one to two
    // minutes while the user presses on. The user switches to the second port and back now
    // and then: a press ends without a box, and the replies still owed on the port left may
    // come once it is open again.
    // After every event: a box ends the oldest open press and is of its kind; a success box
    // comes from the whole, undamaged reply that arrived then, to a request sent in the
    // press's turn (an encoder's parameter reply: what the device held during the turn); a
    // write's box only where the device stored that press's values; a time-out box only where
    // the press's request went out; one reboot per ReBoot press; each press ends within its
    // bound; and the first press once the device is back ends in its success box within its
    // bound of time and of round trips.
    // An encoder's sequence costs six times a gyroscope's (a scan asks 127 addresses), and
    // stalls and dead spells add to both: together under a minute beside other work at -O0
    // under the sanitizers.
    void everyBoxIsTrueToTheWire_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("sequences");
        QTest::addColumn<int>("steps");
        QTest::newRow("gyro") << int(Tool::Gyro) << 2500 << kSteps;
        QTest::newRow("encoder") << int(Tool::Encoder) << 700 << kSteps;
    }
    void everyBoxIsTrueToTheWire() {
        QFETCH(int, tool);
        QFETCH(int, sequences);
        QFETCH(int, steps);
        const QByteArray replay = qgetenv("TOOL_LINKS_SEED");
        const quint32 first = replay.isEmpty() ? 1 : replay.toUInt();
        const int byHand = qEnvironmentVariableIntValue("TOOL_LINKS_SEQUENCES");
        if (byHand > 0) sequences = byHand;
        if (!replay.isEmpty()) sequences = 1;
        QMap<QString, int> boxes, met;
        qint64 virtualMs = 0, longestPress = 0, longestHeard = 0;
        int longestHeardRoundTrips = 0;
        QElapsedTimer clock;
        clock.start();
        QStringList failures;
        for (quint32 seed = first; seed < first + quint32(sequences); ++seed) {
            RandomRun run(Tool(tool), seed, !replay.isEmpty(), true);
            const QString failure = run.Run(steps);
            if (!failure.isEmpty()) failures << failure;
            for (auto box = run.BoxCounts().begin(); box != run.BoxCounts().end(); ++box)
                boxes[box.key()] += box.value();
            for (auto what = run.Met().begin(); what != run.Met().end(); ++what)
                met[what.key()] += what.value();
            longestHeardRoundTrips = std::max(longestHeardRoundTrips, run.LongestHeardRoundTrips());
            virtualMs += run.VirtualMs();
            longestPress = std::max(longestPress, run.LongestPressMs());
            longestHeard = std::max(longestHeard, run.LongestHeardMs());
        }
        QStringList counts, reached;
        for (auto box = boxes.begin(); box != boxes.end(); ++box)
            counts << QString("%1 %2").arg(box.value()).arg(box.key());
        for (auto what = met.begin(); what != met.end(); ++what)
            reached << QString("%1 %2").arg(what.value()).arg(what.key());
        qInfo().noquote() << QString(
                                 "%1 sequences, %2 s virtual in %3 ms; longest turn %4 ms, "
                                 "longest answer once back %5 ms, %6 round trips; boxes: %7; "
                                 "met: %8")
                                 .arg(sequences)
                                 .arg(virtualMs / 1000)
                                 .arg(clock.elapsed())
                                 .arg(longestPress)
                                 .arg(longestHeard)
                                 .arg(longestHeardRoundTrips)
                                 .arg(counts.join(", "), reached.join(", "));
        QVERIFY2(failures.isEmpty(),
                 qUtf8Printable(QString("%1 of %2 sequences failed; replay one with "
                                        "TOOL_LINKS_SEED=<seed>:\n  ")
                                    .arg(failures.size())
                                    .arg(sequences) +
                                failures.mid(0, 5).join("\n  ")));
        if (!replay.isEmpty()) return;
        // Sequences that never reached a box would prove nothing.
        for (const char* box :
             {"read", "written", "product", "rebooted", "read timed out", "write timed out"})
            QVERIFY2(boxes.value(box) > 0, box);
        for (const char* what :
             {"stalls", "replies after a stall", "returns after a dead spell", "torn replies",
              "reads with more than one whole frame", "replies from before another port was open"})
            QVERIFY2(met.value(what) > 0, what);
    }

    // Seeds beyond the rows' counts whose sequences once failed, each run on its own, with or
    // without the second port as they ran then.
    void seedsThatOnceFailedHold_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("secondPort");
        QTest::newRow(
            "encoder: a torn reply's bytes, then after a silence a reply whose "
            "address is its lost CRC byte")
            << int(Tool::Encoder) << 9813u << false;
        QTest::newRow(
            "encoder: noise cut short whose span ends with the address of the write's "
            "acknowledgement, the rest of it in the next read")
            << int(Tool::Encoder) << 20060u << true;
        QTest::newRow("gyro: a torn reply whose lost CRC byte the reply behind it brings")
            << int(Tool::Gyro) << 26300u << false;
        QTest::newRow("gyro: noise cut short that a poll reply's first bytes fill into a frame")
            << int(Tool::Gyro) << 34305u << true;
        QTest::newRow("gyro: an acknowledgement begun before the port was opened again")
            << int(Tool::Gyro) << 9583u << true;
    }
    void seedsThatOnceFailedHold() {
        QFETCH(int, tool);
        QFETCH(quint32, seed);
        QFETCH(bool, secondPort);
        RandomRun run(Tool(tool), seed, false, secondPort);
        const QString failure = run.Run(kSteps);
        QVERIFY2(failure.isEmpty(), qUtf8Printable(failure));
    }
};

QTEST_GUILESS_MAIN(TestToolLinksRandom)
#include "tst_tool_links_random.moc"
