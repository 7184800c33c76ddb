#pragma once

#include "device_page.h"
#include "gyro_frames.h"
#include "tool_language.h"

namespace Ui {
class DevicePage;
}

// The gyroscope's two pages: the parameter record and the function test with its dial.
class GyroPage : public DevicePage {
    Q_OBJECT
public:
    explicit GyroPage(QWidget* parent = nullptr);
    ~GyroPage() override;

    PanelViewClass* Gauge() const override;

    void ApplyLanguage(DisplayLanguage value) override;

    const ParameterConfigFormat& ConfigFormat() const override;
    QVector<double> ConfigValues() const override;
    void ApplyConfigValues(const QVector<double>& values) override;

    GyroParameterRecord Record() const;
    // List indices outside a list leave it without a current item; spin boxes clamp.
    void ShowRecord(const GyroParameterRecord& record);
    QString EmptyListLabel() const override;

    // The function test's inputs and read-outs.
    GyroTestInputs TestInputs() const;
    void ShowTestValues(const GyroTestValues& values);

private:
    Ui::DevicePage* ui;
    DisplayLanguage language = LANGUAGE_CHINESE;
};
