#include "sensor_setting.h"

#include <QComboBox>
#include <QSpinBox>

#include "dock_field_signals.h"
#include "sensor_para_rules.h"

namespace {

constexpr int AddressHighField = 20;
constexpr int AddressLowField = 21;
constexpr int WidgetFields = AddressHighField;  // fields 0 to 19 have one widget each
constexpr int NumberedWidgets = 16;             // the by-number operations reach fields 0 to 15

struct NumberRange {
    int field;
    int minimum;
    int maximum;
};
constexpr NumberRange NumberRanges[] = {
    {4, 1, 127},       // RS485IDAddress
    {8, 1, 127},       // CANIDAddress
    {11, 1200, 2400},  // ScanfMotorSpeed
    {15, 1000, 3000},  // SensorZeroValue
};

bool FieldExchanged(int field, bool ethernet) { return ethernet || !IsEthernetOnlyField(field); }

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
      Para_SensorIPAddress1(Para_SensorIPAddress1),
      Para_SensorIPAddress2(Para_SensorIPAddress2),
      Para_SensorIPAddress3(Para_SensorIPAddress3),
      Para_SensorIPAddress4(Para_SensorIPAddress4) {
    fieldLists = {Para_ControlMode,
                  Para_RS232BaudRate,
                  Para_RS232CommVerify,
                  Para_RS232StopBit,
                  nullptr,
                  Para_RS485BaudRate,
                  Para_RS485CommVerify,
                  Para_RS485StopBit,
                  nullptr,
                  Para_CANBaudRate,
                  Para_SensorOutputLogic,
                  nullptr,
                  Para_ScanfMotorSyncMode,
                  Para_ScanfMotorSyncAngle,
                  Para_SensorInstallDir,
                  nullptr,
                  SensorEtherMode,
                  SensorScanFerq,
                  SensorScanAngle,
                  ScanFilterLevel,
                  nullptr,
                  nullptr};
    fieldNumbers[4] = Para_RS485IDAddress;
    fieldNumbers[8] = Para_CANIDAddress;
    fieldNumbers[11] = Para_ScanfMotorSpeed;
    fieldNumbers[15] = Para_SensorZeroValue;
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
    for (const NumberRange& range : NumberRanges)
        fieldNumbers[range.field]->setRange(range.minimum, range.maximum);
    SetSensorParaDefaults(*sensorPara);
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() {
    ConnectFieldWidgets(fieldLists, fieldNumbers, this, &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* octet : {Para_SensorIPAddress1, Para_SensorIPAddress2, Para_SensorIPAddress3,
                            Para_SensorIPAddress4})
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateParametersFromDock, Qt::UniqueConnection);
}

void SENSOR_SETTING::DisconnectDockSignals() {
    DisconnectFieldWidgets(fieldLists, fieldNumbers,
                           {Para_SensorIPAddress1, Para_SensorIPAddress2, Para_SensorIPAddress3,
                            Para_SensorIPAddress4},
                           this);
}

// Record to dock. A list value the list lacks leaves the list without a selection and a
// number box bounds what it cannot show; only the scan frequency and the filter level are
// corrected in the record.
void SENSOR_SETTING::UpdateParametersToDock() {
    DisconnectDockSignals();
    const bool ethernet = EthernetConnected();
    CorrectSensorParaForDock(*sensorPara);
    for (int field = 0; field < WidgetFields; ++field)
        if (FieldExchanged(field, ethernet)) ShowField(field);
    if (ethernet) {
        Para_SensorIPAddress1->setValue(AddressHighOctet(sensorPara->at(AddressHighField)));
        Para_SensorIPAddress2->setValue(AddressLowOctet(sensorPara->at(AddressHighField)));
        Para_SensorIPAddress3->setValue(AddressHighOctet(sensorPara->at(AddressLowField)));
        Para_SensorIPAddress4->setValue(AddressLowOctet(sensorPara->at(AddressLowField)));
    }
    ConnectDockSignals();
}

// Dock to record: every field the link lets through, the address as the boxes show it.
void SENSOR_SETTING::UpdateParametersFromDock() {
    const bool ethernet = EthernetConnected();
    for (int field = 0; field < WidgetFields; ++field)
        if (FieldExchanged(field, ethernet)) ReadField(field);
    TakeAddressFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() {
    if (!EthernetConnected()) return;
    sensorPara->at(AddressHighField) =
        PackAddressWord(Para_SensorIPAddress1->value(), Para_SensorIPAddress2->value());
    sensorPara->at(AddressLowField) =
        PackAddressWord(Para_SensorIPAddress3->value(), Para_SensorIPAddress4->value());
}

int SENSOR_SETTING::ReadParametersFromWidgets(int number) const {
    if (number < 1 || number > NumberedWidgets) return 0;
    const int field = number - 1;
    return fieldLists[field] ? fieldLists[field]->currentIndex() : fieldNumbers[field]->value();
}

void SENSOR_SETTING::WriteParametersToWidgets(int number, int value) {
    if (number < 1 || number > NumberedWidgets) return;
    const int field = number - 1;
    if (fieldLists[field]) {
        fieldLists[field]->setCurrentIndex(value);
    } else {
        fieldNumbers[field]->setValue(value);
    }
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

void SENSOR_SETTING::ShowField(int field) {
    if (fieldLists[field]) {
        fieldLists[field]->setCurrentIndex(sensorPara->at(field));
    } else {
        fieldNumbers[field]->setValue(sensorPara->at(field));
    }
}

// A list without a selection keeps its field's value, so a value the scanner reported that
// the list lacks is never turned into -1.
void SENSOR_SETTING::ReadField(int field) {
    int32_t& value = sensorPara->at(field);
    if (fieldLists[field]) {
        value = ListValueOrKept(fieldLists[field]->currentIndex(), value);
    } else {
        value = fieldNumbers[field]->value();
    }
}
