// Built once per program (see CMakeLists.txt): the program's own main window reads a damaged
// settings store on its way up and must come up with the layout of a first run. A store that
// makes Qt allocate without bound aborts this test, one that makes Qt loop runs into the
// test's time-out. It runs on an X server under a window manager: only there does a window
// created far larger than the screen keep the program busy for many seconds.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "mainwindow.h"
#include "not_a_file.h"
#include "recorded_prompts.h"
#include "settings_store_file.h"
#include "stored_layout.h"

#ifdef EDITOR_PROGRAM
#include "editor_resources.h"
#include "editor_settings_store.h"
#include "ethernet_discovery.h"
using ProgramStore = EditorSettingsStore;
#else
#include "tool_settings_store.h"
using ProgramStore = ToolSettingsStore;
#endif

namespace {

QSettings Store() { return QSettings(ProgramStore::kOrganisation, ProgramStore::kApplication); }

QString StorePath() {
    return SettingsStorePath(ProgramStore::kOrganisation, ProgramStore::kApplication);
}

// Takes away whatever stands where the store belongs without opening it, so that a row that
// failed with a FIFO there cannot hold the next one.
void RemoveStoreFile() {
    const QFileInfo store(StorePath());
    if (store.isDir() && !store.isSymLink()) {
        QDir(store.filePath()).removeRecursively();
    } else {
        QFile::remove(store.filePath());
    }
}

// What a window's layout shows: size, state and every splitter's pane sizes. (Where an
// unshown window stands is the platform's choice, so its position is left out.)
struct Layout {
    QSize size;
    QByteArray state;
    QMap<QString, QList<int>> splitters;

    explicit Layout(const QMainWindow& window) : size(window.size()), state(window.saveState(0)) {
        for (const QSplitter* splitter : window.findChildren<QSplitter*>())
            splitters.insert(splitter->objectName(), splitter->sizes());
    }
};

// The store's keys and the bytes each gets; an empty list stands for the store file filled
// with random bytes.
using StoredBlobs = QMap<QString, QByteArray>;

// Tool bar lines whose item count runs 148 bytes past the end.
QByteArray StateReadingPastItsEnd() {
    QByteArray state = QByteArray::fromHex(
        "000000ff00000000 fd 00000000 00000100 00000100 00000001 00000002 00000004 00000008"
        "fc 00000001 00000000 7fffffff");
    return state + QByteArray(148 - state.size(), '\0');
}

void FillWithRandomBytes(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the store");
    QByteArray block(1 << 20, '\0');
    for (qint64 written = 0; written < size; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                              block.size() / 4);
        file.write(block);
    }
}

// Only ends the wait for a window's first event, far above what a loaded two-core machine
// needs: how soon a window answers depends on the machine, so the verdict on an oversized
// stored geometry is the window's size before it is shown, which is what kept a window of
// thousands of pixels busy for many seconds.
constexpr int kFirstEventWaitMs = 60000;

// The frame of `window` as the window manager draws it lies within `area`.
bool FrameWithin(const QWidget& window, const QRect& area) {
    return window.frameGeometry().width() <= area.width() &&
           window.frameGeometry().height() <= area.height();
}

}  // namespace

class TestDamagedSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir workingDir;
    RecordedPrompts prompts;

    static std::unique_ptr<MainWindow> Start() { return std::make_unique<MainWindow>(); }

    // The geometry Qt writes for the program's window at `size`, maximized or not (the tools
    // and the launcher write their own on closing, so it is stored after the window is gone).
    static QByteArray GeometryOfSize(const QSize& size, bool maximized) {
        const std::unique_ptr<MainWindow> window = Start();
        window->resize(size);
        if (maximized) window->setWindowState(Qt::WindowMaximized);
        return window->saveGeometry();
    }

    // `geometry` as Qt writes it on `screen`: its rectangles moved by the screen's position,
    // a maximized window's frame as large as the screen, the screen's number (a second screen
    // stands right of the first) and its width.
    static QByteArray WrittenOn(const QByteArray& geometry, const QRect& screen) {
        const StoredLayout::WindowGeometry read = StoredLayout::ReadGeometry(geometry).value();
        const QPoint offset = screen.topLeft();
        const qint32 screenNumber = offset.isNull() ? 0 : 1;
        const QRect frame = read.maximized ? screen : read.frame.translated(offset);
        const QRect placed = read.maximized ? screen : read.placed.translated(offset);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << frame
            << read.normal.translated(offset) << screenNumber
            << quint8(read.maximized ? Qt::WindowMaximized : 0) << quint8(0)
            << qint32(screen.width()) << placed;
        return bytes;
    }

