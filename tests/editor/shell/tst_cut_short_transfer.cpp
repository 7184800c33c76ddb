// A read-all or write-all that stops short of its end, in each build against the emulator of
// its line: the scanner hangs up over TCP or the pty pair, goes silent over UDP until the link
// gives up, or the user closes the progress. The emulator counts the chunk requests, so each
// transfer ends after the same chunks.
#include <QApplication>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "line_link_window.h"
#include "scanner_frames.h"
#include "sensor_setting_layout.h"

namespace {

constexpr int ChunksBeforeTheEnd = 20;
constexpr int TransferWaitMs = LineLinkWindow::TransferWaitMs;

enum class Ending { HangUpTcp, HangUpPty, SilentUdp, ProgressClosed, ClosedAwaitingParameters };

const QString LinkLostTitle = "Critical Error";
const QString WarningTitle = QString::fromUtf8("警告");
const QString OverTimeText = QString::fromUtf8("读写参数超时,请检查连接");
const QString ReadNotCompleted = QString::fromUtf8("读取未完成, 区域数据保持读取前的状态");
const QString WriteCutShort = QString::fromUtf8("写入未完成, 传感器可能只保存了部分新的区域数据");
const QString NoAnswer = QString::fromUtf8("无应答");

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
        if (!QTest::qWaitFor([this] { return prompts.requests.size() == 1; }, TransferWaitMs))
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
    // in `cutShort`. A link still open then answers a product request, whose box must come
    // next: the scanner answers in order, so every reply to the transfer was taken before it.
    // A link lost is left with nothing awaited and no time-out that could bring a box later.
    void CheckOneBox(Ending ending, const QString& cutShort) {
        QVERIFY(QTest::qWaitFor([this] { return !prompts.requests.isEmpty(); }, TransferWaitMs));
        const PromptRequest box = prompts.requests.first();
        const bool linkLost = ending == Ending::HangUpTcp || ending == Ending::HangUpPty;
        if (linkLost) {
            QCOMPARE(box.title, LinkLostTitle);
            QVERIFY2(box.text.endsWith('\n' + cutShort) && box.text.size() > cutShort.size() + 1,
                     qPrintable(box.text));
            const SERIAL_COMM* link = window->findChild<SERIAL_COMM*>();
            QCOMPARE(link->PendingCmd(), CMD_NONE);
            QVERIFY(!link->OverTimerRunning());
        } else {
            QCOMPARE(box.title, WarningTitle);
            QCOMPARE(box.text,
                     ending == Ending::SilentUdp ? OverTimeText + '\n' + cutShort : cutShort);
            QVERIFY(ProductBoxComesNext());
        }
        QCOMPARE(prompts.requests.size(), linkLost ? 1 : 2);
    }

    // The first number box of the sensor dock, set to a value the scanner does not hold.
    QSpinBox* EditedNumberBox() {
        for (const SensorSettingLine& line : SensorSettingLayout()) {
            if (line.kind != SensorSettingLine::Number || line.maximum <= line.minimum) continue;
            auto* box = Form<QSpinBox>(line.widget);
            box->setValue(box->value() == line.minimum ? line.minimum + 1 : line.minimum);
            return box;
        }
        return nullptr;
    }

    // The scanner's replies to `tag` that have gone out.
    void CountReplies(const char* tag) {
        QObject::connect(
            &emulator, &ScannerPeer::Transmit, &emulator,
            [this, tag](int, const QByteArray& bytes) { replies += bytes.startsWith(tag); });
    }

    int requests = 0;
    int replies = 0;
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

