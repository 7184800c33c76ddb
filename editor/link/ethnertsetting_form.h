#pragma once

#include "language_texts.h"
#include "search_state_label.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;

// The Ethernet dialog's form, small enough to be built in code. Every build's Ethernet
// dialog carries it, whatever its discovery.
struct EthnertSettingForm {
    QGridLayout* gridLayout;
    QLabel* label_IPAddress;
    QComboBox* Eth_ComboBox;
    QLabel* label_SearchState;  // what the search found while the list is empty
    QPushButton* Enter;
    QPushButton* Cancel;

    // Builds the widgets into `dialog` and connects its slots by name.
    void setupUi(QDialog* dialog);
};

// The dialog's language switch; the label keeps its form text in both languages.
const LanguageTextTable& EthnertSettingTexts();

// A confirm with no scanner chosen. The dialog has no refresh button: it searches each time
// the Setting menu's Ethernet Setting opens it.
extern const NothingChosenTexts kEthnertSettingNothingChosen;
