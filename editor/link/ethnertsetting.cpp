#include "ethnertsetting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ethernet_discovery.h"
#include "language_texts.h"

namespace {
const LanguageTextTable& Texts() {
    static const LanguageTextTable texts = {
        {"", LanguageText::WindowTitle, 0, "以太网设置", "Ethnert Setting"},
        {"Enter", LanguageText::Text, 0, "确定", "OK"},
        {"Cancel", LanguageText::Text, 0, "取消", "Cancel"},
    };
    return texts;
}

QString Translated(const char* text) { return QCoreApplication::translate("EthnertSetting", text); }
}  // namespace

EthnertSetting::EthnertSetting(QWidget* parent) : QDialog(parent), ui(new Form) {
    SetupForm();
    discovery = new EthernetDiscovery(ui->Eth_ComboBox, this);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Enter, &QPushButton::clicked, this, &EthnertSetting::update);
    connect(ui->Cancel, &QPushButton::clicked, this, &EthnertSetting::hide);
    fillPortsInfo();
}

EthnertSetting::~EthnertSetting() {
    DelteclientSocket();
    delete ui;
}

// The dialog is small enough that its form is built here rather than in a form file.
void EthnertSetting::SetupForm() {
    if (objectName().isEmpty()) setObjectName("EthnertSetting");
    resize(288, 151);
    ui->gridLayout = new QGridLayout(this);
    ui->gridLayout->setObjectName("gridLayout");
    ui->label_IPAddress = new QLabel(this);
    ui->label_IPAddress->setObjectName("label_IPAddress");
    ui->gridLayout->addWidget(ui->label_IPAddress, 0, 0, 1, 1);
    ui->Eth_ComboBox = new QComboBox(this);
    ui->Eth_ComboBox->setObjectName("Eth_ComboBox");
    ui->gridLayout->addWidget(ui->Eth_ComboBox, 0, 1, 1, 1);
    ui->Enter = new QPushButton(this);
    ui->Enter->setObjectName("Enter");
    ui->gridLayout->addWidget(ui->Enter, 1, 0, 1, 1);
    ui->Cancel = new QPushButton(this);
    ui->Cancel->setObjectName("Cancel");
    ui->gridLayout->addWidget(ui->Cancel, 1, 1, 1, 1);

    setWindowTitle(Translated("Dialog"));
    ui->label_IPAddress->setText(Translated("传感器以太网IP地址"));
    ui->Enter->setText(Translated("确认"));
    ui->Cancel->setText(Translated("取消"));
    QMetaObject::connectSlotsByName(this);
}

void EthnertSetting::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, Texts(), LANGUAGE_CHINESE);
}

void EthnertSetting::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, Texts(), LANGUAGE_ENGLISH);
}

void EthnertSetting::update() {
    const QString mode = discovery->ChosenMode();
    if (!mode.isEmpty()) emit OpenEthernetMode(mode);
    emit OpenEthernetSignal(ui->Eth_ComboBox->currentText());
    DelteclientSocket();
    hide();
}

void EthnertSetting::fillPortsInfo() { discovery->Search(); }

void EthnertSetting::DelteclientSocket() { discovery->DeleteSockets(); }

void EthnertSetting::ReadEthernetReceiveData() { discovery->ReadReplies(); }
