/*
 * Checks the stored-layout readers against bytes Qt itself writes and against hand-built damaged
 * ones. Window states come from QtState, which builds a real QMainWindow through an Arrange
 * callback, shows it and saves it. Geometries come from QWidget::saveGeometry or are spelled out
 * in hex. IsSoundWindowState and IsSoundGeometry must accept what Qt writes and refuse every cut,
 * lengthened or altered copy. GeometryWithin must keep, cut, move or drop a geometry for a given
 * free area and screen width, and SplitterSizes must return sizes only when the pane count and the
 * bytes agree.
 */
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>
#include <functional>

#include "stored_layout.h"

namespace {

using Arrange = std::function<void(QMainWindow&)>;

// Sets the object name as well as the title, since QMainWindow::saveState records docks by object
// name; the label gives each dock content of its own.
QDockWidget* AddDock(QMainWindow& window, const QString& name, Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(name, &window);
    dock->setObjectName(name);
    dock->setWidget(new QLabel(name));
    window.addDockWidget(area, dock);
    return dock;
}

// Tool bars are named the same way so saveState can record them; the one action keeps each bar
// from being empty.
QToolBar* AddToolBar(QMainWindow& window, const QString& name, Qt::ToolBarArea area) {
    auto* bar = new QToolBar(name, &window);
    bar->setObjectName(name);
    bar->addAction(name);
    window.addToolBar(area, bar);
    return bar;
}

// The state Qt itself writes for a window arranged so.
QByteArray QtState(const Arrange& arrange) {
    // Each call builds a fresh window, so the saved state holds only what arrange adds to it
    // besides the central label.
    QMainWindow window;
    window.setCentralWidget(new QLabel("centre"));
    arrange(window);
    // The window is sized and shown before saving so docks and tool bars have been laid out, as in
    // a state a running program writes.
    window.resize(900, 600);
    window.show();
    // A helper that returns a value cannot use QVERIFY, so a window that never appears ends the
    // whole run with qFatal.
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not shown");
    // Version 0 here is the version the tests then pass to IsSoundWindowState.
    return window.saveState(0);
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the tables below
// only group the bytes.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

}  // namespace

// Lets an Arrange callback travel through a QTest data column.
Q_DECLARE_METATYPE(Arrange)

// The layouts Qt writes pass whole; anything short, long or out of range is refused before
// Qt would act on it.
class TestStoredLayout : public QObject {
    Q_OBJECT
private slots:
    // Each row arranges the window a different way: no docks, docks on all four sides, tabbed,
    // nested, hidden, floating, and tool bars on two lines.
    void windowStatesQtWritesAreSound_data() {
        QTest::addColumn<Arrange>("arrange");
        QTest::newRow("bare window") << Arrange([](QMainWindow&) {});
        QTest::newRow("docks on every side") << Arrange([](QMainWindow& w) {
            AddDock(w, "left", Qt::LeftDockWidgetArea);
            AddDock(w, "right", Qt::RightDockWidgetArea);
            AddDock(w, "top", Qt::TopDockWidgetArea);
            AddDock(w, "bottom", Qt::BottomDockWidgetArea);
        });
        QTest::newRow("tabbed docks") << Arrange([](QMainWindow& w) {
            QDockWidget* first = AddDock(w, "first", Qt::LeftDockWidgetArea);
            QDockWidget* second = AddDock(w, "second", Qt::LeftDockWidgetArea);
            QDockWidget* third = AddDock(w, "third", Qt::LeftDockWidgetArea);
            w.tabifyDockWidget(first, second);
            w.tabifyDockWidget(second, third);
            // Raising the middle dock makes it the current tab instead of the last one added.
            second->raise();
        });
        QTest::newRow("nested split docks") << Arrange([](QMainWindow& w) {
            QDockWidget* first = AddDock(w, "first", Qt::LeftDockWidgetArea);
            QDockWidget* second = AddDock(w, "second", Qt::LeftDockWidgetArea);
            QDockWidget* third = AddDock(w, "third", Qt::LeftDockWidgetArea);
            w.splitDockWidget(first, second, Qt::Horizontal);
            w.splitDockWidget(second, third, Qt::Vertical);
        });
        QTest::newRow("hidden and floating docks") << Arrange([](QMainWindow& w) {
            AddDock(w, "hidden", Qt::RightDockWidgetArea)->hide();
            AddDock(w, "floating", Qt::RightDockWidgetArea)->setFloating(true);
        });
        QTest::newRow("tool bars, one hidden") << Arrange([](QMainWindow& w) {
            AddToolBar(w, "top bar", Qt::TopToolBarArea);
            AddToolBar(w, "left bar", Qt::LeftToolBarArea)->hide();
            // The break starts a second tool bar line in the top area, so the next bar goes on it.
            w.addToolBarBreak(Qt::TopToolBarArea);
            AddToolBar(w, "second line", Qt::TopToolBarArea);
        });
    }
    void windowStatesQtWritesAreSound() {
        QFETCH(Arrange, arrange);
        const QByteArray state = QtState(arrange);
        QVERIFY(StoredLayout::IsSoundWindowState(state, 0));
        // The same bytes checked against version 1 must fail, since they were saved with version
        // 0.
        QVERIFY(!StoredLayout::IsSoundWindowState(state, 1));  // another version's state
    }

