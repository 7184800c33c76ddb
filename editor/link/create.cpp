/*
 * Runs the start dialog, where the user creates a project, opens a project file, or connects to a
 * scanner over serial or Ethernet; each choice only emits signals for a receiver to act on. The
 * constructor wires the buttons and fills both connection lists at once; the Ethernet list fills
 * through an asynchronous search whose replies arrive later. Create and connect emit the chosen
 * device type before their own signal. Create, Open and Connect then end the search and hide the
 * dialog, while Quit closes it.
 */
#include "create.h"

#include "ethernet_discovery.h"
#include "language_texts.h"
#include "settingsdialog.h"
#include "ui_create.h"

namespace {
// Tab index of the serial page; ConnectToVarevIdirav treats any other tab as Ethernet.
constexpr int SerialTab = 0;

const LanguageTextTable& Texts() {
    static const LanguageTextTable texts = {
        {"", LanguageText::WindowTitle, 0, "欢迎使用激光雷达区域设计软件", "Welcome to Zonecraft"},
        {"Button_Create", LanguageText::Text, 0, "创建", "Create"},
        {"Button_Open", LanguageText::Text, 0, "打开", "Open"},
        {"Button_Connect", LanguageText::Text, 0, "连接", "Connect"},
        {"label_OpenProject", LanguageText::Text, 0, "打开工程文件", "Open Project file"},
        {"ConnecttabWidget", LanguageText::TabText, 0, "串口", "Serial"},
        {"ConnecttabWidget", LanguageText::TabText, 1, "以太网", "Ethernet"},
        {"Button_Quit", LanguageText::Text, 0, "退出", "Quit"},
    };
    return texts;
}
}  // namespace

Create::Create(QWidget* parent) : QDialog(parent), ui(new Ui::Create) {
    ui->setupUi(this);
    // The discovery writes each answering address into comboBox_Ethernet, and its parent is the
    // dialog.
    discovery = new EthernetDiscovery(ui->comboBox_Ethernet, this);
    setWindowModality(Qt::ApplicationModal);
    // With CustomizeWindowHint, only the listed hints are shown, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Button_Quit, &QPushButton::clicked, this, &Create::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &Create::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &Create::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this, &Create::ConnectToVarevIdirav);
    connect(ui->Button_Refresh, &QPushButton::clicked, this, &Create::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this, &Create::UpdateEthernetSetting);
    UpdateSerialPortSetting();
    UpdateEthernetSetting();
}

Create::~Create() {
    DelteclientSocket();
    delete ui;
}

void Create::DelteclientSocket() { discovery->DeleteSockets(); }

void Create::LanguageDisplayChinese() { ApplyLanguageTexts(this, Texts(), LANGUAGE_CHINESE); }

void Create::LanguageDisplayEnglish() { ApplyLanguageTexts(this, Texts(), LANGUAGE_ENGLISH); }

void Create::QuitButton() {
    emit QuitSignal();
    DelteclientSocket();
    close();
}

void Create::CreateNewProject() {
    EmitChosenDeviceType();
    emit CreateInterface(ui->ConnecttabWidget->currentIndex());
    Finish();
}

void Create::OpenProjectFile() {
    emit OpenProjectSignal();
    Finish();
}

void Create::ConnectToVarevIdirav() {
    EmitChosenDeviceType();
    // On Ethernet, the chosen item's mode is emitted before its address, and only when that item's
    // reply announced a mode.
    if (ui->ConnecttabWidget->currentIndex() != SerialTab) {
        const QString mode = discovery->ChosenMode();
        if (!mode.isEmpty()) emit OpenEthernetMode(mode);
        emit OpenEthernetSignal(ui->comboBox_Ethernet->currentText());
    } else {
        emit OpenSerialSignal(ui->comboBox_Serial->currentText());
    }
    Finish();
}

void Create::UpdateSerialPortSetting() { SettingsDialog::FillPortList(ui->comboBox_Serial); }

void Create::UpdateEthernetSetting() { discovery->Search(); }

void Create::ReadEthernetReceiveData() { discovery->ReadReplies(); }

void Create::EmitChosenDeviceType() {
    // Index 1 of VarevIdiravType gives LASER50; every other index, including -1 for an empty list,
    // gives LASER30.
    DEVICETYPE deviceType = ui->VarevIdiravType->currentIndex() == 1 ? LASER50 : LASER30;
    emit CreateSignal(&deviceType);
}

// Ending the search before hiding stops late replies from changing the list while the dialog is
// out of sight.
void Create::Finish() {
    DelteclientSocket();
    hide();
}
