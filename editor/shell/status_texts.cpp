#include "status_texts.h"

#include "coordinate_conversions.h"
#include "scan_data_buffers.h"

QString Hundredths(int value, const char* unit) {
    return QString::number(value / 100.0, 'f', 2) + QString::fromUtf8(unit);
}

QString CursorStatusText(const QPoint& scenePoint) {
    const int32_t x = scenePoint.x();
    const int32_t y = -scenePoint.y();
    float r = 0;
    float th = 0;
    CartesianToPolar(&x, &y, &r, &th);
    const float degrees = th * RadToDeg;
    return QString("X: %1 [mm], Y: %2 [mm] | R: %3 [mm], Th: %4 [deg]")
        .arg(x)
        .arg(y)
        .arg(QString::number(r, 'g', 6), QString::number(degrees, 'g', 6));
}

QStringList SelfCheckTexts(short temperature, ushort motorSpeed, ushort driveVoltage,
                           ushort sendVoltage, ushort receiveVoltage) {
    return {Hundredths(temperature, "°"), QString::number(motorSpeed) + "r/min",
            Hundredths(driveVoltage, "V"), Hundredths(sendVoltage, "V"),
            Hundredths(receiveVoltage, "V")};
}

QString SerialConnectedStatus(bool english, const QString& port, const QStringList& lineSettings) {
    const QString format = english ? QStringLiteral("Connected to %1 : %2, %3, %4, %5, %6")
                                   : QString::fromUtf8("连接到 %1 : %2, %3, %4, %5, %6");
    // One substitution pass, so a % in a port name cannot take another's place.
    return format.arg(port, lineSettings.value(0), lineSettings.value(1), lineSettings.value(2),
                      lineSettings.value(3), lineSettings.value(4));
}

QString EthernetConnectedStatus(bool english, const QString& address) {
    return (english ? QStringLiteral("Connect") : QString::fromUtf8("连接到")) + address + ":8080";
}

QString NoAnswerStatus(bool english, const QString& where) {
    const QString format = english ? QStringLiteral("No answer from the scanner on %1")
                                   : QString::fromUtf8("传感器在 %1 上无应答");
    return format.arg(where);
}

int32_t EthernetModeFromText(const QString& text, int32_t current) {
    if (text == QLatin1String("MODE: TCP")) return ETHERNET_TCP;
    if (text == QLatin1String("MODE: UDP")) return ETHERNET_UDP;
    return current;
}