private slots:
    void initTestCase() {
        QDir::setCurrent(workingDir.path());  // the launcher reads its files from there
        RemoveStoreFile();                    // the first run's layout is taken before init()
#ifdef EDITOR_PROGRAM
        InitEditorResources();
        EthernetDiscovery::SetAddressLookup([] { return QList<QHostAddress>(); });
#endif
    }
    void init() { RemoveStoreFile(); }

    void startsWithTheFirstRunLayout_data() {
        QTest::addColumn<StoredBlobs>("blobs");
        const std::unique_ptr<MainWindow> firstRun = Start();
        QTest::newRow("splitterSizes2 of 13 bytes, count 0x19000002")
            << StoredBlobs{{"splitterSizes2", QByteArray::fromHex("000000ff800000011900000200")}};
        QTest::newRow("windowState of 148 bytes reading past its end")
            << StoredBlobs{{ProgramStore::kWindowStateKey, StateReadingPastItsEnd()}};
        QTest::newRow("truncated blobs")
            << StoredBlobs{{ProgramStore::kGeometryKey, firstRun->saveGeometry().left(40)},
                           {ProgramStore::kWindowStateKey, firstRun->saveState(0).left(30)},
                           {"splitterSizes", QByteArray::fromHex("000000ff000000010000000200")}};
        QTest::newRow("empty blobs") << StoredBlobs{{ProgramStore::kGeometryKey, QByteArray()},
                                                    {ProgramStore::kWindowStateKey, QByteArray()},
                                                    {"splitterSizes", QByteArray()},
                                                    {"splitterSizes2", QByteArray()}};
        QTest::newRow("random store of 50 MB") << StoredBlobs();
    }
    void startsWithTheFirstRunLayout() {
        QFETCH(StoredBlobs, blobs);
        const Layout firstRun(*Start());
        if (blobs.isEmpty()) FillWithRandomBytes(Store().fileName(), 50 << 20);
        for (auto blob = blobs.cbegin(); blob != blobs.cend(); ++blob)
            Store().setValue(blob.key(), blob.value());

        const Layout started(*Start());
        QCOMPARE(started.size, firstRun.size);
        QCOMPARE(started.state, firstRun.state);
        QCOMPARE(started.splitters, firstRun.splitters);
    }

    // Something other than a regular file where the store belongs counts as no store: the
    // program starts as on a first run without opening it (a FIFO would hold the start for
    // good), and closing writes a fresh store in its place; a directory is left alone.
    void storeThatIsNoFileCountsAsAbsent_data() {
        QTest::addColumn<NotAFile>("kind");
        for (const auto& kind : NotAFileKinds()) QTest::newRow(kind.first) << kind.second;
    }
    void storeThatIsNoFileCountsAsAbsent() {
        QFETCH(NotAFile, kind);
        const Layout firstRun(*Start());
        RemoveStoreFile();
        const QString path = StorePath();
        const NotAFileAt thing(kind, path);
        QVERIFY(thing.Made());

        std::unique_ptr<MainWindow> window = Start();
        QVERIFY2(!thing.ReaderBlocked(), "the start opened the FIFO");
        const Layout started(*window);
        window->close();
        window.reset();

        QVERIFY2(!thing.ReaderBlocked(), "closing opened the FIFO");
        QCOMPARE(started.size, firstRun.size);
        QCOMPARE(started.state, firstRun.state);
        QCOMPARE(started.splitters, firstRun.splitters);
        QCOMPARE(QFileInfo(path).isFile(), kind != NotAFile::Directory);
    }

    // A sound layout of an earlier run still comes back.
    void soundGeometryComesBack() {
        const std::unique_ptr<MainWindow> earlier = Start();
        earlier->resize(1001, 651);
        Store().setValue(ProgramStore::kGeometryKey, earlier->saveGeometry());
        QCOMPARE(Start()->size(), QSize(1001, 651));
    }

    // Sizes that random damage to a stored geometry gave, each written as Qt writes a window
    // of that size on this screen, and a size that fits.
    void storedSizeWithinTheScreen_data() {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QRect>("storedOn");  // the screen it was written on; empty: this one
        QTest::newRow("1056x29887") << QSize(1056, 29887) << false << false << QRect();
        QTest::newRow("20000x20000") << QSize(20000, 20000) << false << false << QRect();
        QTest::newRow("99998x99979") << QSize(99998, 99979) << false << false << QRect();
        QTest::newRow("1364x4811") << QSize(1364, 4811) << false << false << QRect();
        QTest::newRow("maximized, 20000x20000 when not")
            << QSize(20000, 20000) << true << false << QRect();
        QTest::newRow("1001x651 fits") << QSize(1001, 651) << false << true << QRect();
        const QRect large(0, 0, 2560, 1440);
        const QRect second(3000, 0, 1920, 1080);
        QTest::newRow("1200x1000 on a 2560x1440 screen")
            << QSize(1200, 1000) << false << false << large;
        QTest::newRow("maximized on a 2560x1440 screen, 1800x1000 when not")
            << QSize(1800, 1000) << true << false << large;
        QTest::newRow("1001x651 on a second 1920x1080 screen at x 3000")
            << QSize(1001, 651) << false << true << second;
        QTest::newRow("maximized on a second 1920x1080 screen at x 3000, 1800x1000 when not")
            << QSize(1800, 1000) << true << false << second;
    }
    // The window is made within the screen's free area before it is shown, so it shows and
    // answers; a size that fits comes back as it was stored, and a maximized window stays
    // maximized.
    void storedSizeWithinTheScreen() {
        QFETCH(QSize, stored);
        QFETCH(bool, maximized);
        QFETCH(bool, fits);
        QFETCH(QRect, storedOn);
        const QByteArray geometry = GeometryOfSize(stored, maximized);
        Store().setValue(ProgramStore::kGeometryKey,
                         storedOn.isEmpty() ? geometry : WrittenOn(geometry, storedOn));

        const std::unique_ptr<MainWindow> window = Start();
        const QRect area = window->screen()->availableGeometry();
        // A window from another screen keeps its width where this one holds it: the stored
        // layout was cut, not replaced by the first run's.
        if (!storedOn.isEmpty() && !maximized)
            QCOMPARE(window->width(), qMin(stored.width(), area.width()));
        if (fits) {
            QCOMPARE(window->size(), stored);
        } else {
            QVERIFY2(window->width() <= area.width() && window->height() <= area.height(),
                     qPrintable(QString("%1x%2 on a free area of %3x%4")
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bool answered = false;
        QTimer::singleShot(0, window.get(), [&answered] { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, kFirstEventWaitMs);
        QTRY_VERIFY(FrameWithin(*window, area));
        QCOMPARE(window->isMaximized(), maximized);
    }
};

QTEST_MAIN(TestDamagedSettingsStore)
#include "tst_damaged_settings_store.moc"
