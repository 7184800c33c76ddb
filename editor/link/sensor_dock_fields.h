#pragma once

#include <QObject>
#include <QVector>
#include <cstdint>
#include <functional>

#include "sensor_setting_layout.h"

class QComboBox;
class QSpinBox;
class QWidget;

// The exchange between a scanner's parameter record and the widgets of its sensor-parameter
// dock, laid out by the build's SensorSettingLayout(): layout line i shows record field i, a
// list by its current index and a number box by its value, and the last four lines are the
// octet boxes of the record's last two fields, the address words. Which fields pass on which
// link, and what follows an edit, stay the dock's own rules.
class SensorDockFields : public QObject {
    Q_OBJECT
public:
    // The record field numbered `field`, as a reference the exchange reads and writes.
    using RecordField = std::function<int32_t&(int field)>;
    // Whether a field passes between record and dock.
    using FieldFilter = std::function<bool(int field)>;

    // `widgets` in layout order, each a QComboBox for a list line, a QSpinBox for a number;
    // `recordField` reaches the record's fields, RecordFieldsOf() gives it for a record.
    SensorDockFields(const QVector<SensorSettingLine>& layout, const QVector<QWidget*>& widgets,
                     RecordField recordField);

    // The list of a field, nullptr for a number box.
    QComboBox* List(int field) const;

    // Every number box, octet boxes included, to the range of its layout line.
    void ApplyRanges();

    void ShowFields(const FieldFilter& exchanged = EveryField);
    void ReadFields(const FieldFilter& exchanged = EveryField);
    // What a field's widget holds: a list's current index (-1 with no selection), a number
    // box's value.
    int Shown(int field) const;
    void Show(int field, int value);

    void ShowAddress();
    // Each octet box changes only its own byte of its word, so a byte the box cannot show
    // (10 in the box from 192) survives an edit of the other box.
    void ReadAddressHigh();
    void ReadAddressLow();
    // Both words from the four boxes as they stand, every byte of them.
    void TakeAddress();

    // The dock's slots for an edit of a field, of the high and of the low address word.
    template <class Dock>
    void ReportEditsTo(Dock* dock, void (Dock::*fieldEdited)(), void (Dock::*highEdited)(),
                       void (Dock::*lowEdited)()) {
        connect(this, &SensorDockFields::FieldEdited, dock, fieldEdited);
        connect(this, &SensorDockFields::AddressHighEdited, dock, highEdited);
        connect(this, &SensorDockFields::AddressLowEdited, dock, lowEdited);
    }

    // Every widget's change to FieldEdited, the octet boxes' to their word's signal, once.
    void Connect();
    // Cuts them all, so that showing a record writes nothing back.
    void Disconnect();

    static bool EveryField(int) { return true; }

signals:
    void FieldEdited();
    void AddressHighEdited();
    void AddressLowEdited();

private:
    void Read(int field);
    // Octet 0 to 3 of the address, first to last.
    QSpinBox* Octet(int octet) const;
    static int32_t EditedAddressWord(int32_t word, const QSpinBox* high, const QSpinBox* low);

    QVector<SensorSettingLine> layout;
    QVector<QComboBox*> lists;   // per layout line, nullptr on a number line
    QVector<QSpinBox*> numbers;  // per layout line, nullptr on a list line
    RecordField recordField;
    int widgetFields;  // the fields a list or a number box shows, before the address words
};

// The fields of a record with at(field), as the exchange reaches them.
template <class Record>
SensorDockFields::RecordField RecordFieldsOf(Record* record) {
    return [record](int field) -> int32_t& { return record->at(field); };
}
