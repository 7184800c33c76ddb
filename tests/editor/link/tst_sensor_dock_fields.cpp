// The docks' shared exchange on a dock of its own: one list, one number box and the four
// octet boxes of the two address words.

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <array>
#include <memory>

#include "sensor_dock_fields.h"

namespace {

// Slots of the four-word record: the list, the number, then the high and low address words. The
// widgets are six, because each address word is shown in two octet boxes.
enum Field { ListField, NumberField, AddressHighField, AddressLowField };

// One line per widget, in the order Widgets returns them, each giving a kind and a minimum and
// maximum. The list's 0 to 2 matches the three items the Dock constructor adds. The octet ranges
// are narrower than a byte, so some addresses cannot be shown exactly.
const QVector<SensorSettingLine> Layout = {
    {"List", SensorSettingLine::ListIndex, 0, 2},    {"Number", SensorSettingLine::Number, 1, 50},
    {"Octet1", SensorSettingLine::Number, 192, 223}, {"Octet2", SensorSettingLine::Number, 0, 255},
    {"Octet3", SensorSettingLine::Number, 0, 255},   {"Octet4", SensorSettingLine::Number, 1, 254},
};

// The widgets as a form gives them, each at the toolkit's own range, and a record.
struct Dock {
    QComboBox list;
    QSpinBox number;
    std::array<QSpinBox, 4> octets;
    std::array<int32_t, 4> record{};
    // Declared after the widgets and the record, so those exist before SensorDockFields is given
    // their addresses. Moving it above them would hand over pointers to members not yet
    // constructed.
    SensorDockFields fields{Layout,
                            {&list, &number, &octets[0], &octets[1], &octets[2], &octets[3]},
                            RecordFieldsOf(&record)};

    // Adding items makes index 0 current, which is why an unfiltered list reads 0 in the filter
    // test.
    Dock() { list.addItems({"a", "b", "c"}); }

    // Same order as the list handed to fields, so a "line" column indexes both this vector and
    // Layout.
    QVector<QWidget*> Widgets() {
        return {&list, &number, &octets[0], &octets[1], &octets[2], &octets[3]};
    }
    QList<int> Record() const { return {record[0], record[1], record[2], record[3]}; }
    QList<int> Octets() const {
        return {octets[0].value(), octets[1].value(), octets[2].value(), octets[3].value()};
    }
};

}  // namespace

