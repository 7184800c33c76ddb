#pragma once

#include <QObject>
#include <QString>

#include "scan_data_buffers.h"
#include "sensor_dock_fields.h"
#include "sensor_records.h"

class QComboBox;
class QSpinBox;

// Keeps the YF scanner's parameter record and the 24 widgets of the sensor-parameter dock in
// step: each edit in the dock goes into the record at once, and a record that arrives from
// the scanner is shown in the dock. The Ethernet mode, the angle resolution and the address
// pass between record and dock only while the editor is connected over Ethernet (the scan
// buffers' connection type, read at each call). Motor speed, synchronisation, installation
// and zero value are the scanner's own: the dock shows them but they cannot be edited. The
// widgets belong to the main window's form.
class SENSOR_SETTING : public QObject {
    Q_OBJECT
public:
    SENSOR_SETTING(SENSOR_PARA* sensorPara, const ScanDataBuffers* scanBuffers,
                   QComboBox* Para_ControlMode, QComboBox* Para_RS232BaudRate,
                   QComboBox* Para_RS232CommVerify, QComboBox* Para_RS232StopBit,
                   QSpinBox* Para_RS485IDAddress, QComboBox* Para_RS485BaudRate,
                   QComboBox* Para_RS485CommVerify, QComboBox* Para_RS485StopBit,
                   QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate,
                   QComboBox* Para_SensorOutputLogic, QSpinBox* Para_ScanfMotorSpeed,
                   QComboBox* Para_ScanfMotorSyncMode, QComboBox* Para_ScanfMotorSyncAngle,
                   QComboBox* Para_SensorInstallDir, QSpinBox* Para_SensorZeroValue,
                   QComboBox* SensorEtherMode, QComboBox* SensorScanFerq,
                   QComboBox* SensorScanAngle, QComboBox* ScanFilterLevel,
                   QSpinBox* Para_SensorIPAddress1, QSpinBox* Para_SensorIPAddress2,
                   QSpinBox* Para_SensorIPAddress3, QSpinBox* Para_SensorIPAddress4);

    // The number boxes' ranges, the defaults into the record, then the dock shows them.
    void SetDefaultParameters();
    void ConnectDockSignals();
    void DisconnectDockSignals();
    // Both address words from the four octet boxes as they stand, as every dock edit and a
    // project load want; only on an Ethernet connection.
    void TakeAddressFromDock();

    // The widgets of fields 0 to 15 by number, 1 to 16; any other number names nothing
    // (reads 0, writes nothing). Writing keeps the dock connected, so a real change reaches
    // the record.
    int ReadParametersFromWidgets(int number) const;
    void WriteParametersToWidgets(int number, int value);
    // 1 and 2 name the control mode and the RS232 baud rate; other codes give "".
    static QString ParameterErrorText(int code);

public slots:
    void UpdateParametersToDock();
    void UpdateParametersFromDock();

private:
    bool EthernetConnected() const;
    SensorDockFields::FieldFilter ExchangedFields() const;

    SENSOR_PARA* sensorPara;
    const ScanDataBuffers* scanBuffers;
    SensorDockFields fields;
};
