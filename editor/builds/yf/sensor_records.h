#pragma once

#include <array>
#include <cstdint>

#include "device_type.h"

// The YF scanner's parameter record. The field order is the order on the wire, in the
// project file and in the dock; Fields lists them in that order. A new record holds zeros:
// the dock sets the defaults.
struct SENSOR_PARA {
    int32_t ControlMode = 0;
    int32_t RS232BaudRate = 0;
    int32_t RS232CommVerify = 0;
    int32_t RS232StopBit = 0;
    int32_t RS485IDAddress = 0;
    int32_t RS485BaudRate = 0;
    int32_t RS485CommVerify = 0;
    int32_t RS485StopBit = 0;
    int32_t CANIDAddress = 0;
    int32_t CANBaudRate = 0;
    int32_t SensorOutputLogic = 0;
    int32_t ScanfMotorSpeed = 0;
    int32_t ScanfMotorSyncMode = 0;
    int32_t ScanfMotorSyncAngle = 0;
    int32_t SensorInstallDir = 0;
    int32_t SensorZeroValue = 0;
    int32_t SensorEtherMode = 0;
    int32_t SensorScanFerq = 0;
    int32_t SensorScanAngle = 0;
    int32_t ScanFilterLevel = 0;
    int32_t SensorIPAddressHigh = 0;  // first octet << 8 | second octet
    int32_t SensorIPAddressLow = 0;   // third octet << 8 | fourth octet

    static constexpr int Count = 22;
    static constexpr std::array<int32_t SENSOR_PARA::*, Count> Fields = {
        &SENSOR_PARA::ControlMode,         &SENSOR_PARA::RS232BaudRate,
        &SENSOR_PARA::RS232CommVerify,     &SENSOR_PARA::RS232StopBit,
        &SENSOR_PARA::RS485IDAddress,      &SENSOR_PARA::RS485BaudRate,
        &SENSOR_PARA::RS485CommVerify,     &SENSOR_PARA::RS485StopBit,
        &SENSOR_PARA::CANIDAddress,        &SENSOR_PARA::CANBaudRate,
        &SENSOR_PARA::SensorOutputLogic,   &SENSOR_PARA::ScanfMotorSpeed,
        &SENSOR_PARA::ScanfMotorSyncMode,  &SENSOR_PARA::ScanfMotorSyncAngle,
        &SENSOR_PARA::SensorInstallDir,    &SENSOR_PARA::SensorZeroValue,
        &SENSOR_PARA::SensorEtherMode,     &SENSOR_PARA::SensorScanFerq,
        &SENSOR_PARA::SensorScanAngle,     &SENSOR_PARA::ScanFilterLevel,
        &SENSOR_PARA::SensorIPAddressHigh, &SENSOR_PARA::SensorIPAddressLow,
    };

    int32_t& at(int i) { return this->*Fields[i]; }
    int32_t at(int i) const { return this->*Fields[i]; }
};
