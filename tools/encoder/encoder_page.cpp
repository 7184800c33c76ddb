/*
 * Shows the encoder's parameter registers and function-test read-outs on the shared device page
 * form, and moves them between the form, the configuration file and the link. The link pulls
 * Record when a write is pressed and pushes ShowRecord and ShowTestValues with what it reads. A
 * configuration file load goes through ShowRecord too, so file values and device values land on
 * the form the same way. The language set by ApplyLanguage is kept for the status texts of later
 * test replies.
 */
#include "encoder_page.h"

#include "language_texts.h"
#include "list_choice.h"
#include "panelviewclass.h"
#include "tool_build.h"
#include "ui_devicepage.h"

namespace {
// Built once on first use and shared by every call; each entry names a form object, the kind of
// text, an index (a tab or a list item) and its Chinese and English text.
const LanguageTextTable& PageTexts() {
    static const LanguageTextTable table = {
        {"tabTQA_RN_ABS", LanguageText::TabText, 0, "参数设置", "Parameters"},
        {"tabTQA_RN_ABS", LanguageText::TabText, 1, "功能测试", "Function Text"},
        {"RN_ABSBasePara", LanguageText::Title, 0, " 通用参数设置", "General Parameter Setting"},
        {"label_SensorAddress", LanguageText::Text, 0, "设备通信地址(1~127)", "ID Address(1~127)"},
        {"label_RS485BaudRate", LanguageText::Text, 0, "RS485通讯波特率", "RS485 Baud Rate"},
        {"label_RS485Verify", LanguageText::Text, 0, "RS485通讯奇偶校验", "RS485 Verify"},
        {"RS485Verify", LanguageText::ItemText, 0, "无校验", "None"},
        {"RS485Verify", LanguageText::ItemText, 1, "奇校验", "Odd"},
        {"RS485Verify", LanguageText::ItemText, 2, "偶校验", "Even"},
        {"label_RS485StopBit", LanguageText::Text, 0, "RS485通讯停止位", "RS485 Stop Bit"},
        {"label_CANBusBaudRate", LanguageText::Text, 0, "CAN总线通讯波特率", "CANBus Baud Rate"},
        {"label_EncodeZeroValue", LanguageText::Text, 0, "编码器零点计数值(0-16383)",
         "Encode Zero Value(0-16383)"},
        {"RN_ABSTestData", LanguageText::Title, 0, "编码器数据返回", "Encode Data Read"},
        {"label_EncodeCountValue", LanguageText::Text, 0, "编码器计数值", "Encode Count Value"},
        {"label_EncodeAngleValue", LanguageText::Text, 0, "编码器角度值", "Encode Angle Value"},
        {"label_EncodeRealSpeed", LanguageText::Text, 0, "实时旋转速度", "Encode Real Speed"},
        {"label_EncodeErrorStatus", LanguageText::Text, 0, "编码器状态", "Encode Error Status"},
        {"label_EncodeDiagnostics", LanguageText::Text, 0, "编码器自诊断", "Encode Diagnostics"},
        {"label_EncodeGainControl", LanguageText::Text, 0, "编码器AGV增益", "Encode Gain Control"},
        {"label_EncodeMagnitude", LanguageText::Text, 0, "编码器磁场大小", "Encode Magnitude"},
    };
    return table;
}
}  // namespace

EncoderPage::EncoderPage(QWidget* parent) : DevicePage(parent), ui(new Ui::DevicePage) {
    ui->setupUi(this);
}

// The form is allocated in the constructor and held only through this pointer.
EncoderPage::~EncoderPage() { delete ui; }

PanelViewClass* EncoderPage::Gauge() const { return ui->graphicsView; }

void EncoderPage::ApplyLanguage(DisplayLanguage value) {
    language = value;
    ApplyLanguageTexts(this, PageTexts(), value);
}

