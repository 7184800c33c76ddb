/*
 * Builds the YF dock's language table. It holds the row labels with their Chinese and English
 * texts, then the shared interface rows, the item lists of the combo boxes and the vehicle channel
 * option texts.
 */
#include "sensor_dock_texts.h"

#include "mainwindow_texts.h"

// The YF line's parameter rows: motor speed as a number, motor synchronisation, zero value,
// scan frequency and angle resolution; five control modes; the case channel speaks of
// channel groups. It has no scan-control group and no self-check dock.
LanguageTextTable SensorDockTexts() {
    using T = LanguageText;
    // Each row names a widget and gives its Chinese text, then its English text.
    LanguageTextTable rows = {
        {"label_ScanfMotorSpeed", T::Text, 0, "扫描电机速度", "Motor SpeedRatio"},
        {"label_ScanfMotorSyncMode", T::Text, 0, "扫描电机同步方式", "MotorSync Mode"},
        {"label_ScanfMotorSyncAngle", T::Text, 0, "扫描电机同步角度", "MotorSync Angle"},
        {"label_SensorInstallDir", T::Text, 0, "传感器安装方式", "Install Direction"},
        {"label_SensorZeroValue", T::Text, 0, "传感器扫描零位点值", "Sensor Zero Value"},
        {"label_SensorScanFerq", T::Text, 0, "激光扫描频率", "Sensor Scan frequency"},
        {"label_SensorScanAngle", T::Text, 0, "激光角度分辨率", "Sensor Scan Degree"},
    };
    // The Chinese and English item lists run in parallel. ScanFilterLevel's four entries cover
    // levels 0 to 3, the range CorrectSensorParaForDock keeps the record within.
    return rows << InterfaceParameterTexts()
                << ItemTexts("Para_ControlMode",
                             {"IO接口控制", "RS232通信控制", "RS485通信控制", "CAN总线控制",
                              "Modbus协议控制"},
                             {"IO Interface", "RS232 Interface", "RS485 Interface", "CAN Interface",
                              "Modbus Interface"})
                << ItemTexts("Para_ScanfMotorSyncMode", {"独立模式", "主机模式", "从机模式"},
                             {"Independent", "Master", "Slave"})
                << ItemTexts("Para_ScanfMotorSyncAngle", {"0度", "90度", "180度", "270度"},
                             {"0 deg", "90 deg", "180 deg", "270 deg"})
                << ItemTexts("Para_SensorInstallDir", {"正向安装", "倒立安装"},
                             {"Forward Install", "Inverted Install"})
                << ItemTexts("SensorEtherMode", {"TCP服务器", "UDP模式"},
                             {"TCP Server", "UDP Mode"})
                << ItemTexts("SensorScanAngle", {"0.1度", "0.2度"}, {"0.1 degree", "0.2 degree"})
                << ItemTexts("ScanFilterLevel", {"关闭", "简单", "中等", "严格"},
                             {"Close", "Easy", "Middle", "Strict"})
                << VehicleOptionTexts("车辆通道组别", "通道组");
}
