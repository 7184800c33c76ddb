/*
 * Builds the sensor-parameter dock's language table, each row carrying a Chinese and an English
 * text. The label rows come first and the item rows of each list widget are appended after them,
 * so the returned table holds labels and then list items in the order written. The RS232 and RS485
 * lines share one stop-bit list and one parity list, so both serial lines show the same items.
 */
#include "sensor_dock_texts.h"

#include "mainwindow_texts.h"

namespace {
using T = LanguageText;

// The Chinese and English lists go side by side, entry for entry, so each pair keeps the same
// count and order; both stop-bit widgets take these three items.
const QStringList StopBitsChinese = {"停止位1Bit", "停止位1.5Bit", "停止位2Bit"};
const QStringList StopBitsEnglish = {"Stop 1Bit", "Stop 1.5Bit", "Stop 2Bit"};
// Shared by both serial lines' parity widgets: None, Odd and Even, in the same positions in both
// languages.
const QStringList ParityChinese = {"无校验", "奇校验", "偶校验"};
const QStringList ParityEnglish = {"None", "Odd", "Even"};

}  // namespace

// A new table is built on each call, with no static copy; each row names the widget, its text
// kind, a 0 field and the two texts.
LanguageTextTable SensorDockTexts() {
    LanguageTextTable rows = {
        {"label_ControlMode", T::Text, 0, "传感器控制方式", "Control Mode"},
        {"label_RS232BaudRate", T::Text, 0, "RS232通信波特率", "RS232 BaudRate"},
        {"label_RS232StopBit", T::Text, 0, "RS232通信停止位", "RS232 StopBit"},
        {"label_RS232CommVerify", T::Text, 0, "RS232通信校验位", "RS232 Verify"},
        {"label_RS485IDAddress", T::Text, 0, "RS485地址(1-127)", "RS485 ID(1-127)"},
        {"label_RS485BaudRate", T::Text, 0, "RS485通信波特率", "RS485 BaudRate"},
        {"label_RS485StopBit", T::Text, 0, "RS485通信停止位", "RS485 StopBit"},
        {"label_RS485CommVerify", T::Text, 0, "RS485通信校验位", "RS485 Verify"},
        {"label_CANIDAddress", T::Text, 0, "CAN总线地址(1-127)", "CAN ID(1-127)"},
        {"label_CANBaudRate", T::Text, 0, "CAN总线波特率", "CAN BaudRate"},
        {"label_SensorOutputLogic", T::Text, 0, "传感器输出逻辑", "Output Logic"},
        {"label_ScanMotorSpeed", T::Text, 0, "扫描电机转速", "Motor SpeedRatio"},
        {"label_ScanSensorAngle", T::Text, 0, "激光角度分辨率", "Sensor Scan Degree"},
        {"label_ScanFilterLevel", T::Text, 0, "采样噪声过滤等级", "Scan Filter Level"},
        {"label_SensorInstallDir", T::Text, 0, "传感器安装方向", "Install Dir"},
        {"label_CrossFilterEnable", T::Text, 0, "串扰过滤使能", "Cross Enable"},
        {"label_CrossFilterNumber", T::Text, 0, "串扰过滤数量", "Cross Number"},
        {"label_SensorEtherMode", T::Text, 0, "以太网模式接口", "Ethernet Mode"},
        {"label_SensorIPAddress", T::Text, 0, "以太网IP地址:", "IP Address:"},
        {"label_Set_ScanSensorAngle", T::Text, 0, "角度分辨率", "Scan Sensor Angle"},
        {"label_DriveVoltage", T::Text, 0, "MOS驱动电压", "MOS Driver Voltage"},
    };
    // Each ItemTexts call appends the rows for one list widget's items. Moving an entry within a
    // list changes which text lands at that item position, so the Chinese and English lists must
    // be reordered together.
    return rows << ItemTexts("Para_ControlMode",
                             {"IO接口控制", "RS323通讯控制", "RS485通讯控制", "CAN总线控制",
                              "Modbus协议控制", "CANOpen协议控制"},
                             {"IO Interface", "RS232 Interface", "RS485 Interface", "CAN Interface",
                              "Modbus Interface", "CanOpen Interface"})
                << ItemTexts("Para_RS232StopBit", StopBitsChinese, StopBitsEnglish)
                << ItemTexts("Para_RS232CommVerify", ParityChinese, ParityEnglish)
                << ItemTexts("Para_RS485StopBit", StopBitsChinese, StopBitsEnglish)
                << ItemTexts("Para_RS485CommVerify", ParityChinese, ParityEnglish)
                << ItemTexts("Para_SensorOutputLogic", {"常闭方式", "常开方式"},
                             {"Active High", "Active Low"})
                << ItemTexts("Para_ScanFilterLevel", {"关闭", "简单", "中等", "严格"},
                             {"Close", "Easy", "Middle", "Strict"})
                << ItemTexts("Para_SensorInstallDir", {"正向安装", "倒立安装"},
                             {"Forward", "Reverse"})
                << ItemTexts("Para_CrossFilterEnable", {"关闭", "打开"}, {"Disable", "Enable"})
                << ItemTexts("Para_SensorEtherMode", {"TCP服务器", "UDP模式"},
                             {"TCP Server", "UDP Mode"});
}
