/*
 * Builds the main window's status-bar, cursor read-out and self-check texts from plain values and
 * the display language. Fixed phrases are TextPair constants that In(language) picks from and
 * QString::arg fills; the numeric helpers format without any language.
 */
#include "status_texts.h"

#include "coordinate_conversions.h"
#include "scan_data_buffers.h"
#include "text_pair.h"

namespace {
// Six placeholders: the port, then the five line-setting texts, all filled in one arg call.
constexpr TextPair kSerialConnected{"连接到 %1 : %2, %3, %4, %5, %6",
                                    "Connected to %1 : %2, %3, %4, %5, %6"};
constexpr TextPair kSerialOpenFailed{"串口打开失败：\n%1", "Serial Open error:\n%1"};
constexpr TextPair kEthernetConnected{"连接到", "Connect"};
constexpr TextPair kNoAnswer{"传感器在 %1 上无应答", "No answer from the scanner on %1"};
}  // namespace

// Dividing by 100.0 makes the value floating; 'f' with 2 always prints two decimals, so 500 gives
// "5.00" and -525 gives "-5.25".
QString Hundredths(int value, const char* unit) {
    return QString::number(value / 100.0, 'f', 2) + QString::fromUtf8(unit);
}

QString CursorStatusText(const QPoint& scenePoint) {
    const int32_t x = scenePoint.x();
    // Negated so the polar conversion and the printed Y use y pointing up; x passes through
    // unchanged.
    const int32_t y = -scenePoint.y();
    float r = 0;
    float th = 0;
    CartesianToPolar(&x, &y, &r, &th);
    const float degrees = th * RadToDeg;
    // 'g' with 6 keeps at most six significant digits for the radius and the angle.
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

QString SerialConnectedStatus(DisplayLanguage language, const QString& port,
                              const QStringList& lineSettings) {
    const QString format = kSerialConnected.In(language);
    // One substitution pass, so a % in a port name cannot take another's place.
    return format.arg(port, lineSettings.value(0), lineSettings.value(1), lineSettings.value(2),
                      lineSettings.value(3), lineSettings.value(4));
}

QString SerialOpenFailedText(DisplayLanguage language, const QString& port) {
    return kSerialOpenFailed.In(language).arg(port);
}

QString EthernetConnectedStatus(DisplayLanguage language, const QString& address) {
    // The phrase and the address are joined with no space between them, and the port is always the
    // fixed text ":8080".
    return kEthernetConnected.In(language) + address + ":8080";
}

QString NoAnswerStatus(DisplayLanguage language, const QString& where) {
    return kNoAnswer.In(language).arg(where);
}

QString WaitingForScannerStatus(DisplayLanguage language) {
    // The pair is built inline on each call rather than kept as a named constant.
    return TextPair{"等待扫描仪应答", "Waiting for the scanner's reply"}.In(language);
}

// Only these two exact texts switch the mode; any difference in letter case or spacing returns
// `current` unchanged.
int32_t EthernetModeFromText(const QString& text, int32_t current) {
    if (text == QLatin1String("MODE: TCP")) return ETHERNET_TCP;
    if (text == QLatin1String("MODE: UDP")) return ETHERNET_UDP;
    return current;
}
