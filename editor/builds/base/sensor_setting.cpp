#include "sensor_setting.h"

#include <QComboBox>
#include <QSpinBox>

#include "sensor_para_rules.h"

namespace {

constexpr int AngleField = 12;
constexpr int EtherModeField = 17;
constexpr int AddressMinimum = 1;
constexpr int AddressMaximum = 127;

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
      Para_ControlMode(Para_ControlMode),
      Para_RS232BaudRate(Para_RS232BaudRate),
      Para_RS232CommVerify(Para_RS232CommVerify),
      Para_RS232StopBit(Para_RS232StopBit),
      Para_RS485IDAddress(Para_RS485IDAddress),
      Para_RS485BaudRate(Para_RS485BaudRate),
      Para_RS485CommVerify(Para_RS485CommVerify),
      Para_RS485StopBit(Para_RS485StopBit),
      Para_CANIDAddress(Para_CANIDAddress),
      Para_CANBaudRate(Para_CANBaudRate),
      Para_SensorOutputLogic(Para_SensorOutputLogic),
      Para_ScanMotorSpeed(Para_ScanMotorSpeed),
      Para_ScanSensorAngle(Para_ScanSensorAngle),
      Para_ScanFilterLevel(Para_ScanFilterLevel),
      Para_SensorInstallDir(Para_SensorInstallDir),
      Para_CrossFilterEnable(Para_CrossFilterEnable),
      Para_CrossFilterNumber(Para_CrossFilterNumber),
      Para_SensorEtherMode(Para_SensorEtherMode),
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
                  Para_ScanMotorSpeed,
                  Para_ScanSensorAngle,
                  Para_ScanFilterLevel,
                  Para_SensorInstallDir,
                  Para_CrossFilterEnable,
                  Para_CrossFilterNumber,
                  Para_SensorEtherMode,
                  nullptr,
                  nullptr};
    SetDefaultParameters();
    Para_SensorInstallDir->setEnabled(false);
}

void SENSOR_SETTING::SetDefaultParameters() {
    *sensorPara = SENSOR_PARA();
    Para_RS485IDAddress->setRange(AddressMinimum, AddressMaximum);
    Para_CANIDAddress->setRange(AddressMinimum, AddressMaximum);
    UpdateParametersToDock();
}

void SENSOR_SETTING::ConnectDockSignals() {
    for (QComboBox* list : fieldLists)
        if (list)
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &SENSOR_SETTING::UpdateParametersFromDock, Qt::UniqueConnection);
    for (QSpinBox* address : {Para_RS485IDAddress, Para_CANIDAddress})
        connect(address, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateParametersFromDock, Qt::UniqueConnection);
    for (QSpinBox* octet : {Para_SensorIPAddress1, Para_SensorIPAddress2})
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateAddressHighFromDock, Qt::UniqueConnection);
    for (QSpinBox* octet : {Para_SensorIPAddress3, Para_SensorIPAddress4})
        connect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                &SENSOR_SETTING::UpdateAddressLowFromDock, Qt::UniqueConnection);
}

void SENSOR_SETTING::DisconnectDockSignals() {
    for (QComboBox* list : fieldLists)
        if (list)
            disconnect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
                       &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* address : {Para_RS485IDAddress, Para_CANIDAddress})
        disconnect(address, qOverload<int>(&QSpinBox::valueChanged), this,
                   &SENSOR_SETTING::UpdateParametersFromDock);
    for (QSpinBox* octet : {Para_SensorIPAddress1, Para_SensorIPAddress2})
        disconnect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                   &SENSOR_SETTING::UpdateAddressHighFromDock);
    for (QSpinBox* octet : {Para_SensorIPAddress3, Para_SensorIPAddress4})
        disconnect(octet, qOverload<int>(&QSpinBox::valueChanged), this,
                   &SENSOR_SETTING::UpdateAddressLowFromDock);
}

