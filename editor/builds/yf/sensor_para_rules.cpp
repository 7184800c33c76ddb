/*
 * Sets the YF dock's default record and pulls out-of-range list values in the record back to 0.
 */
#include "sensor_para_rules.h"

namespace {

constexpr int32_t BusAddressDefault = 127;
constexpr int32_t MotorSpeedDefault = 1200;
constexpr int32_t ZeroValueDefault = 1780;
// Packed as first octet << 8 | second octet: 0xC0A8 holds 192 and 168, and 0x0158 holds 1 and 88.
constexpr int32_t AddressHighDefault = 0xC0A8;  // 192.168
constexpr int32_t AddressLowDefault = 0x0158;   // 1.88
constexpr int32_t ScanFerqLast = 1;
constexpr int32_t FilterLevelLast = 3;

}  // namespace

void SetSensorParaDefaults(SENSOR_PARA& para) {
    // The copy keeps the four fields that survive the reset, while every other field goes back to
    // zero.
    const SENSOR_PARA kept = para;
    para = SENSOR_PARA();
    para.RS485IDAddress = BusAddressDefault;
    para.CANIDAddress = BusAddressDefault;
    para.ScanfMotorSpeed = MotorSpeedDefault;
    para.SensorZeroValue = ZeroValueDefault;
    para.SensorEtherMode = kept.SensorEtherMode;
    para.SensorScanFerq = kept.SensorScanFerq;
    para.SensorScanAngle = kept.SensorScanAngle;
    para.ScanFilterLevel = kept.ScanFilterLevel;
    para.SensorIPAddressHigh = AddressHighDefault;
    para.SensorIPAddressLow = AddressLowDefault;
}

void CorrectSensorParaForDock(SENSOR_PARA& para) {
    // Only values above the last index are caught; a negative value passes unchanged.
    if (para.SensorScanFerq > ScanFerqLast) para.SensorScanFerq = 0;
    if (para.ScanFilterLevel > FilterLevelLast) para.ScanFilterLevel = 0;
}
