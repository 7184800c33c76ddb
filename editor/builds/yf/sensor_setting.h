#pragma once

#include <QObject>
#include <array>

#include "sensor_records.h"

class QComboBox;
class QSpinBox;
class QWidget;

// Keeps the YF scanner's parameter record and the 24 widgets of the sensor-parameter dock in
// step: each edit goes into the record at once, and a record from the scanner is shown in
// the dock. The Ethernet mode, the angle resolution and the address are exchanged only while
// the editor is connected over Ethernet. The widgets belong to the main window's form.
class SENSOR_SETTING : public QObject {
    Q_OBJECT
public:
    SENSOR_SETTING(SENSOR_PARA* sensorPara, QComboBox* Para_ControlMode,
                   QComboBox* Para_RS232BaudRate, QComboBox* Para_RS232CommVerify,
                   QComboBox* Para_RS232StopBit, QSpinBox* Para_RS485IDAddress,
                   QComboBox* Para_RS485BaudRate, QComboBox* Para_RS485CommVerify,
                   QComboBox* Para_RS485StopBit, QSpinBox* Para_CANIDAddress,
                   QComboBox* Para_CANBaudRate, QComboBox* Para_SensorOutputLogic,
                   QSpinBox* Para_ScanfMotorSpeed, QComboBox* Para_ScanfMotorSyncMode,
                   QComboBox* Para_ScanfMotorSyncAngle, QComboBox* Para_SensorInstallDir,
                   QSpinBox* Para_SensorZeroValue, QComboBox* SensorEtherMode,
                   QComboBox* SensorScanFerq, QComboBox* SensorScanAngle,
                   QComboBox* ScanFilterLevel, QSpinBox* Para_SensorIPAddress1,
                   QSpinBox* Para_SensorIPAddress2, QSpinBox* Para_SensorIPAddress3,
                   QSpinBox* Para_SensorIPAddress4);

    void SetDefaultParameters();
    void ConnectDockSignals();
    void DisconnectDockSignals();

public slots:
    void UpdateParametersToDock();
    void UpdateParametersFromDock();

private:
    static constexpr int WidgetCount = 24;
    static constexpr int FieldWidgets = 20;  // widgets of fields 0 to 19; then the octets

    bool EthernetConnected() const;
    static bool EthernetOnly(int field);
    void ShowField(int field);
    void ReadField(int field);

    SENSOR_PARA* sensorPara;
    // In record order: a list or a number box per field, then the four address octets.
    std::array<QComboBox*, FieldWidgets> lists{};
    std::array<QSpinBox*, FieldWidgets> numbers{};
    std::array<QSpinBox*, 4> octets{};
};