// Record to dock. Values the dock cannot show are corrected in the record first, so the next
// parameter write sends what the dock shows.
void SENSOR_SETTING::UpdateParametersToDock() {
    DisconnectDockSignals();
    const bool ethernet = EthernetConnected();
    CorrectSensorParaForDock(*sensorPara, ethernet);
    for (int field = 0; field < EtherModeField; ++field)
        if (fieldLists[field]) ShowList(field);
    Para_RS485IDAddress->setValue(sensorPara->RS485IDAddress);
    Para_CANIDAddress->setValue(sensorPara->CANIDAddress);
    if (ethernet) {
        ShowList(EtherModeField);
        Para_SensorIPAddress1->setValue(AddressHighOctet(sensorPara->SensorIPAddressHigh));
        Para_SensorIPAddress2->setValue(AddressLowOctet(sensorPara->SensorIPAddressHigh));
        Para_SensorIPAddress3->setValue(AddressHighOctet(sensorPara->SensorIPAddressLow));
        Para_SensorIPAddress4->setValue(AddressLowOctet(sensorPara->SensorIPAddressLow));
        FollowCrossFilterEnable();
    }
    ConnectDockSignals();
}

// Dock to record. The address words are left to their own octet boxes.
void SENSOR_SETTING::UpdateParametersFromDock() {
    for (int field = 0; field < EtherModeField; ++field)
        if (fieldLists[field] && field != AngleField) ReadList(field);
    sensorPara->RS485IDAddress = Para_RS485IDAddress->value();
    sensorPara->CANIDAddress = Para_CANIDAddress->value();
    if (!EthernetConnected()) return;
    ReadList(AngleField);
    if (sensorPara->ScanSensorAngle == 0) {
        // The finest resolution runs only at 10 Hz; the change comes back here once more.
        sensorPara->ScanMotorSpeed = 0;
        Para_ScanMotorSpeed->setCurrentIndex(0);
    }
    ReadList(EtherModeField);
    FollowCrossFilterEnable();
}

void SENSOR_SETTING::UpdateAddressHighFromDock() {
    if (EthernetConnected())
        sensorPara->SensorIPAddressHigh = EditedAddressWord(
            sensorPara->SensorIPAddressHigh, Para_SensorIPAddress1, Para_SensorIPAddress2);
    UpdateParametersFromDock();
}

void SENSOR_SETTING::UpdateAddressLowFromDock() {
    if (EthernetConnected())
        sensorPara->SensorIPAddressLow = EditedAddressWord(
            sensorPara->SensorIPAddressLow, Para_SensorIPAddress3, Para_SensorIPAddress4);
    UpdateParametersFromDock();
}

void SENSOR_SETTING::TakeAddressFromDock() {
    if (!EthernetConnected()) return;
    sensorPara->SensorIPAddressHigh =
        PackAddressWord(Para_SensorIPAddress1->value(), Para_SensorIPAddress2->value());
    sensorPara->SensorIPAddressLow =
        PackAddressWord(Para_SensorIPAddress3->value(), Para_SensorIPAddress4->value());
}

// Each octet box changes only its own byte of the word.
int32_t SENSOR_SETTING::EditedAddressWord(int32_t word, const QSpinBox* high, const QSpinBox* low) {
    return PackAddressWord(
        EditedOctet(AddressHighOctet(word), high->value(), high->minimum(), high->maximum()),
        EditedOctet(AddressLowOctet(word), low->value(), low->minimum(), low->maximum()));
}

bool SENSOR_SETTING::EthernetConnected() const { return scanBuffers->connType == CONNECT_ETHERNET; }

void SENSOR_SETTING::ShowList(int field) {
    fieldLists[field]->setCurrentIndex(sensorPara->at(field));
}

void SENSOR_SETTING::ReadList(int field) {
    int32_t& value = sensorPara->at(field);
    value = ListValueOrKept(fieldLists[field]->currentIndex(), value);
}

void SENSOR_SETTING::FollowCrossFilterEnable() {
    Para_CrossFilterNumber->setEnabled(Para_CrossFilterEnable->currentIndex() != 0);
}