    // Every prefix and any byte more: the parts' lengths must come out exactly.
    void cutOrLengthenedStatesAreRefused() {
        // Tabbed docks and a tool bar give the state both a dock part and a tool bar part to cut
        // into.
        const QByteArray state = QtState([](QMainWindow& w) {
            QDockWidget* first = AddDock(w, "first", Qt::LeftDockWidgetArea);
            w.tabifyDockWidget(first, AddDock(w, "second", Qt::LeftDockWidgetArea));
            AddToolBar(w, "bar", Qt::TopToolBarArea);
        });
        // Sizes run from 0 to one byte short of the whole; the size is printed on failure so the
        // first wrongly accepted prefix is named.
        for (int size = 0; size < state.size(); ++size) {
            QVERIFY2(!StoredLayout::IsSoundWindowState(state.left(size), 0),
                     qPrintable(QString::number(size)));
        }
        // One trailing zero byte after a whole state is refused as well.
        QVERIFY(!StoredLayout::IsSoundWindowState(state + '\0', 0));
    }

    // Whole states with one fault each, beside the smallest sound one they are made from.
    void damagedStatesAreRefused_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("sound");
        // Rows are joined from a header, a dock part and a tool bar part; the sound row shows the
        // three pieces pass together, so each other row fails only by its own change.
        const QByteArray header = Hex("000000ff00000000");
        const QByteArray noDocks =
            Hex("fd 00000000 00000100 00000100 00000001 00000002 00000004 00000008");
        const QByteArray oneToolBar =
            Hex("fc 00000001 00000000 00000001 00000006 006100620063 01"
                "00000000 00000000 00000000 00000000");
        QTest::newRow("sound") << header + noDocks + oneToolBar << true;
        // Either part alone is refused: a state needs both.
        QTest::newRow("no tool bar part") << header + noDocks << false;
        QTest::newRow("no dock part") << header + oneToolBar << false;
        // Tool bar lines whose item count runs past the end: Qt loops over the count.
        QByteArray pastEnd = header + noDocks + Hex("fc 00000001 00000000 7fffffff");
        // Zero padding brings the state to 148 bytes, far fewer than the item count would need, so
        // it must be refused before any loop over that count.
        pastEnd += QByteArray(148 - pastEnd.size(), '\0');
        QTest::newRow("148 bytes, count past the end") << pastEnd << false;
        QTest::newRow("dock area beyond the four")
            << header +
                   Hex("fd 00000001 00000004 0000007b 00000258 fc 02 00000000"
                       "00000100 00000100 00000004 00000004 00000008 00000008") +
                   oneToolBar
            << false;
        QTest::newRow("unknown corner")
            << header + Hex("fd 00000000 00000100 00000100 00000001 00000002 00000004 00000003") +
                   oneToolBar
            << false;
        // A string length of 3 cannot hold whole two-byte characters, unlike the 6 of the sound
        // tool bar name.
        QTest::newRow("odd string length")
            << header + noDocks +
                   Hex("fc 00000001 00000000 00000001 00000003 616263 01"
                       "00000000 00000000 00000000 00000000")
            << false;
        // A byte after the tool bar part that starts no known part.
        QTest::newRow("unknown part marker") << header + noDocks + oneToolBar + Hex("f0") << false;
        // An outsized central size is refused as out of range.
        QTest::newRow("huge central size")
            << header + Hex("fd 00000000 7fffffff 00000100 00000001 00000002 00000004 00000008") +
                   oneToolBar
            << false;
        // Only the header's marker differs from the sound row.
        QTest::newRow("wrong version marker")
            << Hex("000000fe00000000") + noDocks + oneToolBar << false;
        // No bytes at all.
        QTest::newRow("empty") << QByteArray() << false;
    }
    void damagedStatesAreRefused() {
        QFETCH(QByteArray, state);
        QFETCH(bool, sound);
        QCOMPARE(StoredLayout::IsSoundWindowState(state, 0), sound);
    }

