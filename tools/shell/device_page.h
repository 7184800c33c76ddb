#pragma once

#include <QString>
#include <QTabWidget>
#include <QVector>

#include "display_language.h"
#include "parameter_config_file.h"

class PanelViewClass;

// The build's two pages as the tool window uses them: the parameter page and the function
// test with its dial. What the device reads and writes passes between a build's page and
// its link directly (tool_device.h).
class DevicePage : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    virtual PanelViewClass* Gauge() const = 0;
    // Tab texts, group titles, labels and translated list items; also the language of the
    // test read-outs shown after.
    virtual void ApplyLanguage(DisplayLanguage value) = 0;

    // The configuration file holds the shown values in record order.
    virtual const ParameterConfigFormat& ConfigFormat() const = 0;
    virtual QVector<double> ConfigValues() const = 0;
    virtual void ApplyConfigValues(const QVector<double>& values) = 0;

    // The label of the first list without a current item, or an empty text.
    virtual QString EmptyListLabel() const = 0;
};
