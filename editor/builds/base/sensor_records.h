#pragma once

#include <array>
#include <cstdint>

#include "device_type.h"

// The scanner's parameter record. The field order is the order on the wire, in the
// project file and in the dock; Fields lists them in that order.
struct SENSOR_PARA {
    int32_t ControlMode = 0;
    int32_t RS232BaudRate = 0;
    int32_t RS232CommVerify = 0;
    int32_t RS232StopBit = 0;
    int32_t RS485IDAddress = 127;
    int32_t RS485BaudRate = 0;
    int32_t RS485CommVerify = 0;
    int32_t RS485StopBit = 0;
    int32_t CANIDAddress = 127;
    int32_t CANBaudRate = 0;
    int32_t SensorOutputLogic = 0;
    int32_t ScanMotorSpeed = 1;
    int32_t ScanSensorAngle = 1;
    int32_t ScanFilterLevel = 0;
    int32_t SensorInstallDir = 0;
    int32_t CrossFilterEnable = 1;
    int32_t CrossFilterNumber = 2;
    int32_t SensorEtherMode = 0;
    int32_t SensorIPAddressHigh = 0xC0A8;  // 192.168
    int32_t SensorIPAddressLow = 0x0158;   // 1.88

    static constexpr int Count = 20;
    static constexpr std::array<int32_t SENSOR_PARA::*, Count> Fields = {
        &SENSOR_PARA::ControlMode,         &SENSOR_PARA::RS232BaudRate,
        &SENSOR_PARA::RS232CommVerify,     &SENSOR_PARA::RS232StopBit,
        &SENSOR_PARA::RS485IDAddress,      &SENSOR_PARA::RS485BaudRate,
        &SENSOR_PARA::RS485CommVerify,     &SENSOR_PARA::RS485StopBit,
        &SENSOR_PARA::CANIDAddress,        &SENSOR_PARA::CANBaudRate,
        &SENSOR_PARA::SensorOutputLogic,   &SENSOR_PARA::ScanMotorSpeed,
        &SENSOR_PARA::ScanSensorAngle,     &SENSOR_PARA::ScanFilterLevel,
        &SENSOR_PARA::SensorInstallDir,    &SENSOR_PARA::CrossFilterEnable,
        &SENSOR_PARA::CrossFilterNumber,   &SENSOR_PARA::SensorEtherMode,
        &SENSOR_PARA::SensorIPAddressHigh, &SENSOR_PARA::SensorIPAddressLow,
    };

    int32_t& at(int i) { return this->*Fields[i]; }
    int32_t at(int i) const { return this->*Fields[i]; }
};

// Run-time scan settings, sent with the sensor-control command while Enable is set.
struct SensorControlData {
    int32_t SensorSleepMode = 0;
    int32_t ScanMotorSpeed = 0;
    int32_t ScanSensorAngle = 0;
    int32_t ScanFilterLevel = 0;
    bool Enable = false;

    // Bytes 5 to 9 of the "SCtrl" frame; byte 6 is unused on this line.
    static constexpr int WireCount = 5;
    std::array<int32_t, WireCount> WireValues() const {
        return {SensorSleepMode, 0, ScanMotorSpeed, ScanSensorAngle, ScanFilterLevel};
    }
    static SensorControlData FromWireValues(const std::array<int32_t, WireCount>& v) {
        SensorControlData c;
        c.SensorSleepMode = v[0];
        c.ScanMotorSpeed = v[2];
        c.ScanSensorAngle = v[3];
        c.ScanFilterLevel = v[4];
        return c;
    }
};
