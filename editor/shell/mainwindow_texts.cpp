/*
 * Builds the table of bilingual texts that the language switch applies to the main window. Each
 * row names a widget object, the property it sets (title, text, window title, tab, header or
 * item), an index, and the Chinese and English text. Builders for each part of the window return
 * their rows, and MainWindowTexts joins them once into a static table. Rows for the three output
 * panels are written once with "%1" in the object name and copied per output by PerOutput.
 * IndexedTexts and ItemTexts turn matching Chinese and English lists into one row for each index.
 */
#include "mainwindow_texts.h"

#include "sensor_dock_texts.h"

namespace {
using T = LanguageText;

// The same text on the widget of each output: `object` holds "%1" for the output number.
LanguageTextTable PerOutput(const LanguageTextTable& rows) {
    // Each input row becomes three rows that sit next to each other, in output order. For example,
    // "label_Corner%1" yields label_Corner1, label_Corner2 and label_Corner3. The 23 output-panel
    // rows therefore become 69.
    LanguageTextTable expanded;
    for (const LanguageText& row : rows) {
        // Outputs are numbered from 1 so that they match widget names such as "RegionBoxOut1" and
        // the "Out 1" tab text.
        for (int output = 1; output <= 3; ++output) {
            LanguageText one = row;
            // Only the object name changes. The kind, the index and both texts are copied as they
            // are.
            one.object = row.object.arg(output);
            expanded.append(one);
        }
    }
    return expanded;
}

// Every menu row sets the menu's Title at index 0, since a menu has a single title.
LanguageTextTable MenuTexts() {
    return {
        {"File", T::Title, 0, "文件", "File"},
        {"New", T::Title, 0, "新建文件", "New"},
        {"Edit", T::Title, 0, "编辑", "Edit"},
        {"View", T::Title, 0, "视窗", "View"},
        {"ViewMode", T::Title, 0, "视图", "Mode"},
        {"Setting", T::Title, 0, "设置", "Setting"},
        {"Connections", T::Title, 0, "连接", "Connections"},
        {"Interfaces", T::Title, 0, "接口", "Interfaces"},
        {"Display", T::Title, 0, "显示", "Display"},
        {"Language", T::Title, 0, "语言", "Language"},
        {"Help", T::Title, 0, "帮助", "Help"},
    };
}

LanguageTextTable ActionTexts() {
    return {
        {"Open", T::Text, 0, "打开文件", "Open"},
        {"Save", T::Text, 0, "保存文件", "Save"},
        {"SaveAs", T::Text, 0, "另存为", "Save As"},
        {"Quit", T::Text, 0, "退出", "Quit"},
        {"Undo", T::Text, 0, "撤销", "Undo"},
        {"Redo", T::Text, 0, "重做", "Redo"},
        {"Copy", T::Text, 0, "复制", "Copy"},
        {"Cut", T::Text, 0, "剪贴", "Cut"},
        {"Paste", T::Text, 0, "粘贴", "Paste"},
        {"Delete", T::Text, 0, "删除", "Delete"},
        {"DeleteAll", T::Text, 0, "全部删除", "Delete All"},
        {"AppSettings", T::Text, 0, "应用设置", "App Settings"},
        {"Edition", T::Text, 0, "编辑", "Edition"},
        {"Monitoring", T::Text, 0, "监控", "Monitoring"},
        {"SensorSetting", T::Text, 0, "传感器设定", "Sensor Setting"},
        {"IOSimulation", T::Text, 0, "输入输出仿真", "IO Simulation"},
        {"Distance", T::Text, 0, "距离", "Distance"},
        {"Intensity", T::Text, 0, "强度", "Intensity"},
        {"DataTable", T::Text, 0, "数据列表", "Data Table"},
        {"SerialSetting", T::Text, 0, "串口设置", "Serial Setting"},
        {"EthnernetSetting", T::Text, 0, "以太网设置", "Ethernet Setting"},
        {"SerialConnection", T::Text, 0, "串口", "Serial"},
        {"EthernetConnection", T::Text, 0, "以太网", "Ethernet"},
        {"Connection", T::Text, 0, "连接设备", "Connection"},
        {"DisConnection", T::Text, 0, "断开设备", "DisConnection"},
        {"ReadAllSetting", T::Text, 0, "上传数据", "Read All Setting"},
        {"WriteAllSetting", T::Text, 0, "下载数据", "Write All Setting"},
        {"SoftReboot", T::Text, 0, "重启设备", "Soft Reboot"},
        {"SensorInformation", T::Text, 0, "传感器信息", "Sensor Information"},
        {"DispGraph", T::Text, 0, "图形显示", "Disp Graph"},
        {"DispCloud", T::Text, 0, "点云显示", "Disp Cloud"},
        {"DispLine", T::Text, 0, "线条显示", "Disp Line"},
        {"About", T::Text, 0, "关于", "About"},
        {"Manual", T::Text, 0, "指南", "Manual"},
    };
}

// WindowTitle rows retitle the dock widgets. This covers the floating title bar as well as the
// tabbed one.
LanguageTextTable DockTitles() {
    return {
        {"EditionControlDock", T::WindowTitle, 0, "编辑控制", "Edition Controls"},
        {"DataTableDock", T::WindowTitle, 0, "数据列表", "Data Table"},
        {"SensorSettingDock", T::WindowTitle, 0, "传感器设定", "Sensor Setting"},
        {"IOSimulationDock", T::WindowTitle, 0, "IO端口仿真", "IO Simulation"},
    };
}

// These lists serve as the simulation dock's items and as the English items in VehicleOptionTexts.
// That builder sizes its Chinese list from the English count, so both lists must keep five
// entries.
const QStringList OptionModesChinese = {"操作模式0", "操作模式1", "操作模式2", "操作模式3",
                                        "操作模式4"};
const QStringList OptionModesEnglish = {"Type 0", "Type 1", "Type 2", "Type 3", "Type 4"};

LanguageTextTable AreaPanelTexts() {
    LanguageTextTable rows = {
        {"ArealineText", T::Text, 0, "区域", "Area"},
        {"RegionsLineText", T::Text, 0, "编辑", "Regions"},
        {"label_OpenDelay", T::Text, 0, "打开延迟", "On Delay"},
        {"label_CloseDelay", T::Text, 0, "关闭延迟", "Off Delay"},
        {"label_Hysteresis", T::Text, 0, "关闭滞后比例", "Hysteresis"},
        {"label_DetectionSize", T::Text, 0, "检测物体大小", "Detection Size"},
        {"Area_Hysteresis", T::ItemText, 0, "关闭", "Close"},
        {"label_SteerDgreeRange", T::Text, 0, "驱动转角范围", "Dgree Range"},
        {"label_VehicleSpeedRange", T::Text, 0, "车辆速度范围", "Speed Range"},
    };
    // IndexedTexts numbers the tabs 0, 1, ... in list order. A tab that is added or moved in the
    // form must be added or moved here too.
    return rows << IndexedTexts("ParametersEditTab", T::TabText, {"通道参数", "智能选择"},
                                {"Parameter", "CaseChannel"})
                << IndexedTexts("AreaEditTab", T::TabText, {"输出1", "输出2", "输出3"},
                                {"Out 1", "Out 2", "Out 3"});
}

// Every object name here must contain "%1", because PerOutput puts the output number in its place.
LanguageTextTable OutputPanelTexts() {
    LanguageTextTable rows = {
        {"IndependetBox%1", T::Title, 0, "独立模式", "Independent"},
        {"DependetBox%1", T::Title, 0, "依靠模式", "Dependent"},
        {"RegionBoxOut%1", T::Title, 0, "区域", "Region"},
        {"label_Corner%1", T::Text, 0, "位置", "Corner"},
        {"label_Size%1", T::Text, 0, "大小", "Size"},
        {"ButtonSelectOut%1", T::Text, 0, "选择", "Select"},
        {"MethodBoxOut%1", T::Title, 0, "方法", "Method"},
        {"DistanceOffsetBoxOut%1", T::Title, 0, "抵消距离", "Distance Offset"},
        {"OtherBoxOut%1", T::Title, 0, "其他", "Others"},
        {"CheckSimplifyResultOut%1", T::Text, 0, "简单采样", "Simplify The Result"},
        {"ButtonTeachOut%1", T::Text, 0, "开始自学习", "Start Teach"},
    };
    // IndexedTexts and ItemTexts copy the pattern name unchanged, so these rows are expanded as
    // well. For example, "MethodOut%1" index 1 becomes MethodOut1, MethodOut2 and MethodOut3 item
    // 1, each reading "Minimum".
    rows << IndexedTexts("TableCoordinatesOut%1", T::TabText, {"坐标", "自学习"},
                         {"Coordinates", "Teaching"})
         << IndexedTexts("CoordinatesTypeOut%1", T::TabText, {"X/Y坐标", "角度距离"},
                         {"Controls XY", "Controls Polar"})
         << IndexedTexts("CoordTableWidgetOut%1", T::HeaderText, {"点数", "X坐标[mm]", "Y坐标[mm]"},
                         {"Point", "X [mm]", "Y [mm]"})
         << IndexedTexts("PolarTableWidgeOut%1", T::HeaderText, {"点数", "距离[mm]", "角度[deg]"},
                         {"Point", "R [mm]", "Th [deg]"})
         << ItemTexts("MethodOut%1", {"平均值", "最小值"}, {"Average", "Minimum"});
    // Expansion happens last, so the literal rows and the indexed rows are copied to all three
    // outputs together.
    return PerOutput(rows);
}

LanguageTextTable DataTableTexts() {
    LanguageTextTable rows = {
        {"label_Timestamp", T::Text, 0, "时间戳:", "Timestamp:"},
        {"label_Inputs", T::Text, 0, "输入", "Input"},
        {"label_Outputs", T::Text, 0, "输出", "Output"},
    };
    // Three header rows for columns 0 to 2 of the data table.
    return rows << IndexedTexts("DataTableWidget", T::HeaderText, {"角度", "距离[mm]", "反光强度"},
                                {"Step", "Distance[mm]", "Intensity"});
}

LanguageTextTable SimulationDockTexts() {
    LanguageTextTable rows = {
        {"InportGrouptBox", T::Title, 0, "输入端口仿真", "Input Simulation"},
        {"OutportGrouptBox", T::Title, 0, "输出端口仿真", "Output Simulation"},
        {"FaultGroupBox", T::Title, 0, "异常状态仿真", "Fault Simulation"},
        {"CaseSimulationBox", T::Title, 0, "智能选择仿真", "Simulation CaseChannel"},
        {"label_SimDgree", T::Text, 0, "驱动转角", "Dgree"},
        {"label_SimSpeed", T::Text, 0, "车辆速度", "Speed"},
        {"label_SimOptionMode", T::Text, 0, "车辆操作模式", "Operation"},
    };
    return rows << ItemTexts("SimOptionMode", OptionModesChinese, OptionModesEnglish);
}

// The stop-bit and parity lists are shared by the RS485 rows and the RS232 rows below. The item
// order must match the combo boxes of both.
const QStringList StopBitsChinese = {"停止位1Bit", "停止位1.5Bit", "停止位2Bit"};
const QStringList StopBitsEnglish = {"Stop 1Bit", "Stop 1.5Bit", "Stop 2Bit"};
const QStringList ParityChinese = {"无校验", "奇校验", "偶校验"};
const QStringList ParityEnglish = {"None", "Odd", "Even"};

}  // namespace

