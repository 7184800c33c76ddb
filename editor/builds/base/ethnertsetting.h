#pragma once

#include <QDialog>

class EthernetDiscovery;
class SearchStateLabel;
struct EthnertSettingForm;

// Picks the scanner to connect to over Ethernet from the addresses discovery finds. It
// never connects itself: confirming announces the address (and its mode) and hides.
class EthnertSetting : public QDialog {
    Q_OBJECT

public:
    explicit EthnertSetting(QWidget* parent = nullptr);
    ~EthnertSetting() override;

    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();

signals:
    void OpenEthernetSignal(QString address);
    // "MODE: TCP" or "MODE: UDP" of the address about to be opened.
    void OpenEthernetMode(QString mode);

public slots:
    // OK: announces the chosen address; with none listed, says what is missing. Hides
    // QWidget::update(); repaint via QWidget::update().
    void update();
    void fillPortsInfo();
    void DelteclientSocket();
    void ReadEthernetReceiveData();

private:
    EthnertSettingForm* ui;
    EthernetDiscovery* discovery;
    SearchStateLabel* searchState;
};
