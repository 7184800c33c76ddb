/*
 * Drives a ScannerWait through scripted steps on a clock the test controls, and checks when a
 * press runs out. Each data row is a semicolon-separated script. The test sets the clock to each
 * step's time, then calls the matching ScannerWait method or checks one of its answers. The rows
 * set the expected rules: a press that cannot go counts from its press or from the last reply
 * heard while it waits, and runs out GiveUpMs later.
 */
#include <QtTest>

#include "scanner_wait.h"

namespace {
// Passed to the ScannerWait constructor; the rows expect a press made at 0 to report ranout at
// 8000 but not at 7999.
constexpr int GiveUpMs = 8000;  // four time-outs of 2000 ms

using Press = ScannerWait::Press;
using State = ScannerWait::State;

// The presses by letter: P product, R reboot, A read-all, W write-all.
std::optional<Press> PressNamed(const QString& letter) {
    // Built once. A letter it lacks yields nullopt, so a press step naming an unknown letter falls
    // through to the unknown-step failure.
    static const QHash<QString, Press> presses = {
        {"P", Press::Product}, {"R", Press::Reboot}, {"A", Press::ReadAll}, {"W", Press::WriteAll}};
    if (!presses.contains(letter)) return std::nullopt;
    return presses.value(letter);
}

// Gives the words the "state" steps compare against, with "none" for a press that has no wait.
QString StateText(std::optional<State> state) {
    if (!state) return "none";
    switch (*state) {
        case State::Pressed:
            return "pressed";
        case State::Silent:
            return "silent";
        case State::Heard:
            return "heard";
        // Every state other than the three named above prints as "went".
        default:
            return "went";
    }
}
}  // namespace

// Each press's wait on a clock of the test's, step by step: "<ms> press P", "<ms> blocked P"
// (a tick found its request unable to go), "<ms> went P" (its request went), "<ms> heard" (a
// whole reply came), "<ms> end P", and the checks "<ms> state P =silent" (or
// pressed, heard, went, none), "<ms> ranout =1" and "<ms> waits =1" (a press waits for the line).
class TestScannerWait : public QObject {
    Q_OBJECT
private slots:
    // Worked case for the third row: blocked at 20, a reply at 3000 restarts the count, so it runs
    // out at 3000 + 8000 = 11000. In the eighth row the reply at 10 comes before the block at 20,
    // so the end is 10 + 8000 = 8010.
    void countsEachPressFromItsPressOrTheLastReply_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("a press that goes at once has its request's time-outs")
            << "0 press P; 20 went P; 20 state P =none; 9000 ranout =0";
        QTest::newRow("a press that cannot go runs out four time-outs after it")
            << "0 press P; 20 blocked P; 20 state P =silent; 7999 ranout =0; 8000 ranout =1";
        QTest::newRow("a reply while it waits counts its time anew")
            << "0 press P; 20 blocked P; 3000 heard; 3000 state P =heard; 10999 ranout =0;"
               "11000 ranout =1";
        QTest::newRow("gone after waiting in silence, the press's time runs on")
            << "0 press P; 20 blocked P; 5000 went P; 5000 state P =went; 7999 ranout =0;"
               "8000 ranout =1";
        QTest::newRow("gone after a reply, the press's time runs on from the reply")
            << "0 press P; 20 blocked P; 1000 heard; 1020 went P; 1020 state P =went;"
               "8999 ranout =0; 9000 ranout =1";
        QTest::newRow("a reply after it went in silence leaves it to its own time-outs")
            << "0 press P; 20 blocked P; 5000 went P; 6000 heard; 6000 state P =none;"
               "20000 ranout =0";
        QTest::newRow("a reply before the first tick: it still goes at once")
            << "0 press P; 10 heard; 20 state P =pressed; 20 went P; 20 state P =none";
        QTest::newRow("a reply before it was held back: counted from the reply")
            << "0 press P; 10 heard; 20 blocked P; 30 went P; 30 state P =went; 8009 ranout =0;"
               "8010 ranout =1";
        QTest::newRow("another press going leaves a waiting press's time alone")
            << "0 press P; 20 blocked P; 1000 press R; 1020 went R; 1020 state R =none;"
               "1020 state P =silent; 7999 ranout =0; 8000 ranout =1";
        QTest::newRow("a later press does not restart an earlier one's time")
            << "0 press P; 20 blocked P; 4000 press A; 4020 blocked A; 8000 ranout =1";
        QTest::newRow("a press again while it waits keeps the first press's time")
            << "0 press P; 20 blocked P; 4000 press P; 4000 state P =silent; 8000 ranout =1";
        QTest::newRow("only a press found unable to go waits for the line")
            << "0 press P; 0 waits =0; 20 blocked P; 20 waits =1; 40 heard; 40 waits =1;"
               "60 went P; 60 waits =0";
        QTest::newRow("ending one press leaves the others")
            << "0 press P; 0 press R; 20 blocked P; 20 blocked R; 30 end R; 30 state R =none;"
               "30 state P =silent; 8000 ranout =1";
        QTest::newRow("every press ended: nothing runs out")
            << "0 press P; 0 press W; 20 blocked P; 30 end P; 30 end W; 30 state P =none;"
               "30 state W =none; 30 waits =0; 20000 ranout =0";
        QTest::newRow("a tick without a press starts no wait")
            << "0 blocked P; 0 went A; 0 state P =none; 0 state A =none; 9000 ranout =0";
    }
    void countsEachPressFromItsPressOrTheLastReply() {
        QFETCH(QString, steps);
        // Shared by reference with the clock lambda. It is declared before waits, so it outlives
        // it.
        qint64 now = 0;
        ScannerWait waits(GiveUpMs);
        waits.SetClock([&now] { return now; });
        // SkipEmptyParts drops an empty piece after a trailing semicolon.
        for (const QString& text : steps.split(';', Qt::SkipEmptyParts)) {
            // simplified trims and collapses spaces. Joined literals such as "=0;" "11000" leave
            // no space after the semicolon, and this handles that.
            const QStringList words = text.simplified().split(' ');
            const QString where = QString("at \"%1\"").arg(text.trimmed());
            // The time is set before the step runs, so the call reads this step's time. A
            // non-numeric time becomes 0.
            now = words.value(0).toLongLong();
            const QString op = words.value(1);
            const std::optional<Press> press = PressNamed(words.value(2));
            // The last word without its first character, so "=silent" gives "silent". Steps
            // without "=" never use it.
            const QString expected = words.last().mid(1);
            if (op == "press" && press) {
                waits.Pressed(*press);
            } else if (op == "blocked" && press) {
                waits.Blocked(*press);
            } else if (op == "went" && press) {
                waits.Went(*press);
            } else if (op == "heard") {
                waits.Heard();
            } else if (op == "end" && press) {
                waits.End(*press);
            } else if (op == "state" && press) {
                QVERIFY2(StateText(waits.StateOf(*press)) == expected,
                         qPrintable(where + ": " + StateText(waits.StateOf(*press))));
            } else if (op == "ranout") {
                // Only "1" means true; any other text expects false.
                QVERIFY2(waits.RanOut() == (expected == "1"), qPrintable(where));
            } else if (op == "waits") {
                QVERIFY2(waits.AnyWaits() == (expected == "1"), qPrintable(where));
            } else {
                // Also reached by a press-taking step whose letter is missing or unknown.
                QFAIL(qPrintable("unknown step " + text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestScannerWait)
#include "tst_scanner_wait.moc"
