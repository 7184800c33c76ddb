#include <QSignalSpy>
#include <QtTest>

#include "device_link_steps.h"
#include "frame_crc.h"
#include "gyro_link.h"
#include "tool_box_texts.h"

Q_DECLARE_METATYPE(GyroParameterRecord)
Q_DECLARE_METATYPE(GyroTestValues)

namespace {
QByteArray Frame(const char* letters, const char* hex) {
    QByteArray frame = QByteArray(letters) + QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
}

// The gyroscope's replies by name, from the frame table; "para" and "para2" differ in
// their first field, 1 and 2.
const QMap<QString, QByteArray>& NamedReplies() {
    static const QMap<QString, QByteArray> replies = {
        {"para", Frame("RPara", "0001000200030001000100010007000a")},
        {"para2", Frame("RPara", "0002000100000000000000000005000b")},
        {"written", Frame("WPara", "00")},
        {"refused", Frame("WPara", "01")},
        {"product", Frame("RPrda", "0024006e04d207e4000b0017")},
        {"rebooted", Frame("RBoot", "00")},
        {"gyro", Frame("RGyro", "000100020000000300040005000000060007")},
        // Its CRC's last byte is 52, the "R" that most replies start with.
        {"gyro724", Frame("RGyro", "000100020000000300040005000002d40007")},
        // A bad CRC: "WPara" and three bytes; the head of a parameter reply and bytes after it.
        {"noise", QByteArray("WPara") + QByteArray::fromHex("00c3d2")},
        {"noisepara", QByteArray("RPara") + QByteArray::fromHex("000100020003000100010001000700") +
                          QByteArray::fromHex("0a1b2c")},
    };
    return replies;
}

const QString kProduct = QString::fromUtf8(
    "产品名称:  TQA-YG-W7\n固件版本:  1.10\n串行编码  1234\n生产日期:  2020年11月23日");

// The settling reads that go back to back once the device answers after sixteen lost product
// reads: one more than the parameter reads owed from before the last product read, the
// fifteen that went to settle the line while the device was off.
constexpr int kBatchAfterDeadSpell = 16;

// A request by its letters.
QString Letters(const QByteArray& frame) { return QString::fromLatin1(frame.left(5)); }

// The gyroscope link on its own, against the device contract's signals, with no window, no
// port.
struct LinkProbe {
    StoryClock clock;
    GyroLink link{[] { return GyroParameterRecord(); }, [] { return GyroTestInputs(); }};
    QSignalSpy frames{&link, &DeviceLink::FrameReady};
    QSignalSpy notices{&link, &DeviceLink::Notice};
    QSignalSpy records{&link, &GyroLink::ParametersRead};
    QSignalSpy tests{&link, &GyroLink::TestValuesRead};
    QSignalSpy waiting{&link, &DeviceLink::WaitingPresses};

    LinkProbe() { OpenStoryPort(link, clock); }

    void Run(const QString& steps) { RunLinkSteps(link, clock, steps, NamedReplies()); }
    QStringList Sent() const { return SentRequests(frames, Letters); }
    // The first field of each record shown.
    QList<int> RecordFields() const {
        QList<int> fields;
        for (const QList<QVariant>& record : records) {
            fields << record.at(0).value<GyroParameterRecord>().SensorCtrlType;
        }
        return fields;
    }
};
}  // namespace

class TestGyroLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<GyroParameterRecord>();
        qRegisterMetaType<GyroTestValues>();
        qRegisterMetaType<QMessageBox::Icon>();
    }

    // Stories of requests and replies in the gyroscope's order. A reply is taken only as the
    // answer to the request awaited now, and only when no earlier request's send could own
    // it; any other is taken out of the buffer all the same and changes nothing. Presses take
    // turns: a press goes out once the one before has ended and no earlier send of its kind is
    // owed a reply.
    void repliesAnswerOnlyTheirRequest_data() {
        AddStoryColumns();
        QTest::newRow("a reply answers its request")
            << "read; reply para" << QList<int>{1} << 0 << QStringList{kRead} << "RPara";
        QTest::newRow("replies nothing asked for change nothing")
            << "reply para+written+product+rebooted+gyro" << QList<int>{} << 0 << QStringList{}
            << "";
        QTest::newRow("a write acknowledged after its time-out stays failed")
            << "write; write timeout; reply written" << QList<int>{} << 0
            << QStringList{kWriteFailed} << "WPara";
        QTest::newRow("a slow device: each write waits for the late acknowledgement before it")
            << "write; write timeout; write; reply written; write timeout; write; reply written;"
               "reply refused"
            << QList<int>{} << 0 << QStringList{kWriteFailed, kWriteFailed, kRefused}
            << "WPara RPara WPara RPrda WPara";
        QTest::newRow("a reply that came before a waiting write went out is not its own")
            << "write; write timeout; write; reply written+refused" << QList<int>{} << 0
            << QStringList{kWriteFailed} << "WPara RPara WPara";
        QTest::newRow("a read answered after its resend: the resend's reply is dropped")
            << "read; read timeout; reply para+para2" << QList<int>{1} << 0 << QStringList{kRead}
            << "RPara RPara";
        QTest::newRow("the next write takes no parameter record")
            << "read; read timeout; reply para; write; reply para2+written" << QList<int>{1} << 0
            << QStringList{kRead, kWritten} << "RPara RPara WPara";
        QTest::newRow("a read reported failed stays failed")
            << "read; read timeout*2; reply para+para2" << QList<int>{} << 0
            << QStringList{kReadFailed} << "RPara RPara";
        QTest::newRow("the next read waits for the replies of a read given up")
            << "read; read timeout*2; write; reply para+para+written; read; reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kWritten, kRead}
            << "RPara RPara WPara RPara";
        QTest::newRow("a read after a reconnection shows no values older than a write")
            << "read; read timeout*2; closed; opened; write; read; reply para+para+written;"
               "reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kWritten, kRead}
            << "RPara RPara WPara RPara";
        QTest::newRow("an acknowledgement 30 s late is not that of a write lost after it")
            << "write; write timeout; later 30000; write; read timeout; reply written;"
               "write timeout"
            << QList<int>{} << 0 << QStringList{kWriteFailed, kWriteFailed} << "WPara RPara WPara";
        QTest::newRow("a read reply ten seconds late is still known for what it is")
            << "read; read timeout*2; later 10000; read; reply para+para; reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kRead} << "RPara RPara RPrda RPara";
        QTest::newRow("a poll's reply after a read went out is dropped")
            << "poll; read; reply gyro+para" << QList<int>{1} << 0 << QStringList{kRead}
            << "RGyro RPara";
        QTest::newRow("polls sent before an answer are answered once")
            << "poll*3; reply gyro+gyro+gyro" << QList<int>{} << 1 << QStringList{}
            << "RGyro RGyro RGyro";
        QTest::newRow("after polls went unanswered the next replies show")
            << "poll*10; reply gyro; poll; reply gyro" << QList<int>{} << 2 << QStringList{}
            << QString("RGyro ").repeated(11).trimmed();
        QTest::newRow("a read awaited while the port is reopened is answered")
            << "read; opened; reply para" << QList<int>{1} << 0 << QStringList{kRead} << "RPara";
        QTest::newRow("a write awaited while the port is reopened is answered, then the next")
            << "write; opened; write; reply written; reply refused" << QList<int>{} << 0
            << QStringList{kWritten, kRefused} << "WPara WPara";
        QTest::newRow("an acknowledgement owed across a reconnection is not the next write's")
            << "write; write timeout; closed; opened; read; reply written+para; write;"
               "write timeout"
            << QList<int>{1} << 0 << QStringList{kWriteFailed, kRead, kWriteFailed}
            << "WPara RPara WPara";
        QTest::newRow("a damaged acknowledgement settles nothing: the next write waits")
            << "write; reply written~; write timeout; write; reply para; reply written"
            << QList<int>{} << 0 << QStringList{kWriteFailed, kWritten} << "WPara RPara WPara";
        QTest::newRow("a damaged parameter reply settles nothing: its resend's reply answers")
            << "read; reply para~; read timeout; reply para; read; reply product; reply para2"
            << QList<int>{1, 2} << 0 << QStringList{kRead, kRead} << "RPara RPara RPrda RPara";
        // Noise shaped like an acknowledgement between a write's time-out and its late
        // acknowledgement; the next write is lost on the line.
        QTest::newRow("noise like an acknowledgement: the late one is not the next write's")
            << "write; write timeout; reply noise; write; reply written; write timeout"
            << QList<int>{} << 0 << QStringList{kWriteFailed, kWriteFailed} << "WPara RPara WPara";
        QTest::newRow("noise like parameter replies: the late ones are not the next read's")
            << "read; read timeout*2; reply noisepara+noisepara; read; reply para+para;"
               "reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kRead} << "RPara RPara RPrda RPara";
        QTest::newRow("presses wait for the awaited request and end in their boxes, in order")
            << "write; read; product; reboot; reply refused; reply para; reply product;"
               "reply rebooted"
            << QList<int>{1} << 0 << QStringList{kRefused, kRead, kProduct, kRebooted}
            << "WPara RPara RPrda RBoot";
        QTest::newRow("each reboot is answered for itself")
            << "reboot; reboot; reply rebooted; reply rebooted" << QList<int>{} << 0
            << QStringList{kRebooted, kRebooted} << "RBoot RBoot";
        QTest::newRow("the function test's poll leaves a press under way alone")
            << "write; poll; reply refused; poll; reply gyro" << QList<int>{} << 1
            << QStringList{kRefused} << "WPara RGyro";
        QTest::newRow("a closed port ends the press under way and the presses waiting")
            << "write; read; closed; reply written; read; reply para" << QList<int>{1} << 0
            << QStringList{kRead} << "WPara RPara";
    }
    void repliesAnswerOnlyTheirRequest() { CheckStoryRow<LinkProbe>(); }

    // Each port has its own record of owed replies: a reply on one port proves nothing about
    // the sends on another, and a port's record waits for it while another is open. A press
    // under way, and the presses waiting, end without a box when another port opens.
    void eachPortOwesItsOwnReplies_data() {
        AddStoryColumns();
        QTest::newRow("port A's late acknowledgement is not that of a write there after port B")
            << "write; write timeout; later 5000; opened B; read; reply para2; opened; write;"
               "reply written; write timeout"
            << QList<int>{2} << 0 << QStringList{kWriteFailed, kRead, kWriteFailed}
            << "WPara RPara RPara WPara";
        QTest::newRow("port A's late parameter replies are not those of a read there after B")
            << "read; read timeout*2; later 5000; opened B; read; reply para2; opened; read;"
               "reply para+para; read timeout*4"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kRead, kReadFailed}
            << "RPara RPara RPara RPrda RPara RPara";
        QTest::newRow("another port ends the press under way without a box")
            << "write; opened B; read; reply para" << QList<int>{1} << 0 << QStringList{kRead}
            << "WPara RPara";
        QTest::newRow("another port ends the presses waiting")
            << "write; read; opened B; product; reply product" << QList<int>{} << 0
            << QStringList{kProduct} << "WPara RPrda";
    }
    void eachPortOwesItsOwnReplies() { CheckStoryRow<LinkProbe>(); }

    // A press held by a send lost on the line waits one round trip, not the send's bound: a
    // read of another kind settles the line, and its reply answers nothing. The clock runs as
    // a user would meet it: the press comes 100 ms after the box, the reply 20 ms after the
    // settling read. Where the settling read goes unanswered, the held press goes out itself
    // and ends in its own time-out box: no box says a request timed out that never went out.
    void pressHeldByALostReplyGoesOnTheSettlingReply_data() {
        AddStoryColumns();
        QTest::newRow("a lost read reply: the next read goes on the settling product read's")
            << "read; later 500; read timeout; later 500; read timeout; later 100; read; later 20;"
               "reply product; reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kRead} << "RPara RPara RPrda RPara";
        QTest::newRow("the lost sends' own late replies settle the line as well")
            << "read; read timeout*2; read; reply para+para+product; reply para2" << QList<int>{2}
            << 0 << QStringList{kReadFailed, kRead} << "RPara RPara RPrda RPara";
        QTest::newRow("a lost acknowledgement: the next write goes on the settling read's reply")
            << "write; later 2000; write timeout; later 100; write; later 20; reply para;"
               "reply written"
            << QList<int>{} << 0 << QStringList{kWriteFailed, kWritten} << "WPara RPara WPara";
        QTest::newRow("a lost product reply: the next product read goes on the settling read's")
            << "product; read timeout*2; product; reply para; reply product" << QList<int>{} << 0
            << QStringList{kReadFailed, kProduct} << "RPrda RPrda RPara RPrda";
        QTest::newRow("a lost reboot reply: the next reboot goes on the settling read's reply")
            << "reboot; read timeout*2; reboot; reply para; reply rebooted" << QList<int>{} << 0
            << QStringList{kReadFailed, kRebooted} << "RBoot RPara RPara RBoot";
        QTest::newRow("a silent line: each held press goes out itself and times out, in order")
            << "read; read timeout*2; read; product; read timeout; read timeout*2; read timeout;"
               "read timeout*2"
            << QList<int>{} << 0 << QStringList{kReadFailed, kReadFailed, kReadFailed}
            << "RPara RPara RPrda RPara RPara RPara RPrda RPrda";
        QTest::newRow("a silent line: a held write goes out itself and times out")
            << "write; write timeout; write; read timeout; write timeout" << QList<int>{} << 0
            << QStringList{kWriteFailed, kWriteFailed} << "WPara RPara WPara";
        QTest::newRow("a held read that went out itself is answered by a device back")
            << "read; read timeout*2; read; read timeout; read; reply product; reply para2"
            << QList<int>{2} << 0 << QStringList{kReadFailed, kRead}
            << "RPara RPara RPrda RPara RPara";
        // Off the line for a read and a product read, both timed out, so every send of both
        // kinds of settling read is owed: the settling reads go all the same, each on the
        // reply to the one before, until the held press may go.
        QTest::newRow("both reads owed: a device back answers the next product read")
            << "read; read timeout*2; product; read timeout*2; product; reply para; reply para;"
               "reply para; reply product"
            << QList<int>{} << 0 << QStringList{kReadFailed, kReadFailed, kProduct}
            << "RPara RPara RPrda RPrda RPara RPara RPara RPrda";
        QTest::newRow("both reads owed: a device back answers the next write")
            << "read; read timeout*2; product; read timeout*2; write; write timeout; write;"
               "reply para; reply para; reply para; reply written"
            << QList<int>{} << 0 << QStringList{kReadFailed, kReadFailed, kWriteFailed, kWritten}
            << "RPara RPara RPrda RPrda WPara RPara RPara RPara WPara";
        QTest::newRow("both reads owed on a silent line: the product read goes out itself")
            << "read; read timeout*2; product; read timeout*2; product; read timeout;"
               "read timeout*2"
            << QList<int>{} << 0 << QStringList{kReadFailed, kReadFailed, kReadFailed}
            << "RPara RPara RPrda RPrda RPara RPara RPara RPrda RPrda";
    }
    void pressHeldByALostReplyGoesOnTheSettlingReply() { CheckStoryRow<LinkProbe>(); }

    // A read that times out is sent again itself, and the reply to either send answers it
    // with its own box; each request has its one resend, whatever the one before needed. A
    // reboot is not sent again: a harmless read asks the line, and the reboot's reply still
    // answers it.
    void timedOutRequestIsSentAgainItself_data() {
        AddStoryColumns();
        QTest::newRow("a product read answered after its resend shows the product")
            << "product; read timeout; reply product" << QList<int>{} << 0 << QStringList{kProduct}
            << "RPrda RPrda";
        QTest::newRow("a reboot answered after its time-out shows its box; it went out once")
            << "reboot; read timeout; reply rebooted; reply para" << QList<int>{} << 0
            << QStringList{kRebooted} << "RBoot RPara";
        QTest::newRow("a reboot unanswered goes out once; the line is asked with a read")
            << "reboot; read timeout*2; reply para" << QList<int>{} << 0 << QStringList{kReadFailed}
            << "RBoot RPara";
        QTest::newRow("the resend's reply to a product read answered already is dropped")
            << "product; read timeout; reply product+product; read; reply para" << QList<int>{1}
            << 0 << QStringList{kProduct, kRead} << "RPrda RPrda RPara";
        QTest::newRow("an answered resend leaves the next request its own resend")
            << "read; read timeout; reply para; product; read timeout; reply product"
            << QList<int>{1} << 0 << QStringList{kRead, kProduct} << "RPara RPara RPrda RPrda";
        QTest::newRow("a device answering after each first time-out: every read is answered")
            << "read; read timeout; reply para; read; reply para+product; read timeout;"
               "reply para2"
            << QList<int>{1, 2} << 0 << QStringList{kRead, kRead}
            << "RPara RPara RPrda RPara RPara";
    }
    void timedOutRequestIsSentAgainItself() { CheckStoryRow<LinkProbe>(); }

    // A reply cut off on the line (the device went off, say) costs only its own bytes: the
    // whole reply behind it is read, whatever the kinds and lengths of the two.
    void tornReplyCostsOnlyItself_data() {
        AddStoryColumns();
        QTest::newRow("a torn acknowledgement ahead of a parameter reply")
            << "read; reply written<6+para" << QList<int>{1} << 0 << QStringList{kRead} << "RPara";
        QTest::newRow("a torn parameter reply ahead of an acknowledgement, then a read")
            << "write; reply para<12+written; read; reply para" << QList<int>{1} << 0
            << QStringList{kWritten, kRead} << "WPara RPara";
        QTest::newRow("a reply torn as the device went off: the device back answers the next")
            << "product; reply product<10; read timeout*2; later 60000; product; reply para;"
               "reply product"
            << QList<int>{} << 0 << QStringList{kReadFailed, kProduct} << "RPrda RPrda RPara RPrda";
        // Joined to the reply's first byte, the torn poll reply would be whole, and the
        // read's reply lost.
        QTest::newRow(
            "a torn poll reply, then after a silence a reply that starts with its lost "
            "CRC byte")
            << "poll; reply gyro724<24; later 3000; read; reply para" << QList<int>{1} << 0
            << QStringList{kRead} << "RGyro RPara";
    }
    void tornReplyCostsOnlyItself() { CheckStoryRow<LinkProbe>(); }

    // A device back after sixteen presses lost while it was off, however long ago: one read
    // asks whether it is back, then the reads its owed sends need go back to back, and the
    // next product read goes on their replies. Two settling round trips, not one per owed
    // send.
    void deviceBackAfterADeadSpellIsHeardWithinTwoSettlingRoundTrips() {
        LinkProbe p;
        for (int press = 0; press < 16; ++press) {
            const int boxes = p.notices.size();
            p.Run(press % 2 ? "product" : "read");
            for (int k = 0; k < 5 && p.notices.size() == boxes; ++k) p.Run("read timeout");
            QVERIFY2(p.notices.size() == boxes + 1, qPrintable(ListText(p.Sent())));
        }
        const int sentBefore = p.frames.size();
        p.Run("product");
        COMPARE_LISTS(p.Sent().mid(sentBefore), QStringList{"RPara"});
        p.Run("reply para");
        const QStringList batch = p.Sent().mid(sentBefore + 1);
        QVERIFY2(batch.size() > 1 && batch.count("RPara") == batch.size(),
                 qPrintable("after the first reply: " + ListText(batch)));
        p.Run(QString("reply para*%1").arg(batch.size()));
        COMPARE_LISTS(p.Sent().mid(sentBefore + 1 + batch.size()), QStringList{"RPrda"});
        p.Run("reply product");
        COMPARE_LISTS(NoticeTexts(p.notices).mid(16), QStringList{kProduct});
    }

    // Sixteen product reads lost while the device was off leave dozens of product reads owed.
    // The first press once it is back gets its box when the device answers, on a line whose
    // replies each come after two read time-outs ran out (2.5 late; a time-out that falls
    // with a reply comes after it), or one that loses the probe read once: the press that
    // went out itself on the silent line takes its turn again at its time-out once a reply
    // showed the line answers, goes once the settling reads' replies have settled the owed
    // sends, and waits for its own reply while the line answers.
    void firstPressAfterADeadSpellGetsItsBox_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("sent");  // from the press on
        const QString batch = QString("RPara ").repeated(kBatchAfterDeadSpell);
        QTest::newRow("replies 2.5 read time-outs late")
            << QString(
                   "product; read timeout*2; reply para; read timeout; reply product;"
                   "reply product; reply para*%1; read timeout*2; reply product")
                   .arg(kBatchAfterDeadSpell)
            << "RPara RPrda RPrda " + batch + "RPrda RPrda";
        // The lost probe read is owed as well: one settling read more.
        QTest::newRow("the probe read lost once")
            << QString(
                   "product; read timeout; reply product; read timeout; reply para*%1;"
                   "reply product")
                   .arg(kBatchAfterDeadSpell + 1)
            << "RPara RPrda " + batch + "RPara RPrda";
    }
    void firstPressAfterADeadSpellGetsItsBox() {
        QFETCH(QString, back);
        QFETCH(QString, sent);
        LinkProbe p;
        p.Run("product; read timeout*2;" + QString("product; read timeout*3;").repeated(15));
        COMPARE_LISTS(NoticeTexts(p.notices), QVector<QString>(16, kReadFailed).toList());
        const int sentBefore = p.frames.size();
        p.Run(back);
        COMPARE_LISTS(NoticeTexts(p.notices).mid(16), QStringList{kProduct});
        COMPARE_LISTS(p.Sent().mid(sentBefore), sent.split(' ', Qt::SkipEmptyParts));
    }

    // While a press waits for the settling reads, the window learns that it waits; once it
    // has gone, that none does.
    void heldPressIsShownWaiting() {
        LinkProbe p;
        p.Run("read; read timeout*2; product; read timeout*2; product");
        QVERIFY2(
            !p.waiting.isEmpty(),
            qPrintable("the window never learned that a press waits; sent: " + p.Sent().join(' ')));
        QCOMPARE(LastArgument(p.waiting), QVariant(1));
        p.Run("reply para*3");
        QCOMPARE(LastArgument(p.waiting), QVariant(0));
        QCOMPARE(LastArgument(p.frames).toByteArray().left(5), QByteArray("RPrda"));
    }

    // The window learns how many presses wait, each time that changes.
    void waitingPressesAreCounted() {
        LinkProbe p;
        p.Run("write; read; product; reply written; reply para; reply product");
        QList<int> counts;
        for (const QList<QVariant>& count : p.waiting) counts << count.at(0).toInt();
        QCOMPARE(counts, (QList<int>{1, 2, 1, 0}));
    }

    // A write carries the values the page held when the user pressed, even when it waits
    // behind a read whose reply then fills the page.
    void writeCarriesTheValuesPressed() {
        GyroParameterRecord page;
        GyroLink link([&page] { return page; }, [] { return GyroTestInputs(); });
        QSignalSpy frames(&link, &DeviceLink::FrameReady);
        link.SendReadParameters();
        page.SensorAddress = 12;
        link.SendWriteParameters();
        page.SensorAddress = 34;
        link.ParseReplies(NamedReplies().value("para"));
        QCOMPARE(frames.size(), 2);
        QCOMPARE(LastArgument(frames).toByteArray(),
                 Frame("WPara", "0000000c000000000000000000050000"));
    }

    // A press that waits stops none of the awaited request's time-outs; its own starts when
    // it goes out.
    void waitingPressLeavesTheTimeOutsAlone() {
        LinkProbe p;
        QSignalSpy readStarts(&p.link, &DeviceLink::ReadTimerStart);
        QSignalSpy readStops(&p.link, &DeviceLink::ReadTimerStop);
        QSignalSpy writeStarts(&p.link, &DeviceLink::WriteTimerStart);
        QSignalSpy writeStops(&p.link, &DeviceLink::WriteTimerStop);
        p.Run("write; read");
        QCOMPARE(writeStarts.size(), 1);
        QCOMPARE(LastArgument(writeStarts), QVariant(DeviceLink::kWriteTimeoutMs));
        QCOMPARE(readStarts.size() + readStops.size() + writeStops.size(), 0);
        p.Run("reply written");
        QCOMPARE(writeStops.size(), 1);
        QCOMPARE(readStarts.size(), 1);
        QCOMPARE(LastArgument(readStarts), QVariant(500));
    }
};

QTEST_GUILESS_MAIN(TestGyroLink)
#include "tst_gyro_link.moc"
