#include <QtTest>

#include "owed_replies.h"

namespace {
// One step of a sequence, in the order things happen (the record keeps no clock): "send A",
// "send A/3" (kind A asking for case 3), "new A" (a new request even while A is awaited),
// "resend /4" (the awaited request again, asking for 4), "reply A =1" (a whole reply of kind
// A that must answer; "=0": be dropped), "reply A/3 =0" (a reply that says its case),
// "refused A|B" (a whole refusal that says
// only that it is of A or B), "settle A" (a request nothing awaits, sent to settle the line),
// "settles A|B =1" (a request of A sent now settles every owed send of B; "settles A|B/3" to
// and of device 3), "needs A|B =2" (that many requests of A sent back to back settle B),
// "after A|B =2" (that many requests of A owed from after the newest send of B),
// "may A =1" (a new request of A may go out; "may A/3" where the replies say the case),
// "rule A" (replies of A bring the same to every send; "rule A|B": while no send of B went
// after), "doubt W =1" (a reply taken for another send could have been the awaited W's),
// "hold" (the awaited request is held: "reply A =h", a reply that must answer it), "let go"
// (the held request's press ended), "abandon", "clear".
struct Step {
    QString op;
    int kind = 0;
    int alsoKind = 0;  // "A|B": the second kind
    int what = OwedReplies::AnyWhat;
    bool answers = false;
    bool held = false;  // "=h"
    int count = 0;
};

Step ParseStep(const QString& text) {
    const QStringList words = text.simplified().split(' ');
    Step step;
    step.op = words.value(0);
    const QStringList asked = words.value(1).split('/');
    if (!asked.first().isEmpty()) step.kind = asked.first().at(0).unicode();
    const QStringList kinds = asked.first().split('|');
    if (kinds.size() > 1) step.alsoKind = kinds.at(1).at(0).unicode();
    if (asked.size() > 1) step.what = asked.value(1).toInt();
    step.answers = words.value(2) == "=1";
    step.held = words.value(2) == "=h";
    step.count = words.value(2).mid(1).toInt();
    return step;
}
}  // namespace

