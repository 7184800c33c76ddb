#pragma once

#include <QDialog>
#include <QHostAddress>

class SearchStateLabel;
class SingleSocketDiscovery;
struct EthnertSettingForm;

// Picks the scanner to connect to over Ethernet from those its own discovery socket finds.
// It never connects itself: confirming announces the scanner (and its mode) and hides. The
// builds differ only in how the scanner is handed over, which their `EthnertSetting` adds
// as its own signal.
class SingleSocketEthnertSetting : public QDialog {
    Q_OBJECT

public:
    explicit SingleSocketEthnertSetting(QWidget* parent = nullptr);
    ~SingleSocketEthnertSetting() override;

    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();

signals:
    // "MODE: TCP" or "MODE: UDP" of the scanner about to be opened.
    void OpenEthernetMode(QString mode);

public slots:
    // OK: hands the chosen scanner over; with none listed, says what is missing. Hides
    // QWidget::update(); repaint via QWidget::update().
    void update();
    void fillPortsInfo();
    void ReadEthernetReceiveData();

protected:
    // Emits the build's hand-over of the chosen scanner (empty when none was found) and
    // of the local address of the socket that found it.
    virtual void HandOverEthernet(const QString& address, const QHostAddress& localAddress) = 0;

private:
    EthnertSettingForm* ui;
    SingleSocketDiscovery* discovery;
    SearchStateLabel* searchState;
};
