/*
 * Lets the user pick a serial port and its line parameters, kept in a Settings record. The
 * constructor fills each combo box from fixed lists and the profile's baud list, fills the ports
 * from portSource, then reads every box into the record once. After that the record changes only
 * in updateSettings: on OK, and on each baud choice when the list has a custom entry.
 * fillPortsInfo can run again as a slot to refresh the ports.
 */
#include "settingsdialog.h"

#include <QFileInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QSerialPortInfo>
#include <algorithm>

#include "ui_settingsdialog.h"

namespace {
// The upper bound of a typed custom rate; the range starts at 0, the same value an emptied field
// reads as.
constexpr int MaxCustomBaudRate = 4000000;

void Fill(QComboBox* list, const QVector<SettingsDialog::ListEntry>& entries) {
    for (const SettingsDialog::ListEntry& entry : entries) list->addItem(entry.text, entry.value);
}

// A null QVariant marks the custom entry; a list without one never gets the baud-change
// connection.
bool HasCustomEntry(const QVector<SettingsDialog::ListEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const SettingsDialog::ListEntry& e) { return !e.value.isValid(); });
}

QString OrNotAvailable(const QString& text) {
    static const QString notAvailable = QStringLiteral("N/A");
    return text.isEmpty() ? notAvailable : text;
}

// A vendor or product id of 0 counts as absent: 0x0abc gives "abc", and 0 gives "N/A".
QString HexOrNotAvailable(quint16 id) {
    return id ? QString::number(id, 16) : OrNotAvailable(QString());
}
}  // namespace

SettingsDialog::Profile SettingsDialog::EditorProfile() {
    Profile editor;
    // The first entry, 576000, ends up selected after filling; the trailing null-valued entry is
    // the custom one.
    editor.baudRates = {{"576000", 576000}, {"115200", 115200}, {"9600", 9600},
                        {"19200", 19200},   {"38400", 38400},   {"Custom", QVariant()}};
    editor.texts = {
        {"", LanguageText::WindowTitle, 0, "串口设置", "Serial Setting"},
        {"selectBox", LanguageText::Title, 0, "选择串口", "Serial Select"},
        {"SerialLabel", LanguageText::Text, 0, "串口号:", "Serial Number:"},
        {"parametersBox", LanguageText::Title, 0, "参数设置:", "Parameters Setting:"},
        {"baudRateLabel", LanguageText::Text, 0, "波特率:", "Baud Rate:"},
        {"dataBitsLabel", LanguageText::Text, 0, "数据位:", "Data Bits:"},
        {"parityLabel", LanguageText::Text, 0, "奇偶校验:", "Parity:"},
        {"stopBitsLabel", LanguageText::Text, 0, "停止位:", "Stop Bits:"},
        {"flowControlLabel", LanguageText::Text, 0, "流控制:", "Flow Control:"},
        {"Enter", LanguageText::Text, 0, "确定", "Enter"},
        {"Cancel", LanguageText::Text, 0, "取消", "Cancel"},
    };
    return editor;
}

SettingsDialog::SettingsDialog(QWidget* parent) : SettingsDialog(EditorProfile(), parent) {}

SettingsDialog::SettingsDialog(const Profile& profile, QWidget* parent)
    : QDialog(parent), ui(new Ui::SettingsDialog), profile(profile) {
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    customBaudValidator = new QIntValidator(0, MaxCustomBaudRate, this);
    // Typing into the editable boxes never adds items, so a typed rate or path lives only in the
    // edit text.
    ui->baudRateBox->setInsertPolicy(QComboBox::NoInsert);
    // Ports the system does not list (pseudo-terminals, say) are typed in by their path.
    ui->serialPortInfoListBox->setEditable(true);
    ui->serialPortInfoListBox->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->Enter, &QPushButton::clicked, this, &SettingsDialog::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &SettingsDialog::hide);
    // Connected before the lists are filled, so the first baud item added already runs the check;
    // the updateSettings call at the end still reads every box after filling.
    if (HasCustomEntry(profile.baudRates))
        connect(ui->baudRateBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SettingsDialog::checkCustomBaudRatePolicy);
    fillPortsParameters();
    fillPortsInfo();
    updateSettings();
}

SettingsDialog::~SettingsDialog() { delete ui; }

SettingsDialog::Settings SettingsDialog::settings() const { return currentSettings; }

void SettingsDialog::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, profile.texts, LANGUAGE_CHINESE);
}

void SettingsDialog::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, profile.texts, LANGUAGE_ENGLISH);
}

