/*
 * Lists the YF sensor dock's widgets by object name, each with its kind and value bounds. A
 * ListIndex line gives the first and last item index of a combo box. A Number line gives the range
 * of a spin box.
 */
#include "sensor_setting_layout.h"

// The YF line's 24 lines: the widgets of fields 0 to 19, then the four address octets.
const QVector<SensorSettingLine>& SensorSettingLayout() {
    using L = SensorSettingLine;
    // Built once on the first call. The first octet's range, 192 to 223, matches the class-C
    // octets that DecodeParaFrame accepts. The last octet's range, 1 to 254, leaves out 0 and 255.
    static const QVector<SensorSettingLine> layout = {
        {"Para_ControlMode", L::ListIndex, 0, 4},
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
        {"Para_ScanfMotorSpeed", L::Number, 1200, 2400},
        {"Para_ScanfMotorSyncMode", L::ListIndex, 0, 2},
        {"Para_ScanfMotorSyncAngle", L::ListIndex, 0, 3},
        {"Para_SensorInstallDir", L::ListIndex, 0, 1},
        {"Para_SensorZeroValue", L::Number, 1000, 3000},
        {"SensorEtherMode", L::ListIndex, 0, 1},
        {"SensorScanFerq", L::ListIndex, 0, 1},
        {"SensorScanAngle", L::ListIndex, 0, 1},
        {"ScanFilterLevel", L::ListIndex, 0, 3},
        {"Para_SensorIPAddress1", L::Number, 192, 223},
        {"Para_SensorIPAddress2", L::Number, 0, 255},
        {"Para_SensorIPAddress3", L::Number, 0, 255},
        {"Para_SensorIPAddress4", L::Number, 1, 254},
    };
    // Returning a reference is valid because the vector is a function-local static, which lives
    // until the program ends and is initialised on first use.
    return layout;
}
