// Reading and writing all data between the link and the emulated scanner over each
// transport, and how a scanner that refuses a write ends the download.

#include <QtTest>
#include <functional>

#include "area_frames.h"
#include "arrival_order_stories.h"
#include "event_wait.h"
#include "literal_frame.h"
#include "reply_matching.h"
#include "scanner_link_bench.h"
#include "slow_scanner_stories.h"
#include "transfer_requests.h"
#include "virtual_time_link.h"

using namespace ScannerFrame;

namespace {
// Every case gets its own data, with each shape kind somewhere.
void FillAreas(QList<AreaCaseRecord>* areas) {
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        AreaCaseRecord& r = (*areas)[c];
        r.OpenDelay = c % 26;
        r.CloseDelay = (c + 1) % 26;
        r.Hysteresis = c % 11;
        r.DetectionSize = c % 10;
        r.SteerMinDegree = -180 + c;
        r.SteerMaxDegree = 180 - c;
        r.VehicleMinSpeed = -300 + c;
        r.VehicleMaxSpeed = 300 - c;
        r.VehicleOptionMode = c % 5;
        r.Out1Shape = c % 3;
        r.Out1Points = {QPoint(-400 - c, 10), QPoint(-400 - c, 900), QPoint(400, 900),
                        QPoint(400, 10)};
        if (r.Out1Shape == SHAPE_ARC) r.Out1Points = {QPoint(1000 + c, 0), QPoint(-1000 - c, 0)};
        r.Out2Shape = SHAPE_STRAIGHT + c % 3;
        r.Out2Points = {QPoint(0, 100 + c)};
        r.Out3Shape = SHAPE_POLYGON;
        r.Out3Points = {QPoint(0, -500), QPoint(2000, c), QPoint(-2000, 3 * c)};
    }
}

// Case 0 of FillAreas as the chunk table lays it out: output 1's corners in angle order,
// output 2 a straight shape of 100 mm, output 3's points in angle order from -90 degrees.
QByteArray Case0Chunk(const char* tag) {
    return LiteralFrame(AreaChunkLength,
                        {{0, tag},
                         {6, QByteArray::fromHex("0000000100000000")},
                         {14, QByteArray::fromHex("00000004")},
                         {30, QByteArray::fromHex("00030001000000000000006400640064")},
                         {46, QByteArray::fromHex("00000003")},
                         {62, QByteArray::fromHex("0190000A01900384FE700384FE70000A")},
                         {862, QByteArray::fromHex("0000FE0C07D00000F8300000")}});
}

// Signed 16-bit words, high byte first, the way the frames carry numbers.
QByteArray Words(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
        bytes.append(static_cast<char>(v & 0xFF));
    }
    return bytes;
}

// The base line: the scanner's CAN ID and the low word of its address read as they stand.
AllDataRow BaseTransfer() {
    return {FillAreas,
            {{8, 5, 5}, {19, 0xFFFF, 65535}},  // the CAN ID, the address's low word
            9,
            {TagRCase, TagRPara},
            {TagWCase, TagWPara}};
}
}  // namespace

