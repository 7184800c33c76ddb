// The switch between Chinese and English texts.
#include <QLabel>

#include "about.h"
#include "create.h"
#include "ethnertsetting.h"
#include "mainwindow.h"
#include "mainwindow_texts.h"
#include "qt_translations.h"
#include "serial_comm.h"
#include "settingsdialog.h"
#include "status_texts.h"

void MainWindow::LanguageToEnglish() { SwitchLanguage(LANGUAGE_ENGLISH); }

void MainWindow::LanguageToChinese() { SwitchLanguage(LANGUAGE_CHINESE); }

// The dialogs and the link first, in this order, then the window's own texts. List items are
// renamed in place, so no list reports a new choice and no record changes.
void MainWindow::SwitchLanguage(DisplayLanguage newLanguage) {
    language = newLanguage;
    UseQtTranslations(newLanguage);
    if (newLanguage == LANGUAGE_ENGLISH) {
        aboutDialog->LanguageDisplayEnglish();
        createDialog->LanguageDisplayEnglish();
        settingsDialog->LanguageDisplayEnglish();
        serialComm->SetLanguageEnglish();
        ethernetDialog->LanguageDisplayEnglish();
    } else {
        aboutDialog->LanguageDisplayChinese();
        createDialog->LanguageDisplayChinese();
        settingsDialog->LanguageDisplayChinese();
        serialComm->SetLanguageChinese();
        ethernetDialog->LanguageDisplayChinese();
    }
    ApplyLanguageTexts(this, MainWindowTexts(), newLanguage);
    waitingLabel->setText(WaitingForScannerStatus(language));
    EvenLampSpacing();
}
