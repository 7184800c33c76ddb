/*
 * Runs the dialog for choosing a scanner found over Ethernet. The constructor links discovery,
 * which works on the address list, to the state label, which follows each search's start and end,
 * and starts a search at once. Confirming checks that an address is chosen, announces its mode
 * (when discovery has one) and then the address, drops the discovery sockets and hides. Cancel
 * only hides. The language calls translate both the form and the state label.
 */
#include "ethnertsetting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ethernet_discovery.h"
#include "ethnertsetting_form.h"
#include "search_state_label.h"
#include "user_prompt.h"

EthnertSetting::EthnertSetting(QWidget* parent) : QDialog(parent), ui(new EthnertSettingForm) {
    ui->setupUi(this);
    discovery = new EthernetDiscovery(ui->Eth_ComboBox, this);
    searchState = new SearchStateLabel(ui->label_SearchState, ui->Eth_ComboBox,
                                       kEthnertSettingNothingChosen, ui->label_SearchState);
    connect(discovery, &EthernetDiscovery::SearchStarted, searchState,
            &SearchStateLabel::SearchStarted);
    connect(discovery, &EthernetDiscovery::SearchEnded, searchState,
            &SearchStateLabel::SearchEnded);
    // While the dialog is shown, the application's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &EthnertSetting::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &EthnertSetting::hide);
    fillPortsInfo();
}

EthnertSetting::~EthnertSetting() {
    // Discovery's sockets are released before the form goes, as they are on every confirmation.
    DelteclientSocket();
    delete ui;
}

void EthnertSetting::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_CHINESE);
    searchState->SetLanguage(LANGUAGE_CHINESE);
}

void EthnertSetting::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_ENGLISH);
    searchState->SetLanguage(LANGUAGE_ENGLISH);
}

void EthnertSetting::update() {
    // An index of -1 means the list is empty or nothing is chosen. The warning then reuses the
    // state label's own nothing-chosen text.
    if (ui->Eth_ComboBox->currentIndex() < 0) {
        PromptWarning(this, windowTitle(), searchState->NothingChosenText());
        return;
    }
    const QString mode = discovery->ChosenMode();
    // The mode goes out before the address, so a receiver has it when the address arrives. An
    // empty mode is not sent.
    if (!mode.isEmpty()) emit OpenEthernetMode(mode);
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText());
    DelteclientSocket();
    hide();
}

void EthnertSetting::fillPortsInfo() { discovery->Search(); }

void EthnertSetting::DelteclientSocket() { discovery->DeleteSockets(); }

void EthnertSetting::ReadEthernetReceiveData() { discovery->ReadReplies(); }
