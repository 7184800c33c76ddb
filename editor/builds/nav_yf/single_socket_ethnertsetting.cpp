/*
 * Runs the Ethernet dialog on a discovery object it owns. The combo box uses the discovery's reply
 * list as its model, and a search-state label follows the search. OK reads the chosen row's mode
 * and address, passes them to the build's HandOverEthernet and hides the dialog. The first search
 * starts in the constructor, and ReadEthernetReceiveData hands the reading of replies to the
 * discovery.
 */
#include "single_socket_ethnertsetting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "discovery_reply_list.h"
#include "ethnertsetting_form.h"
#include "search_state_label.h"
#include "single_socket_discovery.h"
#include "user_prompt.h"

SingleSocketEthnertSetting::SingleSocketEthnertSetting(QWidget* parent)
    : QDialog(parent), ui(new EthnertSettingForm) {
    ui->setupUi(this);
    discovery = new SingleSocketDiscovery(this);
    ui->Eth_ComboBox->setModel(discovery->Replies());
    searchState = new SearchStateLabel(ui->label_SearchState, ui->Eth_ComboBox,
                                       kEthnertSettingNothingChosen, ui->label_SearchState);
    connect(discovery, &SingleSocketDiscovery::SearchStarted, searchState,
            &SearchStateLabel::SearchStarted);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &SingleSocketEthnertSetting::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &SingleSocketEthnertSetting::hide);
    // Starts a search as soon as the dialog is built, before it is first shown.
    fillPortsInfo();
}

SingleSocketEthnertSetting::~SingleSocketEthnertSetting() { delete ui; }

void SingleSocketEthnertSetting::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_CHINESE);
    searchState->SetLanguage(LANGUAGE_CHINESE);
}

void SingleSocketEthnertSetting::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_ENGLISH);
    searchState->SetLanguage(LANGUAGE_ENGLISH);
}

void SingleSocketEthnertSetting::update() {
    const int chosen = ui->Eth_ComboBox->currentIndex();
    // currentIndex is -1 when the list is empty or nothing is selected; then nothing is handed
    // over and the dialog stays open.
    if (chosen < 0) {
        PromptWarning(this, windowTitle(), searchState->NothingChosenText());
        return;
    }
    const QString mode = discovery->Replies()->ModeAt(chosen);
    // An empty mode sends no OpenEthernetMode, but the address is still handed over.
    if (!mode.isEmpty()) emit OpenEthernetMode(mode);
    HandOverEthernet(discovery->Replies()->AddressAt(chosen), discovery->LocalAddress());
    hide();
}

void SingleSocketEthnertSetting::fillPortsInfo() { discovery->Search(); }

void SingleSocketEthnertSetting::ReadEthernetReceiveData() { discovery->ReadReplies(); }
