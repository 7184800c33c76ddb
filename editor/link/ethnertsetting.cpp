/*
 * Runs the Ethernet dialog, which starts a scanner search when it is built. Enter emits the chosen
 * item's announced mode (when it has one) and then its address, ends the search and hides the
 * dialog. Cancel only hides it.
 */
#include "ethnertsetting.h"

#include <QComboBox>
#include <QPushButton>

#include "ethernet_discovery.h"
#include "ethnertsetting_form.h"

EthnertSetting::EthnertSetting(QWidget* parent) : QDialog(parent), ui(new EthnertSettingForm) {
    ui->setupUi(this);
    discovery = new EthernetDiscovery(ui->Eth_ComboBox, this);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &EthnertSetting::update);
    // Cancel hides the dialog without calling DelteclientSocket, so the search sockets stay open
    // until the next Search or the destructor.
    connect(ui->Cancel, &QPushButton::clicked, this, &EthnertSetting::hide);
    fillPortsInfo();
}

EthnertSetting::~EthnertSetting() {
    DelteclientSocket();
    delete ui;
}

void EthnertSetting::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_CHINESE);
    // The discovery is told the language too, alongside the form's own texts.
    discovery->SetLanguage(LANGUAGE_CHINESE);
}

void EthnertSetting::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, EthnertSettingTexts(), LANGUAGE_ENGLISH);
    discovery->SetLanguage(LANGUAGE_ENGLISH);
}

void EthnertSetting::update() {
    // The same order as the start dialog's connect: the mode goes out first, then the address.
    const QString mode = discovery->ChosenMode();
    if (!mode.isEmpty()) emit OpenEthernetMode(mode);
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText());
    DelteclientSocket();
    hide();
}

void EthnertSetting::fillPortsInfo() { discovery->Search(); }

void EthnertSetting::DelteclientSocket() { discovery->DeleteSockets(); }

void EthnertSetting::ReadEthernetReceiveData() { discovery->ReadReplies(); }
