#include "launcher_texts.h"

#include <cstring>

const std::vector<WindowText>& LauncherWindowTexts() {
    static const std::vector<WindowText> texts = {
        {"menuDrive", TextKind::Menu, "设备", "Device"},
        {"menuLanguage", TextKind::Menu, "语言", "Language"},
        {"menuHelp", TextKind::Menu, "帮助", "Help"},
        {"actionAbout", TextKind::Action, "关于", "About"},
        {"menuMagRuler", TextKind::Menu, "磁尺传感器", "Magnetic Ruler Sensor"},
        {"menuZbSensor", TextKind::Menu, "磁导航传感器", "Magnetic Navigation Sensor"},
        {"menuBLDCDrive", TextKind::Menu, "直流无刷驱动器", "Brushless DC Driver"},
        {"menuBLDCNav", TextKind::Menu, "集成导航控制功能", "Integrated Navigation Controller"},
        {"menuRFIDSensor", TextKind::Menu, "RFID地标传感器", "RFID Landmarks Sensor"},
        {"menuHXDrive", TextKind::Menu, "互联辅助控制器", "Interconnected Aid Controller"},
        {"menuPSDc", TextKind::Menu, "舵轮驱动器", "Brush Steering wheel Driver"},
        {"menuPSDcNav", TextKind::Menu, "集成导航控制功能", "Integrated Navigation Controller"},
        {"menuPSBldc", TextKind::Menu, "混合驱动器", "Brushless Steering wheel Driver"},
        {"menuPSBldcNav", TextKind::Menu, "集成导航控制功能", "Integrated Navigation Controller"},
        {"menuVAREVIdirav", TextKind::Menu, "激光扫描传感器", "Laser Scannf Sensor"},
        {"menuObsSensor", TextKind::Menu, "障碍物传感器", "Obstacle Sensor"},
        {"menuNavSensor", TextKind::Menu, "导航传感器", "Navigation Sensor"},
        {"menuEncode", TextKind::Menu, "编码器", "Encode"},
        {"menuGYRO", TextKind::Menu, "陀螺仪", "Gyroscope"},
        {"ProductSelectBox", TextKind::GroupBox, "设备列表", "Drvice List"},
        {"ProductInformationBox", TextKind::GroupBox, "设备信息", "Drvice Information"},
        {"LaserObsSensorBox", TextKind::GroupBox, "激光雷达传感器", "Laser Lidar Sensor"},
        {"SwZBSensorBox", TextKind::GroupBox, "开关点磁导航传感器",
         "Switch Magnetic navigation sensor"},
        {"PosZBSensorBox", TextKind::GroupBox, "高精度磁导航传感器",
         "High precision Magnetic navigation sensor"},
        {"RQSensorBox", TextKind::GroupBox, "高精度磁尺传感器",
         "High precision Magnetic Ruler sensor"},
        {"RFIDSensorBox", TextKind::GroupBox, "RFID地标传感器", "RFID Mark Sensor"},
        {"OneBldcDriverBox", TextKind::GroupBox, "单电机驱动器(无刷电机)",
         "One Motor Driver(BLDC)"},
        {"BldcDriverBox", TextKind::GroupBox, "差速驱动器(无刷电机)",
         "Differential Motor Driver(BLDC)"},
        {"BldcDriverNavBox", TextKind::GroupBox, "差速驱动器(集成导航功能)(无刷电机)",
         "Differential Motor Driver(Navigation)(BLDC)"},
        {"SteerDriveBox", TextKind::GroupBox, "舵轮驱动器(无刷,有刷电机)",
         "Steer Motor Driver(DC,BLDC)"},
        {"BldcSteerDriverBox", TextKind::GroupBox, "差速,舵轮驱动器(无刷电机)",
         "Differential Steer Motor Driver(BLDC)"},
        {"SteerDriveNavBox", TextKind::GroupBox, "舵轮驱动器(集成导航功能)(无刷,有刷电机)",
         "Steer Motor Driver(Navigation)(DC,BLDC)"},
        {"HXDriverBox", TextKind::GroupBox, "互联辅助控制器(CAN转Modbus, 双差速驱动, 双舵轮控制)",
         "Multifunction Control(CAN to Modbus, Differential, Steer Control)"},
        {"EncodeSensorBox", TextKind::GroupBox, "编码器产品系列", "Encoder Product Series"},
        {"GyroscopeBox", TextKind::GroupBox, "陀螺仪产品系列", "Gyroscope Product Series"},
    };
    return texts;
}

const WindowText* FindWindowText(const char* object) {
    for (const WindowText& text : LauncherWindowTexts()) {
        if (std::strcmp(text.object, object) == 0) return &text;
    }
    return nullptr;
}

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
    return icons;
}
