#include "sensor_setting.h"

#include <QComboBox>
#include <QSpinBox>

#include "sensor_para_rules.h"

namespace {

constexpr int NumberedWidgets = 16;  // the by-number operations reach fields 0 to 15

}  // namespace

SENSOR_SETTING::SENSOR_SETTING(
    SENSOR_PARA* sensorPara, const ScanDataBuffers* scanBuffers, QComboBox* Para_ControlMode,
    QComboBox* Para_RS232BaudRate, QComboBox* Para_RS232CommVerify, QComboBox* Para_RS232StopBit,
    QSpinBox* Para_RS485IDAddress, QComboBox* Para_RS485BaudRate, QComboBox* Para_RS485CommVerify,
    QComboBox* Para_RS485StopBit, QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate,
    QComboBox* Para_SensorOutputLogic, QSpinBox* Para_ScanfMotorSpeed,
    QComboBox* Para_ScanfMotorSyncMode, QComboBox* Para_ScanfMotorSyncAngle,
    QComboBox* Para_SensorInstallDir, QSpinBox* Para_SensorZeroValue, QComboBox* SensorEtherMode,
    QComboBox* SensorScanFerq, QComboBox* SensorScanAngle, QComboBox* ScanFilterLevel,
    QSpinBox* Para_SensorIPAddress1, QSpinBox* Para_SensorIPAddress2,
    QSpinBox* Para_SensorIPAddress3, QSpinBox* Para_SensorIPAddress4)
    : QObject(nullptr),
      sensorPara(sensorPara),
      scanBuffers(scanBuffers),
      fields(SensorSettingLayout(),
             {Para_ControlMode,        Para_RS232BaudRate,       Para_RS232CommVerify,
              Para_RS232StopBit,       Para_RS485IDAddress,      Para_RS485BaudRate,
              Para_RS485CommVerify,    Para_RS485StopBit,        Para_CANIDAddress,
              Para_CANBaudRate,        Para_SensorOutputLogic,   Para_ScanfMotorSpeed,
              Para_ScanfMotorSyncMode, Para_ScanfMotorSyncAngle, Para_SensorInstallDir,
              Para_SensorZeroValue,    SensorEtherMode,          SensorScanFerq,
              SensorScanAngle,         ScanFilterLevel,          Para_SensorIPAddress1,
              Para_SensorIPAddress2,   Para_SensorIPAddress3,    Para_SensorIPAddress4},
             RecordFieldsOf(sensorPara)) {
    // Every octet box takes the whole address.
    fields.ReportEditsTo(this, &SENSOR_SETTING::UpdateParametersFromDock,
                         &SENSOR_SETTING::UpdateParametersFromDock,
                         &SENSOR_SETTING::UpdateParametersFromDock);
    SetDefaultParameters();
    // The scanner sets these itself; the dock only shows them.
    for (QWidget* fixed :
         {static_cast<QWidget*>(Para_SensorZeroValue), static_cast<QWidget*>(Para_ScanfMotorSpeed),
          static_cast<QWidget*>(Para_ScanfMotorSyncMode),
          static_cast<QWidget*>(Para_ScanfMotorSyncAngle),
          static_cast<QWidget*>(Para_SensorInstallDir)})
        fixed->setEnabled(false);
}

// The ranges come first: a number box that a new range moves would otherwise copy the dock
// over the defaults.
void SENSOR_SETTING::SetDefaultParameters() {
    fields.ApplyRanges();
    SetSensorParaDefaults(*sensorPara);
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() { fields.Connect(); }

void SENSOR_SETTING::DisconnectDockSignals() { fields.Disconnect(); }

// Record to dock. A list value the list lacks leaves the list without a selection and a
// number box bounds what it cannot show; only the scan frequency and the filter level are
// corrected in the record.
void SENSOR_SETTING::UpdateParametersToDock() {
    DisconnectDockSignals();
    CorrectSensorParaForDock(*sensorPara);
    fields.ShowFields(ExchangedFields());
    if (EthernetConnected()) fields.ShowAddress();
    ConnectDockSignals();
}

// Dock to record: every field the link lets through, the address as the boxes show it.
void SENSOR_SETTING::UpdateParametersFromDock() {
    fields.ReadFields(ExchangedFields());
    TakeAddressFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() {
    if (EthernetConnected()) fields.TakeAddress();
}

int SENSOR_SETTING::ReadParametersFromWidgets(int number) const {
    if (number < 1 || number > NumberedWidgets) return 0;
    return fields.Shown(number - 1);
}

void SENSOR_SETTING::WriteParametersToWidgets(int number, int value) {
    if (number < 1 || number > NumberedWidgets) return;
    fields.Show(number - 1, value);
}

QString SENSOR_SETTING::ParameterErrorText(int code) {
    switch (code) {
        case 1:
            return tr("Control Mode Error");
        case 2:
            return tr("RS232 BBR Error");
        default:
            return QString();
    }
}

bool SENSOR_SETTING::EthernetConnected() const { return scanBuffers->connType == CONNECT_ETHERNET; }

// The Ethernet-only fields pass only on an Ethernet link.
SensorDockFields::FieldFilter SENSOR_SETTING::ExchangedFields() const {
    const bool ethernet = EthernetConnected();
    return [ethernet](int field) { return ethernet || !IsEthernetOnlyField(field); };
}
