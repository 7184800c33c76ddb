#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "language_texts.h"

class QComboBox;
class QIntValidator;
class QSerialPortInfo;

namespace Ui {
class SettingsDialog;
}

// Picks a serial port and its line parameters. It never opens the port: it keeps the
// choice in a Settings record and announces it; the window that owns the port opens it.
// The area editor and the parameter tools share it; a Profile carries what they set
// differently (baud list, port refresh, texts).
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // The numbers are QSerialPort's own enumeration values, handed to the port unchanged.
    struct Settings {
        QString portName;
        qint32 baudRate = 0;
        QString baudRateText;
        qint32 dataBits = 0;
        QString dataBitsText;
        qint32 parity = 0;
        QString parityText;
        qint32 stopBits = 0;
        QString stopBitsText;
        qint32 flowControl = 0;
        QString flowControlText;
    };

    // A list entry: its text and the value handed to the port. A baud entry with a null
    // value is the custom entry, whose rate the user types; only a baud list with such an
    // entry updates the record as soon as its choice changes.
    struct ListEntry {
        QString text;
        QVariant value;
    };

    struct Profile {
        QVector<ListEntry> baudRates;
        bool keepPortChoice = false;  // a refresh keeps the port chosen before, listed or typed,
                                      // while it is present
        LanguageTextTable texts;
    };

    // The area editor's dialog: its baud list ends in "Custom"; a refresh makes the first
    // port current.
    static Profile EditorProfile();

    explicit SettingsDialog(QWidget* parent = nullptr);
    explicit SettingsDialog(const Profile& profile, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // A copy of the record; the widgets are read only on update() and baud changes.
    Settings settings() const;

    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();

    // The seven strings a port entry carries: name, description, manufacturer, serial
    // number, system location, vendor and product identifier (lower-case hex).
    static QStringList PortEntry(const QSerialPortInfo& port);
    static QStringList PortEntry(const QString& name, const QString& description,
                                 const QString& manufacturer, const QString& serialNumber,
                                 const QString& location, quint16 vendorId, quint16 productId);
    // Clears `list` and fills it with one item per entry (by default one per serial port the
    // system reports): the port's name, with the entry's seven strings as the item's data.
    static void FillPortList(QComboBox* list,
                             const QList<QStringList>& entries = AvailablePortEntries());
    static QList<QStringList> AvailablePortEntries();
    // Where a refresh takes the listed ports from: the system's ports unless set (tests hand
    // in the ports a machine would list).
    void SetPortSource(std::function<QList<QStringList>()> source);

signals:
    // Emitted by update() with the chosen port, while the dialog is still shown.
    void OpenSerialSignal(QString portName);
    // Emitted by update() after the dialog has hidden.
    void ChangeSerialSetting();

public slots:
    // OK: takes the chosen settings. Hides QWidget::update(); repaint via QWidget::update().
    void update();
    void fillPortsInfo();
    void checkCustomBaudRatePolicy(int index);

private:
    void fillPortsParameters();
    void updateSettings();

    Ui::SettingsDialog* ui;
    Settings currentSettings;
    QIntValidator* customBaudValidator;
    Profile profile;
    std::function<QList<QStringList>()> portSource = AvailablePortEntries;
};
