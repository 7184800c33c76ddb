#include <QtTest>

#include "owed_replies.h"

namespace {
constexpr int OwedMs = 8000;

// One step of a sequence: "<ms> send A", "<ms> send A/3" (kind A asking for case 3),
// "<ms> new A" (a new request even while A is awaited), "<ms> reply A =1" (a reply of kind A
// that must answer; "=0": be dropped), "<ms> reply A/3 =0" (a reply that says its case),
// "<ms> alike A/3 =1" (one that brings the same to every send that asked for case 3),
// "<ms> timeout", "<ms> abandon", "<ms> clear", "<ms> forget A" (no send of kind A owed).
struct Step {
    qint64 atMs = 0;
    QString op;
    int kind = 0;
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
        QTest::newRow("a reply answers its request")
            << "0 send A; 5 reply A =1; 10 reply A =0";
        QTest::newRow("a reply with nothing asked is dropped") << "0 reply A =0";
        QTest::newRow("a reply of another kind answers nothing")
            << "0 send A; 5 reply B =0; 10 reply A =1";
        QTest::newRow("late reply after the time-out still answers, the resend's is dropped")
            << "0 send P; 2000 timeout; 2020 send P; 2030 reply P =1; 5500 reply P =0";
        QTest::newRow("late reply before the resend answers; a send after it asks anew")
            << "0 send P; 2000 timeout; 2010 reply P =1; 2020 send P; 2030 reply P =1";
        QTest::newRow("a given-up request's reply is dropped; the new one's answers")
            << "0 send P; 100 abandon; 200 send P; 300 reply P =0; 400 reply P =1";
        QTest::newRow("a resent given-up request: both old replies dropped")
            << "0 send P; 2000 timeout; 2020 send P; 2100 abandon; 2200 send P;"
               "2300 reply P =0; 2310 reply P =0; 2320 reply P =1";
        QTest::newRow("after a restart a chunk's late reply does not count for case 0")
            << "0 send W/25; 2000 timeout; 2020 send W/0; 2500 reply W =0; 2530 reply W =1;"
               "2540 send W/1; 2550 reply W =1";
        QTest::newRow("a chunk that says its case answers only its own request")
            << "0 send R/3; 2000 timeout; 2020 send R/0; 2030 reply R/0 =1; 2040 reply R/3 =0";
        QTest::newRow("a request answered stays answered while another kind is awaited")
            << "0 send P; 2000 timeout; 2020 send P; 2030 reply P =1; 2040 send W;"
               "2050 reply P =0; 2060 reply W =1";
        QTest::newRow("a new request of the awaited kind is not its resend")
            << "0 new W; 100 new W; 110 reply W =0; 120 reply W =1";
        QTest::newRow("a lost reply costs one more time-out, then the replies line up again")
            << "0 send S; 2000 timeout; 2020 send S; 2030 reply S =1;"
               "2040 send S; 2050 reply S =0; 4040 timeout; 4060 send S; 4070 reply S =1;"
               "4080 send S; 4090 reply S =1; 4100 send S; 4110 reply S =1";
        QTest::newRow("two lost replies cost two more time-outs")
            << "0 send S; 2000 timeout; 2020 send S; 4020 timeout; 4040 send S; 4050 reply S =1;"
               "4060 send S; 4070 reply S =0; 6060 timeout; 6080 send S; 6090 reply S =0;"
               "8080 timeout; 8100 send S; 8110 reply S =1; 8120 send S; 8130 reply S =1";
        QTest::newRow("a slow reply held past the time-out still lines up")
            << "0 send P; 100 abandon; 200 send P; 2200 timeout; 2220 send P;"
               "3000 reply P =0; 3010 reply P =1; 3020 reply P =0";
        QTest::newRow("a lost chunk does not eat the reply to its case asked for again")
            << "0 send R/5; 2000 timeout; 2001 abandon; 2020 send R/0; 2030 alike R/0 =1;"
               "2040 send R/5; 2050 alike R/5 =1";
        QTest::newRow("a late chunk that says its case answers the case asked for again")
            << "0 send R/5; 2000 timeout; 2001 abandon; 2020 send R/0; 2030 alike R/0 =1;"
               "2040 send R/5; 2050 alike R/5 =1; 2060 alike R/5 =0";
        QTest::newRow("a write's late acknowledgement is not the next write's to the same place")
            << "0 send W/1; 2000 timeout; 2001 abandon; 2100 send W/1; 2200 reply W/1 =0;"
               "2210 reply W/1 =1";
        QTest::newRow("a given-up request's late reply still answers nothing after other answers")
            << "0 send P; 100 abandon; 200 send W; 210 reply W =1; 220 send P; 230 reply P =0;"
               "240 reply P =1";
        QTest::newRow("a send is owed for a bounded time")
            << "0 send P; 100 abandon; 8200 send P; 8210 reply P =1";
        QTest::newRow("a send is still owed within the bound")
            << "0 send P; 100 abandon; 7900 send P; 7910 reply P =0; 7920 reply P =1";
        QTest::newRow("clearing the line forgets every send")
            << "0 send P; 100 abandon; 200 clear; 300 send P; 310 reply P =1";
        QTest::newRow("a time-out without a dropped reply keeps the send owed")
            << "0 send P; 2000 timeout; 2500 reply P =1";
        QTest::newRow("forgotten sends are owed nothing; what is awaited stays awaited")
            << "0 send G; 50 send G; 60 forget G; 100 send G; 110 reply G =1; 120 reply G =0";
        QTest::newRow("polls lost in an outage hold back no later reply once forgotten")
            << "0 send G; 50 send G; 100 send G; 140 forget G; 150 send G; 160 reply G =1;"
               "200 forget G; 210 send G; 220 reply G =1";
        QTest::newRow("forgetting one kind leaves the others owed")
            << "0 send P; 10 abandon; 20 send G; 30 forget G; 40 send P; 50 reply P =0;"
               "60 reply P =1";
    }
    void matchesEachReplyToItsRequest() {
        QFETCH(QString, steps);
        qint64 now = 0;
        OwedReplies owed(OwedMs, [&now] { return now; });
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
                QVERIFY2(owed.AnswersAlike(step.kind, step.what) == step.answers,
                         qPrintable(QString("at \"%1\"").arg(text.trimmed())));
            } else if (step.op == "timeout") {
                owed.TimedOut();
            } else if (step.op == "abandon") {
                owed.Abandon();
            } else if (step.op == "clear") {
                owed.Clear();
            } else if (step.op == "forget") {
                owed.Forget(step.kind);
            } else {
                QFAIL(qPrintable("unknown step " + text));
            }
        }
    }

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
        QCOMPARE(owed.OwedSends(), 1);
    }
};

QTEST_GUILESS_MAIN(TestOwedReplies)
#include "tst_owed_replies.moc"