class TestSensorDockFields : public QObject {
    Q_OBJECT

private slots:
    void numberBoxesTakeTheLayoutsRanges_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("number") << 1 << 1 << 50;
        QTest::newRow("first octet") << 2 << 192 << 223;
        QTest::newRow("second octet") << 3 << 0 << 255;
        QTest::newRow("third octet") << 4 << 0 << 255;
        QTest::newRow("fourth octet") << 5 << 1 << 254;
    }
    void numberBoxesTakeTheLayoutsRanges() {
        QFETCH(int, line);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        Dock dock;
        dock.fields.ApplyRanges();
        auto* box = qobject_cast<QSpinBox*>(dock.Widgets()[line]);
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        QCOMPARE(dock.list.count(), 3);
    }

    // A list shows its index, or no selection for a value it lacks; a number box bounds
    // what it cannot show. The record stays as it came.
    void recordIsShownByEachWidgetsKind_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("list index 2") << int(ListField) << 2 << 2;
        // Index 3 is one past the three items, so the list shows no selection.
        QTest::newRow("list lacks 3") << int(ListField) << 3 << -1;
        QTest::newRow("list lacks -1") << int(ListField) << -1 << -1;
        QTest::newRow("number 17") << int(NumberField) << 17 << 17;
        // Without ApplyRanges the spin box keeps Qt's 0 to 99 range and would show 80. With the
        // layout it is bounded to 50; likewise 0 becomes the minimum 1.
        QTest::newRow("number 80 above the box") << int(NumberField) << 80 << 50;
        QTest::newRow("number 0 below the box") << int(NumberField) << 0 << 1;
    }
    void recordIsShownByEachWidgetsKind() {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(int, shown);
        Dock dock;
        dock.fields.ApplyRanges();
        dock.record[field] = stored;
        dock.fields.ShowFields();
        QCOMPARE(dock.fields.Shown(field), shown);
        // Showing must not write the bounded value back into the record.
        QCOMPARE(dock.record[field], stored);
    }

    // A list without a selection keeps its field's value rather than write -1.
    void widgetsAreReadByTheirKind_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("stored");
        QTest::newRow("list index 1") << int(ListField) << 7 << 1 << 1;
        // Entering -1 clears the selection; reading then leaves the stored 7 instead of writing
        // -1.
        QTest::newRow("blank list keeps 7") << int(ListField) << 7 << -1 << 7;
        QTest::newRow("number 33") << int(NumberField) << 7 << 33 << 33;
    }
    void widgetsAreReadByTheirKind() {
        QFETCH(int, field);
        QFETCH(int, kept);
        QFETCH(int, entered);
        QFETCH(int, stored);
        Dock dock;
        dock.fields.ApplyRanges();
        dock.record[field] = kept;
        if (field == ListField) {
            dock.list.setCurrentIndex(entered);
        } else {
            dock.number.setValue(entered);
        }
        dock.fields.ReadFields();
        QCOMPARE(dock.record[field], stored);
    }

    // Only the fields the filter passes move, either way; the address words never do.
    void filterPassesOnlyItsFields() {
        Dock dock;
        dock.fields.ApplyRanges();
        // 0xC0A8 and 0x0158 are 192.168 and 1.88.
        dock.record = {2, 40, 0xC0A8, 0x0158};
        const auto onlyNumber = [](int field) { return field == NumberField; };
        dock.fields.ShowFields(onlyNumber);
        // The list keeps the index 0 it got from addItems, so the filter held it back.
        QCOMPARE(dock.list.currentIndex(), 0);
        QCOMPARE(dock.number.value(), 40);
        // The boxes still hold their range minimums from ApplyRanges, because ShowFields does not
        // touch the address.
        QCOMPARE(dock.Octets(), QList<int>({192, 0, 0, 1}));

        dock.list.setCurrentIndex(1);
        dock.number.setValue(9);
        dock.fields.ReadFields([](int field) { return field == ListField; });
        // Only the list is read: 1 replaces 2, the number's 9 is ignored, and both address words
        // stay.
        QCOMPARE(dock.Record(), QList<int>({1, 40, 0xC0A8, 0x0158}));
    }

    void addressIsShownInFourOctets_data() {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QList<int>>("octets");
        QTest::newRow("208.10.20.3") << 0xD00A << 0x1403 << QList<int>({208, 10, 20, 3});
        // High 0x0A00 is 10.0, and 10 is raised to the first box's minimum 192. Low 0x0000 is 0.0,
        // and the last 0 is raised to the fourth box's minimum 1.
        QTest::newRow("10.0.0.0 bounded by the boxes")
            << 0x0A00 << 0x0000 << QList<int>({192, 0, 0, 1});
    }
    void addressIsShownInFourOctets() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QList<int>, octets);
        Dock dock;
        dock.fields.ApplyRanges();
        dock.record[AddressHighField] = high;
        dock.record[AddressLowField] = low;
        dock.fields.ShowAddress();
        QCOMPARE(dock.Octets(), octets);
        QCOMPARE(dock.record[AddressHighField], high);
        QCOMPARE(dock.record[AddressLowField], low);
    }

    // From 10.0.0.0, which the boxes show as 192.0.0.1: an edited box changes only its own
    // byte of its own word.
    void octetEditChangesOnlyItsByte_data() {
        QTest::addColumn<int>("octet");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // Traced from high 0x0A00 and low 0: the second box set to 3 gives 0x0A03, taking the
        // stored 0x0A rather than the 192 the first box shows. The third box set to 5 gives
        // 0x0500, keeping the stored low byte 0 rather than the box's 1.
        QTest::newRow("first octet 200") << 0 << 200 << 0xC800 << 0x0000;
        QTest::newRow("second octet 3 keeps the 10") << 1 << 3 << 0x0A03 << 0x0000;
        QTest::newRow("third octet 5 keeps the 0 after it") << 2 << 5 << 0x0A00 << 0x0500;
        QTest::newRow("fourth octet 9") << 3 << 9 << 0x0A00 << 0x0009;
    }
    void octetEditChangesOnlyItsByte() {
        QFETCH(int, octet);
        QFETCH(int, value);
        QFETCH(int, high);
        QFETCH(int, low);
        Dock dock;
        dock.fields.ApplyRanges();
        dock.record[AddressHighField] = 0x0A00;
        dock.fields.ShowAddress();
        dock.octets[octet].setValue(value);
        // Boxes 0 and 1 make up the high word, boxes 2 and 3 the low word.
        if (octet < 2) {
            dock.fields.ReadAddressHigh();
        } else {
            dock.fields.ReadAddressLow();
        }
        QCOMPARE(dock.record[AddressHighField], high);
        QCOMPARE(dock.record[AddressLowField], low);
    }

    void addressIsTakenWholeFromTheBoxes() {
        Dock dock;
        dock.fields.ApplyRanges();
        dock.record[AddressHighField] = 0x0A00;
        dock.fields.ShowAddress();
        // Unlike the per-byte reads, this takes all four boxes as shown: 192.0 gives 0xC000 and
        // 0.1 gives 0x0001. The list and number slots keep their zero-initialised values.
        dock.fields.TakeAddress();
        QCOMPARE(dock.record[AddressHighField], 0xC000);
        QCOMPARE(dock.record[AddressLowField], 0x0001);
        QCOMPARE(dock.record[ListField], 0);
        QCOMPARE(dock.record[NumberField], 0);
    }

    void shownIsWhatTheWidgetHolds() {
        Dock dock;
        dock.fields.ApplyRanges();
        dock.fields.Show(ListField, 2);
        dock.fields.Show(NumberField, 44);
        QCOMPARE(dock.list.currentIndex(), 2);
        QCOMPARE(dock.number.value(), 44);
        dock.list.setCurrentIndex(-1);
        // Shown reads the widget, so clearing the list directly shows -1 with no Show call.
        QCOMPARE(dock.fields.Shown(ListField), -1);
        QCOMPARE(dock.fields.Shown(NumberField), 44);
    }

    // Each widget's change reaches one signal once, however often the dock connects.
    void eachWidgetReportsToItsSignal_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<int>>("reports");  // field, high word, low word
        QTest::newRow("list") << 0 << QList<int>({1, 0, 0});
        QTest::newRow("number") << 1 << QList<int>({1, 0, 0});
        QTest::newRow("first octet") << 2 << QList<int>({0, 1, 0});
        QTest::newRow("second octet") << 3 << QList<int>({0, 1, 0});
        QTest::newRow("third octet") << 4 << QList<int>({0, 0, 1});
        QTest::newRow("fourth octet") << 5 << QList<int>({0, 0, 1});
    }
    void eachWidgetReportsToItsSignal() {
        QFETCH(int, line);
        QFETCH(QList<int>, reports);
        Dock dock;
        QSignalSpy field(&dock.fields, &SensorDockFields::FieldEdited);
        QSignalSpy high(&dock.fields, &SensorDockFields::AddressHighEdited);
        QSignalSpy low(&dock.fields, &SensorDockFields::AddressLowEdited);
        // Connecting twice must still give exactly one signal per change.
        dock.fields.Connect();
        dock.fields.Connect();
        Change(dock.Widgets()[line]);
        QCOMPARE(QList<int>({field.count(), high.count(), low.count()}), reports);
    }

    void disconnectedWidgetsReportNothing() {
        Dock dock;
        QSignalSpy field(&dock.fields, &SensorDockFields::FieldEdited);
        QSignalSpy high(&dock.fields, &SensorDockFields::AddressHighEdited);
        QSignalSpy low(&dock.fields, &SensorDockFields::AddressLowEdited);
        dock.fields.Connect();
        dock.fields.Disconnect();
        for (QWidget* widget : dock.Widgets()) Change(widget);
        QCOMPARE(QList<int>({field.count(), high.count(), low.count()}), QList<int>({0, 0, 0}));
        dock.fields.Connect();
        for (QWidget* widget : dock.Widgets()) Change(widget);
        // After reconnecting, each widget changes once more. The list and number give FieldEdited
        // twice, boxes 0 and 1 give the high signal twice, boxes 2 and 3 the low signal twice.
        QCOMPARE(QList<int>({field.count(), high.count(), low.count()}), QList<int>({2, 2, 2}));
    }

private:
    // Always moves the widget to a different value so that it emits a change. The list steps
    // modulo its count; a spin box at its maximum wraps to its minimum.
    static void Change(QWidget* widget) {
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        } else {
            auto* box = qobject_cast<QSpinBox*>(widget);
            box->setValue(box->value() == box->maximum() ? box->minimum() : box->value() + 1);
        }
    }
};

// QTEST_MAIN rather than the GUI-less form, because the test builds real widgets.
QTEST_MAIN(TestSensorDockFields)
#include "tst_sensor_dock_fields.moc"
