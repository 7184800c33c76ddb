// The real link of this build against a scanner that answers in order, late, never, damaged,
// torn and in pieces, and refuses some chunks (in_order_scanner.h), through random presses on
// virtual time at the build's reply time-out (random_link_run.h). Replies due within one tick
// come in one read, and in some sequences all that came in a converter's flush period. After
// every event: no reply is taken for a request it was not made for, the link holds no bytes
// from before the last whole reply, no box says the scanner holds what it does not, every
// press ends within four reply time-outs of its press or of the last whole reply after it, no
// warning comes before the scanner left four time-outs unanswered nor where a send of the
// request given up had its whole reply in time, and the polls go on. Some sequences stall the
// line for 10 to 20 time-outs, some switch the scanner off for minutes while the user presses
// on, some read, write and read a case with its first chunk owed, some send the sensor
// control with the simulation poll. Each sequence has a fixed seed. A failure
// names its seed; RANDOM_LINK_SEED=<seed> replays that one sequence event by event on the
// debug output, and RANDOM_LINK_SEQUENCES=<count> runs more sequences than CI does.

#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

#include "random_link_run.h"

namespace {
// Sequences per transport in CI (the build's CMakeLists).
constexpr int SequencesPerTransport = RANDOM_LINK_SEQUENCES;
constexpr int PressesPerSequence = 10;
constexpr int FailuresListed = 5;

int SequenceCount() {
    bool set = false;
    const int count = qEnvironmentVariable("RANDOM_LINK_SEQUENCES").toInt(&set);
    return set && count > 0 ? count : SequencesPerTransport;
}
}  // namespace

class RandomLinkTest : public QObject {
    Q_OBJECT
private slots:
    void sequencesHold_data();
    void sequencesHold();
};

void RandomLinkTest::sequencesHold_data() {
    QTest::addColumn<QString>("transport");
    for (const QString& transport : QString(RANDOM_LINK_TRANSPORTS).split(','))
        QTest::newRow(qPrintable(transport)) << transport;
}

void RandomLinkTest::sequencesHold() {
    QFETCH(QString, transport);
    RandomLinkSettings settings;
    settings.transport = transport;
    settings.presses = PressesPerSequence;
    bool replay = false;
    const quint32 replaySeed = qEnvironmentVariable("RANDOM_LINK_SEED").toUInt(&replay);
    const quint32 firstSeed = replay ? replaySeed : 1;
    const int count = replay ? 1 : SequenceCount();
    settings.trace = replay;

    QElapsedTimer clock;
    clock.start();
    QStringList failures;
    QMap<QString, QPair<int, quint32>> kinds;  // fault, numbers left out: count, first seed
    int failed = 0;
    qint64 replies = 0;
    int transfers = 0;
    QMap<QString, int> reached;  // what the sequences met, by name
    for (int i = 0; i < count; ++i) {
        settings.seed = firstSeed + quint32(i);
        const RandomLinkVerdict verdict = RunRandomLinkSequence(settings);
        replies += verdict.replies;
        transfers += verdict.transfers;
        reached[verdict.scenario + " sequences"] += 1;
        reached["\"SCtrl\" replies taken"] += verdict.controlReplies;
        reached["replies after a stall"] += verdict.stalledReplies;
        reached["chunks read before a write of their case, come while a read-all reads it"] +=
            verdict.staleChunks;
        reached["warnings"] += verdict.warnings;
        reached["reads with more than one whole reply"] += verdict.sharedReads;
        reached["torn replies"] += verdict.tornReplies;
        reached["refused chunks"] += verdict.refusedChunks;
        reached["transfers closed while the scanner was off"] += verdict.silentCancels;
        reached["first presses after a dead spell the scanner answered"] +=
            verdict.firstPressesBackAnswered;
        reached["first presses after a dead spell the scanner answered, with their box"] +=
            verdict.firstPressesBackBoxed;
        reached["first presses after a dead spell the scanner answered on a gentle line"] +=
            verdict.firstPressesBackGentleAnswered;
        reached
            ["first presses after a dead spell the scanner answered on a gentle line, with "
             "their box"] += verdict.firstPressesBackGentleBoxed;
        if (verdict.fault.isEmpty()) continue;
        ++failed;
        QPair<int, quint32>& kind =
            kinds[QString(verdict.fault).replace(QRegularExpression("\\d+"), "N")];
        if (kind.first++ == 0) kind.second = settings.seed;
        if (failures.size() < FailuresListed)
            failures << QString("seed %1, after press %2, at %3 ms: %4")
                            .arg(settings.seed)
                            .arg(verdict.step)
                            .arg(verdict.atMs)
                            .arg(verdict.fault);
    }
    qInfo().noquote() << QString(
                             "%1: %2 sequences, %3 failed; %4 replies taken, %5 transfers "
                             "completed; %6 ms")
                             .arg(transport)
                             .arg(count)
                             .arg(failed)
                             .arg(replies)
                             .arg(transfers)
                             .arg(clock.elapsed());
    QStringList met;
    for (auto what = reached.begin(); what != reached.end(); ++what)
        met << QString("%1 %2").arg(what.value()).arg(what.key());
    qInfo().noquote() << "  " + met.join(", ");
    for (auto kind = kinds.begin(); kind != kinds.end(); ++kind)
        qInfo().noquote() << QString("%1 x %2 (first: seed %3)")
                                 .arg(kind.value().first, 5)
                                 .arg(kind.key())
                                 .arg(kind.value().second);
    QVERIFY2(failed == 0, qPrintable(QString("%1 of %2 sequences failed:\n  %3")
                                         .arg(failed)
                                         .arg(count)
                                         .arg(failures.join("\n  "))));
    if (replay) return;
    // Sequences that never met what a rule guards against would prove nothing of it.
    for (auto what = reached.begin(); what != reached.end(); ++what)
        QVERIFY2(what.value() > 0, qPrintable("none: " + what.key()));
}

QTEST_GUILESS_MAIN(RandomLinkTest)
#include "tst_random_link.moc"
