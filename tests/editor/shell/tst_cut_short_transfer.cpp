// A read-all or write-all that stops short of its end, in each build against the emulator of
// its line: the scanner hangs up over TCP or the pty pair, goes silent over UDP until the link
// gives up, or the user closes the progress. The emulator counts the chunk requests, so each
// transfer ends after the same chunks. Then what a reply the scanner still owes does when it
// comes after its time-out, after a cancel or while a give-up's warning shows: the scanner
// holds it until the test releases it, so the order is the test's. A request whose reply the
// scanner keeps back times out as soon as the scanner has taken it, except where the polls ask
// again after a give-up: their earlier sends stay owed for as long as the link's own time-outs
// say, so there its timer runs.
#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "event_wait.h"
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
const QString WriteComplete = QString::fromUtf8("参数写入完成");
const QString ReadComplete = QString::fromUtf8("参数读取完成");
const QString ProductTitle = QString::fromUtf8("产品信息");
// Ends only the wait for the scanner to take a few polls while a box shows, far above the
// few time-outs that takes.
constexpr int BoxWaitMs = 30000;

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
        if (!WaitUntil([this] { return prompts.requests.size() == 1; }, TransferWaitMs))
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
        VERIFY_WAIT_UNTIL(!prompts.requests.isEmpty(), TransferWaitMs,
                          ListText(emulator.RequestTags()));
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
        RecordedPrompts::LetPendingBoxesShow();
        QVERIFY2(prompts.requests.size() == (linkLost ? 1 : 2), qPrintable(prompts.Listing()));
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

    // From its `request`-th request with `tag` on, as the scanner takes each, the replies it
    // holds go out ahead of that request's reply.
    void ReleaseHeldFrom(const char* tag, int request) {
        QObject::connect(&emulator, &ScannerPeer::RequestReceived, &emulator,
                         [this, tag, request, seen = 0](const QByteArray& taken) mutable {
                             if (taken == tag && ++seen >= request) emulator.ReleaseHeld();
                         });
    }

    // The bar of the link's progress window, shown or not.
    QProgressBar* LinkProgressBar() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget))
                return progress->findChild<QProgressBar*>();
        return nullptr;
    }

    // Every case of the editor set to an area the scanner does not hold, its corners in the
    // order a chunk carries them (by angle); returns them.
    static QList<AreaCaseRecord> CasesUnlikeTheScanners() {
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            AreaCaseRecord& area = areaCaseData.areas[c];
            const int depth = 1700 + 30 * c;
            area.Out1Shape = SHAPE_RECTANGLE;
            area.Out1Points = {QPoint(700, 0), QPoint(700, depth), QPoint(-700, depth),
                               QPoint(-700, 0)};
        }
        return areaCaseData.areas;
    }

    // The cases of the chunks the scanner took, in order, a resend of the same case once.
    QList<int> ChunkCasesTaken() const {
        QList<int> cases;
        for (const ReceivedRequest& request : emulator.requests) {
            if (request.tag != ScannerFrame::TagWArea) continue;
            const int caseIndex = static_cast<uint8_t>(request.frame.at(ScannerFrame::TagLength));
            if (cases.isEmpty() || cases.last() != caseIndex) cases << caseIndex;
        }
        return cases;
    }

    // Each time a box with `text` shows, the window runs on until the scanner has taken
    // `requests` requests.
    void WhileBoxShowsTake(const QString& text, int requests) {
        prompts.whileShown = [this, text, requests] {
            if (prompts.requests.last().text != text) return;
            const int taken = emulator.requests.size();
            if (!WaitUntil([&] { return emulator.requests.size() >= taken + requests; }, BoxWaitMs))
                ++boxWaitsRunOut;
        };
    }

    QString Boxes() const { return "boxes: " + prompts.Shown().join(" / ").replace('\n', ' '); }

    // The user reads everything back; its box must be the next one and the only one.
    bool ReadAllCompletes() {
        const int boxes = prompts.requests.size();
        Action("ReadAllSetting")->trigger();
        return WaitUntil([&] { return prompts.requests.size() > boxes; }, TransferWaitMs) &&
               prompts.requests.size() == boxes + 1 && prompts.requests.last().text == ReadComplete;
    }

    int requests = 0;
    int replies = 0;
    int boxWaitsRunOut = 0;  // boxes that showed until BoxWaitMs ran out
};

// The chunks end with one pass over every case in order.
bool EndsWithACompletePass(const QList<int>& cases) {
    const int from = cases.size() - AreaCaseData::CaseCount;
    if (from < 0) return false;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c)
        if (cases[from + c] != c) return false;
    return true;
}

