/*
 * Builds the Ethernet dialog's form in code as a grid with the address label and list on row 0,
 * the search-state label under the list on row 1, and Enter and Cancel on row 2. It sets the
 * form's default texts through the translator. Beside the form sit the dialog's language table and
 * its nothing-chosen messages.
 */
#include "ethnertsetting_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Looks up the text under the "EthnertSetting" context; with no translation loaded for it, the
// text comes back unchanged.
QString Translated(const char* text) { return QCoreApplication::translate("EthnertSetting", text); }
}  // namespace

void EthnertSettingForm::setupUi(QDialog* dialog) {
    // A name the dialog already has is kept.
    if (dialog->objectName().isEmpty()) dialog->setObjectName("EthnertSetting");
    dialog->resize(288, 151);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName("gridLayout");
    label_IPAddress = new QLabel(dialog);
    label_IPAddress->setObjectName("label_IPAddress");
    gridLayout->addWidget(label_IPAddress, 0, 0, 1, 1);
    Eth_ComboBox = new QComboBox(dialog);
    Eth_ComboBox->setObjectName("Eth_ComboBox");
    gridLayout->addWidget(Eth_ComboBox, 0, 1, 1, 1);
    // Gets no text here.
    label_SearchState = new QLabel(dialog);
    label_SearchState->setObjectName("label_SearchState");
    gridLayout->addWidget(label_SearchState, 1, 1, 1, 1);
    Enter = new QPushButton(dialog);
    Enter->setObjectName("Enter");
    gridLayout->addWidget(Enter, 2, 0, 1, 1);
    Cancel = new QPushButton(dialog);
    Cancel->setObjectName("Cancel");
    gridLayout->addWidget(Cancel, 2, 1, 1, 1);

    // These are the defaults; the language table later replaces the title, Enter and Cancel, but
    // never label_IPAddress.
    dialog->setWindowTitle(Translated("Dialog"));
    label_IPAddress->setText(Translated("传感器以太网IP地址"));
    Enter->setText(Translated("确认"));
    Cancel->setText(Translated("取消"));
    // Slots named on_<object>_<signal> on the dialog are matched to children by object name, which
    // is why every widget above gets one.
    QMetaObject::connectSlotsByName(dialog);
}

const LanguageTextTable& EthnertSettingTexts() {
    // Rows address the buttons by the object names given in setupUi; the empty name stands for the
    // window title.
    static const LanguageTextTable texts = {
        {"", LanguageText::WindowTitle, 0, "以太网设置", "Ethnert Setting"},
        {"Enter", LanguageText::Text, 0, "确定", "OK"},
        {"Cancel", LanguageText::Text, 0, "取消", "Cancel"},
    };
    return texts;
}

// The first pair is for a confirm while the search is still running, the second for a search that
// no scanner answered.
const NothingChosenTexts kEthnertSettingNothingChosen = {
    {"未选择传感器：正在查找传感器，请等它出现在列表中后选择它再点击确定",
     "No scanner chosen: the search is still running; wait for a scanner to appear in the "
     "list, choose it, then press OK"},
    {"未选择传感器：没有传感器应答。请检查传感器的电源和网线，点击取消，"
     "再从菜单“设置 › 以太网设置”进入本窗口重新查找，从列表中选择传感器后点击确定",
     "No scanner chosen: no scanner answered. Check the scanner's power and cable, press "
     "Cancel and choose Setting › Ethernet Setting again to search again, then choose a "
     "scanner from the list and press OK"},
};