class TestSerialCommTransfer : public QObject {
    Q_OBJECT
private slots:
    void readAllRunsAreasThenCasesThenParameters_data() { AddTransportRows(); }
    void readAllRunsAreasThenCasesThenParameters() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        CheckReadAll(b, BaseTransfer());
        if (QTest::currentTestFailed()) return;
        // Each case took its own chunk and its own row of the case table (values of FillAreas).
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            const AreaCaseRecord& r = b.areas.areas[c];
            QCOMPARE(QList<int>({r.OpenDelay, r.CloseDelay, r.Hysteresis, r.DetectionSize}),
                     QList<int>({c % 26, (c + 1) % 26, c % 11, c % 10}));
            QCOMPARE(QList<int>({r.SteerMinDegree, r.SteerMaxDegree, r.VehicleMinSpeed,
                                 r.VehicleMaxSpeed, r.VehicleOptionMode}),
                     QList<int>({-180 + c, 180 - c, -300 + c, 300 - c, c % 5}));
            QCOMPARE(r.Out3Points, QList<QPoint>({{0, -500}, {2000, c}, {-2000, 3 * c}}));
        }
        // Case 0 byte by byte as the scanner lays its chunk out, independent of the codec.
        AreaCaseRecord case0;
        case0.CloseDelay = 1;
        case0.SteerMinDegree = -180;
        case0.SteerMaxDegree = 180;
        case0.VehicleMinSpeed = -300;
        case0.VehicleMaxSpeed = 300;
        case0.Out1Points = {{400, 10}, {400, 900}, {-400, 900}, {-400, 10}};
        case0.Out2Shape = SHAPE_STRAIGHT;
        case0.Out2Points = {{0, 100}};
        case0.Out3Points = {{0, -500}, {2000, 0}, {-2000, 0}};
        QCOMPARE(b.areas.areas[0], case0);
    }

    // A case value the scanner reports outside its list is read as the list's first item,
    // so the case panel shows an item and a saved project never holds -1 or 65535; values
    // the lists hold stay as reported.
    void listValuesOutsideTheirListsAreReadAsTheFirstItem_data() {
        QTest::addColumn<int>("field");  // of CaseListFields
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("read");
        QTest::newRow("open delay 0xFFFF") << 0 << 0xFFFF << 0;
        QTest::newRow("close delay 26") << 1 << 26 << 0;
        QTest::newRow("close delay 25 stays") << 1 << 25 << 25;
        QTest::newRow("hysteresis 11") << 2 << 11 << 0;
        QTest::newRow("detection size 10") << 3 << 10 << 0;
        QTest::newRow("detection size 9 stays") << 3 << 9 << 9;
        QTest::newRow("option mode 0xFFFF, -1 as a signed word") << 4 << -1 << 0;
        QTest::newRow("option mode 5") << 4 << 5 << 0;
        QTest::newRow("option mode 4 stays") << 4 << 4 << 4;
    }
    void listValuesOutsideTheirListsAreReadAsTheFirstItem() {
        QFETCH(int, field);
        QFETCH(int, reported);
        QFETCH(int, read);
        constexpr int Case = 7;
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        QList<AreaCaseRecord> onScanner = b.areas.areas;
        FillAreas(&onScanner);
        onScanner[Case].*CaseListFields[field].field = reported;
        b.emulator.SetArea(Case, onScanner[Case]);
        b.emulator.SetCases(onScanner);

        b.link->ReadSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().readParaRequest, 15000);
        QCOMPARE(b.areas.areas[Case].*CaseListFields[field].field, read);
        for (const CaseListField& list : CaseListFields)
            if (list.field != CaseListFields[field].field)
                QCOMPARE(b.areas.areas[Case].*list.field, onScanner[Case].*list.field);
    }

    void writeAllRunsAreasThenCasesThenParameters_data() { AddTransportRows(); }
    void writeAllRunsAreasThenCasesThenParameters() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.para.ControlMode = 4;
        b.para.SensorIPAddressHigh = 0x0A00;
        CheckWriteAll(b, BaseTransfer());
        if (QTest::currentTestFailed()) return;
        // What went out, against literal frames of the scanner's layouts.
        QCOMPARE(SentFrame(b, TagWArea, 0), Case0Chunk(TagWArea));
        QCOMPARE(SentFrame(b, TagWCase).mid(5, 20),
                 QByteArray::fromHex("FF4C00B4FED4012C0000FF4D00B3FED5012B0001"));
        QCOMPARE(SentFrame(b, TagWPara),
                 LiteralFrame(ParaFrameLength,
                              {{0, TagWPara},
                               {5, QByteArray::fromHex("0004000000000000007F000000000000007F"
                                                       "000000000001000100000000000100020000"
                                                       "0A000158")}}));
        // Each case went out with its own values (those of FillAreas): the delays in its
        // chunk, its row of ten bytes in the case table.
        QByteArray caseTable;
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            QCOMPARE(SentFrame(b, TagWArea, c).mid(6, 8),
                     Words({c % 26, (c + 1) % 26, c % 11, c % 10}));
            caseTable += Words({-180 + c, 180 - c, -300 + c, 300 - c, c % 5});
        }
        QCOMPARE(SentFrame(b, TagWCase).mid(5, caseTable.size()), caseTable);
    }

    // Replies cut into random pieces that arrive a few milliseconds apart.
    void splitRepliesStillCarryTheTransfer_data() {
        QTest::addColumn<QString>("transport");
        QTest::newRow("pty") << "pty";
        QTest::newRow("tcp") << "tcp";
    }
    void splitRepliesStillCarryTheTransfer() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        b.emulator.AddFault({QByteArray(), EmulatorFault::Split, 0, 0, -1});
        b.emulator.parameters.CANIDAddress = 77;
        b.link->ReadSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().readParaRequest, 20000);
        QCOMPARE(CasesOf(b, TagRArea), AllCases());
        QCOMPARE(b.areas.areas[63].Out1Points, b.emulator.Area(63).Out1Points);
        QCOMPARE(b.para.CANIDAddress, 77);
        QCOMPARE(b.link->RetryCount(), 0);
    }

    void noisyRepliesCarryTheReadAll_data() { AddTransportRows(); }
    void noisyRepliesCarryTheReadAll() {
        QFETCH(QString, transport);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        CheckNoisyRepliesCarryTheReadAll(b);
    }

    // A refused write ends the write of all data with one box that names what was refused:
    // nothing after it goes out, no write is left flagged and the progress closes.
    void refusedWriteEndsTheWriteAll_data() {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("skip");  // writes of that tag the scanner takes first
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sent");  // requests sent, the stream stop first
        const int uptoCases = 1 + AreaCaseData::CaseCount + 1;
        QTest::newRow("chunk 3: setting error")
            << QByteArray(TagWArea) << 3 << 1 << false << "Message"
            << "Area 3: Parameters Setting Error" << 5;
        QTest::newRow("chunk 3: flash error")
            << QByteArray(TagWArea) << 3 << 2 << false << "Message"
            << "Area 3: FLASH Write Error" << 5;
        QTest::newRow("chunk 3: unknown status")
            << QByteArray(TagWArea) << 3 << 7 << false << "Message"
            << "Area 3: the sensor answered with the unknown status 7" << 5;
        QTest::newRow("case table: setting error")
            << QByteArray(TagWCase) << 0 << 1 << false << "Message"
            << "Case table: Parameters Setting Error" << uptoCases;
        QTest::newRow("case table: flash error")
            << QByteArray(TagWCase) << 0 << 2 << false << "Message"
            << "Case table: FLASH Write Error" << uptoCases;
        QTest::newRow("case table: flash error zh")
            << QByteArray(TagWCase) << 0 << 2 << true << "错误"
            << "工况表: 内存写入错误" << uptoCases;
        QTest::newRow("parameters: setting error")
            << QByteArray(TagWPara) << 0 << 1 << false << "Message"
            << "Parameters Setting Error" << uptoCases + 1;
        QTest::newRow("parameters: flash error")
            << QByteArray(TagWPara) << 0 << 2 << false << "Message"
            << "FLASH Write Error" << uptoCases + 1;
        QTest::newRow("parameters: unknown status")
            << QByteArray(TagWPara) << 0 << 3 << false << "Message"
            << "the sensor answered with the unknown status 3" << uptoCases + 1;
    }
    void refusedWriteEndsTheWriteAll() {
        QFETCH(QByteArray, tag);
        QFETCH(int, skip);
        QFETCH(int, status);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, sent);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        if (chinese) b.link->SetLanguageChinese();
        b.emulator.AddFault({tag, EmulatorFault::Refuse, status, skip, -1});
        b.link->WriteSensorAllDataSlots();
        QTRY_COMPARE_BOXES(b.prompts, Shown, {title + " | " + text});
        QCOMPARE(b.Tags(), Expected(true, TagWArea, {TagWCase, TagWPara}).mid(0, sent));
        // With nothing flagged and nothing awaited, the scheduler has nothing left to send.
        const SERIAL_COMM::RequestFlags& flags = b.link->Requests();
        QVERIFY(!flags.writeAreaRequest && !flags.writeCaseRequest && !flags.writeParaRequest);
        QCOMPARE(b.link->PendingCmd(), CMD_NONE);
        QCOMPARE(b.link->WriteAreaIndex(), 0);
        QVERIFY(b.progress->shows > 0);
        QVERIFY(!b.progress->visible);
    }

    // A transfer that ends after three of its chunks leaves the link counting from chunk 0:
    // the next transfer starts at the first case, not the fourth.
    void chunkCountsStartOverAfterATransferEndsEarly_data() {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("closed");  // by the user; else the link gives up
        QTest::newRow("read-all closed after three chunks") << true << true;
        QTest::newRow("write-all closed after three chunks") << false << true;
        QTest::newRow("read-all given up after three chunks") << true << false;
        QTest::newRow("write-all given up after three chunks") << false << false;
    }
    void chunkCountsStartOverAfterATransferEndsEarly() {
        QFETCH(bool, upload);
        QFETCH(bool, closed);
        VirtualTimeLink v;
        if (upload) {
            v.link->ReadSensorAllDataSlots();
        } else {
            v.link->WriteSensorAllDataSlots();
        }
        for (int c = 0; c < 3; ++c) {
            v.Run(SERIAL_COMM::SendTickMs);
            v.link->ReceiveBytes(upload ? EncodeAreaChunk(TagRArea, c, v.areas.areas[c])
                                        : BuildStatusReply(TagWArea, STATUS_WRITTEN));
        }
        v.Run(SERIAL_COMM::SendTickMs);
        QCOMPARE(upload ? v.link->ReadAreaIndex() : v.link->WriteAreaIndex(), 3);
        if (closed) {
            v.progress->UserCloses();
        } else {
            v.Elapse(SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs) + SERIAL_COMM::SendTickMs);
        }
        QVERIFY(!v.progress->visible);
        QCOMPARE(v.link->ReadAreaIndex(), 0);
        QCOMPARE(v.link->WriteAreaIndex(), 0);
    }

    // A write-all on the link's clock against a scanner that answers each request a quarter
    // time-out after it but loses some: chunk 0's first sends and the first settling read, so
    // chunk 1 goes among chunk 0's sends still owed; then chunk 1's sends as `fates` says (in
    // quarter time-outs, -1 lost; later sends answered). A written chunk's reply names no
    // case: chunk 1's first replies are taken for chunk 0's owed sends though they could be
    // its own. Its resends lost, the link settles the line and sends it afresh; no warning.
    void chunkAnsweredInDoubtSettlesBeforeWarning_data() {
        QTest::addColumn<int>("chunk0Lost");
        QTest::addColumn<QList<int>>("fates");
        QTest::newRow("its third send's reply taken for chunk 0's")
            << 1 << QList<int>{-1, -1, 1, -1};
        QTest::newRow("its first two replies in one read, taken for chunk 0's")
            << 2 << QList<int>{5, 1, -1, -1};
    }
    void chunkAnsweredInDoubtSettlesBeforeWarning() {
        QFETCH(int, chunk0Lost);
        QFETCH(QList<int>, fates);
        VirtualTimeLink v;
        const int quarter = EditorBuild::ReplyTimeoutMs / 4;
        QList<QPair<qint64, QByteArray>> replies;
        QHash<int, int> chunkSends;
        bool settlingLost = false;
        v.link->WriteSensorAllDataSlots();
        for (int asked = 0; v.prompts.requests.isEmpty() && v.link->WriteAreaIndex() < 2 &&
                            v.nowMs < 20 * EditorBuild::ReplyTimeoutMs;) {
            v.Elapse(SERIAL_COMM::SendTickMs);
            for (; asked < v.line.tags.size(); ++asked) {
                const QByteArray tag = v.line.tags[asked];
                int quarters = 1;
                if (tag == TagWArea) {
                    const int chunk = v.link->WriteAreaIndex();
                    const int nth = chunkSends[chunk]++;
                    if (chunk == 0 && nth < chunk0Lost) quarters = -1;
                    if (chunk == 1) quarters = fates.value(nth, 1);
                } else if ((tag == TagRPrda || tag == TagRCase) && !settlingLost) {
                    settlingLost = true;
                    quarters = -1;
                }
                const QByteArray reply =
                    tag == TagWArea   ? BuildStatusReply(TagWArea, STATUS_WRITTEN)
                    : tag == TagRCase ? EncodeCaseRecord(TagRCase, v.areas.areas)
                    : tag == TagRPrda ? EncodeProductReply({9, 100, 1, 1, 1, 1})
                                      : QByteArray();
                if (quarters >= 0 && !reply.isEmpty())
                    replies.append({v.nowMs + quarters * quarter, reply});
            }
            std::stable_sort(replies.begin(), replies.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            QByteArray due;
            while (!replies.isEmpty() && replies.first().first <= v.nowMs)
                due += replies.takeFirst().second;
            if (!due.isEmpty()) v.link->ReceiveBytes(due);
        }
        QVERIFY2(v.prompts.requests.isEmpty(),
                 qPrintable(v.prompts.Listing() + "; sent: " + ListText(v.line.tags)));
        QVERIFY2(v.link->WriteAreaIndex() >= 2, qPrintable("sent: " + ListText(v.line.tags)));
    }

    // A write-all lost whole; a second one whose chunk 0 goes among the four owed sends, is
    // held again once the first owed reply comes, and is cancelled; a third one whose chunk 0
    // goes among the owed sends too, and is lost. The late replies to the first write-all's
    // other sends and to the second's chunk 0 answer nothing of the third: chunk 1 does not go.
    void cancelledHeldChunkLeavesItsSendsBehind() {
        VirtualTimeLink v;
        const QByteArray written = BuildStatusReply(TagWArea, STATUS_WRITTEN);
        const auto chunkSends = [&] { return int(v.line.tags.count(TagWArea)); };
        const auto elapseUntil = [&](const std::function<bool()>& done) {
            const qint64 bound = v.nowMs + 2 * SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);
            while (!done() && v.nowMs < bound) v.Elapse(SERIAL_COMM::SendTickMs);
        };
        v.link->WriteSensorAllDataSlots();
        elapseUntil([&] { return !v.prompts.requests.isEmpty(); });
        const int lost = chunkSends();
        v.link->WriteSensorAllDataSlots();
        elapseUntil([&] { return chunkSends() > lost; });
        v.link->ReceiveBytes(written);
        v.Elapse(2 * SERIAL_COMM::SendTickMs);
        QVERIFY2(
            v.link->PendingCmd() == CMD_NONE,
            qPrintable("the second chunk 0 was not held again; sent: " + ListText(v.line.tags)));
        v.progress->UserCloses();
        v.link->WriteSensorAllDataSlots();
        elapseUntil([&] { return chunkSends() > lost + 1; });
        QVERIFY2(v.link->PendingCmd() == CMD_WAREA,
                 qPrintable("the third chunk 0 did not go; sent: " + ListText(v.line.tags)));
        v.link->ReceiveBytes(written.repeated(lost));
        v.Elapse(2 * SERIAL_COMM::SendTickMs);
        QVERIFY2(
            v.link->WriteAreaIndex() == 0,
            qPrintable("a late reply answered the third chunk 0; sent: " + ListText(v.line.tags)));
    }

    // After the fourth time-out a reply still on its way must not count towards a later
    // transfer nor bring the modal progress back.
    void lateChunkAfterTheLinkGaveUp_data() {
        QTest::addColumn<bool>("upload");
        QTest::newRow("RArea") << true;
        QTest::newRow("WArea status 0") << false;
    }
    void lateChunkAfterTheLinkGaveUp() {
        QFETCH(bool, upload);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        const AreaCaseRecord before = b.areas.areas[0];
        StartTransfer(*b.link, !upload);
        const PENDING_CMD awaited = upload ? CMD_RAREA : CMD_WAREA;
        QTRY_COMPARE(b.link->PendingCmd(), awaited);
        for (int timeOut = 0; timeOut <= SERIAL_COMM::MaxRetries; ++timeOut) {
            b.link->ReadWriteOverTime();
            QTRY_COMPARE(b.link->PendingCmd(),
                         timeOut < SERIAL_COMM::MaxRetries ? awaited : CMD_NONE);
        }
        QTRY_COMPARE_BOXES(b.prompts, Texts, {upload ? ReadAllGivenUp : WriteAllGivenUp});
        QVERIFY(!b.progress->visible);

        AreaCaseRecord onScanner;
        onScanner.Out1Points = {QPoint(-300, 10), QPoint(300, 10), QPoint(300, 700)};
        b.emulator.SetArea(0, onScanner);
        // Handed in as the socket would, so every check below runs after the reply was parsed.
        b.link->ReceiveBytes(upload ? b.emulator.AreaChunk(0)
                                    : BuildStatusReply(TagWArea, STATUS_WRITTEN));
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.progress->movedWhileClosed, 0);
        QVERIFY(!b.progress->visible);
        QCOMPARE(b.link->ReadAreaIndex(), 0);
        QCOMPARE(b.link->WriteAreaIndex(), 0);
        QCOMPARE(b.areas.areas[0], before);
        QCOMPARE(b.prompts.requests.size(), 1);
    }

    // The modal progress runs the event loop as its value moves, the scheduler's tick with
    // it: the transfer still asks for each chunk once and goes on to the case table.
    void schedulerTickInsideAProgressStep_data() {
        QTest::addColumn<bool>("write");
        QTest::newRow("read-all") << false;
        QTest::newRow("write-all") << true;
    }
    void schedulerTickInsideAProgressStep() {
        QFETCH(bool, write);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.progress->whileSetting = [&](int) { b.link->SerialPortSendData(); };
        StartTransfer(*b.link, write);
        const char* chunk = write ? TagWArea : TagRArea;
        VERIFY_WAIT_UNTIL(
            !b.prompts.requests.isEmpty() || CasesOf(b, chunk).size() > AreaCaseData::CaseCount,
            60000, ListText(CasesOf(b, chunk)));
        QCOMPARE(CasesOf(b, chunk), AllCases());
        QCOMPARE(b.prompts.Texts(),
                 QStringList{write ? "Parameters Write Complete" : "Parameters Read OK"});
        QCOMPARE(b.Tags().mid(1 + AreaCaseData::CaseCount),
                 QList<QByteArray>({write ? TagWCase : TagRCase, write ? TagWPara : TagRPara}));
    }

    // A write-all's progress says it downloads from its first chunk on, also while the scanner
    // leaves that chunk unanswered: the title a read-all left is not kept.
    void writeAllProgressSaysDownloadFromTheStart() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.progress->title = "Upload Data";
        b.emulator.AddFault({TagWArea, EmulatorFault::Silent, 0, 0, -1});
        b.link->WriteSensorAllDataSlots();
        QTRY_VERIFY_WITH_TIMEOUT(b.Tags().contains(TagWArea), 30000);
        QCOMPARE(b.progress->title, QString("Download Data"));
        QVERIFY(b.progress->visible);
    }

    // A reply answers only its own request, once, whenever it comes, and the link reads on
    // while a box shows.
    void repliesAnswerTheirOwnRequests_data() { AddReplyStoryRows<LinkBench<ScannerEmulator>>(); }
    void repliesAnswerTheirOwnRequests() {
        CheckRepliesAnswerTheirOwnRequests<LinkBench<ScannerEmulator>>();
    }

    // A scanner that answers every request only after it was sent two or three times carries
    // a whole write-all and read-all, also when one chunk's first reply is lost or damaged.
    void slowScannerCompletesTheTransfer_data() { AddSlowScannerRows(); }
    void slowScannerCompletesTheTransfer() {
        CheckSlowScannerCompletes<LinkBench<ScannerEmulator>>();
    }

    // Replies several to a read, torn or behind a stalled line, on the link's clock: each is
    // taken in the order it came (arrival_order_stories.h).
    void repliesTakenInTheOrderTheyCame_data() { ArrivalOrderStories::AddRows<ScannerEmulator>(); }
    void repliesTakenInTheOrderTheyCame() { ArrivalOrderStories::CheckStory<ScannerEmulator>(); }

    // A reply to a transfer that has ended, whatever ended it, answers nothing.
    void lateReplyAfterTheTransferEnded_data() { AddLateReplyRows(); }
    void lateReplyAfterTheTransferEnded() {
        CheckLateReplyAnswersNothing<LinkBench<ScannerEmulator>>();
    }

    // A chunk of another case than the one awaited answers a request that timed out: it is
    // dropped, and the upload still waits for the case it asked for.
    void chunkOfAnotherCaseIsDropped_data() {
        QTest::addColumn<int>("caseIndex");
        QTest::newRow("an earlier case") << 2;
        QTest::newRow("a later case") << 9;
    }
    void chunkOfAnotherCaseIsDropped() {
        QFETCH(int, caseIndex);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.emulator.AddFault({TagRArea, EmulatorFault::Silent, 0, 5, 1});
        AreaCaseRecord onScanner;
        onScanner.OpenDelay = 17;
        b.emulator.SetArea(caseIndex, onScanner);
        const AreaCaseRecord before = b.areas.areas[caseIndex];
        b.link->ReadSensorAllDataSlots();
        QTRY_COMPARE(CasesOf(b, TagRArea).size(), 6);
        QCOMPARE(b.link->ReadAreaIndex(), 5);

        b.link->ReceiveBytes(b.emulator.AreaChunk(caseIndex));
        QVERIFY(b.link->ReceiveBuffer().isEmpty());
        QCOMPARE(b.link->ReadAreaIndex(), 5);
        QCOMPARE(b.link->PendingCmd(), CMD_RAREA);
        QVERIFY(b.link->OverTimerRunning());
        QCOMPARE(b.progress->value, 5);
        if (caseIndex > 5) QCOMPARE(b.areas.areas[caseIndex], before);
    }

    void unfitAreaIsRefusedBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QString>("text");
        QList<QPoint> many;
        for (int i = 0; i < 101; ++i) many.append(QPoint(100 + i, i));
        QTest::newRow("coordinate of a 50 m model")
            << 40 << 1 << int(SHAPE_POLYGON) << QList<QPoint>{{40000, 100}, {0, 500}}
            << "Area 40, Out 2: a coordinate lies outside -32768 to 32767 mm; download cancelled";
        QTest::newRow("101 points") << 7 << 0 << int(SHAPE_POLYGON) << many
                                    << "Area 7, Out 1: more than 100 points; download cancelled";
        QTest::newRow("arc radius")
            << 0 << 2 << int(SHAPE_ARC) << QList<QPoint>{{60000, 60000}, {0, 1}}
            << "Area 0, Out 3: the arc radius exceeds 65535 mm; download cancelled";
    }
    void unfitAreaIsRefusedBeforeAnythingIsSent() {
        QFETCH(int, caseIndex);
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(QList<QPoint>, points);
        QFETCH(QString, text);
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.areas.areas[caseIndex].shape(output) = shape;
        b.areas.areas[caseIndex].points(output) = points;
        b.link->WriteSensorAllDataSlots();
        QTest::qWait(200);
        QVERIFY(b.emulator.requests.isEmpty());
        QCOMPARE(b.prompts.Texts(), QStringList{text});
        QVERIFY(!b.link->Requests().writeAreaRequest && !b.link->Requests().writeParaRequest);
    }

    void chineseMessagesNameTheCase() {
        LinkBench<ScannerEmulator> b("tcp");
        QVERIFY(b.ready);
        b.link->SetLanguageChinese();
        b.areas.areas[12].Out3Points = {QPoint(0, -40000)};
        b.link->WriteSensorAllDataSlots();
        QCOMPARE(b.prompts.requests.size(), 1);
        QCOMPARE(b.prompts.requests[0].title, QString("错误"));
        QVERIFY(b.prompts.requests[0].text.startsWith("区域12 输出3: "));
    }

    // A transfer that finds the link awaiting a reply still stops the stream before its chunks.
    void busyTransferStopsTheStreamFirst_data() { AddBusyTransferRows(); }
    void busyTransferStopsTheStreamFirst() {
        QFETCH(QString, transport);
        QFETCH(bool, write);
        LinkBench<ScannerEmulator> b(transport);
        QVERIFY(b.ready);
        CheckBusyTransferStopsTheStreamFirst(b, write);
    }
};

QTEST_GUILESS_MAIN(TestSerialCommTransfer)
#include "tst_serial_comm_transfer.moc"