    // A normal and a maximized window, so both values of the maximized flag come from Qt itself.
    void geometriesQtWritesAreSound_data() {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximized") << true;
    }
    void geometriesQtWritesAreSound() {
        QFETCH(bool, maximized);
        QMainWindow window;
        window.resize(700, 500);
        // Maximizing before show makes saveGeometry record the maximized flag alongside the normal
        // rectangle.
        if (maximized) window.setWindowState(Qt::WindowMaximized);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QByteArray geometry = window.saveGeometry();
        QVERIFY(StoredLayout::IsSoundGeometry(geometry));
        const std::optional<StoredLayout::WindowGeometry> read =
            StoredLayout::ReadGeometry(geometry);
        // ReadGeometry must give back exactly the rectangles the window reports and the flag it
        // was given.
        QCOMPARE(read->normal, window.normalGeometry());
        QCOMPARE(read->frame, window.frameGeometry());
        QCOMPARE(read->maximized, maximized);
        // As with window states, every prefix of a sound geometry is refused.
        for (int size = 0; size < geometry.size(); ++size)
            QVERIFY(!StoredLayout::IsSoundGeometry(geometry.left(size)));
    }

    void damagedGeometriesAreRefused_data() {
        QTest::addColumn<QByteArray>("geometry");
        // rect is reused as frame, normal and window rectangle; tail holds screen, flags and
        // screen width ahead of the window rectangle, in the order listed above
        // geometryWithinTheFreeArea_data.
        const QByteArray rect = Hex("00000000 00000000 000002bb 000001f3");
        const QByteArray tail = Hex("00000000 00 00 00000780") + rect;
        const QByteArray head = Hex("01d9d0cb 0003 0000");
        QTest::newRow("sound, for the rows below") << head + rect + rect + tail;
        QTest::newRow("wrong magic") << Hex("01d9d0cc 0003 0000") + rect + rect + tail;
        QTest::newRow("version 4") << Hex("01d9d0cb 0004 0000") + rect + rect + tail;
        QTest::newRow("width 2^31")
            << head + Hex("80000000 00000000 7fffffff 000001f3") + rect + tail;
        QTest::newRow("maximized flag 9")
            << head + rect + rect + Hex("00000000 09 00 00000780") + rect;
    }
    void damagedGeometriesAreRefused() {
        QFETCH(QByteArray, geometry);
        // Only the row whose tag begins with "sound" is expected to pass, so no separate column is
        // needed.
        const bool sound = QString(QTest::currentDataTag()).startsWith("sound");
        QCOMPARE(StoredLayout::IsSoundGeometry(geometry), sound);
    }