QStringList SettingsDialog::PortEntry(const QSerialPortInfo& port) {
    return PortEntry(port.portName(), port.description(), port.manufacturer(), port.serialNumber(),
                     port.systemLocation(), port.vendorIdentifier(), port.productIdentifier());
}

QStringList SettingsDialog::PortEntry(const QString& name, const QString& description,
                                      const QString& manufacturer, const QString& serialNumber,
                                      const QString& location, quint16 vendorId,
                                      quint16 productId) {
    return {name,
            OrNotAvailable(description),
            OrNotAvailable(manufacturer),
            OrNotAvailable(serialNumber),
            location,
            HexOrNotAvailable(vendorId),
            HexOrNotAvailable(productId)};
}

void SettingsDialog::FillPortList(QComboBox* list, const QList<QStringList>& entries) {
    list->clear();
    // An entry's first string becomes the item text, and an empty entry gives an empty item;
    // clearing first drops the earlier selection.
    for (const QStringList& entry : entries) list->addItem(entry.value(0), entry);
}

QList<QStringList> SettingsDialog::AvailablePortEntries() {
    QList<QStringList> entries;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        entries.append(PortEntry(port));
    return entries;
}

void SettingsDialog::SetPortSource(std::function<QList<QStringList>()> source) {
    portSource = std::move(source);
}

void SettingsDialog::update() {
    // Reading the widgets first lets the receivers of both signals get the new choice through
    // settings().
    updateSettings();
    emit OpenSerialSignal(currentSettings.portName);
    hide();
    emit ChangeSerialSetting();
}

void SettingsDialog::fillPortsInfo() {
    QComboBox* ports = ui->serialPortInfoListBox;
    // Captured before the list is cleared; with keepPortChoice off, the refilled list leaves its
    // first port current.
    const QString chosen = ports->currentText();
    FillPortList(ports, portSource());
    if (!profile.keepPortChoice) return;
    const int listed = ports->findText(chosen);
    if (listed >= 0) {
        ports->setCurrentIndex(listed);
    } else if (QFileInfo::exists(chosen)) {
        // A typed path the system does not list (a pseudo-terminal, a by-id link) stays
        // chosen while it is there, as a listed port does.
        ports->setEditText(chosen);
    }
}

void SettingsDialog::checkCustomBaudRatePolicy(int index) {
    // Choosing "Custom" makes the box editable, empties it and limits input to 0..4000000;
    // choosing "9600" turns editing off again.
    const bool custom = !ui->baudRateBox->itemData(index).isValid();
    ui->baudRateBox->setEditable(custom);
    if (custom) {
        ui->baudRateBox->clearEditText();
        ui->baudRateBox->lineEdit()->setValidator(customBaudValidator);
    }
    // With the edit text just cleared, the record's rate reads 0 until OK reads the typed rate.
    updateSettings();
}

void SettingsDialog::fillPortsParameters() {
    Fill(ui->baudRateBox, profile.baudRates);
    Fill(ui->dataBitsBox, {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}});
    // Index 3 is "8", the default data width.
    ui->dataBitsBox->setCurrentIndex(3);
    Fill(ui->parityBox, {{"None", 0}, {"Even", 2}, {"Odd", 3}, {"Mark", 5}, {"Space", 4}});
    Fill(ui->stopBitsBox, {{"1", 1}, {"1.5", 3}, {"2", 2}});
    Fill(ui->flowControlBox, {{"None", 0}, {"RTS/CTS", 1}, {"XON/XOFF", 2}});
}

void SettingsDialog::updateSettings() {
    currentSettings.portName = ui->serialPortInfoListBox->currentText();
    const QVariant baud = ui->baudRateBox->currentData();
    currentSettings.baudRate =
        baud.isValid() ? baud.toInt() : ui->baudRateBox->currentText().toInt();
    // Built from the number rather than the item text, so the text always matches the rate handed
    // to the port.
    currentSettings.baudRateText = QString::number(currentSettings.baudRate);
    currentSettings.dataBits = ui->dataBitsBox->currentData().toInt();
    currentSettings.dataBitsText = ui->dataBitsBox->currentText();
    currentSettings.parity = ui->parityBox->currentData().toInt();
    currentSettings.parityText = ui->parityBox->currentText();
    currentSettings.stopBits = ui->stopBitsBox->currentData().toInt();
    currentSettings.stopBitsText = ui->stopBitsBox->currentText();
    currentSettings.flowControl = ui->flowControlBox->currentData().toInt();
    currentSettings.flowControlText = ui->flowControlBox->currentText();
}
