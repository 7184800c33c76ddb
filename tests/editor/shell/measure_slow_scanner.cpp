// Measures, through the main window of one build against the emulated scanner of its line,
// what a slow or lossy scanner costs the user: a read-all and a write-all against a scanner
// that answers every request `factor` reply time-outs late, and the next "WPara" after one
// lost for good. Real time-outs, real sockets and ptys; prints the figures. A measurement,
// not a test: run it by hand inside a private network namespace, e.g.
//   measure_slow_scanner_nav transfers tcp 2.5
//   measure_slow_scanner_base lostWrite tcp
#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTextStream>
#include <QtTest>

#include "area_frames.h"
#include "editor_records.h"
#include "event_wait.h"
#include "line_link_window.h"
#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {

constexpr int LongestWaitMs = 30 * 60 * 1000;
const QString ReadOk = QString::fromUtf8("参数读取完成");
const QString WriteOk = QString::fromUtf8("参数写入完成");

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

struct MeasuredWindow : LineLinkWindow {
    bool Connect(const QString& link) {
        if (link == "serial") return ConnectSerial();
        if (!ListenEthernet(link == "tcp" ? ETHERNET_TCP : ETHERNET_UDP)) return false;
#if defined(EDITOR_LINE_nav)
        emit window->StartDialog()->OpenEthernetSignal("127.0.0.1", QHostAddress::LocalHost);
#else
        emit window->StartDialog()->OpenEthernetSignal("127.0.0.1");
#endif
        return LinkOpens();
    }

    QByteArray ScannerChunk(int c) const {
#if defined(EDITOR_LINE_yf)
        AreaCaseRecord record;
        DecodeAreaChunk(emulator.areaChunks[c], &record);
        return EncodeAreaChunk(TagRArea, c, record);
#else
        return EncodeAreaChunk(TagRArea, c, emulator.Area(c));
#endif
    }

    // Cases whose chunk differs between the window and the scanner.
    int CasesApart() const {
        int apart = 0;
        for (int c = 0; c <= AreaCaseData::LastCase; ++c)
            if (EncodeAreaChunk(TagRArea, c, areaCaseData.areas[c]) != ScannerChunk(c)) ++apart;
        return apart;
    }

    bool WaitForBoxes(int count) {
        return WaitUntil([&] { return prompts.Texts().size() >= count; }, LongestWaitMs);
    }

    int Requests(const char* tag) const { return emulator.RequestTags().count(tag); }
};

void Report(const char* what, const QElapsedTimer& clock, const MeasuredWindow& f) {
    Out() << what << ": " << clock.elapsed() / 1000.0 << " s, boxes "
          << f.prompts.Texts().join(" | ") << ", cases apart " << f.CasesApart() << Qt::endl;
}

// The read-all on connecting, then a Write All of every case changed in the window.
int MeasureTransfers(const QString& link, double factor) {
    MeasuredWindow f;
    const int lateMs = int(factor * EditorBuild::ReplyTimeoutMs);
    f.emulator.AddFault({QByteArray(), EmulatorFault::Late, lateMs, 0, -1});
    QElapsedTimer clock;
    clock.start();
    if (!f.Connect(link)) return 2;
    if (!f.WaitForBoxes(1)) return 3;
    Report("read-all", clock, f);
    const int chunksRead = f.Requests(TagRArea);
    for (AreaCaseRecord& area : areaCaseData.areas) area.Hysteresis = area.Hysteresis % 5 + 1;
    clock.restart();
    f.Action("WriteAllSetting")->trigger();
    if (!f.WaitForBoxes(2)) return 4;
    Report("write-all", clock, f);
    Out() << "chunk requests: read " << chunksRead << ", written " << f.Requests(TagWArea)
          << Qt::endl;
    return f.prompts.Texts() == QStringList{ReadOk, WriteOk} && f.CasesApart() == 0 ? 0 : 1;
}

// A "WPara" lost for good (every send of it), then Write All again at the warning: how long
// after its last chunk the next "WPara" goes.
int MeasureLostWrite(const QString& link) {
    MeasuredWindow f;
    if (!f.Connect(link) || !f.WaitForBoxes(1)) return 2;
    f.emulator.AddFault({TagWPara, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    f.Action("WriteAllSetting")->trigger();
    if (!f.WaitForBoxes(2)) return 3;
    Out() << "warning: " << f.prompts.Texts().last() << Qt::endl;
    const int before = f.emulator.requests.size();
    f.Action("WriteAllSetting")->trigger();
    if (!WaitUntil([&] { return f.Requests(TagWPara) > SERIAL_COMM::MaxRetries + 1; },
                   LongestWaitMs))
        return 4;
    qint64 lastChunkMs = 0;
    qint64 writeMs = 0;
    for (int i = before; i < f.emulator.requests.size(); ++i) {
        const ReceivedRequest& request = f.emulator.requests[i];
        if (request.tag == TagWArea || request.tag == TagWCase) lastChunkMs = request.atMs;
        if (request.tag == TagWPara && !writeMs) writeMs = request.atMs;
    }
    Out() << "next WPara " << (writeMs - lastChunkMs) / 1000.0
          << " s after the write-all's last chunk or case table; reply time-out "
          << EditorBuild::ReplyTimeoutMs / 1000.0 << " s" << Qt::endl;
    return f.WaitForBoxes(3) && f.prompts.Texts().last() == WriteOk ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    const QString link = args.value(2, "tcp");
    int result = 2;
    if (what == "transfers") result = MeasureTransfers(link, args.value(3, "2.5").toDouble());
    if (what == "lostWrite") result = MeasureLostWrite(link);
    Out() << (result == 0 ? "complete" : "NOT complete") << " (" << result << ")" << Qt::endl;
    return result;
}