    // Geometries as QWidget::saveGeometry writes them: magic, version, frame and normal
    // rectangles (left, top, right, bottom), screen, maximized and full-screen flags, the
    // screen's width (from version 2) and the window's own rectangle (from version 3).
    void geometryWithinTheFreeArea_data() {
        // Each row gives a stored geometry, the free area it must fit, the width of the screen it
        // names, and the expected result.
        QTest::addColumn<QByteArray>("geometry");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("screenWidth");      // of the screen the geometry names
        QTest::addColumn<QByteArray>("restored");  // empty: dropped
        // Most rows use a 1366x768 area, so one rectangle filling it serves as the cut result for
        // several rows.
        const QRect screen(0, 0, 1366, 768);
        const QByteArray v3 = Hex("01d9d0cb 0003 0000");
        const QByteArray normalOn1366 = Hex("00000000 00 00 00000556");
        const QByteArray fits = v3 + Hex("00000000 00000000 000003ea 000002a3") +
                                Hex("00000001 00000018 000003e9 000002a2") + normalOn1366 +
                                Hex("00000001 00000018 000003e9 000002a2");
        // A geometry that fits the area comes back unchanged.
        QTest::newRow("1001x651 fits: kept byte for byte") << fits << screen << 1366 << fits;
        const QByteArray offScreen = v3 + Hex("fffffe0b 00000114 000001f4 00000384") +
                                     Hex("fffffe0c 0000012c 000001f3 00000383") + normalOn1366 +
                                     Hex("fffffe0c 0000012c 000001f3 00000383");
        // A window partly off the area is not pulled back when its size fits.
        QTest::newRow("1000x600 half off the screen: kept byte for byte")
            << offScreen << screen << 1366 << offScreen;
        const QByteArray wholeScreen = v3 + Hex("00000000 00000000 00000555 000002ff") +
                                       Hex("00000000 00000000 00000555 000002ff") + normalOn1366 +
                                       Hex("00000000 00000000 00000555 000002ff");
        QTest::newRow("1366x768, the whole area: kept byte for byte")
            << wholeScreen << screen << 1366 << wholeScreen;
        // One pixel more than the area in height is enough to cut every rectangle to the whole
        // area.
        QTest::newRow("1366x769, a pixel too high: cut")
            << v3 + Hex("00000000 00000000 00000555 00000300") +
                   Hex("00000000 00000000 00000555 00000300") + normalOn1366 +
                   Hex("00000000 00000000 00000555 00000300")
            << screen << 1366 << wholeScreen;
        // As the parameter tool stored it under openbox after random damage.
        QTest::newRow("1056x29887, frame above the screen: cut and moved onto it")
            << v3 + Hex("ffffffff fffff751 00000420 00006c28") +
                   Hex("00000000 fffff765 0000041f 00006c23") + normalOn1366 +
                   Hex("00000000 fffff765 0000041f 00006c23")
            << screen << 1366
            << v3 + Hex("00000000 00000000 00000421 000002ff") +
                   Hex("00000000 00000000 0000041f 000002ff") + normalOn1366 +
                   Hex("00000000 00000000 0000041f 000002ff");
        // The maximized flag is kept while the oversized normal rectangle is cut to the area, so
        // leaving the maximized state gives a window that fits.
        QTest::newRow("maximized over a normal 20000x20000: stays maximized, normal cut")
            << v3 + Hex("00000000 00000000 00000555 000002ff") +
                   Hex("fffffd86 fffffb2e 00004ba5 0000494d") + Hex("00000000 02 00 00000556") +
                   Hex("00000000 00000000 00000555 000002ff")
            << screen << 1366
            << v3 + Hex("00000000 00000000 00000555 000002ff") +
                   Hex("00000000 00000000 00000555 000002ff") + Hex("00000000 02 00 00000556") +
                   Hex("00000000 00000000 00000555 000002ff");
        // A version 2 geometry has no window rectangle, and the result keeps that shorter form
        // rather than becoming version 3.
        QTest::newRow("version 2, 99998x99979: cut, still version 2")
            << Hex("01d9d0cb 0002 0000") + Hex("00000000 00000000 0001869d 0001868a") +
                   Hex("00000000 00000000 0001869d 0001868a") + normalOn1366
            << screen << 1366
            << Hex("01d9d0cb 0002 0000") + Hex("00000000 00000000 00000555 000002ff") +
                   Hex("00000000 00000000 00000555 000002ff") + normalOn1366;
        // The free area starts at y 24 below a panel and is 744 high, so the cut rectangles run
        // from y 24 to 767; the version 1 form, without a screen width, is kept.
        QTest::newRow("version 1, full screen, 1364x4811 below a panel: cut below it")
            << Hex("01d9d0cb 0001 0000") + Hex("00000001 00000005 00000556 000012e8") +
                   Hex("00000002 0000001e 00000555 000012e8") + Hex("00000000 00 04")
            << QRect(0, 24, 1366, 744) << 1366
            << Hex("01d9d0cb 0001 0000") + Hex("00000000 00000018 00000555 000002ff") +
                   Hex("00000002 00000018 00000555 000002ff") + Hex("00000000 00 04");
        const QByteArray acrossTwoScreens = v3 + Hex("00000064 00000064 00000833 00000338") +
                                            Hex("00000065 0000007c 00000832 00000337") +
                                            normalOn1366 +
                                            Hex("00000065 0000007c 00000832 00000337");
        // The free area given here is 2766 wide, so a 2000-wide window fits and is kept although
        // the named screen is 1366 wide.
        QTest::newRow("2000x700 across two screens side by side: kept byte for byte")
            << acrossTwoScreens << QRect(0, 0, 2766, 900) << 1366 << acrossTwoScreens;
        // Qt drops a geometry written on a screen more than a quarter wider or narrower than
        // the one it is restored on, so the cut one is written for this screen's width.
        const QByteArray cutOn1366 = Hex("00000000 00000000 00000555 000002ff");
        const QByteArray normal1800x1000 = Hex("00000065 0000004a 0000076c 00000431");
        // 2560 is more than a quarter wider than 1366 (1366 × 1.25 is about 1708), so besides
        // cutting the rectangles the stored screen width becomes 1366.
        QTest::newRow("1800x1000 on a 2560 screen: cut, written for 1366")
            << v3 + Hex("00000064 00000032 0000076d 00000432") + normal1800x1000 +
                   Hex("00000000 00 00 00000a00") + normal1800x1000
            << screen << 1366 << v3 + cutOn1366 + cutOn1366 + normalOn1366 + cutOn1366;
        // Maximized stays set, and the maximized frame and window rectangles are cut to the area
        // like the normal one.
        QTest::newRow("maximized on a 2560 screen, 1800x1000 when not: cut, still maximized")
            << v3 + Hex("00000000 00000000 000009ff 0000059f") + normal1800x1000 +
                   Hex("00000000 02 00 00000a00") + Hex("00000000 00000000 000009ff 0000059f")
            << screen << 1366
            << v3 + cutOn1366 + cutOn1366 + Hex("00000000 02 00 00000556") + cutOn1366;
        const QByteArray normal1000x600AtX3101 = Hex("00000c1d 0000007c 00001004 000002d3");
        const QByteArray normal1000x600Moved = Hex("0000016e 0000007c 00000555 000002d3");
        // The window fits in size but lies beyond the area's right edge, so it is shifted left
        // onto this screen and keeps its size; the stored screen width becomes 1366 as well.
        QTest::newRow("1000x600 on a second 1920 screen at x 3000: moved onto this one")
            << v3 + Hex("00000c1c 00000064 00001005 000002d4") + normal1000x600AtX3101 +
                   Hex("00000001 00 00 00000780") + normal1000x600AtX3101
            << screen << 1366
            << v3 + Hex("0000016c 00000064 00000555 000002d4") + normal1000x600Moved +
                   Hex("00000001 00 00 00000556") + normal1000x600Moved;
        // The frame and window rectangles are cut to the whole area, while the normal rectangle is
        // the same moved one as in the row above.
        QTest::newRow("maximized on a second 1920 screen at x 3000: cut, still maximized")
            << v3 + Hex("00000bb8 00000000 00001337 00000437") + normal1000x600AtX3101 +
                   Hex("00000001 02 00 00000780") + Hex("00000bb8 00000000 00001337 00000437")
            << screen << 1366
            << v3 + cutOn1366 + normal1000x600Moved + Hex("00000001 02 00 00000556") + cutOn1366;
        // 1280 is within a quarter of 1366, yet the screen width is still rewritten, so the result
        // equals the fits row.
        QTest::newRow("1001x651 from a 1280 screen: written for 1366")
            << v3 + Hex("00000000 00000000 000003ea 000002a3") +
                   Hex("00000001 00000018 000003e9 000002a2") + Hex("00000000 00 00 00000500") +
                   Hex("00000001 00000018 000003e9 000002a2")
            << screen << 1366 << fits;
        // An empty free area leaves nowhere to place the window, so the geometry is dropped.
        QTest::newRow("no screen: dropped") << fits << QRect() << 1366 << QByteArray();
        // A flag value outside those Qt writes drops the geometry rather than cutting it.
        QTest::newRow("maximized flag 9: dropped")
            << v3 + Hex("00000000 00000000 000003ea 000002a3") +
                   Hex("00000001 00000018 000003e9 000002a2") + Hex("00000000 09 00 00000556") +
                   Hex("00000001 00000018 000003e9 000002a2")
            << screen << 1366 << QByteArray();
    }
    void geometryWithinTheFreeArea() {
        QFETCH(QByteArray, geometry);
        QFETCH(QRect, available);
        QFETCH(int, screenWidth);
        QFETCH(QByteArray, restored);
        // A dropped geometry becomes an empty array, and both sides are compared as hex so a
        // mismatch shows the differing bytes.
        QCOMPARE(StoredLayout::GeometryWithin(geometry, available, screenWidth)
                     .value_or(QByteArray())
                     .toHex(),
                 restored.toHex());
    }

