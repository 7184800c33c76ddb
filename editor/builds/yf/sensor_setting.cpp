#include "sensor_setting.h"

#include <QComboBox>
#include <QSpinBox>

#include "dock_values.h"
#include "editor_records.h"

namespace {

constexpr int EtherModeField = 16;
constexpr int ScanAngleField = 18;
constexpr int LastScanFerq = 1;
constexpr int LastFilterLevel = 3;

}  // namespace

SENSOR_SETTING::SENSOR_SETTING(
    SENSOR_PARA* sensorPara, QComboBox* Para_ControlMode, QComboBox* Para_RS232BaudRate,
    QComboBox* Para_RS232CommVerify, QComboBox* Para_RS232StopBit, QSpinBox* Para_RS485IDAddress,
    QComboBox* Para_RS485BaudRate, QComboBox* Para_RS485CommVerify, QComboBox* Para_RS485StopBit,
    QSpinBox* Para_CANIDAddress, QComboBox* Para_CANBaudRate, QComboBox* Para_SensorOutputLogic,
    QSpinBox* Para_ScanfMotorSpeed, QComboBox* Para_ScanfMotorSyncMode,
    QComboBox* Para_ScanfMotorSyncAngle, QComboBox* Para_SensorInstallDir,
    QSpinBox* Para_SensorZeroValue, QComboBox* SensorEtherMode, QComboBox* SensorScanFerq,
    QComboBox* SensorScanAngle, QComboBox* ScanFilterLevel, QSpinBox* Para_SensorIPAddress1,
    QSpinBox* Para_SensorIPAddress2, QSpinBox* Para_SensorIPAddress3,
    QSpinBox* Para_SensorIPAddress4)
    : QObject(nullptr), sensorPara(sensorPara) {
    lists = {Para_ControlMode,      Para_RS232BaudRate,     Para_RS232CommVerify,
             Para_RS232StopBit,     nullptr,                Para_RS485BaudRate,
             Para_RS485CommVerify,  Para_RS485StopBit,      nullptr,
             Para_CANBaudRate,      Para_SensorOutputLogic, nullptr,
             Para_ScanfMotorSyncMode, Para_ScanfMotorSyncAngle, Para_SensorInstallDir,
             nullptr,               SensorEtherMode,        SensorScanFerq,
             SensorScanAngle,       ScanFilterLevel};
    numbers[4] = Para_RS485IDAddress;
    numbers[8] = Para_CANIDAddress;
    numbers[11] = Para_ScanfMotorSpeed;
    numbers[15] = Para_SensorZeroValue;
    octets = {Para_SensorIPAddress1, Para_SensorIPAddress2, Para_SensorIPAddress3,
              Para_SensorIPAddress4};
    SetDefaultParameters();
    // Set at the factory: shown, never edited here.
    for (QWidget* fixed : std::initializer_list<QWidget*>{
             Para_SensorZeroValue, Para_ScanfMotorSpeed, Para_ScanfMotorSyncMode,
             Para_ScanfMotorSyncAngle, Para_SensorInstallDir})
        fixed->setEnabled(false);
}

void SENSOR_SETTING::SetDefaultParameters() {
    SENSOR_PARA& p = *sensorPara;
    for (int field = 0; field <= 15; ++field) p.at(field) = 0;
    p.RS485IDAddress = 127;
    p.CANIDAddress = 127;
    p.ScanfMotorSpeed = 1200;
    p.SensorZeroValue = 1780;
    p.SensorIPAddressHigh = PackAddressWord(192, 168);
    p.SensorIPAddressLow = PackAddressWord(1, 88);
    numbers[4]->setRange(1, 127);
    numbers[8]->setRange(1, 127);
    numbers[11]->setRange(1200, 2400);
    numbers[15]->setRange(1000, 3000);
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() {
    for (QComboBox* list : lists)
        if (list)
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* number : numbers)
        if (number)
            connect(number, qOverload<int>(&QSpinBox::valueChanged), this,
                    &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* octet : octets)
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateParametersFromDock);
}

void SENSOR_SETTING::DisconnectDockSignals() {
    for (QComboBox* list : lists)
        if (list) disconnect(list, nullptr, this, nullptr);
    for (QSpinBox* number : numbers)
        if (number) disconnect(number, nullptr, this, nullptr);
    for (QSpinBox* octet : octets) disconnect(octet, nullptr, this, nullptr);
}

void SENSOR_SETTING::UpdateParametersToDock() {
    DisconnectDockSignals();
    SENSOR_PARA& p = *sensorPara;
    if (p.SensorScanFerq > LastScanFerq) p.SensorScanFerq = 0;
    if (p.ScanFilterLevel > LastFilterLevel) p.ScanFilterLevel = 0;
    const bool ethernet = EthernetConnected();
    for (int field = 0; field < FieldWidgets; ++field)
        if (ethernet || !EthernetOnly(field)) ShowField(field);
    if (ethernet) {
        octets[0]->setValue(AddressHighOctet(p.SensorIPAddressHigh));
        octets[1]->setValue(AddressLowOctet(p.SensorIPAddressHigh));
        octets[2]->setValue(AddressHighOctet(p.SensorIPAddressLow));
        octets[3]->setValue(AddressLowOctet(p.SensorIPAddressLow));
    }
    ConnectDockSignals();
}

void SENSOR_SETTING::UpdateParametersFromDock() {
    const bool ethernet = EthernetConnected();
    for (int field = 0; field < FieldWidgets; ++field)
        if (ethernet || !EthernetOnly(field)) ReadField(field);
    if (ethernet) {
        sensorPara->SensorIPAddressHigh = PackAddressWord(octets[0]->value(), octets[1]->value());
        sensorPara->SensorIPAddressLow = PackAddressWord(octets[2]->value(), octets[3]->value());
    }
}

bool SENSOR_SETTING::EthernetConnected() const {
    return scanDataBuffers.connType == CONNECT_ETHERNET;
}

bool SENSOR_SETTING::EthernetOnly(int field) {
    return field == EtherModeField || field == ScanAngleField;
}

void SENSOR_SETTING::ShowField(int field) {
    if (lists[field]) {
        lists[field]->setCurrentIndex(sensorPara->at(field));
    } else {
        numbers[field]->setValue(sensorPara->at(field));
    }
}

// A list without a current item keeps the field's value rather than writing -1.
void SENSOR_SETTING::ReadField(int field) {
    if (lists[field]) {
        sensorPara->at(field) = ListValueOrKept(lists[field]->currentIndex(), sensorPara->at(field));
    } else {
        sensorPara->at(field) = numbers[field]->value();
    }
}
