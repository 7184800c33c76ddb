#pragma once

#include <QTabWidget>
#include <QVector>

#include "encoder_frames.h"
#include "parameter_config_file.h"

namespace Ui {
class DevicePage;
}
class PanelViewClass;

// The encoder's two pages: the parameter registers and the function test with its dial.
class DevicePage : public QTabWidget {
    Q_OBJECT
public:
    explicit DevicePage(QWidget* parent = nullptr);
    ~DevicePage() override;

    PanelViewClass* Gauge() const;

    // Tab texts, group titles, labels and the translated parity items.
    void ApplyLanguage(int language);

    // The configuration file holds the shown values in register order.
    static const ParameterConfigFormat& ConfigFormat();
    QVector<double> ConfigValues() const;
    void ApplyConfigValues(const QVector<double>& values);

    EncoderParameterRecord Record() const;
    // List indices outside a list leave it without a current item; spin boxes clamp.
    void ShowRecord(const EncoderParameterRecord& record);
    // The label of the first list without a current item, or an empty text.
    QString EmptyListLabel() const;

    void ShowTestValues(const EncoderTestValues& values, int language);

private:
    Ui::DevicePage* ui;
};