class TestOwedReplies : public QObject {
    Q_OBJECT
private slots:
    // Each row is one line's story, step by step, with what every reply must do.
    void matchesEachReplyToItsRequest_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("a reply answers its request") << "send A; reply A =1; reply A =0";
        QTest::newRow("a reply with nothing asked is dropped") << "reply A =0";
        QTest::newRow("a reply of another kind answers nothing")
            << "send A; reply B =0; reply A =1";
        QTest::newRow("a late reply after the time-out answers; the resend's is dropped")
            << "send P; send P; reply P =1; may P =0; reply P =0;"
               "may P =1";
        QTest::newRow("a late reply before the resend answers") << "send P; reply P =1; may P =1";
        QTest::newRow("resends overlap: one of their replies answers, once")
            << "send P; send P; send P; reply P =1; reply P =0;"
               "reply P =0; may P =1";
        QTest::newRow("a late reply of a request left behind holds back a new one of its kind")
            << "send P; abandon; may P =0; may Q =1; reply P =0;"
               "may P =1; send P; reply P =1";
        QTest::newRow("a late acknowledgement never passes for the next write's")
            << "new W; abandon; new W; reply W =0; reply W =1";
        QTest::newRow("acknowledgements one behind do not shift onto the next chunk")
            << "send W/0; send W/0; reply W =1; may W =0; reply W =0;"
               "may W =1; send W/1; reply W =1";
        QTest::newRow("a lost reply costs a time-out, never another request's answer")
            << "new W; abandon; new W; reply W =0; send W;"
               "reply W =1";
        QTest::newRow("a lost reply holds back its kind until a later reply settles it")
            << "send P; abandon; may P =0; may P =0; settle Q; reply Q =0; may P =1";
        QTest::newRow("a reply however late answers no later request of its kind")
            << "new W; abandon; settle R; new W; reply W =0; may W =0; reply W =1";
        QTest::newRow("a late reply to a request left behind answers no new one sent meanwhile")
            << "send P; abandon; send P; reply P =0; new P; reply P =0; reply P =1";
        QTest::newRow("a refusal of one of two kinds takes the oldest send of either")
            << "send P; abandon; send Q; refused P|Q; may P =1; may Q =0;"
               "reply Q =1";
        QTest::newRow("a refusal of one of two kinds takes the older even when awaited")
            << "send Q; abandon; send P; refused P|Q; may Q =1; reply P =1";
        QTest::newRow("a refusal of one of two kinds leaves later sends of other kinds owed")
            << "send P; abandon; send R; refused P|Q; may R =0; may P =1;"
               "reply R =1";
        QTest::newRow("a refusal of one of two kinds from another address leaves them owed")
            << "send P/1; abandon; send Q/2; refused P|Q/3; may P/1 =0;"
               "may Q/2 =0";
        QTest::newRow("a chunk that says its case answers only its own request")
            << "send R/3; abandon; send R/0; reply R/0 =1; reply R/3 =0";
        QTest::newRow("a case may be asked while another case is owed")
            << "send R/5; may R/6 =1; may R/5 =0";
        QTest::newRow("a late chunk that says its case answers the case asked for again")
            << "rule C|V; send C/5; abandon; send C/0; reply C/0 =1; send C/5;"
               "reply C/5 =1; reply C/5 =0";
        QTest::newRow("a scan of addresses is one request: a reply from any address asked ends it")
            << "send E/1; resend /2; resend /3; reply E/2 =1; reply E/1 =0;"
               "may E/3 =0; may E/4 =1";
        QTest::newRow("a chunk read before a write of its case answers no later read of it")
            << "rule C|V; send C/5; abandon; send V/5; abandon; may C/5 =0; send C/5;"
               "reply C/5 =0; reply C/5 =1";
        QTest::newRow("a chunk read after the write of its case brings the same to every read")
            << "rule C|V; send V/5; abandon; send C/5; abandon; may C/5 =1; send C/5;"
               "reply C/5 =1; reply C/5 =0";
        QTest::newRow("a chunk that names no case is alike to nothing")
            << "rule C|V; send C/5; abandon; send C/6; reply C =0; reply C =1";
        QTest::newRow("a reply from an address not asked answers nothing")
            << "send E/1; reply E/2 =0; reply E/1 =1";
        QTest::newRow("a poll's live data answers the awaited poll, whichever send it came from")
            << "rule S; send S; send S; reply S =1; send S; reply S =1;"
               "reply S =0";
        QTest::newRow("an answer leaves the owed sends of its resends owed")
            << "send P; send P; reply P =1; send W; reply P =0;"
               "reply W =1";
        QTest::newRow("a new request of the awaited kind is not its resend")
            << "new W; new W; reply W =0; reply W =1";
        QTest::newRow("clearing the line forgets every send")
            << "send P; abandon; clear; may P =1; send P; reply P =1";
        QTest::newRow("a lost poll stays owed; its next reply takes the oldest poll's place")
            << "rule G; send G; send G; send G; may G =1; reply G =1; reply G =0; send W;"
               "reply G =0; reply W =1";
        // Forty requests of two other kinds push the lost write out of the record's order into
        // its tally: it is still owed, and its reply is still not the next write's.
        const QString fortyOthers = QString("send P; send Q;").repeated(20);
        QTest::newRow("a send owed only in the tally keeps its kind's next reply from answering")
            << "new W; abandon;" + fortyOthers + "may W =0; new W; reply W =0; reply W =1";
        QTest::newRow("a reply whose kind is owed only in the tally answers nothing")
            << "new R; abandon;" + fortyOthers + "new W; reply R =0; reply W =1; may R =1";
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
            << "rule S; send W; abandon; send S; reply S =1; may W =1;"
               "new W; reply W =1"
            << false;
        QTest::newRow("the resend answered after a lost first send is settled by the next reply")
            << "rule S; send P; send P; reply P =1; may P =0; send S;"
               "reply S =1; may P =1"
            << false;
        QTest::newRow("a reply settles only the sends before the oldest it could belong to")
            << "rule S; send S; abandon; send W; abandon; send S; reply S =1;"
               "may W =0; reply S =0; may W =1"
            << false;
        QTest::newRow("a settling request answers nothing and settles every send before it")
            << "send W; abandon; settle R; may W =0; reply R =0;"
               "may W =1; may R =1"
            << false;
        QTest::newRow("a settling request's reply leaves what is awaited awaited, for its resend")
            << "send W; settle R; reply R =0; may W =1; send W;"
               "reply W =1"
            << false;
        QTest::newRow("a settling request of a kind still owed settles only before that kind")
            << "send R; abandon; send W; abandon; settle R; reply R =0;"
               "may W =0; reply R =0; may W =1"
            << false;
        QTest::newRow("a settling request of a kind owed nothing settles the held kind")
            << "send W; abandon; settles R|W =1; settle R; reply R =0; may W =1" << false;
        QTest::newRow("a settling request lost is followed by another that settles")
            << "send W; abandon; settle R; settles R|W =1; settle R;"
               "reply R =0; may W =1"
            << false;
        QTest::newRow("settling requests back to back, one per owed send before, settle it")
            << "send P; abandon; send R; abandon; send P; abandon; needs R|P =2; settle R;"
               "settle R; reply R =0; may P =0; reply R =0; may P =1"
            << false;
        QTest::newRow("a kind owed nothing settles with one request; nothing held needs none")
            << "send P; abandon; needs R|P =1; needs P|R =0; send R; abandon; send P; abandon;"
               "needs R|P =2; needs Q|P =1"
            << false;
        QTest::newRow("settling requests owed after the held send are counted apart")
            << "after R|P =0; send P; abandon; settle R; send P; abandon; settle R; settle R;"
               "after R|P =2; needs R|P =2; reply R =0; after R|P =2; needs R|P =1;"
               "reply R =0; after R|P =0; may P =1"
            << false;
        QTest::newRow("back to back settling counts the sends to its own device alone")
            << "send R/2; abandon; send R/1; abandon; send P/1; abandon; needs R|P/1 =2;"
               "needs R|P/2 =0"
            << true;
        QTest::newRow("a kind owed since before the held send settles nothing of it")
            << "send R; abandon; send W; abandon; settles R|W =0; settles Q|W =1" << false;
        QTest::newRow("a settling request counts the sends to its own device alone")
            << "send R/2; abandon; send W/1; abandon; settles R|W/1 =1;"
               "send R/1; abandon; send W/1; abandon; settles R|W/1 =0"
            << true;
        QTest::newRow("a refusal settles the sends before the one it takes")
            << "send R; abandon; send P; refused P|Q; may R =1; may P =1" << false;
        QTest::newRow("a reply settles nothing when no send could own it")
            << "send W; abandon; reply S =0; may W =0" << false;
        QTest::newRow("one device's reply settles the sends to it alone")
            << "send E/1; abandon; send F/2; abandon; send E/2; reply E/2 =1;"
               "may F/2 =1; may E/1 =0"
            << true;
        QTest::newRow("one device's refusal settles the sends to it alone")
            << "send R/2; abandon; send P/1; abandon; send Q/2; refused P|Q/2;"
               "may R/2 =1; may P/1 =0"
            << true;
        QTest::newRow("a scan answered at one address leaves the others owed")
            << "send E/1; resend /2; resend /3; reply E/3 =1; may E/1 =0;"
               "may E/2 =0"
            << true;
        QTest::newRow("on a line of one device the scan's answer settles the addresses before")
            << "send E/1; resend /2; resend /3; reply E/3 =1; may E/1 =1;"
               "may E/2 =1"
            << false;
    }
    void settlesTheSendsBeforeAReply() {
        QFETCH(QString, steps);
        QFETCH(bool, perDevice);
        RunSteps(steps, perDevice ? OwedReplies::Peers::OnePerWhat : OwedReplies::Peers::One);
    }

    // A reply taken for an earlier send of the awaited kind could be the awaited request's own
    // where every send between them was lost, until a later reply that only sends before the
    // awaited one could own proves their order.
    void doubtsAReplyThatCouldBeTheAwaited_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("taken for an earlier send, it could be the awaited one's")
            << "send W/0; abandon; settle R; send W/1; doubt W =0; reply W =0; doubt W =1";
        QTest::newRow("a later reply that only a send before the awaited one owns proves it")
            << "send W/0; abandon; settle R; send W/1; reply W =0; reply R =0; doubt W =0;"
               "reply W =1";
        QTest::newRow("a later reply of a kind also sent after the awaited one proves nothing")
            << "send W/0; abandon; settle R; send W/1; settle R; reply W =0; reply R =0;"
               "doubt W =1";
        QTest::newRow("the awaited request answered leaves no doubt")
            << "send W/0; abandon; settle R; send W/1; reply W =0; reply W =1; doubt W =0";
        QTest::newRow("a reply of a kind the awaited request does not owe raises none")
            << "send W/0; abandon; send P; reply W =0; doubt W =0";
        QTest::newRow("a new request starts without doubt")
            << "send W/0; abandon; settle R; send W/1; reply W =0; new P; doubt W =0";
    }
    void doubtsAReplyThatCouldBeTheAwaited() {
        QFETCH(QString, steps);
        RunSteps(steps, OwedReplies::Peers::One);
    }

    // A request held while the line settles still gets the reply that only its sends could own.
    void answersAHeldRequest_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("once the sends before it are settled, its reply answers it")
            << "send B; abandon; settle P; send B; hold; reply B =0; reply P =0; reply B =h;"
               "reply B =0";
        QTest::newRow("the reply after the last earlier send's answers it")
            << "send B; abandon; send B; hold; reply B =0; reply B =h";
        QTest::newRow("while another request's send of its kind is owed, nothing answers it")
            << "send B; hold; new B; abandon; reply B =0; reply B =0";
        QTest::newRow("a poll awaited meanwhile leaves it answerable")
            << "rule S; send B; abandon; send B; hold; send S; reply B =0; reply B =h;"
               "reply S =1";
        QTest::newRow("going again, it is awaited, its earlier sends its own")
            << "send B; abandon; send B; hold; settle P; send B; reply B =0; reply P =0;"
               "reply B =1";
        QTest::newRow("let go, its replies answer nothing")
            << "send B; abandon; send B; hold; let go; reply B =0; reply B =0; may B =1";
        QTest::newRow("a second hold lets the first go")
            << "send B; hold; send W; hold; reply B =0; reply W =h";
        QTest::newRow("clearing the line forgets it") << "send B; hold; clear; reply B =0";
    }
    void answersAHeldRequest() {
        QFETCH(QString, steps);
        RunSteps(steps, OwedReplies::Peers::One);
    }

