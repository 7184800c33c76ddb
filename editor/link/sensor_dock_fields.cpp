/*
 * Ties the dock's widgets to record fields, one layout line per widget. Each line holds a combo
 * box for list indexes or a spin box for numbers. The last four lines are spin boxes for address
 * octets that pack two record words. recordField returns a reference to a record field by index;
 * the Show functions copy from the record into the widgets, and the Read and Take functions copy
 * back. Connect routes widget edits to FieldEdited, AddressHighEdited or AddressLowEdited.
 * Disconnect cuts every connection from those widgets to this object, so both can be called around
 * code that sets the widgets without reporting edits.
 */
#include "sensor_dock_fields.h"

#include <QComboBox>
#include <QSpinBox>

#include "dock_values.h"

namespace {

constexpr int AddressOctets = 4;

}  // namespace

SensorDockFields::SensorDockFields(const QVector<SensorSettingLine>& layout,
                                   const QVector<QWidget*>& widgets, RecordField recordField)
    : layout(layout),
      recordField(std::move(recordField)),
      widgetFields(layout.size() - AddressOctets) {
    Q_ASSERT(widgets.size() == layout.size());
    for (int line = 0; line < layout.size(); ++line) {
        // Each line sets exactly one of `lists` and `numbers` and leaves the other null, which
        // keeps both vectors aligned with `layout` by index.
        const bool list = layout[line].kind == SensorSettingLine::ListIndex;
        lists.append(list ? qobject_cast<QComboBox*>(widgets[line]) : nullptr);
        numbers.append(list ? nullptr : qobject_cast<QSpinBox*>(widgets[line]));
        // The assertion names the line's widget when it is neither a combo box nor a spin box.
        Q_ASSERT_X(lists[line] || numbers[line], "SensorDockFields", layout[line].widget);
    }
}

QComboBox* SensorDockFields::List(int field) const { return lists[field]; }

void SensorDockFields::ApplyRanges() {
    // Only spin boxes get a range, and that includes the four octet boxes.
    for (int line = 0; line < layout.size(); ++line)
        if (numbers[line]) numbers[line]->setRange(layout[line].minimum, layout[line].maximum);
}

// A list value the list lacks leaves it without a selection; a number box bounds what it
// cannot show.
void SensorDockFields::ShowFields(const FieldFilter& exchanged) {
    // Only fields below widgetFields are handled here; the two address words go through
    // ShowAddress and the Read and Take functions.
    for (int field = 0; field < widgetFields; ++field)
        if (exchanged(field)) Show(field, recordField(field));
}

void SensorDockFields::ReadFields(const FieldFilter& exchanged) {
    for (int field = 0; field < widgetFields; ++field)
        if (exchanged(field)) Read(field);
}

int SensorDockFields::Shown(int field) const {
    // `field` must be a widget line, so that exactly one of the two pointers is set.
    return lists[field] ? lists[field]->currentIndex() : numbers[field]->value();
}

void SensorDockFields::Show(int field, int value) {
    if (lists[field]) {
        lists[field]->setCurrentIndex(value);
    } else {
        numbers[field]->setValue(value);
    }
}

void SensorDockFields::ShowAddress() {
    // The two record fields after the widget fields hold the address: the high word, shown in
    // octets 0 and 1, then the low word, shown in octets 2 and 3.
    const int32_t high = recordField(widgetFields);
    const int32_t low = recordField(widgetFields + 1);
    Octet(0)->setValue(AddressHighOctet(high));
    Octet(1)->setValue(AddressLowOctet(high));
    Octet(2)->setValue(AddressHighOctet(low));
    Octet(3)->setValue(AddressLowOctet(low));
}

void SensorDockFields::ReadAddressHigh() {
    int32_t& word = recordField(widgetFields);
    // Each octet is passed through EditedOctet together with its current octet in the word and its
    // box's value and range, and the two results are packed back into the word.
    word = EditedAddressWord(word, Octet(0), Octet(1));
}

void SensorDockFields::ReadAddressLow() {
    int32_t& word = recordField(widgetFields + 1);
    word = EditedAddressWord(word, Octet(2), Octet(3));
}

void SensorDockFields::TakeAddress() {
    // Unlike ReadAddressHigh and ReadAddressLow, this packs the four box values directly, without
    // EditedOctet.
    recordField(widgetFields) = PackAddressWord(Octet(0)->value(), Octet(1)->value());
    recordField(widgetFields + 1) = PackAddressWord(Octet(2)->value(), Octet(3)->value());
}

void SensorDockFields::Connect() {
    for (int field = 0; field < widgetFields; ++field) {
        if (lists[field]) {
            // Qt::UniqueConnection stops a repeated Connect without a Disconnect in between from
            // doubling the signals.
            connect(lists[field], qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &SensorDockFields::FieldEdited, Qt::UniqueConnection);
        } else {
            connect(numbers[field], qOverload<int>(&QSpinBox::valueChanged), this,
                    &SensorDockFields::FieldEdited, Qt::UniqueConnection);
        }
    }
    // Octets 0 and 1 report edits to the high word; octets 2 and 3 report edits to the low word.
    for (int octet = 0; octet < AddressOctets; ++octet)
        connect(
            Octet(octet), qOverload<int>(&QSpinBox::valueChanged), this,
            octet < 2 ? &SensorDockFields::AddressHighEdited : &SensorDockFields::AddressLowEdited,
            Qt::UniqueConnection);
}

void SensorDockFields::Disconnect() {
    for (int line = 0; line < layout.size(); ++line) {
        // Every line is covered, the octet boxes included, so Disconnect also undoes the address
        // connections that Connect made.
        QObject* widget = lists[line] ? static_cast<QObject*>(lists[line]) : numbers[line];
        disconnect(widget, nullptr, this, nullptr);
    }
}

// A list without a selection keeps its field's value, so a value the list lacks is never
// turned into -1.
void SensorDockFields::Read(int field) {
    int32_t& value = recordField(field);
    // A number box always overwrites the field, while a list goes through ListValueOrKept with the
    // field's current value.
    value = lists[field] ? ListValueOrKept(lists[field]->currentIndex(), value)
                         : numbers[field]->value();
}

// Octet k is the spin box on layout line widgetFields + k.
QSpinBox* SensorDockFields::Octet(int octet) const { return numbers[widgetFields + octet]; }

int32_t SensorDockFields::EditedAddressWord(int32_t word, const QSpinBox* high,
                                            const QSpinBox* low) {
    return PackAddressWord(
        EditedOctet(AddressHighOctet(word), high->value(), high->minimum(), high->maximum()),
        EditedOctet(AddressLowOctet(word), low->value(), low->minimum(), low->maximum()));
}