// Six integers, in the order ConfigValues writes them and ApplyConfigValues reads them.
const ParameterConfigFormat& EncoderPage::ConfigFormat() const {
    using K = ConfigValueKind;
    static const ParameterConfigFormat format{
        ToolBuild::kConfigHeader,
        ToolBuild::kConfigExtension,
        {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer, K::Integer}};
    return format;
}

QVector<double> EncoderPage::ConfigValues() const {
    return {double(ui->SensorAddress->value()),         double(ui->RS485BaudRate->currentIndex()),
            double(ui->RS485Verify->currentIndex()),    double(ui->RS485StopBit->currentIndex()),
            double(ui->CANBusBaudRate->currentIndex()), double(ui->EncodeZeroValue->value())};
}

// Needs at least six values, in the order of ConfigFormat; each is cut to an int, so 2.9 becomes
// 2.
void EncoderPage::ApplyConfigValues(const QVector<double>& values) {
    EncoderParameterRecord r;
    r.SensorAddress = int(values[0]);
    r.RS485BaudRate = int(values[1]);
    r.RS485Verify = int(values[2]);
    r.RS485StopBit = int(values[3]);
    r.CANBusBaudRate = int(values[4]);
    r.EncodeZeroValue = int(values[5]);
    ShowRecord(r);
}

// List fields take the chosen item's index, not the text shown, so the first baud rate listed
// gives 0.
EncoderParameterRecord EncoderPage::Record() const {
    EncoderParameterRecord r;
    r.SensorAddress = ui->SensorAddress->value();
    r.RS485BaudRate = ui->RS485BaudRate->currentIndex();
    r.RS485Verify = ui->RS485Verify->currentIndex();
    r.RS485StopBit = ui->RS485StopBit->currentIndex();
    r.CANBusBaudRate = ui->CANBusBaudRate->currentIndex();
    r.EncodeZeroValue = ui->EncodeZeroValue->value();
    return r;
}

void EncoderPage::ShowRecord(const EncoderParameterRecord& r) {
    ui->SensorAddress->setValue(r.SensorAddress);
    ui->RS485BaudRate->setCurrentIndex(r.RS485BaudRate);
    ui->RS485Verify->setCurrentIndex(r.RS485Verify);
    ui->RS485StopBit->setCurrentIndex(r.RS485StopBit);
    ui->CANBusBaudRate->setCurrentIndex(r.CANBusBaudRate);
    ui->EncodeZeroValue->setValue(r.EncodeZeroValue);
}

// Checks the four lists in this order; the address and zero-value spin boxes always hold a value
// and are left out.
QString EncoderPage::EmptyListLabel() const {
    return FirstEmptyListLabel({{ui->RS485BaudRate, ui->label_RS485BaudRate},
                                {ui->RS485Verify, ui->label_RS485Verify},
                                {ui->RS485StopBit, ui->label_RS485StopBit},
                                {ui->CANBusBaudRate, ui->label_CANBusBaudRate}});
}

void EncoderPage::ShowTestValues(const EncoderTestValues& v) {
    ui->EncodeCountValue->setValue(v.count);
    // The reply carries the angle in hundredths of a degree: 12345 shows as 123.45.
    ui->EncodeAngleValue->setValue(v.angleHundredths / 100.0);
    ui->EncodeRealSpeed->setValue(v.speed);
    ui->EncodeGainControl->setValue(v.gain);
    ui->EncodeMagnitude->setValue(v.magnitude);
    // The dial takes the spin box's value after setValue, so it shows the angle as the box holds
    // it, after any clamping or rounding the box applies.
    ui->graphicsView->SetPointerAngle(ui->EncodeAngleValue->value());
    // Uses the language of the last ApplyLanguage call, Chinese until then.
    ui->EncodeErrorStatus->setText(EncoderErrorText(v.errorBits, language));
    ui->EncodeDiagnostics->setText(EncoderDiagnosticText(v.diagnosticBits, language));
}
