#pragma once

#include <QString>

#include "failure_text.h"
#include "serial_comm.h"

// What a failing link test names: the request the link awaits, by its tag; and, from the
// shared support, lists written out whole, so a failure says what came instead of only that
// it differs.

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
