#pragma once

#include "device_page.h"
#include "encoder_frames.h"
#include "tool_language.h"

namespace Ui {
class DevicePage;
}

// The encoder's two pages: the parameter registers and the function test with its dial.
class EncoderPage : public DevicePage {
    Q_OBJECT
public:
    explicit EncoderPage(QWidget* parent = nullptr);
    ~EncoderPage() override;

    PanelViewClass* Gauge() const override;

    void ApplyLanguage(DisplayLanguage value) override;

    const ParameterConfigFormat& ConfigFormat() const override;
    QVector<double> ConfigValues() const override;
    void ApplyConfigValues(const QVector<double>& values) override;

    EncoderParameterRecord Record() const;
    // List indices outside a list leave it without a current item; spin boxes clamp.
    void ShowRecord(const EncoderParameterRecord& record);
    QString EmptyListLabel() const override;

    void ShowTestValues(const EncoderTestValues& values);

private:
    Ui::DevicePage* ui;
    DisplayLanguage language = LANGUAGE_CHINESE;
};