private:
    void RunSteps(const QString& steps, OwedReplies::Peers peers) {
        OwedReplies owed(peers);
        for (const QString& text : steps.split(';', Qt::SkipEmptyParts)) {
            const Step step = ParseStep(text);
            const QByteArray at = QString("at \"%1\"").arg(text.trimmed()).toUtf8();
            if (step.op == "send") {
                owed.Sent(step.kind, step.what);
            } else if (step.op == "new") {
                owed.SentNew(step.kind, step.what);
            } else if (step.op == "reply") {
                const OwedReplies::Answer expected = step.held      ? OwedReplies::Answer::Held
                                                     : step.answers ? OwedReplies::Answer::Awaited
                                                                    : OwedReplies::Answer::None;
                QVERIFY2(owed.AnswersTaken(step.kind, step.what) == expected, at.constData());
            } else if (step.op == "resend") {
                owed.Resent(step.what);
            } else if (step.op == "refused") {
                owed.Refused(QList<int>{step.kind, step.alsoKind}, step.what);
            } else if (step.op == "settles") {
                QVERIFY2(owed.OwedOnlyBefore(step.alsoKind, step.kind, step.what) == step.answers,
                         at.constData());
            } else if (step.op == "needs") {
                QVERIFY2(
                    owed.SettlingSendsNeeded(step.kind, step.alsoKind, step.what) == step.count,
                    at.constData());
            } else if (step.op == "after") {
                QVERIFY2(
                    owed.SettlingSendsOwedAfter(step.kind, step.alsoKind, step.what) == step.count,
                    at.constData());
            } else if (step.op == "settle") {
                owed.SentToSettle(step.kind, step.what);
            } else if (step.op == "may") {
                QVERIFY2(owed.MaySendNew(step.kind, step.what) == step.answers, at.constData());
            } else if (step.op == "rule") {
                owed.SetAlike(step.kind,
                              step.alsoKind ? std::optional<int>(step.alsoKind) : std::nullopt);
            } else if (step.op == "doubt") {
                QVERIFY2(owed.AnsweredInDoubt() == step.answers, at.constData());
            } else if (step.op == "abandon") {
                owed.Abandon();
            } else if (step.op == "hold") {
                owed.Hold();
            } else if (step.op == "let") {
                owed.LetGoHeld();
            } else if (step.op == "clear") {
                owed.Clear();
            } else {
                QFAIL(qPrintable("unknown step " + text));
            }
        }
    }

