#pragma once

#include <QByteArray>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>
#include <functional>

#include "device_link.h"
#include "failure_text.h"
#include "frame_crc.h"

// The port a story's link talks on unless a step opens another.
inline const QString kStoryPort = QStringLiteral("A");

// The story's time, on which the link reads when bytes arrive; "later N" moves it.
struct StoryClock {
    qint64 ms = 0;
};

// Opens the story's port on a link made for a story, as the window opens its port before
// any press, and gives the link the story's clock.
inline void OpenStoryPort(DeviceLink& link, StoryClock& clock) {
    link.SetClock([&clock] { return clock.ms; });
    link.LinkOpened(kStoryPort);
}

// Drives a tool's device link through a story written as steps, the way the window would,
// with no window and no port:
//   "read", "product", "reboot", "write": the user presses that; it goes out in its turn;
//   "refused write": the user presses DownLoad and the link refuses the write at once;
//   "poll": the function test's timer ticks;
//   "read timeout", "write timeout": that time-out ran out;
//   "opened", "opened B": port A (or the port named) was opened: a new connection after
//   "closed", another port in place of the one open, or, where it is the one open, the same
//   port again with other settings; "closed": the port was closed;
//   "reply a+b": the replies named a and b arrive together, in that order; "a~" is reply a
//   with its CRC spoilt on the line, "a<N" its first N bytes only (the rest never comes);
//   "later N": N ms pass on the story's clock (nothing is owed for a time; bytes held of a
//   torn reply go when the next come after a silence), and the window's timer asks whether
//   presses waiting may go;
//   "<step>*N": the step happens N times.
// Each arrival must leave nothing held but a torn reply at its end, or the last byte of a
// frame at its end whose CRC fails (on a Modbus line the next reply's address may be there):
// every whole reply is read, whether it answers or not, and a torn one goes with the reply
// behind it. A story
// starts with port A open (OpenStoryPort).
inline void RunLinkSteps(DeviceLink& link, StoryClock& clock, const QString& steps,
                         const QMap<QString, QByteArray>& replies) {
    for (const QString& text : steps.split(';', Qt::SkipEmptyParts)) {
        QString step = text.trimmed();
        int times = 1;
        if (step.contains('*')) {
            times = step.section('*', 1).toInt();
            step = step.section('*', 0, 0).trimmed();
        }
        for (int i = 0; i < times; ++i) {
            if (step.startsWith("reply ")) {
                QByteArray buffer;
                QByteArray tornLast;  // a torn reply at the end waits for the next bytes
                QByteArray badLastByte;
                for (QString name : step.mid(6).split('+')) {
                    const bool spoilt = name.endsWith('~');
                    if (spoilt) name.chop(1);
                    const int torn = name.contains('<') ? name.section('<', 1).toInt() : -1;
                    name = name.section('<', 0, 0);
                    QVERIFY2(replies.contains(name), qPrintable("unknown reply " + name));
                    QByteArray reply = replies.value(name);
                    if (spoilt) reply[reply.size() - 1] = char(reply.at(reply.size() - 1) ^ 0x5a);
                    if (torn >= 0) reply.truncate(torn);
                    tornLast = torn >= 0 ? reply : QByteArray();
                    const bool bad =
                        torn < 0 &&
                        !CheckFrameCrc(reinterpret_cast<const uint8_t*>(reply.constData()),
                                       reply.size() - 2);
                    badLastByte = bad ? reply.right(1) : QByteArray();
                    buffer += reply;
                }
                link.ParseReplies(buffer);
                const QByteArray held = link.HeldBytes();
                QVERIFY2(held == tornLast || (!badLastByte.isEmpty() && held == badLastByte),
                         qPrintable("left after \"" + step + "\": " + link.HeldBytes().toHex()));
            } else if (step.startsWith("later ")) {
                clock.ms += step.mid(6).toInt();
                link.SendWaitingPresses();
            } else if (step == "read") {
                link.SendReadParameters();
            } else if (step == "product") {
                link.ReadProductMessage();
            } else if (step == "reboot") {
                link.RebootCommand();
            } else if (step == "write") {
                QVERIFY2(link.SendWriteParameters(), "the write was refused");
            } else if (step == "refused write") {
                QVERIFY2(!link.SendWriteParameters(), "the write was not refused");
            } else if (step == "poll") {
                link.SendTestRequest();
            } else if (step == "read timeout") {
                link.ReadTimeout();
            } else if (step == "write timeout") {
                link.WriteTimeout();
            } else if (step == "opened" || step.startsWith("opened ")) {
                link.LinkOpened(step == "opened" ? kStoryPort : step.mid(7));
            } else if (step == "closed") {
                link.LinkClosed();
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
}

// The argument at `index` of the last signal `spy` caught; an invalid QVariant where it caught
// none, so that a comparison fails with a message where .last() would stop the test program.
inline QVariant LastArgument(const QSignalSpy& spy, int index = 0) {
    return spy.isEmpty() ? QVariant() : spy.last().value(index);
}

// A list as one text, one item a line.
inline QString Listed(const QStringList& items) {
    return items.isEmpty() ? QString(" (none)") : "\n    " + items.join("\n    ");
}

// The texts of the notices a link asked for, in order.
inline QStringList NoticeTexts(const QSignalSpy& notices) {
    QStringList texts;
    for (const QList<QVariant>& notice : notices) texts << notice.at(3).toString();
    return texts;
}

// The requests a link sent, in order, each named by `name`.
inline QStringList SentRequests(const QSignalSpy& frames,
                                const std::function<QString(const QByteArray&)>& name) {
    QStringList names;
    for (const QList<QVariant>& frame : frames) names << name(frame.at(0).toByteArray());
    return names;
}

// The columns of a story table, checked row by row by CheckStoryRow: the steps; a field of
// each parameter record the link showed (which one, the probe's RecordFields says); how many
// test values it read; the texts of its notices; the requests it sent, as the probe's Sent
// names them, separated by spaces.
inline void AddStoryColumns() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<int>("testValues");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QString>("sent");
}

// Runs the current row of a story table on a fresh `Probe` (its link, its signal spies, and
// Run, Sent and RecordFields) and compares what the steps brought.
template <class Probe>
void CheckStoryRow() {
    QFETCH(QString, steps);
    QFETCH(QList<int>, records);
    QFETCH(int, testValues);
    QFETCH(QStringList, notices);
    QFETCH(QString, sent);
    Probe p;
    p.Run(steps);
    COMPARE_LISTS(NoticeTexts(p.notices), notices);
    COMPARE_LISTS(p.Sent(), sent.split(' ', Qt::SkipEmptyParts));
    QCOMPARE(p.RecordFields(), records);
    QCOMPARE(p.tests.size(), testValues);
}
