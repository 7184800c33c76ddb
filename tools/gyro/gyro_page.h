#pragma once

#include <QTabWidget>
#include <QVector>

#include "gyro_frames.h"
#include "parameter_config_file.h"

namespace Ui {
class DevicePage;
}
class PanelViewClass;

// The gyroscope's two pages: the parameter record and the function test with its dial.
class DevicePage : public QTabWidget {
    Q_OBJECT
public:
    explicit DevicePage(QWidget* parent = nullptr);
    ~DevicePage() override;

    PanelViewClass* Gauge() const;

    // Tab texts, group titles, labels, buttons and translated list items.
    void ApplyLanguage(int language);

    // The configuration file holds the shown values in record order.
    static const ParameterConfigFormat& ConfigFormat();
    QVector<double> ConfigValues() const;
    void ApplyConfigValues(const QVector<double>& values);

    GyroParameterRecord Record() const;
    // List indices outside a list leave it without a current item; spin boxes clamp.
    void ShowRecord(const GyroParameterRecord& record);
    // The label of the first list without a current item, or an empty text.
    QString EmptyListLabel() const;

    // The function test's inputs and read-outs.
    bool CorrectDriftHeld() const;
    bool UpdateAngleHeld() const;
    double UpdateAngle() const;
    void ShowTestValues(const GyroTestValues& values, int language);

private:
    Ui::DevicePage* ui;
};
