// A file far larger than a configuration file, picked by mistake, is refused with the
// damaged-file box before it is read; a path that holds no regular file is refused before it
// is opened; a failed save names its cause. In both tool builds.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "full_file_system.h"
#include "mainwindow.h"
#include "not_a_file.h"
#include "tool_build.h"
#include "tool_window_fixture.h"

namespace {

QString NotRegular(bool english) {
    return english ? QString("not a regular file") : QString::fromUtf8("不是普通文件");
}

}  // namespace

class TestToolConfigFile : public QObject, ToolWindowFixture<MainWindow> {
    Q_OBJECT

    // Every value the window's fields show.
    QStringList FieldValues() {
        QStringList values;
        for (const QSpinBox* box : window->findChildren<QSpinBox*>()) values << box->text();
        for (const QDoubleSpinBox* box : window->findChildren<QDoubleSpinBox*>())
            values << box->text();
        for (const QComboBox* list : window->findChildren<QComboBox*>())
            values << QString::number(list->currentIndex());
        return values;
    }

    // Saves the window's configuration under `dir` and returns the file written.
    QString SaveConfig(const QTemporaryDir& dir) {
        files->next = dir.filePath("saved");
        A("SaveFile")->trigger();
        const QStringList written = QDir(dir.path()).entryList(QDir::Files);
        return written.size() == 1 ? dir.filePath(written.first()) : QString();
    }

    // The device address, which both builds keep in the file.
    void ChangeAField() {
        QSpinBox* box = W<QSpinBox>("SensorAddress");
        box->setValue(box->value() == box->minimum() ? box->maximum() : box->minimum());
    }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    // A saved file grown with bytes that lack a line end, as a file of some other kind
    // starting alike would be.
    void oversizedFileIsRefusedUnread_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("4 KB") << qint64(4 * 1024) << true;
        QTest::newRow("4 KB and a byte") << qint64(4 * 1024 + 1) << false;
        QTest::newRow("256 MB") << qint64(256) * 1024 * 1024 << false;
    }
    void oversizedFileIsRefusedUnread() {
        QFETCH(qint64, size);
        QFETCH(bool, loaded);
        Start();
        QTemporaryDir dir;
        const QString path = SaveConfig(dir);
        QVERIFY(!path.isEmpty());
        const QStringList saved = FieldValues();
        QVERIFY(QFile::resize(path, size));  // filled with zero bytes

        ChangeAField();
        const QStringList changed = FieldValues();
        files->next = path;
        A("OpenFile")->trigger();
        QCOMPARE(FieldValues(), loaded ? saved : changed);
        QCOMPARE(prompts->Shown(), loaded ? QStringList() : QStringList{Zh("错误 | 文件损坏")});
    }

    // A device that never ends is no file to read to its end either.
    void endlessDeviceIsRefused() {
        Start();
        ChangeAField();
        const QStringList changed = FieldValues();
        files->next = "/dev/zero";
        A("OpenFile")->trigger();
        QCOMPARE(FieldValues(), changed);
        QCOMPARE(prompts->Shown(),
                 QStringList{"Document | No document\n/dev/zero\n" + NotRegular(false)});
    }

    // A FIFO would hold the open for good: what is no regular file is refused before it is
    // opened, with the box of a file that does not open, naming why.
    void openRefusesWhatIsNoFile_data() {
        QTest::addColumn<NotAFile>("kind");
        QTest::addColumn<bool>("english");
        for (const auto& kind : NotAFileKinds()) QTest::newRow(kind.first) << kind.second << false;
        QTest::newRow("FIFO, English") << NotAFile::Fifo << true;
    }
    void openRefusesWhatIsNoFile() {
        QFETCH(NotAFile, kind);
        QFETCH(bool, english);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString("config") + ToolBuild::kConfigExtension);
        const NotAFileAt thing(kind, path);
        QVERIFY(thing.Made());
        Start();
        if (english) A("English")->trigger();
        ChangeAField();
        const QStringList changed = FieldValues();

        files->next = path;
        A("OpenFile")->trigger();

        QVERIFY2(!thing.ReaderBlocked(), "the open waited on the FIFO");
        QCOMPARE(prompts->Shown(),
                 QStringList{"Document | No document\n" + path + '\n' + NotRegular(english)});
        QCOMPARE(prompts->requests[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(FieldValues(), changed);
    }

    // A failed save names its cause in the window's language: a full file system (the old
    // file stays whole, nothing is left behind), or a path that holds no regular file, which
    // the save must not replace with one.
    void failedSaveNamesItsCause_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<NotAFile>("kind");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full, Chinese")
            << true << NotAFile::Fifo << false << QString::fromUtf8("磁盘空间不足");
        QTest::newRow("disk full, English")
            << true << NotAFile::Fifo << true << QString("No space left on the device");
        for (const auto& kind : NotAFileKinds())
            QTest::newRow(kind.first) << false << kind.second << false << NotRegular(false);
        QTest::newRow("FIFO, English") << false << NotAFile::Fifo << true << NotRegular(true);
    }
    void failedSaveNamesItsCause() {
        QFETCH(bool, diskFull);
        QFETCH(NotAFile, kind);
        QFETCH(bool, english);
        QFETCH(QString, reason);
        Start();
        if (english) A("English")->trigger();
        QTemporaryDir dir;
        std::unique_ptr<FullFileSystem> disk;
        std::unique_ptr<NotAFileAt> thing;
        QString chosen = dir.filePath("config");
        QByteArray oldConfig;
        if (diskFull) {
            disk = std::make_unique<FullFileSystem>();
            QVERIFY2(disk->Mounted(),
                     "cannot mount the small tmpfs: the test needs root, as the test command has");
            chosen = disk->FilePath("config");
            files->next = chosen;
            A("SaveFile")->trigger();
            QFile old(chosen + ToolBuild::kConfigExtension);
            QVERIFY(old.open(QIODevice::ReadOnly));
            oldConfig = old.readAll();
            QVERIFY(disk->Fill());
        } else {
            thing = std::make_unique<NotAFileAt>(kind, chosen + ToolBuild::kConfigExtension);
            QVERIFY(thing->Made());
        }
        const QString folder = QFileInfo(chosen).path();
        const QString target = chosen + ToolBuild::kConfigExtension;
        const QDir::Filters everything =
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        const QStringList entriesBefore = QDir(folder).entryList(everything);
        ChangeAField();

        files->next = chosen;
        A("SaveFile")->trigger();

        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(prompts->requests[0].icon, QMessageBox::Critical);
        const QString failed = english ? "Config File Save Error: " : Zh("配置文件保存失败: ");
        QCOMPARE(prompts->requests[0].text, failed + target + '\n' + reason);
        QCOMPARE(QDir(folder).entryList(everything), entriesBefore);
        if (disk) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), oldConfig);
        } else {
            QVERIFY2(!QFileInfo(target).isFile(), "the save replaced what stood there");
            QVERIFY(!thing->ReaderBlocked());
        }
    }
};

QTEST_MAIN(TestToolConfigFile)
#include "tst_tool_config_file.moc"
