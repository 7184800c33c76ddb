#include <QtTest>

#include "owed_replies.h"

namespace {
constexpr int OwedMs = 16000;

// One step of a sequence: "<ms> send A", "<ms> send A/3" (kind A asking for case 3),
// "<ms> new A" (a new request even while A is awaited), "<ms> resend /4" (the awaited request
// again, asking for 4), "<ms> reply A =1" (a reply of kind A that must answer; "=0": be
// dropped), "<ms> reply A/3 =0" (a reply that says its case), "<ms> alike A/3 =1" (one that
// brings the same to every send that asked for case 3; "alike A" to every send of A),
// "<ms> damaged A" (a reply of A with a bad checksum), "<ms> refused A|B" (a whole refusal
// that says only that it is of A or B), "<ms> settle A" (a request nothing awaits, sent to
// settle the line), "<ms> settles A|B =1" (a request of A sent now settles every owed send of
// B; "settles A|B/3" to and of device 3), "<ms> may A =1" (a new request of A may go out; "may A/3"
// where the replies say the case), "<ms> abandon", "<ms> clear".
struct Step {
    qint64 atMs = 0;
    QString op;
    int kind = 0;
    int alsoKind = 0;  // "A|B": the second kind
    int what = 0;
    bool saysWhat = false;
    bool answers = false;
};

Step ParseStep(const QString& text) {
    const QStringList words = text.simplified().split(' ');
    Step step;
    step.atMs = words.value(0).toLongLong();
    step.op = words.value(1);
    const QStringList asked = words.value(2).split('/');
    if (!asked.first().isEmpty()) step.kind = asked.first().at(0).unicode();
    const QStringList kinds = asked.first().split('|');
    if (kinds.size() > 1) step.alsoKind = kinds.at(1).at(0).unicode();
    step.saysWhat = asked.size() > 1;
    step.what = asked.value(1).toInt();
    step.answers = words.value(3) == "=1";
    return step;
}
}  // namespace

