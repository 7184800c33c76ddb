/*
 * Fills the self-check dock's five line edits, each found by its object name, with the values the
 * link reports, adding the unit to each text.
 */
#include "self_check_display.h"

#include <QLineEdit>

#include "status_texts.h"

void SelfCheckDisplay::SelfCheckDisp(ushort ethErrorCount, ushort speed, short temperature,
                                     ushort sendVoltage, ushort receiveVoltage) {
    const std::pair<const char*, QString> fields[] = {
        {"ETHErrorCount", QString::number(ethErrorCount)},
        {"RotateSpeed", QString::number(speed) + "r/min"},
        {"SensorTemper", Hundredths(temperature, "°")},
        {"SendVoltage", Hundredths(sendVoltage, "V")},
        {"ReceiveVoltage", Hundredths(receiveVoltage, "V")},
    };
    // Each name must match a line edit in the window's form, or findChild finds none.
    for (const auto& [name, text] : fields) findChild<QLineEdit*>(name)->setText(text);
}
