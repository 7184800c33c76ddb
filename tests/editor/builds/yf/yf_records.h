#pragma once

#include <QByteArray>

#include "frame_crc.h"
#include "sensor_records.h"

inline QByteArray WithCrc(const QByteArray& body) {
    QByteArray frame = body;
    AppendFrameCrc(frame);
    return frame;
}

// The record as the dock's defaults leave it: fields 16 to 19 at 0, the address
// 192.168.1.88.
inline SENSOR_PARA DefaultRecord() {
    SENSOR_PARA para;
    para.RS485IDAddress = 127;
    para.CANIDAddress = 127;
    para.ScanfMotorSpeed = 1200;
    para.SensorZeroValue = 1780;
    para.SensorIPAddressHigh = 0xC0A8;
    para.SensorIPAddressLow = 0x0158;
    return para;
}

// "WPara" of that record, written from the wire layout.
inline QByteArray GoldenDefaultWrite() {
    return WithCrc(QByteArray("WPara") +
                   QByteArray::fromHex("0000 0000 0000 0000 007F 0000 0000 0000 007F 0000"
                                       "0000 04B0 0000 0000 0000 06F4 0000 0058 0000 0000"
                                       "0000 C0A8 0158") +
                   QByteArray(14, '\0'));
}
