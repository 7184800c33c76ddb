#pragma once

#include <QByteArray>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include "device_link.h"

// Drives a tool's device link through a story written as steps, the way the window would,
// with no window and no port:
//   "read", "product", "reboot", "write", "poll": that request goes out;
//   "read timeout", "write timeout": that time-out ran out;
//   "opened": the port was opened again;
//   "reply a+b": the replies named a and b arrive together, in that order;
//   "<step>*N": the step happens N times.
// Each arrival must leave the receive buffer empty: every complete reply is taken out,
// whether it answers or not.
inline void RunLinkSteps(DeviceLink& link, const QString& steps,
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
                for (const QString& name : step.mid(6).split('+')) {
                    QVERIFY2(replies.contains(name), qPrintable("unknown reply " + name));
                    buffer += replies.value(name);
                }
                link.ParseReplies(buffer);
                QVERIFY2(buffer.isEmpty(),
                         qPrintable("left after \"" + step + "\": " + buffer.toHex()));
            } else if (step == "read") {
                link.SendReadParameters();
            } else if (step == "product") {
                link.ReadProductMessage();
            } else if (step == "reboot") {
                link.RebootCommand();
            } else if (step == "write") {
                QVERIFY2(link.SendWriteParameters(), "the write was refused");
            } else if (step == "poll") {
                link.SendTestRequest();
            } else if (step == "read timeout") {
                link.ReadTimeout();
            } else if (step == "write timeout") {
                link.WriteTimeout();
            } else if (step == "opened") {
                link.LinkOpened();
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
}

// The texts of the notices a link asked for, in order.
inline QStringList NoticeTexts(const QSignalSpy& notices) {
    QStringList texts;
    for (const QList<QVariant>& notice : notices) texts << notice.at(3).toString();
    return texts;
}
