#pragma once

#include <QObject>

#include <scan_data_buffers.h>
#include <sensor_records.h>

#include "sensor_dock_fields.h"

class QComboBox;
class QSpinBox;

// Keeps the scanner's parameter record and the 22 widgets of the sensor-parameter dock in
// step: each edit in the dock goes into the record at once, and a record that arrives from
// the scanner is shown in the dock. The angle resolution, the Ethernet mode and the address
// are handled only while the editor is connected over Ethernet (read from the scan buffers'
// connection type at each call). The widgets belong to the main window's form.
class SENSOR_SETTING : public QObject {
    Q_OBJECT
public:
    SENSOR_SETTING(SENSOR_PARA* sensorPara, const ScanDataBuffers* scanBuffers,
                   QComboBox* Para_ControlMode, QComboBox* Para_RS232BaudRate,
                   QComboBox* Para_RS232CommVerify, QComboBox* Para_RS232StopBit,
                   QSpinBox* Para_RS485IDAddress, QComboBox* Para_RS485BaudRate,
                   QComboBox* Para_RS485CommVerify, QComboBox* Para_RS485StopBit,
                   QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate,
                   QComboBox* Para_SensorOutputLogic, QComboBox* Para_ScanMotorSpeed,
                   QComboBox* Para_ScanSensorAngle, QComboBox* Para_ScanFilterLevel,
                   QComboBox* Para_SensorInstallDir, QComboBox* Para_CrossFilterEnable,
                   QComboBox* Para_CrossFilterNumber, QComboBox* Para_SensorEtherMode,
                   QSpinBox* Para_SensorIPAddress1, QSpinBox* Para_SensorIPAddress2,
                   QSpinBox* Para_SensorIPAddress3, QSpinBox* Para_SensorIPAddress4);

    // The number boxes' ranges, the defaults into the record, then the dock shows them.
    void SetDefaultParameters();
    void ConnectDockSignals();
    void DisconnectDockSignals();
    // Both address words from the four octet boxes as they stand, every byte of them, as a
    // project load wants; only on an Ethernet connection, like every address edit.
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
    bool EthernetConnected() const;
    void FollowCrossFilterEnable();

    SENSOR_PARA* sensorPara;
    const ScanDataBuffers* scanBuffers;
    SensorDockFields fields;
};
