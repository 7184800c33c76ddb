#include "sensor_setting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "dock_values.h"
#include "dock_field_signals.h"
#include "sensor_para_rules.h"

namespace {

constexpr int AddressMinimum = 1;
constexpr int AddressMaximum = 127;
constexpr int AddressHighField = 16;
constexpr int AddressLowField = 17;

}  // namespace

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
      Para_SensorIPAddress1(Para_SensorIPAddress1),
      Para_SensorIPAddress2(Para_SensorIPAddress2),
      Para_SensorIPAddress3(Para_SensorIPAddress3),
      Para_SensorIPAddress4(Para_SensorIPAddress4),
      AngleResult(AngleResult) {
    fieldLists = {Para_ControlMode,
                  nullptr,
                  Para_RS485BaudRate,
                  Para_RS485CommVerify,
                  Para_RS485StopBit,
                  nullptr,
                  Para_CANBaudRate,
                  Para_SensorOutputLogic,
                  Para_SensorScanFerq,
                  Para_ScanMotorSpeed,
                  nullptr,
                  Para_ScanFilterLevel,
                  Para_StartScanEnable,
                  Para_LowPowModeEnable,
                  nullptr,
                  Para_SensorEtherMode,
                  nullptr,
                  nullptr};
    fieldNumbers[1] = Para_RS485IDAddress;
    fieldNumbers[5] = Para_CANIDAddress;
    fieldNumbers[10] = Para_ScanFilterNumber;
    fieldNumbers[14] = Para_LowPowModeTimer;
    SetDefaultParameters();
    ConnectDockSignals();
}

void SENSOR_SETTING::SetDefaultParameters() {
    *sensorPara = SENSOR_PARA();
    fieldNumbers[1]->setRange(AddressMinimum, AddressMaximum);
    fieldNumbers[5]->setRange(AddressMinimum, AddressMaximum);
    AngleResult->setEnabled(false);  // it only shows a computed value
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() {
    ConnectFieldWidgets(fieldLists, fieldNumbers, this, &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* octet : {Para_SensorIPAddress1, Para_SensorIPAddress2})
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateAddressHighFromDock, Qt::UniqueConnection);
    for (QSpinBox* octet : {Para_SensorIPAddress3, Para_SensorIPAddress4})
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateAddressLowFromDock, Qt::UniqueConnection);
}

void SENSOR_SETTING::DisconnectDockSignals() {
    DisconnectFieldWidgets(fieldLists, fieldNumbers,
                           {Para_SensorIPAddress1, Para_SensorIPAddress2, Para_SensorIPAddress3,
                            Para_SensorIPAddress4},
                           this);
}

// Record to dock, every value as it came: a list value the list lacks leaves it without a
// selection, a number box clamps what it cannot show.
void SENSOR_SETTING::UpdateParametersToDock() {
    DisconnectDockSignals();
    for (int field = 0; field < SENSOR_PARA::Count; ++field) {
        if (fieldLists[field]) fieldLists[field]->setCurrentIndex(sensorPara->at(field));
        if (fieldNumbers[field]) fieldNumbers[field]->setValue(sensorPara->at(field));
    }
    Para_SensorIPAddress1->setValue(AddressHighOctet(sensorPara->at(AddressHighField)));
    Para_SensorIPAddress2->setValue(AddressLowOctet(sensorPara->at(AddressHighField)));
    Para_SensorIPAddress3->setValue(AddressHighOctet(sensorPara->at(AddressLowField)));
    Para_SensorIPAddress4->setValue(AddressLowOctet(sensorPara->at(AddressLowField)));
    ConnectDockSignals();
    ShowAngleResult();
}

// Dock to record. A list without a selection keeps its field's value; the address words are
// left to their own octet boxes.
void SENSOR_SETTING::UpdateParametersFromDock() {
    for (int field = 0; field < SENSOR_PARA::Count; ++field) {
        int32_t& value = sensorPara->at(field);
        if (fieldLists[field]) value = ListValueOrKept(fieldLists[field]->currentIndex(), value);
        if (fieldNumbers[field]) value = fieldNumbers[field]->value();
    }
    ShowAngleResult();
}

void SENSOR_SETTING::UpdateAddressHighFromDock() {
    int32_t& word = sensorPara->at(AddressHighField);
    word = EditedAddressWord(word, Para_SensorIPAddress1, Para_SensorIPAddress2);
    UpdateParametersFromDock();
}

void SENSOR_SETTING::UpdateAddressLowFromDock() {
    int32_t& word = sensorPara->at(AddressLowField);
    word = EditedAddressWord(word, Para_SensorIPAddress3, Para_SensorIPAddress4);
    UpdateParametersFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() {
    sensorPara->at(AddressHighField) =
        PackAddressWord(Para_SensorIPAddress1->value(), Para_SensorIPAddress2->value());
    sensorPara->at(AddressLowField) =
        PackAddressWord(Para_SensorIPAddress3->value(), Para_SensorIPAddress4->value());
}

// Each octet box changes only its own byte of the word, so a byte the box cannot show (10 in
// the box from 192) survives an edit of the other box.
int32_t SENSOR_SETTING::EditedAddressWord(int32_t word, const QSpinBox* high, const QSpinBox* low) {
    return PackAddressWord(
        EditedOctet(AddressHighOctet(word), high->value(), high->minimum(), high->maximum()),
        EditedOctet(AddressLowOctet(word), low->value(), low->minimum(), low->maximum()));
}

void SENSOR_SETTING::ShowAngleResult() { AngleResult->setText(AngleResolutionText(*sensorPara)); }
