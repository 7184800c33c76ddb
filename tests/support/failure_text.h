#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "event_wait.h"

// What a failing test prints: lists written out whole and, for a wait that ran out, what
// came instead, so a failure says more than that two things differ or that a wait "returned
// FALSE".

inline QString ListItemText(int value) { return QString::number(value); }
inline QString ListItemText(qint64 value) { return QString::number(value); }
inline QString ListItemText(const QByteArray& value) { return QString::fromLatin1(value); }
inline QString ListItemText(const QString& value) { return value; }

// Runs of one item are written once with their count ("5 x4"), so a list of 200 chunk cases
// stays readable; a list too long for one line (message boxes, say) gets a line an item.
template <class T>
QString ListText(const QList<T>& list) {
    QStringList items;
    for (int i = 0; i < list.size();) {
        int run = 1;
        while (i + run < list.size() && list[i + run] == list[i]) ++run;
        items << ListItemText(list[i]) + (run > 1 ? QString(" x%1").arg(run) : QString());
        i += run;
    }
    const QString oneLine = items.join(", ");
    if (oneLine.size() <= 100 && !oneLine.contains('\n'))
        return QString("(%1) [%2]").arg(list.size()).arg(oneLine);
    return QString("(%1)\n      %2").arg(list.size()).arg(items.join("\n      "));
}

// Where two lists part and both of them whole; empty when they are equal.
template <class T>
QString ListsDiffer(const QList<T>& actual, const QList<T>& expected) {
    if (actual == expected) return QString();
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // One arg() for all three: a box text may hold a "%1" of its own.
    return QString("lists part at index %1\n   came     %2\n   expected %3")
        .arg(QString::number(at), ListText(actual), ListText(expected));
}

// QCOMPARE for lists, naming every item of both on failure.
#define COMPARE_LISTS(actual, expected)                                        \
    do {                                                                       \
        const QString differ_ = ListsDiffer((actual), (expected));             \
        if (!differ_.isEmpty()) QFAIL(qUtf8Printable(#actual ": " + differ_)); \
    } while (false)

// Runs the event loop until `condition` holds, as WaitUntil does; when `timeoutMs` pass first,
// fails naming the condition and `whatCame` (a QString: what there is instead).
//   VERIFY_WAIT_UNTIL(b.Tags().contains(TagRBoot), 20000, ListText(b.Tags()));
#define VERIFY_WAIT_UNTIL(condition, timeoutMs, whatCame)                                          \
    do {                                                                                           \
        if (!WaitUntil([&] { return bool(condition); }, (timeoutMs)))                              \
            QFAIL(qUtf8Printable(                                                                  \
                QString("waited %1 ms for %2; came instead: %3")                                   \
                    .arg(QString::number(timeoutMs), QString::fromUtf8(#condition), (whatCame)))); \
    } while (false)