class TestOwedReplies : public QObject {
    Q_OBJECT
private slots:
    // Each row is one line's story, step by step, with what every reply must do.
    void matchesEachReplyToItsRequest_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("a reply answers its request") << "0 send A; 5 reply A =1; 10 reply A =0";
        QTest::newRow("a reply with nothing asked is dropped") << "0 reply A =0";
        QTest::newRow("a reply of another kind answers nothing")
            << "0 send A; 5 reply B =0; 10 reply A =1";
        QTest::newRow("a late reply after the time-out answers; the resend's is dropped")
            << "0 send P; 2000 send P; 2400 reply P =1; 2410 may P =0; 4400 reply P =0;"
               "4410 may P =1";
        QTest::newRow("a late reply before the resend answers")
            << "0 send P; 2400 reply P =1; 2410 may P =1";
        QTest::newRow("resends overlap: one of their replies answers, once")
            << "0 send P; 2000 send P; 4000 send P; 4100 reply P =1; 4200 reply P =0;"
               "4300 reply P =0; 4400 may P =1";
        QTest::newRow("a late reply of a request left behind holds back a new one of its kind")
            << "0 send P; 2000 abandon; 2010 may P =0; 2010 may Q =1; 2400 reply P =0;"
               "2410 may P =1; 2420 send P; 2430 reply P =1";
        QTest::newRow("a late acknowledgement never passes for the next write's")
            << "0 new W; 2000 abandon; 2100 new W; 2500 reply W =0; 4600 reply W =1";
        QTest::newRow("acknowledgements one behind do not shift onto the next chunk")
            << "0 send W/0; 2000 send W/0; 2300 reply W =1; 2310 may W =0; 4300 reply W =0;"
               "4310 may W =1; 4320 send W/1; 4400 reply W =1";
        QTest::newRow("a lost reply costs a time-out, never another request's answer")
            << "0 new W; 2000 abandon; 2100 new W; 2200 reply W =0; 4100 send W;"
               "4200 reply W =1";
        QTest::newRow("a lost reply holds back its kind only for the bound")
            << "0 send P; 100 abandon; 16000 may P =0; 16001 may P =1; 16010 send P;"
               "16020 reply P =1";
        QTest::newRow("a send within the bound is still owed")
            << "0 send P; 100 abandon; 15900 send P; 15910 reply P =0; 16100 new P;"
               "16110 reply P =0; 16120 reply P =1";
        QTest::newRow("a damaged reply takes no send's place: a new request of its kind waits")
            << "0 new W; 100 damaged W; 110 may W =0; 120 reply W =1; 130 may W =1";
        QTest::newRow("noise like a reply's head leaves the late reply known for its write's")
            << "0 new W; 2000 abandon; 2100 damaged W; 2200 may W =0; 2300 reply W =0;"
               "2310 may W =1; 2320 new W; 2330 reply W =1";
        QTest::newRow("a damaged reply to the awaited request answers nothing; its resend's does")
            << "0 send P; 100 damaged P; 2000 send P; 2100 reply P =1; 2110 may P =0;"
               "2120 reply P =0; 2130 may P =1";
        QTest::newRow("a damaged reply of another kind leaves the owed sends owed")
            << "0 send P; 100 damaged Q; 110 may P =0; 120 reply P =1";
        QTest::newRow("a refusal of one of two kinds takes the oldest send of either")
            << "0 send P; 10 abandon; 20 send Q; 30 refused P|Q; 40 may P =1; 50 may Q =0;"
               "60 reply Q =1";
        QTest::newRow("a refusal of one of two kinds takes the older even when awaited")
            << "0 send Q; 10 abandon; 20 send P; 30 refused P|Q; 40 may Q =1; 50 reply P =1";
        QTest::newRow("a refusal of one of two kinds leaves later sends of other kinds owed")
            << "0 send P; 10 abandon; 20 send R; 30 refused P|Q; 40 may R =0; 50 may P =1;"
               "60 reply R =1";
        QTest::newRow("a refusal of one of two kinds from another address leaves them owed")
            << "0 send P/1; 10 abandon; 20 send Q/2; 30 refused P|Q/3; 40 may P/1 =0;"
               "50 may Q/2 =0";
        QTest::newRow("a chunk that says its case answers only its own request")
            << "0 send R/3; 2000 abandon; 2020 send R/0; 2030 reply R/0 =1; 2040 reply R/3 =0";
        QTest::newRow("a case may be asked while another case is owed")
            << "0 send R/5; 100 may R/6 =1; 110 may R/5 =0";
        QTest::newRow("a late chunk that says its case answers the case asked for again")
            << "0 send R/5; 2001 abandon; 2020 send R/0; 2030 alike R/0 =1; 2040 send R/5;"
               "2050 alike R/5 =1; 2060 alike R/5 =0";
        QTest::newRow("a scan of addresses is one request: a reply from any address asked ends it")
            << "0 send E/1; 100 resend /2; 200 resend /3; 250 reply E/2 =1; 260 reply E/1 =0;"
               "270 may E/3 =0; 280 may E/4 =1";
        QTest::newRow("a reply from an address not asked answers nothing")
            << "0 send E/1; 100 reply E/2 =0; 110 reply E/1 =1";
        QTest::newRow("a poll's live data answers the awaited poll, whichever send it came from")
            << "0 send S; 2000 send S; 2010 alike S =1; 2020 send S; 2030 alike S =1;"
               "2040 alike S =0";
        QTest::newRow("an answer leaves the owed sends of its resends owed")
            << "0 send P; 2000 send P; 2030 reply P =1; 2040 send W; 2050 reply P =0;"
               "2060 reply W =1";
        QTest::newRow("a new request of the awaited kind is not its resend")
            << "0 new W; 100 new W; 110 reply W =0; 120 reply W =1";
        QTest::newRow("clearing the line forgets every send")
            << "0 send P; 100 abandon; 200 clear; 210 may P =1; 300 send P; 310 reply P =1";
        QTest::newRow("a lost poll stays owed; its next reply takes the oldest poll's place")
            << "0 send G; 50 send G; 100 send G; 110 alike G =1; 120 may G =0; 130 alike G =0;"
               "135 alike G =0;"
               "140 may G =1";
    }
    void matchesEachReplyToItsRequest() {
        QFETCH(QString, steps);
        RunSteps(steps, OwedReplies::Peers::One);
    }

    // A whole reply proves that every send before the oldest it could belong to has had its
    // reply or lost it: those are owed nothing more, so a lost reply holds back its kind for
    // one round trip, not for the bound.
    void settlesTheSendsBeforeAReply_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("perDevice");
        QTest::newRow("a lost reply of another kind is owed no more after a later reply")
            << "0 send W; 2000 abandon; 2010 send S; 2020 alike S =1; 2030 may W =1;"
               "2040 new W; 2050 reply W =1"
            << false;
        QTest::newRow("the resend answered after a lost first send is settled by the next reply")
            << "0 send P; 2000 send P; 2100 reply P =1; 2110 may P =0; 2120 send S;"
               "2130 alike S =1; 2140 may P =1"
            << false;
        QTest::newRow("a reply settles only the sends before the oldest it could belong to")
            << "0 send S; 10 abandon; 20 send W; 30 abandon; 40 send S; 50 alike S =1;"
               "60 may W =0; 70 alike S =0; 80 may W =1"
            << false;
        QTest::newRow("a settling request answers nothing and settles every send before it")
            << "0 send W; 2000 abandon; 2010 settle R; 2020 may W =0; 2030 reply R =0;"
               "2040 may W =1; 2050 may R =1"
            << false;
        QTest::newRow("a settling request's reply leaves what is awaited awaited, for its resend")
            << "0 send W; 2010 settle R; 2030 reply R =0; 2040 may W =1; 2050 send W;"
               "2060 reply W =1"
            << false;
        QTest::newRow("a settling request of a kind still owed settles only before that kind")
            << "0 send R; 10 abandon; 20 send W; 30 abandon; 40 settle R; 50 reply R =0;"
               "60 may W =0; 70 reply R =0; 80 may W =1"
            << false;
        QTest::newRow("a settling request of a kind owed nothing settles the held kind")
            << "0 send W; 10 abandon; 20 settles R|W =1; 30 settle R; 40 reply R =0; 50 may W =1"
            << false;
        QTest::newRow("a settling request lost is followed by another that settles")
            << "0 send W; 10 abandon; 20 settle R; 2000 settles R|W =1; 2010 settle R;"
               "2020 reply R =0; 2030 may W =1"
            << false;
        QTest::newRow("a kind owed since before the held send settles nothing of it")
            << "0 send R; 10 abandon; 20 send W; 30 abandon; 40 settles R|W =0; 50 settles Q|W =1"
            << false;
        QTest::newRow("a settling request counts the sends to its own device alone")
            << "0 send R/2; 10 abandon; 20 send W/1; 30 abandon; 40 settles R|W/1 =1;"
               "50 send R/1; 60 abandon; 70 send W/1; 80 abandon; 90 settles R|W/1 =0"
            << true;
        QTest::newRow("a damaged reply settles nothing")
            << "0 send W; 10 abandon; 20 send P; 30 damaged P; 40 may W =0; 50 may P =0" << false;
        QTest::newRow("a refusal settles the sends before the one it takes")
            << "0 send R; 10 abandon; 20 send P; 30 refused P|Q; 40 may R =1; 50 may P =1" << false;
        QTest::newRow("a reply settles nothing when no send could own it")
            << "0 send W; 10 abandon; 20 reply S =0; 30 may W =0" << false;
        QTest::newRow("one device's reply settles the sends to it alone")
            << "0 send E/1; 10 abandon; 20 send F/2; 30 abandon; 40 send E/2; 50 reply E/2 =1;"
               "60 may F/2 =1; 70 may E/1 =0"
            << true;
        QTest::newRow("one device's refusal settles the sends to it alone")
            << "0 send R/2; 5 abandon; 10 send P/1; 20 abandon; 30 send Q/2; 40 refused P|Q/2;"
               "50 may R/2 =1; 60 may P/1 =0"
            << true;
        QTest::newRow("a scan answered at one address leaves the others owed")
            << "0 send E/1; 100 resend /2; 200 resend /3; 250 reply E/3 =1; 260 may E/1 =0;"
               "270 may E/2 =0"
            << true;
        QTest::newRow("on a line of one device the scan's answer settles the addresses before")
            << "0 send E/1; 100 resend /2; 200 resend /3; 250 reply E/3 =1; 260 may E/1 =1;"
               "270 may E/2 =1"
            << false;
    }
    void settlesTheSendsBeforeAReply() {
        QFETCH(QString, steps);
        QFETCH(bool, perDevice);
        RunSteps(steps, perDevice ? OwedReplies::Peers::OnePerWhat : OwedReplies::Peers::One);
    }