private slots:
    // A day of a line that answers nothing: polls, presses of alternating kinds, their resends
    // and settling requests, each given up. Whatever order it forgets, the record stays small
    // and no reply answers while a send it could belong to is still owed.
    void aSilentDayKeepsTheRecordSmall() {
        enum : int { Poll = 'S', Read = 'R', Product = 'P', Write = 'W', Query = 'Q' };
        OwedReplies owed;
        owed.SetAlike(Poll);
        const int presses[] = {Read, Product, Write, Read, Product};
        int largest = 0;
        for (int minute = 0; minute < 24 * 60; ++minute) {
            for (int poll = 0; poll < 600; ++poll) owed.Sent(Poll);
            const int press = presses[minute % 5];
            owed.SentToSettle(press == Read ? Product : Read);
            for (int send = 0; send < 4; ++send) owed.Sent(press);
            owed.Abandon();
            largest = qMax(largest, owed.RecordSize());
        }
        QVERIFY2(largest <= OwedReplies::kMostInOrder + 4,
                 qPrintable(QString("the record grew to %1 entries").arg(largest)));

        // The device is back. A reply of a kind sent all day answers nothing now, however late
        // it is; one request of a kind owed nothing settles the whole day.
        owed.SentNew(Write);
        QCOMPARE(owed.AnswersTaken(Write), OwedReplies::Answer::None);
        owed.Abandon();
        QCOMPARE(owed.SettlingSendsNeeded(Query, Write), 1);
        owed.SentToSettle(Query);
        QCOMPARE(owed.AnswersTaken(Query), OwedReplies::Answer::None);
        QVERIFY(owed.MaySendNew(Write));
        owed.SentNew(Write);
        QCOMPARE(owed.AnswersTaken(Write), OwedReplies::Answer::Awaited);
        QCOMPARE(owed.RecordSize(), 0);
    }

    // What the owner reads to know what is awaited.
    void tellsWhatIsAwaited() {
        OwedReplies owed;
        QVERIFY(!owed.Awaiting());
        owed.Sent('W', 7);
        QVERIFY(owed.Awaiting());
        QCOMPARE(owed.AwaitedKind(), int('W'));
        QCOMPARE(owed.AwaitedWhat(), 7);
        QCOMPARE(owed.AnswersTaken('W'), OwedReplies::Answer::Awaited);
        QVERIFY(!owed.Awaiting());
        owed.Sent('P');
        owed.Abandon();
        QVERIFY(!owed.Awaiting());
        QVERIFY(!owed.MaySendNew('P'));
    }
};

QTEST_GUILESS_MAIN(TestOwedReplies)
#include "tst_owed_replies.moc"
