#pragma once

#include <QDialog>
#include <QHostAddress>

#include "sensor_records.h"

class SearchStateLabel;
class SingleSocketDiscovery;

namespace Ui {
class Create;
}

// The start dialog of the builds that discover scanners from one socket: create a project
// for a scanner model, open a project file, connect over a serial port or Ethernet, or
// quit. It emits and hides; the main window acts. The builds differ only in how a found
// scanner is handed over, which their `Create` adds as its own signal.
class SingleSocketCreate : public QDialog {
    Q_OBJECT

public:
    explicit SingleSocketCreate(QWidget* parent = nullptr);
    ~SingleSocketCreate() override;

signals:
    void QuitSignal();
    void OpenProjectSignal();
    // The value lives only during the emission; receivers copy it.
    void CreateSignal(DEVICETYPE* deviceType);
    void CreateInterface(int connectType);  // 0 serial, 1 Ethernet
    void OpenSerialSignal(QString portName);
    // "MODE: TCP" or "MODE: UDP" of the scanner about to be opened.
    void OpenEthernetMode(QString mode);

public slots:
    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();
    void LanguageDisplayJapanese();
    void QuitButton();
    void CreateNewProject();
    void OpenProjectFile();
    void ConnectToVarevIdirav();
    void UpdateSerialPortSetting();
    void UpdateEthernetSetting();
    void ReadEthernetReceiveData();

protected:
    // Emits the build's hand-over of the chosen scanner (empty when none was found) and
    // of the local address of the socket that found it.
    virtual void HandOverEthernet(const QString& address, const QHostAddress& localAddress) = 0;

private:
    Ui::Create* ui;
    SingleSocketDiscovery* discovery;
    SearchStateLabel* searchState;
};
