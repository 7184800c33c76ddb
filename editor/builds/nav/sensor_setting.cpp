/*
 * Keeps the sensor-parameter record and the dock's widgets in step through a SensorDockFields
 * table that pairs the widgets with the record's fields. Construction sets the ranges and
 * defaults, shows them, and then connects the widgets. After that, each edit is read into the
 * record. A record pushed to the dock is shown while the widgets' signals are disconnected, so
 * showing it writes nothing back. Every transfer in either direction ends by refreshing the angle
 * result.
 */
#include "sensor_setting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "sensor_para_rules.h"

SENSOR_SETTING::SENSOR_SETTING(SENSOR_PARA* sensorPara, QComboBox* Para_ControlMode,
                               QSpinBox* Para_RS485IDAddress, QComboBox* Para_RS485BaudRate,
                               QComboBox* Para_RS485CommVerify, QComboBox* Para_RS485StopBit,
                               QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate,
                               QComboBox* Para_SensorOutputLogic, QComboBox* Para_SensorScanFerq,
                               QComboBox* Para_ScanMotorSpeed, QSpinBox* Para_ScanFilterNumber,
                               QComboBox* Para_ScanFilterLevel, QComboBox* Para_StartScanEnable,
                               QComboBox* Para_LowPowModeEnable, QSpinBox* Para_LowPowModeTimer,
                               QComboBox* Para_SensorEtherMode, QSpinBox* Para_SensorIPAddress1,
                               QSpinBox* Para_SensorIPAddress2, QSpinBox* Para_SensorIPAddress3,
                               QSpinBox* Para_SensorIPAddress4, QLineEdit* AngleResult)
    : QObject(nullptr),
      sensorPara(sensorPara),
      AngleResult(AngleResult),
      fields(SensorSettingLayout(),
             {Para_ControlMode,      Para_RS485IDAddress,    Para_RS485BaudRate,
              Para_RS485CommVerify,  Para_RS485StopBit,      Para_CANIDAddress,
              Para_CANBaudRate,      Para_SensorOutputLogic, Para_SensorScanFerq,
              Para_ScanMotorSpeed,   Para_ScanFilterNumber,  Para_ScanFilterLevel,
              Para_StartScanEnable,  Para_LowPowModeEnable,  Para_LowPowModeTimer,
              Para_SensorEtherMode,  Para_SensorIPAddress1,  Para_SensorIPAddress2,
              Para_SensorIPAddress3, Para_SensorIPAddress4},
             RecordFieldsOf(sensorPara)) {
    // Ordinary edits go to UpdateParametersFromDock. Each address word's octet boxes go to their
    // own slot, so only that word is re-read.
    fields.ReportEditsTo(this, &SENSOR_SETTING::UpdateParametersFromDock,
                         &SENSOR_SETTING::UpdateAddressHighFromDock,
                         &SENSOR_SETTING::UpdateAddressLowFromDock);
    SetDefaultParameters();
    ConnectDockSignals();
}

void SENSOR_SETTING::SetDefaultParameters() {
    // The ranges go in before anything is shown, so the number boxes show the defaults within
    // their final ranges.
    fields.ApplyRanges();
    *sensorPara = SENSOR_PARA();
    AngleResult->setEnabled(false);  // it only shows a computed value
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() { fields.Connect(); }

void SENSOR_SETTING::DisconnectDockSignals() { fields.Disconnect(); }

// Record to dock, every value as it came: a list value the list lacks leaves it without a
// selection, a number box clamps what it cannot show.
void SENSOR_SETTING::UpdateParametersToDock() {
    // Showing values fires the widgets' change signals. While they are disconnected, half-shown
    // values cannot be copied back into the record.
    DisconnectDockSignals();
    fields.ShowFields();
    fields.ShowAddress();
    ConnectDockSignals();
    ShowAngleResult();
}

// Dock to record. A list without a selection keeps its field's value; the address words are
// left to their own octet boxes.
void SENSOR_SETTING::UpdateParametersFromDock() {
    fields.ReadFields();
    // Every edit refreshes the angle, which depends on the frequency, the speed and the sample
    // count.
    ShowAngleResult();
}

void SENSOR_SETTING::UpdateAddressHighFromDock() {
    fields.ReadAddressHigh();
    // Then the other fields are read as well, and the angle is refreshed.
    UpdateParametersFromDock();
}

void SENSOR_SETTING::UpdateAddressLowFromDock() {
    fields.ReadAddressLow();
    UpdateParametersFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() { fields.TakeAddress(); }

void SENSOR_SETTING::ShowAngleResult() { AngleResult->setText(AngleResolutionText(*sensorPara)); }
