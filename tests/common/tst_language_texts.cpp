/*
 * Tests ApplyLanguageTexts, which sets widget texts from a table of rows keyed by object name,
 * text kind and index. Window builds a main window holding a combo box, a table and a dock, named
 * as the table rows expect. Each test applies the table in one language and checks the widgets.
 * Combo items must be renamed without losing their count, data or selection, and header columns
 * and titles get their texts. A row naming a missing widget or item logs a warning and changes
 * nothing.
 */
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "language_texts.h"

namespace {
// A window with one widget of each kind the list-like rows reach.
struct Window {
    QMainWindow window;
    // Every widget has the window as parent, so each is destroyed with the Window on the test's
    // stack.
    QComboBox* list = new QComboBox(&window);
    QTableWidget* table = new QTableWidget(2, 3, &window);
    QDockWidget* dock = new QDockWidget("dock", &window);

    Window() {
        list->setObjectName("Para_ControlMode");
        list->addItem("io", 10);
        list->addItem("rs232", 11);
        // Index 1 is selected, so a rename that rebuilt the list would show in the current index
        // or the signal spy.
        list->setCurrentIndex(1);
        table->setObjectName("CoordTableWidgetOut1");
        table->setHorizontalHeaderLabels({"a", "b"});  // column 2 has no header item
        dock->setObjectName("SensorSettingDock");
    }
};

// Each row gives an object name, a text kind, an index within the widget, the Chinese text and the
// English text.
const LanguageTextTable Texts = {
    {"Para_ControlMode", LanguageText::ItemText, 0, "IO接口控制", "IO Interface"},
    {"Para_ControlMode", LanguageText::ItemText, 1, "RS323通讯控制", "RS232 Interface"},
    {"CoordTableWidgetOut1", LanguageText::HeaderText, 1, "X坐标[mm]", "X [mm]"},
    {"CoordTableWidgetOut1", LanguageText::HeaderText, 2, "Y坐标[mm]", "Y [mm]"},
    {"SensorSettingDock", LanguageText::WindowTitle, 0, "传感器设定", "Sensor Setting"},
    {"", LanguageText::WindowTitle, 0, "窗口", "Window"},
};
}  // namespace

class TestLanguageTexts : public QObject {
    Q_OBJECT
private slots:
    void listItemsAreRenamedInPlace() {
        Window w;
        // Counting across both applications shows that the selection never moved, not even for a
        // moment.
        QSignalSpy indexChanges(w.list, QOverload<int>::of(&QComboBox::currentIndexChanged));
        ApplyLanguageTexts(&w.window, Texts, LANGUAGE_ENGLISH);
        ApplyLanguageTexts(&w.window, Texts, LANGUAGE_CHINESE);
        QCOMPARE(w.list->count(), 2);
        QCOMPARE(w.list->currentIndex(), 1);
        QCOMPARE(w.list->itemText(1), QString("RS323通讯控制"));
        QCOMPARE(w.list->itemData(0).toInt(), 10);
        QCOMPARE(indexChanges.count(), 0);
    }

    void headersDocksAndWindowGetTheirTexts() {
        Window w;
        ApplyLanguageTexts(&w.window, Texts, LANGUAGE_ENGLISH);
        // Column 0 keeps "a" because no row names it. Column 2 had no header item, so one must be
        // created for its text.
        QCOMPARE(w.table->horizontalHeaderItem(0)->text(), QString("a"));
        QCOMPARE(w.table->horizontalHeaderItem(1)->text(), QString("X [mm]"));
        QCOMPARE(w.table->horizontalHeaderItem(2)->text(), QString("Y [mm]"));
        QCOMPARE(w.dock->windowTitle(), QString("Sensor Setting"));
        QCOMPARE(w.window.windowTitle(), QString("Window"));
    }

    void rowNamingWhatTheWidgetLacksIsReported_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::newRow("item past the list")
            << "Para_ControlMode" << int(LanguageText::ItemText) << 2;
        QTest::newRow("column past the table")
            << "CoordTableWidgetOut1" << int(LanguageText::HeaderText) << 3;
        QTest::newRow("items of a table")
            << "CoordTableWidgetOut1" << int(LanguageText::ItemText) << 0;
        QTest::newRow("no such widget") << "Nothing" << int(LanguageText::Text) << 0;
    }
    void rowNamingWhatTheWidgetLacksIsReported() {
        QFETCH(QString, object);
        QFETCH(int, kind);
        QFETCH(int, index);
        Window w;
        // The warning must appear for each row, since ignoreMessage also fails the test when the
        // message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No widget for the text of"));
        ApplyLanguageTexts(&w.window, {{object, LanguageText::Kind(kind), index, "中", "en"}},
                           LANGUAGE_ENGLISH);
        // A bad row must not add list items or table columns.
        QCOMPARE(w.list->count(), 2);
        QCOMPARE(w.table->columnCount(), 3);
    }
};

QTEST_MAIN(TestLanguageTexts)
#include "tst_language_texts.moc"
