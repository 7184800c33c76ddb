/*
 * Fills the window's five self-check line edits with the texts that SelfCheckTexts makes from the
 * link's values, in builds where EDITOR_SELF_CHECK is on.
 */
#include "self_check_display.h"

#include <QLineEdit>

#include "status_texts.h"

#if EDITOR_SELF_CHECK
void SelfCheckDisplay::SelfCheckDisp(short temperature, ushort speed, ushort driveVoltage,
                                     ushort sendVoltage, ushort receiveVoltage) {
    const QStringList texts =
        SelfCheckTexts(temperature, speed, driveVoltage, sendVoltage, receiveVoltage);
    // The i-th text goes into the i-th name here, so these names keep the order of the values
    // passed to SelfCheckTexts.
    const char* const fields[] = {"SensorTemper", "RotateSpeed", "DriveVoltage", "SendVoltage",
                                  "ReceiveVoltage"};
    for (int i = 0; i < texts.size(); ++i) findChild<QLineEdit*>(fields[i])->setText(texts[i]);
}
#endif
