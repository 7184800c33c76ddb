/*
 * Gives each of the dock's 22 widgets in the order SENSOR_SETTING passes them, with its kind and
 * its range. For a list the range is its first and last index; for a number box it is the minimum
 * and maximum.
 */
#include "sensor_setting_layout.h"

const QVector<SensorSettingLine>& SensorSettingLayout() {
    using L = SensorSettingLine;
    static const QVector<SensorSettingLine> layout = {
        {"Para_ControlMode", L::ListIndex, 0, 5},
        {"Para_RS232BaudRate", L::ListIndex, 0, 4},
        {"Para_RS232CommVerify", L::ListIndex, 0, 2},
        {"Para_RS232StopBit", L::ListIndex, 0, 2},
        {"Para_RS485IDAddress", L::Number, 1, 127},
        {"Para_RS485BaudRate", L::ListIndex, 0, 4},
        {"Para_RS485CommVerify", L::ListIndex, 0, 2},
        {"Para_RS485StopBit", L::ListIndex, 0, 2},
        {"Para_CANIDAddress", L::Number, 1, 127},
        {"Para_CANBaudRate", L::ListIndex, 0, 3},
        {"Para_SensorOutputLogic", L::ListIndex, 0, 1},
        {"Para_ScanMotorSpeed", L::ListIndex, 0, 1},
        {"Para_ScanSensorAngle", L::ListIndex, 0, 4},
        {"Para_ScanFilterLevel", L::ListIndex, 0, 3},
        {"Para_SensorInstallDir", L::ListIndex, 0, 1},
        {"Para_CrossFilterEnable", L::ListIndex, 0, 1},
        {"Para_CrossFilterNumber", L::ListIndex, 0, 5},
        {"Para_SensorEtherMode", L::ListIndex, 0, 1},
        {"Para_SensorIPAddress1", L::Number, 192, 223},
        {"Para_SensorIPAddress2", L::Number, 0, 255},
        {"Para_SensorIPAddress3", L::Number, 0, 255},
        {"Para_SensorIPAddress4", L::Number, 1, 254},
    };
    return layout;
}
