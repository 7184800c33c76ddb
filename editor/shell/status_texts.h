#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "display_language.h"

// The main window's status-bar, read-out and link-failure texts, without the widgets.

// "X: .. [mm], Y: .. [mm] | R: .. [mm], Th: .. [deg]" for the cursor at `scenePoint`, in
// scene millimetres with y pointing down; the text has y pointing up.
QString CursorStatusText(const QPoint& scenePoint);

// A value in hundredths with two decimals and its unit: -525 and "°" give "-5.25°".
QString Hundredths(int value, const char* unit);

// The self-check fields with their units, in the order of the arguments: temperature and
// the three voltages in hundredths, the motor speed in r/min.
QStringList SelfCheckTexts(short temperature, ushort motorSpeed, ushort driveVoltage,
                           ushort sendVoltage, ushort receiveVoltage);

// Status after a serial port opened: `lineSettings` are the texts of the baud rate, data
// bits, parity, stop bits and flow control.
QString SerialConnectedStatus(DisplayLanguage language, const QString& port,
                              const QStringList& lineSettings);
// The box text when `port` would not open.
QString SerialOpenFailedText(DisplayLanguage language, const QString& port);
// Status after an Ethernet link opened to `address`, port 8080.
QString EthernetConnectedStatus(DisplayLanguage language, const QString& address);
// Status after the link gave up waiting for the scanner on `where` (a port name, or an
// address with its port).
QString NoAnswerStatus(DisplayLanguage language, const QString& where);
// Beside the status while a request waits for the scanner's reply to an earlier one.
QString WaitingForScannerStatus(DisplayLanguage language);

// The Ethernet mode a discovery reply's mode text names, or `current` for any other text.
int32_t EthernetModeFromText(const QString& text, int32_t current);
