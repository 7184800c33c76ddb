/*
 * Runs the editor on a real X server in two ways: it builds the main window in process and checks
 * that the view gets an OpenGL viewport and draws more than three sampled colours, and it starts
 * the program binary, finds its two top-level windows through xwininfo, checks that the start
 * dialog stacks above the main window, checks the main window's size and saves both grabs as
 * artifacts.
 */
#include <QtTest>

#include <QDir>
#include <QGLWidget>
#include <QProcess>
#include <QScreen>

#include "create.h"
#include "editor_resources.h"
#include "mainwindow.h"
#include "viewwindow.h"
#include "suite_dirs.h"
#include "widget_lookup.h"

namespace {

const QString MainTitle = QString::fromUtf8("柯沃克斯机器人科技 Korvex");

// A top-level window of the X server, as xwininfo lists it (topmost first).
struct TopWindow {
    WId id;
    QString name;
};

QList<TopWindow> TopLevelWindows() {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-children"});
    xwininfo.waitForFinished();
    QList<TopWindow> windows;
    // Only lines whose window class starts with "area-editor" match; capture 1 is the window id in
    // hexadecimal, parsed base 16, and capture 2 is the title.
    const QRegularExpression line(R"re(^\s+0x([0-9a-f]+) "(.*)": \("area-editor")re");
    for (const QString& text : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            windows << TopWindow{match.captured(1).toULongLong(nullptr, 16), match.captured(2)};
    }
    return windows;
}

bool Viewable(WId id) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-id", QString::number(id)});
    xwininfo.waitForFinished();
    return xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// Samples every fourth pixel in each direction, so a 100x100 image gives 25x25 = 625 samples; a
// count above a few tells a drawn window from a blank one.
int DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace

class TestAreaEditorProgram : public QObject {
    Q_OBJECT
private slots:
    // The window the program builds draws its view through OpenGL on a real X server.
    void viewDrawsThroughOpenGl() {
        InitEditorResources();
        QVERIFY(ViewWindow::OpenGlUsable());
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = Child<ViewWindow>(window, "graphicsView");
        QTRY_VERIFY(qobject_cast<QGLWidget*>(view->viewport()));
        QTRY_VERIFY(DistinctColours(view->grab().toImage()) > 3);
    }

    // The real program shows the start dialog on top of its main window.
    void programShowsStartDialogOverMainWindow() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(AREA_EDITOR_PATH, QStringList());
        QVERIFY(program.waitForStarted());

        QList<TopWindow> windows;
        // Polls for up to 20 s until exactly two editor windows are listed and both are mapped;
        // the assignment keeps that list for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((windows = TopLevelWindows()).size() == 2 &&
                                     Viewable(windows[0].id) && Viewable(windows[1].id),
                                 20000);
        // Index 1 stacks below index 0, so the main title there and another title on top means the
        // dialog is over the main window.
        QCOMPARE(windows[1].name, MainTitle);
        QVERIFY(windows[0].name != MainTitle);

        QScreen* screen = QGuiApplication::primaryScreen();
        QImage dialog, main;
        QTRY_VERIFY(DistinctColours(dialog = screen->grabWindow(windows[0].id).toImage()) > 3);
        QTRY_VERIFY(DistinctColours(main = screen->grabWindow(windows[1].id).toImage()) > 20);
        // The form's size, widened for the docks where the screen allows.
        QCOMPARE(main.height(), 715);
        QVERIFY(main.width() >= 1190 && main.width() <= screen->size().width());
        QVERIFY(dialog.save(SuiteDirs::ArtifactPath("area-editor-start-dialog.png")));
        QVERIFY(main.save(SuiteDirs::ArtifactPath("area-editor-main-window.png")));

        // The process is stopped and awaited so the started program does not outlive the test.
        program.terminate();
        QVERIFY(program.waitForFinished());
    }
};

QTEST_MAIN(TestAreaEditorProgram)
#include "tst_area_editor_program.moc"
