/*
 * Holds the launcher's switched window texts and its menu icon files as static tables, and looks
 * up one text by object name. The language code applies the texts table as a whole, and the icon
 * set-up walks the icon table; both tables are built once and returned by reference.
 */
#include "launcher_texts.h"

const LanguageTextTable& LauncherWindowTexts() {
    // A function-local static, built on first call and kept for the program's lifetime, so the
    // returned reference and pointers into it stay valid. The three navigation-controller menus
    // carry identical texts.
    static const LanguageTextTable texts = {
        {"menuDrive", LanguageText::Title, 0, "设备", "Device"},
        {"menuLanguage", LanguageText::Title, 0, "语言", "Language"},
        {"menuHelp", LanguageText::Title, 0, "帮助", "Help"},
        {"actionAbout", LanguageText::Text, 0, "关于", "About"},
        {"menuMagRuler", LanguageText::Title, 0, "磁尺传感器", "Magnetic Ruler Sensor"},
        {"menuZbSensor", LanguageText::Title, 0, "磁导航传感器", "Magnetic Navigation Sensor"},
        {"menuBLDCDrive", LanguageText::Title, 0, "直流无刷驱动器", "Brushless DC Driver"},
        {"menuBLDCNav", LanguageText::Title, 0, "集成导航控制功能",
         "Integrated Navigation Controller"},
        {"menuRFIDSensor", LanguageText::Title, 0, "RFID地标传感器", "RFID Landmarks Sensor"},
        {"menuHXDrive", LanguageText::Title, 0, "互联辅助控制器", "Interconnected Aid Controller"},
        {"menuPSDc", LanguageText::Title, 0, "舵轮驱动器", "Brush Steering wheel Driver"},
        {"menuPSDcNav", LanguageText::Title, 0, "集成导航控制功能",
         "Integrated Navigation Controller"},
        {"menuPSBldc", LanguageText::Title, 0, "混合驱动器", "Brushless Steering wheel Driver"},
        {"menuPSBldcNav", LanguageText::Title, 0, "集成导航控制功能",
         "Integrated Navigation Controller"},
        {"menuVAREVIdirav", LanguageText::Title, 0, "激光扫描传感器", "Laser Scannf Sensor"},
        {"menuObsSensor", LanguageText::Title, 0, "障碍物传感器", "Obstacle Sensor"},
        {"menuNavSensor", LanguageText::Title, 0, "导航传感器", "Navigation Sensor"},
        {"menuEncode", LanguageText::Title, 0, "编码器", "Encode"},
        {"menuGYRO", LanguageText::Title, 0, "陀螺仪", "Gyroscope"},
        {"ProductSelectBox", LanguageText::Title, 0, "设备列表", "Drvice List"},
        {"ProductInformationBox", LanguageText::Title, 0, "设备信息", "Drvice Information"},
        {"LaserObsSensorBox", LanguageText::Title, 0, "激光雷达传感器", "Laser Lidar Sensor"},
        {"SwZBSensorBox", LanguageText::Title, 0, "开关点磁导航传感器",
         "Switch Magnetic navigation sensor"},
        {"PosZBSensorBox", LanguageText::Title, 0, "高精度磁导航传感器",
         "High precision Magnetic navigation sensor"},
        {"RQSensorBox", LanguageText::Title, 0, "高精度磁尺传感器",
         "High precision Magnetic Ruler sensor"},
        {"RFIDSensorBox", LanguageText::Title, 0, "RFID地标传感器", "RFID Mark Sensor"},
        {"OneBldcDriverBox", LanguageText::Title, 0, "单电机驱动器(无刷电机)",
         "One Motor Driver(BLDC)"},
        {"BldcDriverBox", LanguageText::Title, 0, "差速驱动器(无刷电机)",
         "Differential Motor Driver(BLDC)"},
        {"BldcDriverNavBox", LanguageText::Title, 0, "差速驱动器(集成导航功能)(无刷电机)",
         "Differential Motor Driver(Navigation)(BLDC)"},
        {"SteerDriveBox", LanguageText::Title, 0, "舵轮驱动器(无刷,有刷电机)",
         "Steer Motor Driver(DC,BLDC)"},
        {"BldcSteerDriverBox", LanguageText::Title, 0, "差速,舵轮驱动器(无刷电机)",
         "Differential Steer Motor Driver(BLDC)"},
        {"SteerDriveNavBox", LanguageText::Title, 0, "舵轮驱动器(集成导航功能)(无刷,有刷电机)",
         "Steer Motor Driver(Navigation)(DC,BLDC)"},
        {"HXDriverBox", LanguageText::Title, 0,
         "互联辅助控制器(CAN转Modbus, 双差速驱动, 双舵轮控制)",
         "Multifunction Control(CAN to Modbus, Differential, Steer Control)"},
        {"EncodeSensorBox", LanguageText::Title, 0, "编码器产品系列", "Encoder Product Series"},
        {"GyroscopeBox", LanguageText::Title, 0, "陀螺仪产品系列", "Gyroscope Product Series"},
    };
    // Returned by reference, so callers walk the one shared table without copying it.
    return texts;
}

// A linear search in table order. The first row whose object name matches wins, so if a name were
// listed twice, only its first row could be found.
const LanguageText* FindWindowText(const QString& object) {
    for (const LanguageText& text : LauncherWindowTexts()) {
        // An exact, case-sensitive comparison of the QString with the row's char* name.
        if (text.object == object) return &text;
    }
    return nullptr;
}

// Also a static, built once. The paths are relative, so the pictures are looked up from the
// working directory, not from the program's folder.
const std::vector<IconFile>& LauncherMenuIcons() {
    static const std::vector<IconFile> icons = {
        {"menuMagRuler", "./images/RulerSensor.png"},
        {"menuZbSensor", "./images/GuideSensor.png"},
        {"menuBLDCDrive", "./images/BLDCDriver.png"},
        {"menuRFIDSensor", "./images/RFIDSensor.png"},
        {"menuHXDrive", "./images/HXDriver.png"},
        {"menuPSDc", "./images/DCSteer.png"},
        {"menuPSBldc", "./images/BLDCSteer.png"},
        {"menuVAREVIdirav", "./images/VarevIdirav.png"},
        {"menuBLDCNav", "./images/NavFuntion.png"},
        {"menuPSDcNav", "./images/NavFuntion.png"},
        {"menuPSBldcNav", "./images/NavFuntion.png"},
        {"menuObsSensor", "./images/SafeSensor.png"},
        {"menuNavSensor", "./images/SafeSensor.png"},
        {"menuEncode", "./images/Encode.png"},
        {"menuGYRO", "./images/Gyroscope.png"},
        {"actionChinse", "./images/China.png"},
        {"actionEnglish", "./images/English.png"},
        {"actionAbout", "./images/about.png"},
    };
    // The three navigation menus share one picture, and so do the obstacle and navigation sensor
    // menus.
    return icons;
}
