/*
 * Builds the navigation build's translation table for the sensor dock. Label rows each carry a
 * Chinese and an English text, and combo boxes get lists of item texts. The table joins the shared
 * bus rows, this scanner's own parameter rows and lists, the LED display rows, the scan-control
 * and self-check rows, and the vehicle option texts.
 */
#include "sensor_dock_texts.h"

#include "mainwindow_texts.h"

namespace {
using T = LanguageText;

const QStringList FilterLevelsChinese = {"关闭", "简单", "中等", "严格"};
const QStringList OffOnChinese = {"关闭", "打开"};

// The bus rows every line has, then the navigation scanner's own rows and lists.
LanguageTextTable ParameterTexts() {
    // Each row gives the object name, the kind, a number, then the Chinese and the English text.
    LanguageTextTable rows = {
        {"label_SensorScanFerq", T::Text, 0, "激光扫描频率", "Laser Scan Ferq"},
        {"label_ScanMotorSpeed", T::Text, 0, "扫描电机转速", "Scan Motor Speed"},
        {"label_ScanFilterNumber", T::Text, 0, "单点采样次数", "Scan Filter Number"},
        {"label_ScanFilterLevel", T::Text, 0, "噪声过滤等级", "Scan Filter Level"},
        {"label_StartScanEnable", T::Text, 0, "传感器上电启动", "Power On Enable"},
        {"label_LowPowModeEnable", T::Text, 0, "空闲低功耗模式", "Sleep Function"},
        {"label_LowPowModeTimer", T::Text, 0, "低功耗启动时间", "Sleep Time"},
        {"label_SensorEtherMode", T::Text, 0, "以太网模式接口", "Ether Mode"},
        {"label_SensorIPAddress", T::Text, 0, "以太网IP地址", "Ether IP Address"},
        {"label_AngleResult", T::Text, 0, "测量角度分辨率", "Angle Result"},
    };
    // The shared bus rows come first, then this scanner's rows, then the item lists. In every
    // ItemTexts call here, the Chinese and English lists have the same number of items.
    return BusParameterTexts()
           << rows
           << ItemTexts("Para_ControlMode", {"IO接口控制", "Modbus通信控制", "CanOpen通信控制"},
                        {"IO Interface", "Modbus Interface", "CanOpen Interface"})
           << ItemTexts("Para_ScanFilterLevel", FilterLevelsChinese,
                        {"Close", "Simple", "medium", "strict"})
           << ItemTexts("Para_StartScanEnable", {"休眠", "运行"}, {"Sleep", "Run"})
           << ItemTexts("Para_LowPowModeEnable", OffOnChinese, {"Close", "Open"})
           << ItemTexts("Para_SensorEtherMode", {"TCP服务器", "UDP模式"},
                        {"TCP Server", "UDP Mode"});
}

LanguageTextTable LedDisplayTexts() {
    LanguageTextTable rows = {
        {"label_DispMode", T::Text, 0, "图形显示模式", "Led Disp Mode"},
        {"label_DispSpeed", T::Text, 0, "滚动显示速度", "Graphics Speed"},
        {"label_DispString", T::Text, 0, "自定义显示内容", "Display Content"},
    };
    return rows << ItemTexts("DispMode", {"静态显示", "动态显示"}, {"Static", "Dynamic"});
}

// The rows of the scan-control group and of the self-check dock that the other lines lack.
LanguageTextTable ScanAndSelfCheckTexts() {
    return {
        {"label_Set_SensorScanFerq", T::Text, 0, "激光测量频率", "Sensor Scan Ferq"},
        {"label_Set_ScanFilterNumber", T::Text, 0, "单点采样次数", "Scan Filter Number"},
        {"label_ETHErrorCount", T::Text, 0, "光通信错误", "FX Error Count"},
    };
}

}  // namespace

LanguageTextTable SensorDockTexts() {
    // Joined in order: parameters, LED display, this line's extra scan and self-check rows, the
    // shared scan-control and self-check rows, then the vehicle options.
    return ParameterTexts() << LedDisplayTexts() << ScanAndSelfCheckTexts()
                            << ScanControlAndSelfCheckTexts()
                            << VehicleOptionTexts("车辆操作模式", "操作模式");
}
