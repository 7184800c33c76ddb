/*
 * Lists the Chinese and English texts of the sensor-parameter dock. This line's own labels come
 * first. Then come the shared interface-parameter rows, the item lists of the dock's lists, the
 * scan-control and self-check texts, and the vehicle options.
 */
#include "sensor_dock_texts.h"

#include "mainwindow_texts.h"

namespace {
using T = LanguageText;
}  // namespace

LanguageTextTable SensorDockTexts() {
    // Each row gives an object name, a text kind, a number that is 0 in every row here, then the
    // Chinese text and the English text.
    LanguageTextTable rows = {
        {"label_ScanMotorSpeed", T::Text, 0, "扫描电机转速", "Motor SpeedRatio"},
        {"label_ScanSensorAngle", T::Text, 0, "激光角度分辨率", "Sensor Scan Degree"},
        {"label_SensorInstallDir", T::Text, 0, "传感器安装方向", "Install Dir"},
        {"label_CrossFilterEnable", T::Text, 0, "串扰过滤使能", "Cross Enable"},
        {"label_CrossFilterNumber", T::Text, 0, "串扰过滤数量", "Cross Number"},
        {"label_Set_ScanSensorAngle", T::Text, 0, "角度分辨率", "Scan Sensor Angle"},
        {"label_DriveVoltage", T::Text, 0, "MOS驱动电压", "MOS Driver Voltage"},
    };
    // Each item list has as many entries as SensorParaListSizes gives for the same field: six
    // control modes, four filter levels, two install directions, two cross-filter states and two
    // Ethernet modes.
    return rows << InterfaceParameterTexts()
                << ItemTexts("Para_ControlMode",
                             {"IO接口控制", "RS323通讯控制", "RS485通讯控制", "CAN总线控制",
                              "Modbus协议控制", "CANOpen协议控制"},
                             {"IO Interface", "RS232 Interface", "RS485 Interface", "CAN Interface",
                              "Modbus Interface", "CanOpen Interface"})
                << ItemTexts("Para_ScanFilterLevel", {"关闭", "简单", "中等", "严格"},
                             {"Close", "Easy", "Middle", "Strict"})
                << ItemTexts("Para_SensorInstallDir", {"正向安装", "倒立安装"},
                             {"Forward", "Reverse"})
                << ItemTexts("Para_CrossFilterEnable", {"关闭", "打开"}, {"Disable", "Enable"})
                << ItemTexts("Para_SensorEtherMode", {"TCP服务器", "UDP模式"},
                             {"TCP Server", "UDP Mode"})
                << ScanControlAndSelfCheckTexts() << VehicleOptionTexts("车辆操作模式", "操作模式");
}