// Declared in the header and outside the anonymous namespace, so other files can combine these
// rows with their own.
LanguageTextTable BusParameterTexts() {
    LanguageTextTable rows = {
        {"label_ControlMode", T::Text, 0, "传感器控制方式", "Control Mode"},
        {"label_RS485IDAddress", T::Text, 0, "RS485地址(1-127)", "RS485 ID(1-127)"},
        {"label_RS485BaudRate", T::Text, 0, "RS485通信波特率", "RS485 BaudRate"},
        {"label_RS485StopBit", T::Text, 0, "RS485通信停止位", "RS485 StopBit"},
        {"label_RS485CommVerify", T::Text, 0, "RS485通信校验位", "RS485 Verify"},
        {"label_CANIDAddress", T::Text, 0, "CAN总线地址(1-127)", "CAN ID(1-127)"},
        {"label_CANBaudRate", T::Text, 0, "CAN总线波特率", "CAN BaudRate"},
        {"label_SensorOutputLogic", T::Text, 0, "传感器输出逻辑", "Output Logic"},
    };
    return rows << ItemTexts("Para_RS485StopBit", StopBitsChinese, StopBitsEnglish)
                << ItemTexts("Para_RS485CommVerify", ParityChinese, ParityEnglish)
                << ItemTexts("Para_SensorOutputLogic", {"常闭方式", "常开方式"},
                             {"Active High", "Active Low"});
}

