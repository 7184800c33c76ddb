#pragma once

#include <QStringList>

#include "language_texts.h"

// Every text the language switch sets on the main window: menus, actions, docks, the
// editing, sensor-parameter, IO-simulation, self-check and data-table docks. Widgets that
// keep the form's text in both languages (window title, tool bars, language and model
// actions, lists of numbers or units) have no row.
const LanguageTextTable& MainWindowTexts();

// The control-mode, RS485, CAN and output-logic rows of the sensor-parameter dock, which
// every line has.
LanguageTextTable BusParameterTexts();
// Those with the RS232 and Ethernet rows that the base and YF lines share.
LanguageTextTable InterfaceParameterTexts();
// The scan-control group and the self-check dock, which the base and navigation lines have.
LanguageTextTable ScanControlAndSelfCheckTexts();
// The vehicle-option row of the case-channel tab: its label and items "<chineseItem>0"...
// in Chinese; the English texts are the same on every line.
LanguageTextTable VehicleOptionTexts(const QString& chineseLabel, const QString& chineseItem);

// Rows for the items, tabs or columns 0, 1, ... of one widget.
LanguageTextTable IndexedTexts(const QString& object, LanguageText::Kind kind,
                               const QStringList& chinese, const QStringList& english);
LanguageTextTable ItemTexts(const QString& object, const QStringList& chinese,
                            const QStringList& english);
