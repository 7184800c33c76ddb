/*
 * Shows the gyroscope's parameters and function test on the shared device page form, and moves
 * values between the form, the configuration file and the link. The link pulls Record when a write
 * is pressed and TestInputs for each test poll, and pushes ShowRecord and ShowTestValues with what
 * it reads. The broadcast interval is the one value with two units. The form and the configuration
 * file hold it in seconds, and the record and the wire hold it in hundredths. BroadcastSeconds
 * converts it one way and RoundToHundredths the other.
 */
#include "gyro_page.h"

#include "language_texts.h"
#include "list_choice.h"
#include "panelviewclass.h"
#include "tool_build.h"
#include "ui_devicepage.h"

namespace {
// Built once on first use; besides labels and titles, it keys the interface list items 0 to 4 and
// the parity list items 0 to 2 by their index.
const LanguageTextTable& PageTexts() {
    static const LanguageTextTable table = {
        {"tabYG_W7", LanguageText::TabText, 0, "参数设置", "Parameters"},
        {"tabYG_W7", LanguageText::TabText, 1, "功能测试", "Function Text"},
        {"YG_W7BasePara", LanguageText::Title, 0, "通用参数设置", "Base Parameters"},
        {"label_SensorCtrlType", LanguageText::Text, 0, "设备接口及协议", "Interface"},
        {"label_SensorAddress", LanguageText::Text, 0, "设备通信地址(1~127)", "ID Address(1~127)"},
        {"label_RS485BaudRate", LanguageText::Text, 0, "RS485通讯波特率", "RS485 Baud Rate"},
        {"label_RS485Verify", LanguageText::Text, 0, "RS485通讯奇偶校验", "RS485 Verify"},
        {"label_RS485StopBit", LanguageText::Text, 0, "RS485通讯停止位", "RS485 Stop Bit"},
        {"label_CANBusBaudRate", LanguageText::Text, 0, "CAN总线通讯波特率", "CANBus Baud Rate"},
        {"label_CANBusKXSendTime", LanguageText::Text, 0, "CAN KX广播时间", "CAN KX broadcast"},
        {"label_GyroThreshold", LanguageText::Text, 0, "陀螺仪噪声抑制阀值", "Gyro Threshold"},
        {"YG_W7TestBox", LanguageText::Title, 0, "陀螺仪测试", "Gyro Test Box"},
        {"label_GyroCorrStatus", LanguageText::Text, 0, "陀螺仪零漂校准", "Gyro Corr Status"},
        {"GyroCorrStatus", LanguageText::Text, 0, "零漂校准", "Drift Corr"},
        {"label_GyroUpdateStatus", LanguageText::Text, 0, "陀螺仪角度校准", "Gyro Update Status"},
        {"GyroUpdateStatus", LanguageText::Text, 0, "角度校准", "Angle Update"},
        {"label_GyroUpdateAngle", LanguageText::Text, 0, "陀螺仪校准初始值", "Gyro Update Angle"},
        {"YG_W7ReturnBox", LanguageText::Title, 0, "陀螺仪数据返回", "Gyro Result Box"},
        {"label_GyroRealRate", LanguageText::Text, 0, "陀螺仪角速率", "Gyro Real Rate"},
        {"label_GyroAngleValue", LanguageText::Text, 0, "陀螺仪角度值", "Gyro Angle Value"},
        {"label_GyroRateCount", LanguageText::Text, 0, "陀螺仪计数值", "Gyro Rate Count"},
        {"label_GyroTemperature", LanguageText::Text, 0, "陀螺仪温度值", "Gyro Temperature"},
        {"label_GyroCorrValue", LanguageText::Text, 0, "陀螺仪校准值", "Gyro Corr Value"},
        {"label_GyroDiagnostics", LanguageText::Text, 0, "陀螺仪诊断信息", "Gyro Diagnostics"},
        {"label_GyroErrorStatus", LanguageText::Text, 0, "陀螺仪错误状态", "Gyro Error Status"},
        {"SensorCtrlType", LanguageText::ItemText, 0, "RS232 KX协议", "RS232 KX Protocol"},
        {"SensorCtrlType", LanguageText::ItemText, 1, "RS485 KX协议", "RS485 KX Protocol"},
        {"SensorCtrlType", LanguageText::ItemText, 2, "RS485 Modbus协议", "RS485 Modbus Protocol"},
        {"SensorCtrlType", LanguageText::ItemText, 3, "CAN KX协议", "CAN KX Protocol"},
        {"SensorCtrlType", LanguageText::ItemText, 4, "CANOpen 协议", "CANOpen Protocol"},
        {"RS485Verify", LanguageText::ItemText, 0, "无校验", "None"},
        {"RS485Verify", LanguageText::ItemText, 1, "奇校验", "Odd"},
        {"RS485Verify", LanguageText::ItemText, 2, "偶校验", "Even"},
    };
    return table;
}

// The record's default of 5 hundredths shows as 0.05 seconds.
double BroadcastSeconds(int hundredths) { return hundredths / 100.0; }
}  // namespace

GyroPage::GyroPage(QWidget* parent) : DevicePage(parent), ui(new Ui::DevicePage) {
    ui->setupUi(this);
}

GyroPage::~GyroPage() { delete ui; }

PanelViewClass* GyroPage::Gauge() const { return ui->graphicsView; }

void GyroPage::ApplyLanguage(DisplayLanguage value) {
    language = value;
    ApplyLanguageTexts(this, PageTexts(), value);
}

