// Built once per editor build (see CMakeLists.txt), run on an X server under a window manager:
// a dock the user floated comes back at the next start where it was drawn, on the screen and
// in front of the main window.
#include <QAbstractButton>
#include <QDockWidget>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "event_wait.h"
#include "mainwindow_fixture.h"

namespace {

// Each wait of the test ends by the clock, far above what a busy machine needs and well
// inside QtTest's limit for a test function, so a failing check still reports what it saw.
constexpr int WaitBoundMs = 30000;

// What the X server says of a window: where it is drawn, and how far up the window manager
// stacks it (its index in the stacking, higher is in front; -1 for a window not listed).
QRect DrawnRect(WId window) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-id", QString::number(window)});
    xwininfo.waitForFinished();
    const QString info = QString::fromUtf8(xwininfo.readAllStandardOutput());
    const auto value = [&info](const char* field) {
        const QRegularExpression line(QString(R"(%1:\s+(-?\d+))").arg(field));
        return line.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// The windows the window manager lists, bottom first (_NET_CLIENT_LIST_STACKING).
QList<WId> Stacking() {
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished();
    const QString list = QString::fromUtf8(xprop.readAllStandardOutput()).section('#', 1);
    QList<WId> stacking;
    for (const QString& id : list.split(',', Qt::SkipEmptyParts))
        stacking << id.trimmed().toULongLong(nullptr, 16);
    return stacking;
}

// Where `window` is drawn once the window manager has put it where Qt has it, or where it
// was drawn last when the wait ended; the caller compares.
QRect DrawnOncePlaced(const QWidget* window) {
    QRect drawn;
    const auto placed = [&] {
        drawn = DrawnRect(window->winId());
        return drawn.topLeft() == window->pos();
    };
    static_cast<void>(WaitUntil(placed, WaitBoundMs));
    return drawn;
}

QString Described(const QRect& rect) {
    return QString("%1x%2%3%4%5%6")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x() < 0 ? "" : "+")
        .arg(rect.x())
        .arg(rect.y() < 0 ? "" : "+")
        .arg(rect.y());
}

}  // namespace

class TestFloatingDocks : public QObject {
    Q_OBJECT

    // A window as a program start builds it, shown and framed by the window manager.
    static std::unique_ptr<MainWindow> Start() {
        auto window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window was not activated");
        return window;
    }

private slots:
    void initTestCase() {
        InitEditorResources();
        EthernetDiscovery::SetAddressLookup([] { return QList<QHostAddress>(); });
    }

    // The user floats the dock with its title bar's button and drags it to the right of the
    // screen, as the data table usually goes, then closes the program and starts it again.
    void floatedDockComesBackWhereItWas_data() {
        QTest::addColumn<QByteArray>("dock");
#if defined(EDITOR_LINE_yf)  // the only build that starts with its data table open
        QTest::newRow("data table") << QByteArray("DataTableDock");
#endif
        QTest::newRow("sensor dock") << QByteArray("SensorSettingDock");
    }
    void floatedDockComesBackWhereItWas() {
        QFETCH(QByteArray, dock);
        StartAsFirstRun();
        QRect drawn;
        {
            const std::unique_ptr<MainWindow> earlier = Start();
            auto* floated = Child<QDockWidget>(*earlier, dock);
            QVERIFY(!floated->isHidden());
            QTest::mouseClick(floated->findChild<QAbstractButton*>("qt_dockwidget_floatbutton"),
                              Qt::LeftButton);
            QVERIFY(floated->isFloating());
            QVERIFY(QTest::qWaitForWindowExposed(floated));
            const QRect area = earlier->screen()->availableGeometry();
            floated->move(area.right() - floated->width() - 20, area.top() + 60);
            drawn = DrawnOncePlaced(floated);
            QCOMPARE(drawn.topLeft(), floated->pos());
            QVERIFY(earlier->close());
        }

        const std::unique_ptr<MainWindow> later = Start();
        auto* floated = Child<QDockWidget>(*later, dock);
        QVERIFY(floated->isFloating());
        QVERIFY(!floated->isHidden());
        QVERIFY(QTest::qWaitForWindowExposed(floated));
        const QRect area = later->screen()->availableGeometry();
        const QRect main = DrawnRect(later->winId());
        // The window manager has placed both once they are drawn where Qt has them.
        const QRect back = DrawnOncePlaced(floated);
        QCOMPARE(back.topLeft(), floated->pos());
        const QString where =
            QString("drawn at %1 before, %2 now; main window %3; free area %4")
                .arg(Described(drawn), Described(back), Described(main), Described(area));
        QVERIFY2(area.contains(back), qPrintable(where));
        QVERIFY2((back.topLeft() - drawn.topLeft()).manhattanLength() <= 40, qPrintable(where));
        // The window manager restacks the dock put on the desktop again in its own time.
        int dockLevel = -1;
        int mainLevel = -1;
        const auto inFront = [&] {
            const QList<WId> stacking = Stacking();
            dockLevel = stacking.indexOf(floated->winId());
            mainLevel = stacking.indexOf(later->winId());
            return !back.intersects(main) || dockLevel > mainLevel;
        };
        const bool restacked = WaitUntil(inFront, WaitBoundMs);
        QVERIFY2(
            restacked,
            qPrintable(
                where +
                QString(", stacked %1 under the main window's %2").arg(dockLevel).arg(mainLevel)));
    }
};

QTEST_MAIN(TestFloatingDocks)
#include "tst_floating_docks.moc"