LanguageTextTable InterfaceParameterTexts() {
    LanguageTextTable rows = {
        {"label_RS232BaudRate", T::Text, 0, "RS232通信波特率", "RS232 BaudRate"},
        {"label_RS232StopBit", T::Text, 0, "RS232通信停止位", "RS232 StopBit"},
        {"label_RS232CommVerify", T::Text, 0, "RS232通信校验位", "RS232 Verify"},
        {"label_ScanFilterLevel", T::Text, 0, "采样噪声过滤等级", "Scan Filter Level"},
        {"label_SensorEtherMode", T::Text, 0, "以太网模式接口", "Ethernet Mode"},
        {"label_SensorIPAddress", T::Text, 0, "以太网IP地址:", "IP Address:"},
    };
    // This table already begins with every BusParameterTexts row. A table that adds both builders
    // would hold each bus row twice.
    return BusParameterTexts() << rows
                               << ItemTexts("Para_RS232StopBit", StopBitsChinese, StopBitsEnglish)
                               << ItemTexts("Para_RS232CommVerify", ParityChinese, ParityEnglish);
}

LanguageTextTable ScanControlAndSelfCheckTexts() {
    LanguageTextTable rows = {
        {"SelfCheck", T::Text, 0, "自检状态", "SelfCheck"},
        {"SelfCheckDock", T::WindowTitle, 0, "自检状态", "Self Check"},
        {"ScanGroupBox", T::Title, 0, "动态扫描设定", "Scan Setting"},
        {"label_Set_SensorSleepMode", T::Text, 0, "传感器休眠", "Sensor Sleep"},
        {"label_Set_ScanMotorSpeed", T::Text, 0, "扫描电机转速", "Scan Motor Speed"},
        {"label_Set_ScanFilterLevel", T::Text, 0, "噪声过滤等级", "Scan Filter Level"},
        {"label_SensorTemper", T::Text, 0, "传感器温度", "Sensor Temper"},
        {"label_RotateSpeed", T::Text, 0, "马达转速", "Rotate Speed"},
        {"label_SendVoltage", T::Text, 0, "LD发射电压", "LD Send Voltage"},
        {"label_ReceiveVoltage", T::Text, 0, "APD接收电压", "APD Receive Voltage"},
    };
    // Filter-level items 0 to 3 follow the order of the combo box entries. The sleep-mode items
    // are 0 for normal and 1 for sleep.
    return rows << ItemTexts("Set_SensorSleepMode", {"正常运行", "休眠模式"}, {"Normal", "Sleep"})
                << ItemTexts("Set_ScanFilterLevel", {"关闭", "简单", "中等", "严格"},
                             {"Close", "Easy", "Medium", "Strict"});
}

