// A read-all or write-all that stops short of its end, in each build against the emulator of
// its line: the scanner hangs up over TCP or the pty pair, goes silent over UDP until the link
// gives up, or the user closes the progress. The emulator counts the chunk requests, so each
// transfer ends after the same chunks.
#include <QApplication>
#include <QProgressDialog>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "line_link_window.h"
#include "scanner_frames.h"

namespace {

constexpr int ChunksBeforeTheEnd = 20;

enum class Ending { HangUpTcp, HangUpPty, SilentUdp, ProgressClosed, ClosedAwaitingParameters };

const QString LinkLostTitle = "Critical Error";
const QString WarningTitle = QString::fromUtf8("警告");
const QString OverTimeText = QString::fromUtf8("读写参数超时,请检查连接");
const QString ReadNotCompleted = QString::fromUtf8("读取未完成, 区域数据保持读取前的状态");
const QString WriteCutShort = QString::fromUtf8("写入未完成, 传感器可能只保存了部分新的区域数据");

QProgressDialog* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        if (progress && progress->isVisible()) return progress;
    }
    return nullptr;
}

struct CutShortFixture : LineLinkWindow {
    bool Connect(Ending ending) {
        if (ending == Ending::HangUpPty) return ConnectSerial();
        if (!ListenEthernet(ending == Ending::SilentUdp ? ETHERNET_UDP : ETHERNET_TCP))
            return false;
        window->CreatEthernetPort("127.0.0.1");
        return LinkOpens();
    }

    // The read-all every link starts with has ended with its box, which the test then forgets.
    bool ReadAllDone() {
        if (!QTest::qWaitFor([this] { return prompts.requests.size() == 1; }, GiveUpWaitMs))
            return false;
        const bool read = prompts.requests.first().title == QString::fromUtf8("参数");
        prompts.requests.clear();
        return read;
    }

    // The scanner answers the first ChunksBeforeTheEnd requests with `chunkTag`; the next
    // one ends the transfer as `ending` says. The user closes the progress as the scanner
    // takes that request, the way the close button does; or, for a read, as it takes the
    // request for the parameters, whose reply then comes after the close.
    void EndAfterChunks(Ending ending, const char* chunkTag) {
        if (ending == Ending::ClosedAwaitingParameters) {
            CloseProgressAt(ScannerFrame::TagRPara, 1);
            return;
        }
        if (ending != Ending::ProgressClosed) {
            const EmulatorFault::Kind kind =
                ending == Ending::SilentUdp ? EmulatorFault::Silent : EmulatorFault::HangUp;
            emulator.AddFault({chunkTag, kind, 0, ChunksBeforeTheEnd, -1});
            return;
        }
        CloseProgressAt(chunkTag, ChunksBeforeTheEnd + 1);
    }

    void CloseProgressAt(const char* requestTag, int request) {
        QObject::connect(&emulator, &ScannerPeer::RequestReceived, &emulator,
                         [this, requestTag, request](const QByteArray& tag) {
                             if (tag != requestTag || ++requests != request) return;
                             QVERIFY(ShownProgress());
                             ShownProgress()->close();
                         });
    }

    int ChunkRequests(const char* chunkTag) const { return emulator.RequestTags().count(chunkTag); }

    // The one box, once it came: its title and text as `ending` gives them, the text ending
    // in `cutShort`.
    void CheckOneBox(Ending ending, const QString& cutShort) {
        QTRY_VERIFY_WITH_TIMEOUT(!prompts.requests.isEmpty(), GiveUpWaitMs);
        QTest::qWait(500);  // room for a second box, were one to follow
        QCOMPARE(prompts.requests.size(), 1);
        const PromptRequest box = prompts.requests.first();
        if (ending == Ending::HangUpTcp || ending == Ending::HangUpPty) {
            QCOMPARE(box.title, LinkLostTitle);
            QVERIFY2(box.text.endsWith('\n' + cutShort) && box.text.size() > cutShort.size() + 1,
                     qPrintable(box.text));
        } else {
            QCOMPARE(box.title, WarningTitle);
            QCOMPARE(box.text,
                     ending == Ending::SilentUdp ? OverTimeText + '\n' + cutShort : cutShort);
        }
    }

    int requests = 0;
};

void AddEndingRows() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("link lost over TCP") << Ending::HangUpTcp;
    QTest::newRow("link lost over the pty") << Ending::HangUpPty;
    QTest::newRow("scanner silent over UDP") << Ending::SilentUdp;
    QTest::newRow("progress closed") << Ending::ProgressClosed;
}

}  // namespace

Q_DECLARE_METATYPE(Ending)

class TestCutShortTransfer : public QObject {
    Q_OBJECT

private slots:
    // The cases, their views and their histories stay as before the read; one box says the
    // read did not complete, and the progress is gone.
    void readAllCutShortLeavesTheCases_data() {
        AddEndingRows();
        QTest::newRow("progress closed awaiting the parameters")
            << Ending::ClosedAwaitingParameters;
    }
    void readAllCutShortLeavesTheCases() {
        QFETCH(Ending, ending);
        CutShortFixture f;
        f.Form<QToolButton>("ButtonArcOut1")->click();  // a step for Undo to take back
        const QList<AreaCaseRecord> before = areaCaseData.areas;
        QVERIFY(!before[0].Out1Points.isEmpty());
        QVERIFY(f.Action("Undo")->isEnabled());
        f.EndAfterChunks(ending, ScannerFrame::TagRArea);

        QVERIFY(f.Connect(ending));
        f.CheckOneBox(ending, ReadNotCompleted);
        QVERIFY(f.ChunkRequests(ScannerFrame::TagRArea) > ChunksBeforeTheEnd);
        QVERIFY(!ShownProgress());
        QVERIFY(areaCaseData.areas == before);
        const QTableWidget* table = f.Form<QTableWidget>("CoordTableWidgetOut1");
        QCOMPARE(table->rowCount(), before[0].Out1Points.size());
        QCOMPARE(table->item(0, 1)->text(), QString::number(before[0].Out1Points[0].x()));
        QCOMPARE(table->item(0, 2)->text(), QString::number(before[0].Out1Points[0].y()));

        QVERIFY(f.Action("Undo")->isEnabled());
        f.Action("Undo")->trigger();
        QVERIFY(areaCaseData.areas[0] == AreaCaseRecord());
        QVERIFY(!f.Action("Undo")->isEnabled());
    }

    // One box says the write was cut short, and the progress is gone.
    void writeAllCutShortSaysSo_data() { AddEndingRows(); }
    void writeAllCutShortSaysSo() {
        QFETCH(Ending, ending);
        CutShortFixture f;
        QVERIFY(f.Connect(ending));
        QVERIFY(f.ReadAllDone());
        f.EndAfterChunks(ending, ScannerFrame::TagWArea);

        f.Action("WriteAllSetting")->trigger();
        f.CheckOneBox(ending, WriteCutShort);
        QVERIFY(f.ChunkRequests(ScannerFrame::TagWArea) > ChunksBeforeTheEnd);
        QVERIFY(!ShownProgress());
    }
};

QTEST_MAIN(TestCutShortTransfer)
#include "tst_cut_short_transfer.moc"
