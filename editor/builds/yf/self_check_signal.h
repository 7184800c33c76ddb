#pragma once

#include <QByteArray>
#include <QObject>

#include "editor_build.h"

static_assert(!EDITOR_SELF_CHECK, "the YF link announces no self-check values");

// The YF scanner's "WSimu" reply carries no self-check values: the link announces none.
class SelfCheckSignal : public QObject {
    Q_OBJECT

protected:
    void AnnounceSelfCheck(const QByteArray& simuReply);
};
