/*
 * Keeps a SENSOR_PARA record and the sensor-parameter dock in step through SensorDockFields, which
 * is built from the layout, the widgets in layout order and the record's fields. Showing the
 * record first disconnects the dock's change signals, then corrects the record, fills the widgets
 * and reconnects the signals. Reading the dock takes every field on Ethernet and skips the
 * Ethernet-only fields otherwise, then applies the angle and motor-speed rule and the cross-filter
 * state. The two address words are read only when one of their own octet boxes changes.
 */
#include "sensor_setting.h"

#include <QComboBox>
#include <QSpinBox>

#include "sensor_para_rules.h"

namespace {

// These are indices both into SENSOR_PARA::Fields and into the dock's widget list; the two lists
// agree up to the Ethernet mode.
constexpr int MotorSpeedField = 11;
constexpr int CrossFilterEnableField = 15;
constexpr int CrossFilterNumberField = 16;
constexpr int EtherModeField = 17;

}  // namespace

SENSOR_SETTING::SENSOR_SETTING(SENSOR_PARA* sensorPara, const ScanDataBuffers* scanBuffers,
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
                               QSpinBox* Para_SensorIPAddress3, QSpinBox* Para_SensorIPAddress4)
    : QObject(nullptr),
      sensorPara(sensorPara),
      scanBuffers(scanBuffers),
      fields(SensorSettingLayout(),
             {Para_ControlMode,       Para_RS232BaudRate,     Para_RS232CommVerify,
              Para_RS232StopBit,      Para_RS485IDAddress,    Para_RS485BaudRate,
              Para_RS485CommVerify,   Para_RS485StopBit,      Para_CANIDAddress,
              Para_CANBaudRate,       Para_SensorOutputLogic, Para_ScanMotorSpeed,
              Para_ScanSensorAngle,   Para_ScanFilterLevel,   Para_SensorInstallDir,
              Para_CrossFilterEnable, Para_CrossFilterNumber, Para_SensorEtherMode,
              Para_SensorIPAddress1,  Para_SensorIPAddress2,  Para_SensorIPAddress3,
              Para_SensorIPAddress4},
             RecordFieldsOf(sensorPara)) {
    // Dock edits reach the record through these three handlers: one for the whole record and one
    // for each address word.
    fields.ReportEditsTo(this, &SENSOR_SETTING::UpdateParametersFromDock,
                         &SENSOR_SETTING::UpdateAddressHighFromDock,
                         &SENSOR_SETTING::UpdateAddressLowFromDock);
    SetDefaultParameters();
    // The install direction is disabled from the start, and nothing in this class enables it
    // again.
    Para_SensorInstallDir->setEnabled(false);
}

void SENSOR_SETTING::SetDefaultParameters() {
    // The ranges go onto the number boxes before the defaults are shown, so a default such as the
    // ID address 127 meets the box's 1 to 127 range.
    fields.ApplyRanges();
    *sensorPara = SENSOR_PARA();
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() { fields.Connect(); }

void SENSOR_SETTING::DisconnectDockSignals() { fields.Disconnect(); }

// Record to dock. Values the dock cannot show are corrected in the record first, so the next
// parameter write sends what the dock shows. The angle list shows on every link.
void SENSOR_SETTING::UpdateParametersToDock() {
    // Without this, every widget set below would fire its change signal and read the half-filled
    // dock back into the record.
    DisconnectDockSignals();
    const bool ethernet = EthernetConnected();
    CorrectSensorParaForDock(*sensorPara, ethernet);
    // The Ethernet mode list is filled only on Ethernet. The angle list is filled on every link,
    // though the record's angle is corrected only on Ethernet.
    fields.ShowFields([ethernet](int field) { return ethernet || field != EtherModeField; });
    if (ethernet) {
        // On Ethernet, the octet boxes are filled and the cross-filter number's enabled state
        // follows the enable list.
        fields.ShowAddress();
        FollowCrossFilterEnable();
    }
    ConnectDockSignals();
}

// Dock to record. The address words are left to their own octet boxes.
void SENSOR_SETTING::UpdateParametersFromDock() {
    const bool ethernet = EthernetConnected();
    // On a serial link, the angle, the Ethernet mode and both address words keep their record
    // values.
    fields.ReadFields([ethernet](int field) { return ethernet || !IsEthernetOnlyField(field); });
    if (!ethernet) return;
    // Example: choosing angle index 0 while the speed index is 1 stores speed 0 and sets the speed
    // list to index 0.
    if (sensorPara->ScanSensorAngle == 0) {
        // The finest resolution runs only at 10 Hz; the change comes back here once more.
        sensorPara->ScanMotorSpeed = 0;
        fields.List(MotorSpeedField)->setCurrentIndex(0);
    }
    FollowCrossFilterEnable();
}

void SENSOR_SETTING::UpdateAddressHighFromDock() {
    if (EthernetConnected()) fields.ReadAddressHigh();
    // After the address word, the other fields are read as for any edit, so the angle rule and the
    // cross-filter state also apply.
    UpdateParametersFromDock();
}

void SENSOR_SETTING::UpdateAddressLowFromDock() {
    if (EthernetConnected()) fields.ReadAddressLow();
    UpdateParametersFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() {
    if (EthernetConnected()) fields.TakeAddress();
}

// The link type is read from the scan buffers at each call, so a change of link needs no notice to
// this class.
bool SENSOR_SETTING::EthernetConnected() const { return scanBuffers->connType == CONNECT_ETHERNET; }

void SENSOR_SETTING::FollowCrossFilterEnable() {
    // The cross-filter number is editable only while cross filtering is on, that is, while the
    // enable index is not 0.
    fields.List(CrossFilterNumberField)
        ->setEnabled(fields.List(CrossFilterEnableField)->currentIndex() != 0);
}
