/*
 * Collects Qt's warning and critical messages in one static list while an instance lives; making
 * one empties the list and takes over the message handler, and its end restores the handler it
 * replaced.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the warnings Qt prints while it is installed.
class WarningLog {
public:
    WarningLog() {
        messages().clear();
        previous = qInstallMessageHandler(&WarningLog::Record);
    }
    ~WarningLog() { qInstallMessageHandler(previous); }
    QStringList Containing(const QString& text) const { return messages().filter(text); }

private:
    // A function-local static, because Record is a plain function pointer and cannot reach an
    // instance.
    static QStringList& messages() {
        static QStringList list;
        return list;
    }
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg) messages() << message;
    }
    QtMessageHandler previous;
};