LanguageTextTable VehicleOptionTexts(const QString& chineseLabel, const QString& chineseItem) {
    // Only the Chinese label differs between callers. The English label is always "Operation".
    LanguageTextTable rows = {{"label_VehicleOptionMode", T::Text, 0, chineseLabel, "Operation"}};
    QStringList items;
    // One Chinese item is made for each English item. For example, chineseItem "Mode" gives
    // "Mode0" through "Mode4", so both languages line up by index.
    for (int i = 0; i < OptionModesEnglish.size(); ++i) items << chineseItem + QString::number(i);
    return rows << ItemTexts("VehicleOptionMode", items, OptionModesEnglish);
}

LanguageTextTable IndexedTexts(const QString& object, LanguageText::Kind kind,
                               const QStringList& chinese, const QStringList& english) {
    LanguageTextTable rows;
    // The length of the Chinese list sets the row count, and english[i] is read for each row. The
    // English list must therefore be at least as long; extra English entries are dropped. An empty
    // Chinese list gives no rows.
    for (int i = 0; i < chinese.size(); ++i) rows.append({object, kind, i, chinese[i], english[i]});
    return rows;
}

LanguageTextTable ItemTexts(const QString& object, const QStringList& chinese,
                            const QStringList& english) {
    // This is the item-list form of IndexedTexts: each index is a combo box entry.
    return IndexedTexts(object, LanguageText::ItemText, chinese, english);
}

const LanguageTextTable& MainWindowTexts() {
    // The lambda runs once, on the first call, and C++ initialises function statics safely across
    // threads. Every later call returns the same table by reference.
    static const LanguageTextTable texts = [] {
        LanguageTextTable all;
        // The public builders above are not added here directly. Any sensor-dock rows in this
        // table come through SensorDockTexts.
        all << MenuTexts() << ActionTexts() << DockTitles() << AreaPanelTexts()
            << OutputPanelTexts() << DataTableTexts() << SimulationDockTexts() << SensorDockTexts();
        return all;
    }();
    return texts;
}