private:
    void RunSteps(const QString& steps, OwedReplies::Peers peers) {
        qint64 now = 0;
        OwedReplies owed(
            OwedMs, [&now] { return now; }, peers);
        for (const QString& text : steps.split(';', Qt::SkipEmptyParts)) {
            const Step step = ParseStep(text);
            now = step.atMs;
            if (step.op == "send") {
                owed.Sent(step.kind, step.what);
            } else if (step.op == "new") {
                owed.SentNew(step.kind, step.what);
            } else if (step.op == "reply") {
                const int what = step.saysWhat ? step.what : OwedReplies::AnyWhat;
                QVERIFY2(owed.Answers(step.kind, what) == step.answers,
                         qPrintable(QString("at \"%1\"").arg(text.trimmed())));
            } else if (step.op == "alike") {
                const int what = step.saysWhat ? step.what : OwedReplies::AnyWhat;
                QVERIFY2(owed.AnswersAlike(step.kind, what) == step.answers,
                         qPrintable(QString("at \"%1\"").arg(text.trimmed())));
            } else if (step.op == "resend") {
                owed.Resent(step.what);
            } else if (step.op == "damaged") {
                QVERIFY(!owed.AnswersTaken(FrameSearch::BadCrc, step.kind,
                                          step.saysWhat ? step.what : OwedReplies::AnyWhat,
                                          false));
            } else if (step.op == "refused") {
                owed.Refused(QList<int>{step.kind, step.alsoKind},
                             step.saysWhat ? step.what : OwedReplies::AnyWhat);
            } else if (step.op == "settles") {
                const int what = step.saysWhat ? step.what : OwedReplies::AnyWhat;
                QVERIFY2(owed.Settles(step.kind, step.alsoKind, what) == step.answers,
                         qPrintable(QString("at \"%1\"").arg(text.trimmed())));
            } else if (step.op == "settle") {
                owed.SentToSettle(step.kind, step.what);
            } else if (step.op == "may") {
                const int what = step.saysWhat ? step.what : OwedReplies::AnyWhat;
                QVERIFY2(owed.MaySendNew(step.kind, what) == step.answers,
                         qPrintable(QString("at \"%1\"").arg(text.trimmed())));
            } else if (step.op == "abandon") {
                owed.Abandon();
            } else if (step.op == "clear") {
                owed.Clear();
            } else {
                QFAIL(qPrintable("unknown step " + text));
            }
        }
    }

private slots:
    // What the owner reads to know what is awaited.
    void tellsWhatIsAwaited() {
        qint64 now = 0;
        OwedReplies owed(OwedMs, [&now] { return now; });
        QVERIFY(!owed.Awaiting());
        owed.Sent('W', 7);
        QVERIFY(owed.Awaiting());
        QCOMPARE(owed.AwaitedKind(), int('W'));
        QCOMPARE(owed.AwaitedWhat(), 7);
        QVERIFY(owed.Answers('W'));
        QVERIFY(!owed.Awaiting());
        owed.Sent('P');
        owed.Abandon();
        QVERIFY(!owed.Awaiting());
        QVERIFY(!owed.MaySendNew('P'));
    }
};

QTEST_GUILESS_MAIN(TestOwedReplies)
#include "tst_owed_replies.moc"
