/*
 * The start dialog wires its buttons to slots that mostly emit a signal for the main window and
 * then call Finish. Finish drops the discovery sockets and hides the dialog rather than closing
 * it. An EthernetDiscovery fills the Ethernet combo box with the scanners it finds, and a
 * SearchStateLabel follows its search start and end signals. The chosen scanner type goes out
 * through CreateSignal before the create or connect signal, so receivers have the model first.
 */
#include "create.h"

#include "create_texts.h"
#include "ethernet_discovery.h"
#include "search_state_label.h"
#include "settingsdialog.h"
#include "ui_create.h"
#include "user_prompt.h"

namespace {
constexpr int SerialTab = 0;
}  // namespace

Create::Create(QWidget* parent) : QDialog(parent), ui(new Ui::Create) {
    ui->setupUi(this);
    discovery = new EthernetDiscovery(ui->comboBox_Ethernet, this);
    searchState = new SearchStateLabel(ui->label_SearchState, ui->comboBox_Ethernet,
                                       kCreateNothingChosen, ui->label_SearchState);
    connect(discovery, &EthernetDiscovery::SearchStarted, searchState,
            &SearchStateLabel::SearchStarted);
    connect(discovery, &EthernetDiscovery::SearchEnded, searchState,
            &SearchStateLabel::SearchEnded);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Button_Quit, &QPushButton::clicked, this, &Create::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &Create::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &Create::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this, &Create::ConnectToVarevIdirav);
    connect(ui->Button_Refresh, &QPushButton::clicked, this, &Create::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this, &Create::UpdateEthernetSetting);
    // Both lists are filled at construction: the serial ports are listed and an Ethernet search is
    // started.
    UpdateSerialPortSetting();
    UpdateEthernetSetting();
}

Create::~Create() {
    // Discovery sockets are deleted before the ui whose combo box the discovery fills.
    DelteclientSocket();
    delete ui;
}

void Create::DelteclientSocket() { discovery->DeleteSockets(); }

void Create::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, CreateTexts(), LANGUAGE_CHINESE);
    searchState->SetLanguage(LANGUAGE_CHINESE);
}

void Create::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, CreateTexts(), LANGUAGE_ENGLISH);
    searchState->SetLanguage(LANGUAGE_ENGLISH);
}

void Create::QuitButton() {
    // QuitSignal goes out before the sockets are deleted and the dialog closes.
    emit QuitSignal();
    DelteclientSocket();
    close();
}

void Create::CreateNewProject() {
    EmitChosenDeviceType();
    // The tab index is passed on as is; index 0 is the serial tab.
    emit CreateInterface(ui->ConnecttabWidget->currentIndex());
    Finish();
}

void Create::OpenProjectFile() {
    emit OpenProjectSignal();
    Finish();
}

// With no scanner listed the dialog stays open and says what is missing.
void Create::ConnectToVarevIdirav() {
    const bool ethernet = ui->ConnecttabWidget->currentIndex() != SerialTab;
    // An index below zero means the Ethernet list is empty or nothing is chosen.
    if (ethernet && ui->comboBox_Ethernet->currentIndex() < 0) {
        PromptWarning(this, ui->Button_Connect->text(), searchState->NothingChosenText());
        return;
    }
    EmitChosenDeviceType();
    if (ethernet) {
        // The mode is emitted before the address, and only when discovery knows one.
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
    // Combo index 1 selects LASER50; every other index, including -1, selects LASER30.
    DEVICETYPE deviceType = ui->VarevIdiravType->currentIndex() == 1 ? LASER50 : LASER30;
    emit CreateSignal(&deviceType);
}

void Create::Finish() {
    DelteclientSocket();
    // The dialog is hidden rather than closed, so it and its connections remain.
    hide();
}
