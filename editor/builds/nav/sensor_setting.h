#pragma once

#include <QObject>

#include "sensor_dock_fields.h"
#include "sensor_records.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

// Keeps the navigation scanner's parameter record and the 20 widgets of the sensor-parameter
// dock in step on every link: each edit in the dock goes into the record at once, and a record
// that arrives from the scanner is shown as it came. AngleResult shows the angle between two
// measured points that the record gives. The widgets belong to the main window's form.
class SENSOR_SETTING : public QObject {
    Q_OBJECT
public:
    SENSOR_SETTING(SENSOR_PARA* sensorPara, QComboBox* Para_ControlMode,
                   QSpinBox* Para_RS485IDAddress, QComboBox* Para_RS485BaudRate,
                   QComboBox* Para_RS485CommVerify, QComboBox* Para_RS485StopBit,
                   QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate,
                   QComboBox* Para_SensorOutputLogic, QComboBox* Para_SensorScanFerq,
                   QComboBox* Para_ScanMotorSpeed, QSpinBox* Para_ScanFilterNumber,
                   QComboBox* Para_ScanFilterLevel, QComboBox* Para_StartScanEnable,
                   QComboBox* Para_LowPowModeEnable, QSpinBox* Para_LowPowModeTimer,
                   QComboBox* Para_SensorEtherMode, QSpinBox* Para_SensorIPAddress1,
                   QSpinBox* Para_SensorIPAddress2, QSpinBox* Para_SensorIPAddress3,
                   QSpinBox* Para_SensorIPAddress4, QLineEdit* AngleResult);

    // The number boxes' ranges, the defaults into the record, then the dock shows them.
    void SetDefaultParameters();
    void ConnectDockSignals();
    void DisconnectDockSignals();
    // Both address words from the four octet boxes as they stand, every byte of them, as a
    // project load wants.
    void TakeAddressFromDock();

public slots:
    void UpdateParametersToDock();
    void UpdateParametersFromDock();

private slots:
    // The address words change only when one of their own octet boxes does, so that an
    // address the boxes cannot show survives every other edit.
    void UpdateAddressHighFromDock();
    void UpdateAddressLowFromDock();

private:
    void ShowAngleResult();

    SENSOR_PARA* sensorPara;
    QLineEdit* AngleResult;
    SensorDockFields fields;
};