    // The tail after the sizes stays the same in every row, so rows differ only in marker,
    // version, count and sizes.
    void splitterSizes_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("panes");
        QTest::addColumn<QList<int>>("sizes");  // empty: refused
        const QByteArray tail = Hex("01 00000005 00 00000002 00");
        // Two sizes, 150 and 500, for two panes come back as stored.
        QTest::newRow("two panes") << Hex("000000ff 00000001 00000002 00000096 000001f4") + tail
                                   << 2 << QList<int>{150, 500};
        // Huge version and count values in a state of only 13 bytes must be refused.
        QTest::newRow("13 bytes, version 0x80000001, count 0x19000002")
            << Hex("000000ff 80000001 19000002 00") << 2 << QList<int>();
        // The stored count must equal the number of panes asked for.
        QTest::newRow("three sizes for two panes")
            << Hex("000000ff 00000001 00000003 00000001 00000001 00000001") + tail << 2
            << QList<int>();
        // A negative size is refused.
        QTest::newRow("negative size")
            << Hex("000000ff 00000001 00000002 ffffffff 00000064") + tail << 2 << QList<int>();
        // The state ends partway through the second size.
        QTest::newRow("cut in a size")
            << Hex("000000ff 00000001 00000002 00000064 0000") << 2 << QList<int>();
        QTest::newRow("wrong marker")
            << Hex("000000fe 00000001 00000002 00000096 000001f4") + tail << 2 << QList<int>();
        QTest::newRow("empty") << QByteArray() << 2 << QList<int>();
    }
    void splitterSizes() {
        QFETCH(QByteArray, state);
        QFETCH(int, panes);
        QFETCH(QList<int>, sizes);
        const std::optional<QList<int>> read = StoredLayout::SplitterSizes(state, panes);
        QCOMPARE(read.value_or(QList<int>()), sizes);
    }

    // Sizes written by a real QSplitter come back through SplitterSizes; the splitter is shown
    // before setSizes so the sizes apply to a laid-out widget.
    void splitterStateQtWritesGivesItsSizes() {
        QSplitter splitter;
        splitter.addWidget(new QLabel("a"));
        splitter.addWidget(new QLabel("b"));
        splitter.addWidget(new QLabel("c"));
        splitter.resize(600, 100);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        splitter.setSizes({100, 200, 290});
        QCOMPARE(StoredLayout::SplitterSizes(splitter.saveState(), 3).value_or(QList<int>()),
                 QList<int>({100, 200, 290}));
        // The same three-pane state read as two panes is refused.
        QVERIFY(!StoredLayout::SplitterSizes(splitter.saveState(), 2));
    }
};

QTEST_MAIN(TestStoredLayout)
#include "tst_stored_layout.moc"
