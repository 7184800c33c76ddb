/*
 * Tests that the _T spin box, double spin box and combo box ignore the mouse wheel. Each sits
 * alone in a tall page inside a scroll area scrolled to 50. A wheel event is sent straight to the
 * field. Its value must not change, and neither may the scroll position, while the arrow keys
 * still step it. A plain QSpinBox on the same page takes the wheel, as a contrast.
 */
#include <QtTest>

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "combobox_t.h"
#include "doublespinbox_t.h"
#include "spinbox_t.h"

namespace {
// A tall page in a scroll area, scrolled half-way, with one field under test.
class ScrolledPage {
public:
    explicit ScrolledPage(QWidget* field) {
        auto* page = new QWidget;
        auto* layout = new QGridLayout(page);
        layout->addWidget(field, 0, 0);
        // The 2000-pixel row makes the page far taller than the 300-pixel area, so the scroll bar
        // has a range and can stay at 50.
        layout->setRowMinimumHeight(1, 2000);
        area.setWidget(page);
        area.resize(300, 300);
        area.show();
        area.verticalScrollBar()->setValue(50);
        field->move(0, 0);
    }
    int scroll() const { return area.verticalScrollBar()->value(); }
    QScrollArea area;
};

void TurnWheel(QWidget* widget, int steps) {
    const QPoint at = widget->rect().center();
    // Each step is one 120-unit notch of angle delta: 3 steps give 360, and negative steps turn
    // the other way.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is sent straight to the widget. The checks after it read both the widget's value
    // and the area's scroll bar.
    QApplication::sendEvent(widget, &event);
}
}  // namespace

class TestWheelProofWidgets : public QObject {
    Q_OBJECT
private slots:
    void spinBoxIgnoresWheel() {
        auto* spin = new SpinBox_T;
        spin->setRange(1, 127);
        spin->setValue(64);
        ScrolledPage page(spin);
        QSignalSpy changed(spin, SIGNAL(valueChanged(int)));
        TurnWheel(spin, 3);
        QCOMPARE(spin->value(), 64);
        QCOMPARE(changed.count(), 0);
        // The page stays at 50, so the wheel over the field did not scroll the surrounding area
        // either.
        QCOMPARE(page.scroll(), 50);
        // Keys still step it.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(spin->value(), 65);
    }

    void comboBoxIgnoresWheel() {
        auto* list = new ComboBox_T;
        list->addItems({"9600bps", "19200bps", "38400bps"});
        list->setCurrentIndex(1);
        ScrolledPage page(list);
        TurnWheel(list, -2);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(page.scroll(), 50);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 2);
    }

    void doubleSpinBoxIgnoresWheel() {
        auto* spin = new DoubleSpinBox_T;
        spin->setValue(2.5);
        ScrolledPage page(spin);
        TurnWheel(spin, 1);
        QCOMPARE(spin->value(), 2.5);
        QCOMPARE(page.scroll(), 50);
    }

    // The toolkit's own spin box, for contrast: the wheel steps it.
    void plainSpinBoxTakesWheel() {
        auto* spin = new QSpinBox;
        spin->setValue(10);
        ScrolledPage page(spin);
        TurnWheel(spin, 1);
        // One notch steps the plain box by its single step, from 10 to 11.
        QCOMPARE(spin->value(), 11);
    }
};

QTEST_MAIN(TestWheelProofWidgets)
#include "tst_wheel_proof_widgets.moc"