const ParameterConfigFormat& GyroPage::ConfigFormat() const {
    using K = ConfigValueKind;
    // The seventh value is Decimal because ConfigValues stores the broadcast interval as the spin
    // box's seconds; all the others are integers or list indices.
    static const ParameterConfigFormat format{ToolBuild::kConfigHeader,
                                              ToolBuild::kConfigExtension,
                                              {K::Integer, K::Integer, K::Integer, K::Integer,
                                               K::Integer, K::Integer, K::Decimal, K::Integer}};
    return format;
}

QVector<double> GyroPage::ConfigValues() const {
    return {double(ui->SensorCtrlType->currentIndex()),
            double(ui->SensorAddress->value()),
            double(ui->RS485BaudRate->currentIndex()),
            double(ui->RS485Verify->currentIndex()),
            double(ui->RS485StopBit->currentIndex()),
            double(ui->CANBusBaudRate->currentIndex()),
            ui->CANBusKXSendTime->value(),
            double(ui->GyroThreshold->value())};
}

// Sets the widgets directly rather than through ShowRecord, since the file holds the interval in
// seconds and ShowRecord expects hundredths; needs at least eight values.
void GyroPage::ApplyConfigValues(const QVector<double>& values) {
    ui->SensorCtrlType->setCurrentIndex(int(values[0]));
    ui->SensorAddress->setValue(int(values[1]));
    ui->RS485BaudRate->setCurrentIndex(int(values[2]));
    ui->RS485Verify->setCurrentIndex(int(values[3]));
    ui->RS485StopBit->setCurrentIndex(int(values[4]));
    ui->CANBusBaudRate->setCurrentIndex(int(values[5]));
    // No cut to int here: 0.05 stays 0.05 seconds.
    ui->CANBusKXSendTime->setValue(values[6]);
    ui->GyroThreshold->setValue(int(values[7]));
}

GyroParameterRecord GyroPage::Record() const {
    GyroParameterRecord r;
    // List fields take the chosen item's index; a list with no current item gives -1.
    r.SensorCtrlType = ui->SensorCtrlType->currentIndex();
    r.SensorAddress = ui->SensorAddress->value();
    r.RS485BaudRate = ui->RS485BaudRate->currentIndex();
    r.RS485Verify = ui->RS485Verify->currentIndex();
    r.RS485StopBit = ui->RS485StopBit->currentIndex();
    r.CANBusBaudRate = ui->CANBusBaudRate->currentIndex();
    // Converts seconds to hundredths with rounding, since plain truncation would turn 0.29 into
    // 28.
    r.CANBusKXSendTime = RoundToHundredths(ui->CANBusKXSendTime->value());
    r.GyroThreshold = ui->GyroThreshold->value();
    return r;
}

void GyroPage::ShowRecord(const GyroParameterRecord& r) {
    ui->SensorCtrlType->setCurrentIndex(r.SensorCtrlType);
    ui->SensorAddress->setValue(r.SensorAddress);
    ui->RS485BaudRate->setCurrentIndex(r.RS485BaudRate);
    ui->RS485Verify->setCurrentIndex(r.RS485Verify);
    ui->RS485StopBit->setCurrentIndex(r.RS485StopBit);
    ui->CANBusBaudRate->setCurrentIndex(r.CANBusBaudRate);
    ui->CANBusKXSendTime->setValue(BroadcastSeconds(r.CANBusKXSendTime));
    ui->GyroThreshold->setValue(r.GyroThreshold);
}

// Checks the five lists in this order; the spin boxes always hold a value and are left out.
QString GyroPage::EmptyListLabel() const {
    return FirstEmptyListLabel({{ui->SensorCtrlType, ui->label_SensorCtrlType},
                                {ui->RS485BaudRate, ui->label_RS485BaudRate},
                                {ui->RS485Verify, ui->label_RS485Verify},
                                {ui->RS485StopBit, ui->label_RS485StopBit},
                                {ui->CANBusBaudRate, ui->label_CANBusBaudRate}});
}

// isDown is true only while a button is held, so a poll carries a press only if it is built during
// it; the angle stays in degrees for the link to round.
GyroTestInputs GyroPage::TestInputs() const {
    return {ui->GyroCorrStatus->isDown(), ui->GyroUpdateStatus->isDown(),
            ui->GyroUpdateAngle->value()};
}

void GyroPage::ShowTestValues(const GyroTestValues& v) {
    // Rate, count, calibration and diagnostics show as plain numbers; only the angle, the
    // temperature and the error bits get formatted text.
    ui->GyroRealRate->setText(QString::number(v.rate));
    ui->GyroAngleValue->setText(GyroAngleText(v.angleHundredths));
    ui->GyroRateCount->setText(QString::number(v.count));
    ui->GyroTemperature->setText(GyroTemperatureText(v.temperatureTenths));
    ui->GyroCorrValue->setText(QString::number(v.calibration));
    ui->GyroDiagnostics->setText(QString::number(v.diagnostics));
    // Uses the language of the last ApplyLanguage call.
    ui->GyroErrorStatus->setText(GyroErrorText(v.errorBits, language));
    // The dial reads the angle back from the label's text, so it gets the six-digit value shown:
    // 12345 hundredths appear as 123.45 and point the dial to 123.45.
    ui->graphicsView->SetPointerAngle(ui->GyroAngleValue->text().toDouble());
}
