#pragma once

#include <QMainWindow>

#include "display_language.h"
#include "program_opener.h"

class About;
class QEvent;

namespace Ui {
class MainWindow;
}

// The launcher's catalogue window: picture buttons and menu entries open each model's
// program, hovering a button shows the model in the information pane.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where open requests go once a program file passed the presence test; nullptr
    // restores the desktop. The caller keeps ownership.
    void SetProgramOpener(ProgramOpener* opener);

public slots:
    void LanguageToChinese();
    void LanguageToEnglish();

    // One per catalogue row, in the catalogue's order.
    void OpenTQA_RQ_Solts();
    void OpenTQA_ZB_A1_Solts();
    void OpenTQA_ZB_A2_Solts();
    void OpenTQA_KVR_C1_Solts();
    void OpenTQA_KVR_C2_Solts();
    void OpenTQA_KVR_C3_Solts();
    void OpenTQA_KVR_C4_Solts();
    void OpenTQA_KVR_C3_NC_Solts();
    void OpenTQA_KVR_C4_NC_Solts();
    void OpenTQA_TG_D1_Solts();
    void OpenTQA_TG_D2_Solts();
    void OpenTQA_HX_E1_Solts();
    void OpenTQA_WTG_D1_Solts();
    void OpenTQA_JY_F1_Solts();
    void OpenTQA_HX_E2_Solts();
    void OpenTQA_HX_E4_Solts();
    void OpenTQA_PS_G1_Solts();
    void OpenTQA_PS_G1_NC_Solts();
    void OpenTQA_PS_G2_Solts();
    void OpenTQA_PS_G2_NC_Solts();
    void OpenTQA_PS_G3_Solts();
    void OpenTQA_PS_G3_NC_Solts();
    void OpenTQA_KVR_C5_NC_Solts();
    void OpenTQA_UC_K1_Solts();
    void OpenTQA_UC_K2_Solts();
    void OpenTQA_LASER_05_Solts();
    void OpenTQA_LASER_100_Solts();
    void OpenTQA_ZB_B3_Solts();
    void OpenTQA_ZB_B1_Solts();
    void OpenTQA_ZB_B2_Solts();
    void OpenTQA_QM_xxx_Solts();
    void OpenTQA_VQJ1_Solts();
    void OpenTQA_VQJ2_Solts();
    void OpenTQA_VQJ3_Solts();
    void OpenTQA_WD_xxx_Solts();
    void OpenTQA_PB_xxx_Solts();
    void OpenTQA_RN_ABS_Solts();
    void OpenTQA_YG_W7_Solts();
    void OpenTQA_GK_xxx_Solts();
    void OpenTQA_VR_xxx_Solts();

private:
    void SetMenuIcons();
    void SetButtonIcons(int width, int height);
    void InstallButtonEventFilters();
    void CreateConnections();
    void writeSettings();
    void readSettings();
    void ShowProductInformation(const QString& key);

    void ApplyWindowTexts();
    void OpenCatalogueProgram(const char* slot);
    void OpenProgramFile(const QString& programFile);

    About* about = nullptr;
    DisplayLanguage language = LANGUAGE_CHINESE;
    Ui::MainWindow* ui = nullptr;
    DesktopProgramOpener desktopOpener;
    ProgramOpener* programOpener = &desktopOpener;
};