QString Joined(const QList<int>& numbers) {
    QStringList texts;
    for (int n : numbers) texts << QString::number(n);
    return texts.join(' ');
}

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
        f.TimeOutWhatTheScannerKeepsBack();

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
        f.TimeOutWhatTheScannerKeepsBack();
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
        QVERIFY2(WaitUntil([&] { return f.replies == 1; }, TransferWaitMs),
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
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.Connect(link));
        QVERIFY(f.ReadAllDone());
        const QString connected = f.Status();
        f.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        QTRY_COMPARE_BOXES(f.prompts, Texts, {OverTimeText});
        QVERIFY2(f.Status().contains(NoAnswer), qPrintable(f.Status()));

        f.emulator.ClearFaults();
        f.Action(qPrintable(request))->trigger();
        QVERIFY2(WaitUntil([&] { return f.prompts.requests.size() == 2; }, TransferWaitMs),
                 qPrintable(f.prompts.Texts().join(" / ")));
        QCOMPARE(f.Status(), connected);
        // Only the polls ask after the answer: "RAuto" switches the stream on, "WSimu" simulates.
        const int answered = f.emulator.requests.size();
        const auto polled = [&] {
            const QList<QByteArray> tags = f.emulator.RequestTags().mid(answered);
            return tags.contains("RAuto") && tags.contains("WSimu");
        };
        QVERIFY2(WaitUntil(polled, TransferWaitMs),
                 qPrintable(f.emulator.RequestTags().mid(answered).join(' ')));
        QVERIFY(f.Action("DisConnection")->isEnabled());
    }

    // No cancel: the scanner answers a chunk after its time-out, as it takes the chunk the link
    // sends next; as it answers in order, its reply to that chunk follows as the window moves
    // its progress (between two chunks) or as it takes a later chunk. The download still ends
    // with a pass over every case, the scanner then holds every case as the editor does, and
    // one box says the write is complete.
    void lateChunkReplyLeavesEveryCaseWritten_data() {
        QTest::addColumn<int>("lateCase");
        QTest::newRow("reply to the first chunk") << 0;
        QTest::newRow("reply to case 5") << 5;
    }
    void lateChunkReplyLeavesEveryCaseWritten() {
        QFETCH(int, lateCase);
        CutShortFixture f;
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.Connect(Ending::SilentUdp));
        QVERIFY(f.ReadAllDone());
        const QList<AreaCaseRecord> written = f.CasesUnlikeTheScanners();
        for (int held : {lateCase, lateCase + 1})
            f.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Hold, 0, held, 1});
        f.ReleaseHeldFrom(ScannerFrame::TagWArea, lateCase + 2);
        QVERIFY(f.LinkProgressBar());
        QObject::connect(f.LinkProgressBar(), &QProgressBar::valueChanged, &f.emulator,
                         [&f] { f.emulator.ReleaseHeld(); });

        f.Action("WriteAllSetting")->trigger();
        QVERIFY2(WaitUntil([&] { return !f.prompts.requests.isEmpty(); }, TransferWaitMs),
                 "no box after the write-all");
        QVERIFY2(f.ProductBoxComesNext() && f.prompts.requests.size() == 2 &&
                     f.prompts.requests.first().text == WriteComplete,
                 qPrintable(f.Boxes()));
        const QList<int> chunks = f.ChunkCasesTaken();
        QVERIFY2(EndsWithACompletePass(chunks),
                 qPrintable("cases of the chunks taken, a resend once: " + Joined(chunks)));

        QVERIFY2(f.ReadAllCompletes(), qPrintable(f.Boxes()));
        QList<int> unlike;
        for (int c = 0; c < AreaCaseData::CaseCount; ++c)
            if (!(areaCaseData.areas[c] == written[c])) unlike << c;
        QVERIFY2(unlike.isEmpty(),
                 qPrintable("cases the scanner holds unlike the editor's: " + Joined(unlike)));
    }

    // The scanner answers the write-all's parameters after their time-out, as it takes their
    // resend, and the window runs on while each box shows, as a real box lets it, until the
    // scanner has taken two polls. The write is complete once, and the link still reads: the
    // polls are answered, a read-all completes.
    void lateParameterReplyLeavesTheLinkReading_data() {
        QTest::addColumn<Ending>("link");
        QTest::newRow("over UDP") << Ending::SilentUdp;
        QTest::newRow("over TCP") << Ending::HangUpTcp;
    }
    void lateParameterReplyLeavesTheLinkReading() {
        QFETCH(Ending, link);
        CutShortFixture f;
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.Connect(link));
        QVERIFY(f.ReadAllDone());
        const int sent = f.emulator.RequestTags().count(ScannerFrame::TagWPara);
        f.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Hold, 0, sent, 1});
        f.ReleaseHeldFrom(ScannerFrame::TagWPara, sent + 2);
        f.WhileBoxShowsTake(WriteComplete, 2);
        int polls = 0;
        QObject::connect(f.window->findChild<SERIAL_COMM*>(), &SERIAL_COMM::IOPortSignals,
                         &f.emulator, [&polls] { ++polls; });

        f.Action("WriteAllSetting")->trigger();
        QVERIFY2(WaitUntil([&] { return !f.prompts.requests.isEmpty(); }, TransferWaitMs),
                 "no box after the write-all");
        polls = 0;
        constexpr int PollsToCount = 10;
        const bool counted = WaitUntil(
            [&] { return polls >= PollsToCount || f.prompts.Texts().contains(OverTimeText); },
            TransferWaitMs);
        QVERIFY2(counted && polls >= PollsToCount &&
                     f.prompts.Texts() == QStringList{WriteComplete} && f.boxWaitsRunOut == 0,
                 qPrintable(f.Boxes() +
                            QString("; simulation replies taken after the first box: %1; boxes "
                                    "that showed with no poll taken for %2 ms: %3")
                                .arg(polls)
                                .arg(BoxWaitMs)
                                .arg(f.boxWaitsRunOut)));
        QVERIFY2(f.ReadAllCompletes(), qPrintable(f.Boxes()));
    }

    // The user closes the progress while the scanner holds its reply to a chunk, and writes
    // all again at once; the new download waits for the reply the scanner owes, which comes
    // after the press, and the scanner refuses the new download's last case. The boxes are the
    // cancel's and the refusal naming that case, no "complete" box.
    void owedChunkReplyLeavesTheRefusalToItsCase() {
        CutShortFixture f;
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.Connect(Ending::HangUpTcp));
        QVERIFY(f.ReadAllDone());
        f.emulator.AddFault(
            {ScannerFrame::TagWArea, EmulatorFault::Hold, 0, ChunksBeforeTheEnd, 1});
        // After the first download's chunks 0 to ChunksBeforeTheEnd, the new one's last case.
        f.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Refuse,
                             ScannerFrame::STATUS_FLASH_ERROR,
                             ChunksBeforeTheEnd + AreaCaseData::CaseCount, -1});
        f.CloseProgressAt(ScannerFrame::TagWArea, ChunksBeforeTheEnd + 1);

        f.Action("WriteAllSetting")->trigger();
        QVERIFY2(WaitUntil([&] { return !f.prompts.requests.isEmpty(); }, TransferWaitMs),
                 "no box after the cancel");
        f.Action("WriteAllSetting")->trigger();
        f.emulator.ReleaseHeld();
        QVERIFY2(WaitUntil([&] { return f.prompts.requests.size() > 1; }, TransferWaitMs),
                 qPrintable(f.Boxes()));
        QVERIFY2(f.ProductBoxComesNext(), qPrintable(f.Boxes()));
        const QStringList expected = {
            WarningTitle + " | " + WriteCutShort,
            QString::fromUtf8("错误 | 区域%1: 内存写入错误").arg(AreaCaseData::LastCase)};
        QVERIFY2(f.prompts.Shown().mid(0, 2) == expected && f.prompts.requests.size() == 3,
                 qPrintable(f.Boxes()));
    }

    // The link gives up on a silent scanner; while its warning shows, the scanner answers
    // again and answers a request of the user's, whose box follows the warning. The window
    // ends connected: the connected status, the scan and simulation polls.
    void answerWhileTheGiveUpWarningShowsLeavesTheWindowConnected() {
        CutShortFixture f;
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.Connect(Ending::HangUpTcp));
        QVERIFY(f.ReadAllDone());
        const QString connected = f.Status();
        bool asked = false;
        int answered = -1;  // the scanner's requests when the window was connected again
        f.prompts.whileShown = [&] {
            if (asked || f.prompts.requests.last().text != OverTimeText) return;
            asked = true;
            f.emulator.ClearFaults();
            f.Action("SensorInformation")->trigger();
            if (WaitUntil([&] { return f.Status() == connected; }, TransferWaitMs))
                answered = f.emulator.requests.size();
        };
        f.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});

        QVERIFY2(WaitUntil([&] { return asked; }, TransferWaitMs), qPrintable(f.Boxes()));
        QVERIFY2(answered >= 0 && f.prompts.Titles() == (QStringList{WarningTitle, ProductTitle}),
                 qPrintable(f.Boxes()));
        QVERIFY2(f.Status() == connected, qPrintable("status: " + f.Status()));
        const auto polled = [&] {
            const QList<QByteArray> tags = f.emulator.RequestTags().mid(answered);
            return tags.contains("RAuto") && tags.contains("WSimu");
        };
        QVERIFY2(WaitUntil(polled, TransferWaitMs),
                 qPrintable("requests after the answer: " +
                            f.emulator.RequestTags().mid(answered).join(' ')));
        QVERIFY2(f.Status() == connected, qPrintable("status: " + f.Status()));
    }
};

QTEST_MAIN(TestCutShortTransfer)
#include "tst_cut_short_transfer.moc"
