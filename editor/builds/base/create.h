#pragma once

#include <QDialog>

#include <sensor_records.h>

class EthernetDiscovery;
class SearchStateLabel;

namespace Ui {
class Create;
}

// The start dialog: create a project for a scanner model, open a project file, connect
// over a serial port or Ethernet, or quit. It does none of these itself: it emits and
// hides, and the main window acts. Its Ethernet tab lists the scanners discovery finds.
class Create : public QDialog {
    Q_OBJECT

public:
    explicit Create(QWidget* parent = nullptr);
    ~Create() override;

signals:
    void QuitSignal();
    void OpenProjectSignal();
    // The value lives only during the emission; receivers copy it.
    void CreateSignal(DEVICETYPE* deviceType);
    void CreateInterface(int connectType);  // 0 serial, 1 Ethernet
    void OpenSerialSignal(QString portName);
    void OpenEthernetSignal(QString address);
    // "MODE: TCP" or "MODE: UDP" of the address about to be opened.
    void OpenEthernetMode(QString mode);

public slots:
    void DelteclientSocket();
    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();
    void QuitButton();
    void CreateNewProject();
    void OpenProjectFile();
    void ConnectToVarevIdirav();
    void UpdateSerialPortSetting();
    void UpdateEthernetSetting();
    void ReadEthernetReceiveData();

private:
    void EmitChosenDeviceType();
    void Finish();

    Ui::Create* ui;
    EthernetDiscovery* discovery;
    SearchStateLabel* searchState;
};
