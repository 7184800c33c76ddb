#pragma once

#include <QSerialPort>
#include <memory>

#include "link_recorders.h"
#include "recorded_prompts.h"
#include "serial_comm.h"

// A serial line that is open without a port: it keeps the tag of each frame the link writes,
// and when, and brings nothing, so a test hands the link its replies.
class WrittenLine : public QSerialPort {
public:
    explicit WrittenLine(const qint64* clockMs) : clockMs(clockMs) {
        QIODevice::open(QIODevice::ReadWrite);
    }
    ~WrittenLine() override { QIODevice::close(); }
    void close() override { QIODevice::close(); }
    QList<QByteArray> tags;
    qint64 lastWriteMs = 0;

protected:
    qint64 readData(char*, qint64) override { return 0; }
    qint64 writeData(const char* data, qint64 length) override {
        tags << QByteArray(data, static_cast<int>(qMin<qint64>(length, 5)));
        lastWriteMs = *clockMs;
        return length;
    }

private:
    const qint64* clockMs;
};

// The link of a line with a sensor-control record on a clock of the test's, without an event
// loop: the test runs the scheduler's ticks and the reply time-outs itself.
struct VirtualTimeLink {
    VirtualTimeLink() {
        scan.connType = CONNECT_SERIAL;
        link = std::make_unique<SERIAL_COMM>(&line, &scan, &areas, &para, &control, nullptr,
                                             nullptr, progress);
        link->SetLanguageEnglish();
        link->SetClock([this] { return nowMs; });
        QObject::connect(link.get(), &SERIAL_COMM::WaitsForTheScanner, link.get(),
                         [this](bool waiting) { waitsSaid << qMakePair(nowMs, waiting); });
        QObject::connect(link.get(), &SERIAL_COMM::GaveUp, link.get(),
                         [this] { gaveUpAtMs << nowMs; });
    }
    // The clock moves on by `ms`, the scheduler ticking on the way; the test fires the
    // time-outs.
    void Run(qint64 ms) {
        for (const qint64 end = nowMs + ms; nowMs < end;) {
            nowMs += SERIAL_COMM::SendTickMs;
            link->SerialPortSendData();
        }
    }
    // The awaited request times out once: a time-out's time passes, then it fires.
    void TimeOut() {
        Run(EditorBuild::ReplyTimeoutMs);
        link->ReadWriteOverTime();
    }
    // The clock moves on by `ms` as the link's own timers would run it: at each tick the reply
    // time-out fires first when one is due (a time-out after the last frame written).
    void Elapse(qint64 ms) {
        for (const qint64 end = nowMs + ms; nowMs < end;) {
            nowMs += SERIAL_COMM::SendTickMs;
            if (link->OverTimerRunning() && nowMs >= line.lastWriteMs + EditorBuild::ReplyTimeoutMs)
                link->ReadWriteOverTime();
            link->SerialPortSendData();
        }
    }
    // Whether the link said, before `untilMs`, that a press waits and did not take it back
    // before then; empty when so, else what it said.
    QString SaidWaitingUntil(qint64 untilMs) const {
        bool said = false;
        for (const auto& [atMs, waiting] : waitsSaid) {
            if (atMs >= untilMs) break;
            if (said && !waiting) return WaitsSaidText();
            said |= waiting;
        }
        return said ? QString() : WaitsSaidText();
    }
    QString WaitsSaidText() const {
        QStringList said;
        for (const auto& [atMs, waiting] : waitsSaid)
            said << QString("%1 at %2 ms").arg(waiting ? "waits" : "not").arg(atMs);
        return "the link said: " + (said.isEmpty() ? QString("nothing") : said.join(", "));
    }

    qint64 nowMs = 0;
    RecordingProgress* progress = new RecordingProgress;  // the link's
    WrittenLine line{&nowMs};
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    RecordedPrompts prompts;
    std::unique_ptr<SERIAL_COMM> link;
    QList<QPair<qint64, bool>> waitsSaid;  // WaitsForTheScanner, when
    QList<qint64> gaveUpAtMs;
};
