/*
 * Checks what MainWindow keeps in QSettings between runs and how its texts follow the language
 * actions. Each test resets the store to a first run and builds the window only after seeding any
 * keys it needs, since the window reads them when it is built; closing writes them back. Shown
 * reads a widget's current text the way a LanguageText row names it. Mismatches runs Shown over
 * the whole MainWindowTexts table, so an empty result means every row shows the expected language.
 * TitleOrder and TopLevel reach the top-level dialogs to record the order in which they take new
 * titles.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "create.h"
#include "editor_records.h"
#include "editor_resources.h"
#include "mainwindow.h"
#include "mainwindow_fixture.h"
#include "mainwindow_texts.h"
#include "warning_log.h"
#include "widget_lookup.h"

namespace {

// Uses the same organisation and application names the window's settings live under, so these
// helpers read and write its store.
QVariant Stored(const QString& key) { return QSettings("DorozIdiDivuro", "Parameters").value(key); }

void Store(const QString& key, const QVariant& value) {
    QSettings("DorozIdiDivuro", "Parameters").setValue(key, value);
}

// The text a row of the language table sets, as the window shows it now.
QString Shown(QWidget& window, const LanguageText& row) {
    // An empty object name stands for the window itself. A missing widget becomes a marker text,
    // so the row shows up as a mismatch instead of crashing.
    QObject* target = row.object.isEmpty() ? &window : window.findChild<QObject*>(row.object);
    if (!target) return "(no widget)";
    // The casts rely on the row's kind matching the widget's class; Text and Title are read as
    // properties, so any widget with that property works.
    switch (row.kind) {
        case LanguageText::WindowTitle:
            return static_cast<QWidget*>(target)->windowTitle();
        case LanguageText::Text:
            return target->property("text").toString();
        case LanguageText::Title:
            return target->property("title").toString();
        case LanguageText::TabText:
            return static_cast<QTabWidget*>(target)->tabText(row.index);
        case LanguageText::ItemText:
            return static_cast<QComboBox*>(target)->itemText(row.index);
        case LanguageText::HeaderText: {
            QTableWidgetItem* header =
                static_cast<QTableWidget*>(target)->horizontalHeaderItem(row.index);
            // A column without a header item also reads as a mismatch.
            return header ? header->text() : "(no header)";
        }
    }
    // Reached only for a kind the switch does not list.
    return QString();
}

// Rows whose widget does not show the text of `language`.
QStringList Mismatches(QWidget& window, DisplayLanguage language) {
    QStringList wrong;
    for (const LanguageText& row : MainWindowTexts()) {
        // Any language other than English is compared against the Chinese text.
        const QString expected = language == LANGUAGE_ENGLISH ? row.english : row.chinese;
        const QString shown = Shown(window, row);
        if (shown != expected)
            wrong << QString("%1[%2]: %3").arg(row.object).arg(row.index).arg(shown);
    }
    return wrong;
}

// Records the order in which the dialogs take a new title.
class TitleOrder : public QObject {
public:
    QStringList titles;
    void Watch(QWidget* dialog) { dialog->installEventFilter(this); }
    // Returning false lets every event through, so watching never changes what the dialog does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange) {
            // Runs once the title has changed, so windowTitle() already gives the new one.
            titles << static_cast<QWidget*>(watched)->windowTitle();
        }
        return false;
    }
};

QWidget* TopLevel(const char* className) {
    // Returns the first top-level widget whose class inherits className; qFatal ends the run if
    // there is none.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits(className)) return top;
    }
    qFatal("no %s", className);
}

}  // namespace

class TestMainWindowSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RecordedPrompts> prompts;

    template <typename T>
    T* Form(const char* name) {
        return Child<T>(*window, name);
    }
    // Each test builds its window itself, after storing any keys it needs.
    void Build() { window = std::make_unique<MainWindow>(); }
    void CloseAndBuildAgain() {
        // close() comes first, because closing writes the settings the next window reads.
        window->close();
        window.reset();
        Build();
    }

private slots:
    void initTestCase() { InitEditorResources(); }
    void init() {
        // No window yet; each test builds its own once the store is seeded.
        StartAsFirstRun();
        prompts = std::make_unique<RecordedPrompts>();
    }
    void cleanup() {
        window.reset();
        prompts.reset();
    }

    void firstRunStartsInChineseAndClosingWritesSixKeys() {
        // Collects warnings raised while the window is built; the language table must find every
        // widget it names.
        WarningLog log;
        Build();
        QCOMPARE(log.Containing("No widget for the text"), QStringList());
        QCOMPARE(Mismatches(*window, LANGUAGE_CHINESE), QStringList());
        window->close();
        QSettings store("DorozIdiDivuro", "Parameters");
        // A first close writes six keys: language 0, display mode 0, and non-empty geometry,
        // window state and both splitter states.
        QCOMPARE(store.allKeys().size(), 6);
        QCOMPARE(store.value("Language").toInt(), 0);
        QCOMPARE(store.value("SaveDispMpde").toInt(), 0);
        QVERIFY(!store.value("geometry").toByteArray().isEmpty());
        QVERIFY(!store.value("windowState").toByteArray().isEmpty());
        QVERIFY(!store.value("splitterSizes").toByteArray().isEmpty());
        QVERIFY(!store.value("splitterSizes2").toByteArray().isEmpty());
    }

    void storedLanguageChoosesTheTexts_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("english");
        // Only 1 selects English; 0, 2 and a missing key all give Chinese.
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("none") << QVariant() << false;
    }
    void storedLanguageChoosesTheTexts() {
        QFETCH(QVariant, stored);
        QFETCH(bool, english);
        if (stored.isValid()) Store("Language", stored);
        Build();
        QCOMPARE(Mismatches(*window, english ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE), QStringList());
        // The About dialog follows the stored language too.
        QCOMPARE(TopLevel("About")->windowTitle(), QString(english ? "About" : "关于"));
        window->close();
        // Closing writes back either 1 or 0, so a stored 2 comes back as 0.
        QCOMPARE(Stored("Language").toInt(), english ? 1 : 0);
    }

    void unknownDisplayModeIsStoredAsGraph() {
        // With 7 stored, the mode loads as DISPLAY_GRAPH and is written back as 0.
        Store("SaveDispMpde", 7);
        Build();
        QCOMPARE(scanDataBuffers.displayMode, int32_t(DISPLAY_GRAPH));
        window->close();
        QCOMPARE(Stored("SaveDispMpde").toInt(), 0);
    }

    // Splitters and window size come back; the docks of editing mode show whatever the
    // stored state says. The size holds the editing dock and the data table beside the view.
    void layoutComesBackNextRun() {
        Build();
        window->resize(1311, 777);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Form<QSplitter>("splitter")->setSizes({150, 500});
        Form<QSplitter>("splitter_2")->setSizes({120, 300});
        // States are taken after the sizes are set on the shown window, so they can be compared
        // byte for byte after the rebuild.
        const QByteArray splitter = Form<QSplitter>("splitter")->saveState();
        const QByteArray splitter2 = Form<QSplitter>("splitter_2")->saveState();
        // Dock changes made just before closing.
        Form<QDockWidget>("SensorSettingDock")->hide();
        Form<QDockWidget>("DataTableDock")->show();

        CloseAndBuildAgain();
        QCOMPARE(Stored("splitterSizes").toByteArray(), splitter);
        QCOMPARE(Stored("splitterSizes2").toByteArray(), splitter2);
        QCOMPARE(Form<QSplitter>("splitter")->saveState(), splitter);
        QCOMPARE(Form<QSplitter>("splitter_2")->saveState(), splitter2);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->size(), QSize(1311, 777));
        // After the rebuild, the sensor and editing docks show and the data table dock is hidden,
        // although the test hid the first and showed the last before closing.
        QVERIFY(!Form<QDockWidget>("SensorSettingDock")->isHidden());
        QVERIFY(!Form<QDockWidget>("EditionControlDock")->isHidden());
        QVERIFY(Form<QDockWidget>("DataTableDock")->isHidden());
    }

    // Every text of the table follows each switch; the lists keep their choice, so no
    // record hears of a change.
    void languageSwitchesBackAndForth() {
        Build();
        QList<QComboBox*> lists = window->findChildren<QComboBox*>();
        QVector<int> indexes;
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (int i = 0; i < lists.size(); ++i) {
            // Index 1 for a list of two items or more, 0 for one item, -1 for an empty list, so
            // each list holds a choice that a switch could disturb.
            lists[i]->setCurrentIndex(qMin(1, lists[i]->count() - 1));
            indexes << lists[i]->currentIndex();
            // Spies start after the choices are made, so they catch only changes caused by the
            // switches; shared_ptr is used because a QSignalSpy can't be copied into a QList.
            spies << std::make_shared<QSignalSpy>(
                lists[i], QOverload<int>::of(&QComboBox::currentIndexChanged));
        }
        const QList<AreaCaseRecord> areas = areaCaseData.areas;
        const bool modified = areaCaseData.modified;

        Form<QAction>("English")->trigger();
        QCOMPARE(Mismatches(*window, LANGUAGE_ENGLISH), QStringList());
        Form<QAction>("Chinese")->trigger();
        QCOMPARE(Mismatches(*window, LANGUAGE_CHINESE), QStringList());
        Form<QAction>("English")->trigger();
        QCOMPARE(Mismatches(*window, LANGUAGE_ENGLISH), QStringList());

        for (int i = 0; i < lists.size(); ++i) {
            QVERIFY2(lists[i]->currentIndex() == indexes[i], qPrintable(lists[i]->objectName()));
            QVERIFY2(spies[i]->isEmpty(), qPrintable(lists[i]->objectName()));
        }
        QVERIFY(areaCaseData.areas == areas);
        QCOMPARE(areaCaseData.modified, modified);
        // The window title is the same text after switching to English.
        QCOMPARE(window->windowTitle(), QString("柯沃克斯机器人科技 Korvex"));
    }

    // A sample of the language tables written out as the window must show them, so a wrong
    // entry in the window's own table cannot pass by comparing the window with itself.
    void languageSwitchShowsTheTablesTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        // The kind goes in as an int column, and the row name labels the case.
        const auto row = [](const char* name, const char* object, LanguageText::Kind kind,
                            int index, const char* chinese, const char* english) {
            QTest::newRow(name) << object << int(kind) << index << QString::fromUtf8(chinese)
                                << english;
        };
        row("menu", "Help", LanguageText::Title, 0, "帮助", "Help");
        row("action", "ReadAllSetting", LanguageText::Text, 0, "上传数据", "Read All Setting");
        row("action, other", "DisConnection", LanguageText::Text, 0, "断开设备", "DisConnection");
        row("dock", "IOSimulationDock", LanguageText::WindowTitle, 0, "IO端口仿真",
            "IO Simulation");
        row("label", "label_Hysteresis", LanguageText::Text, 0, "关闭滞后比例", "Hysteresis");
        row("list item", "VehicleOptionMode", LanguageText::ItemText, 3, "操作模式3", "Type 3");
        row("tab", "AreaEditTab", LanguageText::TabText, 2, "输出3", "Out 3");
        row("group", "DependetBox2", LanguageText::Title, 0, "依靠模式", "Dependent");
        row("header", "PolarTableWidgeOut1", LanguageText::HeaderText, 2, "角度[deg]", "Th [deg]");
        row("data header", "DataTableWidget", LanguageText::HeaderText, 0, "角度", "Step");
    }
    void languageSwitchShowsTheTablesTexts() {
        QFETCH(QString, object);
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        Build();
        // Built from the data rather than taken from MainWindowTexts, so Shown checks the window
        // against these written-out texts.
        const LanguageText row{object, LanguageText::Kind(kind), index, chinese, english};
        Form<QAction>("English")->trigger();
        QCOMPARE(Shown(*window, row), english);
        Form<QAction>("Chinese")->trigger();
        QCOMPARE(Shown(*window, row), chinese);
    }

    // The dialogs hear of the switch in a fixed order: About, start, serial, Ethernet.
    void dialogsFollowInOrder() {
        Build();
        TitleOrder order;
        // Watching starts before the switch, so each dialog's title change is recorded as it
        // happens.
        for (const char* dialog : {"About", "Create", "SettingsDialog", "EthnertSetting"}) {
            order.Watch(TopLevel(dialog));
        }
        Form<QAction>("English")->trigger();
        QCOMPARE(order.titles, QStringList({"About", "Welcome to Zonecraft", "Serial Setting",
                                            "Ethnert Setting"}));
        // Cleared so that the second switch's order is checked on its own.
        order.titles.clear();
        Form<QAction>("Chinese")->trigger();
        QCOMPARE(order.titles,
                 QStringList({"关于", "欢迎使用激光雷达区域设计软件", "串口设置", "以太网设置"}));
    }
};

QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindow_settings.moc"
