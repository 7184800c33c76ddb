#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "serial_comm.h"

// What a failing link test names: the request the link awaits, by its tag, and lists
// written out whole, so a failure says what came instead of only that it differs.

inline QString PendingName(PENDING_CMD pending) {
    switch (pending) {
        case CMD_NONE:
            return "nothing";
        case CMD_RPRDA:
            return "RPrda";
        case CMD_RSCAN:
            return "RScan";
        case CMD_RSTRE:
            return "RStre";
        case CMD_RBOOT:
            return "RBoot";
        case CMD_RAREA:
            return "RArea";
        case CMD_WAREA:
            return "WArea";
        case CMD_RPARA:
            return "RPara";
        case CMD_WPARA:
            return "WPara";
        case CMD_RCASE:
            return "RCase";
        case CMD_WCASE:
            return "WCase";
        case CMD_WSIMU:
            return "WSimu";
        case CMD_SCTRL:
            return "SCtrl";
        case CMD_WLEDP:
            return "WLedp";
    }
    return QString("code %1").arg(int(pending));
}

inline QString ListItemText(int value) { return QString::number(value); }
inline QString ListItemText(qint64 value) { return QString::number(value); }
inline QString ListItemText(const QByteArray& value) { return QString::fromLatin1(value); }
inline QString ListItemText(const QString& value) { return value; }

// Runs of one item are written once with their count ("5 x4"), so a list of 200 chunk cases
// stays readable.
template <class T>
QString ListText(const QList<T>& list) {
    QStringList items;
    for (int i = 0; i < list.size();) {
        int run = 1;
        while (i + run < list.size() && list[i + run] == list[i]) ++run;
        items << ListItemText(list[i]) + (run > 1 ? QString(" x%1").arg(run) : QString());
        i += run;
    }
    return QString("(%1) [%2]").arg(list.size()).arg(items.join(", "));
}

// Where two lists part and both of them whole; empty when they are equal.
template <class T>
QString ListsDiffer(const QList<T>& actual, const QList<T>& expected) {
    if (actual == expected) return QString();
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return QString("lists part at index %1\n   got      %2\n   expected %3")
        .arg(at)
        .arg(ListText(actual))
        .arg(ListText(expected));
}

// QCOMPARE for lists, naming every item of both on failure.
#define COMPARE_LISTS(actual, expected)                                    \
    do {                                                                   \
        const QString differ_ = ListsDiffer((actual), (expected));         \
        if (!differ_.isEmpty()) QFAIL(qPrintable(#actual ": " + differ_)); \
    } while (false)