    // The user closes the progress while the scanner holds back its reply to the transfer's
    // last request. When that reply comes, it changes nothing and shows nothing: the sensor
    // dock keeps the user's edit, the cases stay, and the next box is the product request's.
    void lateReplyAfterACancelChangesNothing_data() {
        QTest::addColumn<QByteArray>("awaited");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("cutShort");
        QTest::newRow("read-all awaiting its parameters")
            << QByteArray(ScannerFrame::TagRPara) << false << ReadNotCompleted;
        QTest::newRow("write-all awaiting its parameters")
            << QByteArray(ScannerFrame::TagWPara) << true << WriteCutShort;
    }
    void lateReplyAfterACancelChangesNothing() {
        QFETCH(QByteArray, awaited);
        QFETCH(bool, write);
        QFETCH(QString, cutShort);
        CutShortFixture f;
        QVERIFY(f.Connect(Ending::HangUpTcp));
        QVERIFY(f.ReadAllDone());
        QSpinBox* edited = f.EditedNumberBox();
        QVERIFY(edited);
        const int value = edited->value();
        const QList<AreaCaseRecord> cases = areaCaseData.areas;
        const int sent = f.emulator.RequestTags().count(awaited);
        f.emulator.AddFault(
            {awaited, EmulatorFault::Late, EditorBuild::ReplyTimeoutMs / 2, sent, 1});
        f.CloseProgressAt(awaited.constData(), 1);
        f.CountReplies(awaited.constData());

        f.Action(write ? "WriteAllSetting" : "ReadAllSetting")->trigger();
        QVERIFY2(QTest::qWaitFor([&] { return f.replies == 1; }, TransferWaitMs),
                 qPrintable(f.prompts.Texts().join(" / ")));
        QVERIFY(f.ProductBoxComesNext());
        QCOMPARE(f.prompts.requests.size(), 2);
        QCOMPARE(f.prompts.requests.first().title, WarningTitle);
        QCOMPARE(f.prompts.requests.first().text, cutShort);
        QCOMPARE(edited->value(), value);
        QVERIFY(areaCaseData.areas == cases);
        QVERIFY(!ShownProgress());
    }

    // After the link gave up on a silent scanner, a request of the user's that the scanner
    // answers in full leaves the window connected, as a connect does: the connected status,
    // the scan and simulation polls.
    void answeredRequestAfterAGiveUpReconnects_data() {
        QTest::addColumn<Ending>("link");
        QTest::addColumn<QString>("request");
        QTest::newRow("read-all over TCP") << Ending::HangUpTcp << "ReadAllSetting";
        QTest::newRow("read-all over UDP") << Ending::SilentUdp << "ReadAllSetting";
        QTest::newRow("write-all over TCP") << Ending::HangUpTcp << "WriteAllSetting";
        QTest::newRow("product over UDP") << Ending::SilentUdp << "SensorInformation";
    }
    void answeredRequestAfterAGiveUpReconnects() {
        QFETCH(Ending, link);
        QFETCH(QString, request);
        CutShortFixture f;
        QVERIFY(f.Connect(link));
        QVERIFY(f.ReadAllDone());
        const QString connected = f.Status();
        f.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        QVERIFY(QTest::qWaitFor([&] { return !f.prompts.requests.isEmpty(); }, TransferWaitMs));
        QCOMPARE(f.prompts.Texts(), QStringList{OverTimeText});
        QVERIFY2(f.Status().contains(NoAnswer), qPrintable(f.Status()));

        f.emulator.ClearFaults();
        f.Action(qPrintable(request))->trigger();
        QVERIFY2(QTest::qWaitFor([&] { return f.prompts.requests.size() == 2; }, TransferWaitMs),
                 qPrintable(f.prompts.Texts().join(" / ")));
        QCOMPARE(f.Status(), connected);
        // Only the polls ask after the answer: "RAuto" switches the stream on, "WSimu" simulates.
        const int answered = f.emulator.requests.size();
        const auto polled = [&] {
            const QList<QByteArray> tags = f.emulator.RequestTags().mid(answered);
            return tags.contains("RAuto") && tags.contains("WSimu");
        };
        QVERIFY2(QTest::qWaitFor(polled, TransferWaitMs),
                 qPrintable(f.emulator.RequestTags().mid(answered).join(' ')));
        QVERIFY(f.Action("DisConnection")->isEnabled());
    }
};

QTEST_MAIN(TestCutShortTransfer)
#include "tst_cut_short_transfer.moc"
