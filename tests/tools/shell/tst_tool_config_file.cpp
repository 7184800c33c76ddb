// A file far larger than a configuration file, picked by mistake, is refused with the
// damaged-file box before it is read; a path that holds no regular file is refused before it
// is opened; a failed save names its cause; the question before a save replaces a file names
// the file written. In both tool builds.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

#include "full_file_system.h"
#include "mainwindow.h"
#include "not_a_file.h"
#include "tool_build.h"
#include "tool_window_fixture.h"

namespace {

QString NotRegular(bool english) {
    return english ? QString("not a regular file") : QString::fromUtf8("不是普通文件");
}

QString SaveFailed(bool english) {
    return english ? QString("Config File Save Error: ") : QString::fromUtf8("配置文件保存失败: ");
}

// The file dialog's question before a file is replaced, as Qt's catalogue words it.
QString ReplaceQuestion(bool english, const QString& fileName) {
    return (english ? QString("%1 already exists.\nDo you want to replace it?")
                    : QString::fromUtf8("%1 已存在。\n您想要替换它吗？"))
        .arg(fileName);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

}  // namespace

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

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
        COMPARE_LISTS(prompts->Shown(),
                      loaded ? QStringList() : QStringList{Zh("错误 | 文件损坏")});
    }

    // A device that never ends is no file to read to its end either.
    void endlessDeviceIsRefused() {
        Start();
        ChangeAField();
        const QStringList changed = FieldValues();
        files->next = "/dev/zero";
        A("OpenFile")->trigger();
        QCOMPARE(FieldValues(), changed);
        COMPARE_LISTS(prompts->Shown(),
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
        COMPARE_LISTS(prompts->Shown(),
                      QStringList{"Document | No document\n" + path + '\n' + NotRegular(english)});
        QCOMPARE(prompts->requests[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(FieldValues(), changed);
    }

    // The save adds the extension to the name typed, so the question before a file is
    // replaced names the file that would be replaced; No writes nothing. A file of the name
    // typed is not the one written: it is neither asked about nor touched.
    void saveAsksAboutTheFileItReplaces_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("writtenExists");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("No, Chinese") << false << true << QMessageBox::No;
        QTest::newRow("No, English") << true << true << QMessageBox::No;
        QTest::newRow("Yes") << false << true << QMessageBox::Yes;
        QTest::newRow("only the name typed taken") << false << false << QMessageBox::No;
    }
    void saveAsksAboutTheFileItReplaces() {
        QFETCH(bool, english);
        QFETCH(bool, writtenExists);
        QFETCH(QMessageBox::StandardButton, answer);
        Start();
        if (english) A("English")->trigger();
        QTemporaryDir dir;
        const QString typed = dir.filePath("config");
        const QString written = typed + ToolBuild::kConfigExtension;
        const QByteArray typedBytes = "a file of the name typed\n";
        const QByteArray oldBytes = "the file the save writes\n";
        WriteFile(typed, typedBytes);
        if (writtenExists) WriteFile(written, oldBytes);
        ChangeAField();
        const QStringList changed = FieldValues();

        prompts->answers.enqueue(answer);
        files->next = typed;
        A("SaveFile")->trigger();

        QCOMPARE(ReadFile(typed), typedBytes);
        if (!writtenExists) {
            QVERIFY(prompts->requests.isEmpty());
        } else {
            QCOMPARE(prompts->requests.size(), 1);
            const PromptRequest& question = prompts->requests[0];
            QCOMPARE(question.icon, QMessageBox::Warning);
            QVERIFY(!files->requests.isEmpty());
            QCOMPARE(question.title, files->requests.last().caption);
            QCOMPARE(question.text, ReplaceQuestion(english, QFileInfo(written).fileName()));
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.defaultButton, QMessageBox::No);
        }
        if (writtenExists && answer == QMessageBox::No) {
            QCOMPARE(ReadFile(written), oldBytes);
        } else {
            files->next = written;
            ChangeAField();
            A("OpenFile")->trigger();
            QCOMPARE(FieldValues(), changed);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({"config", QFileInfo(written).fileName()}));
    }

    // A file without any write permission is kept as it was, its bytes and its mode, for root
    // (whom the system lets write anything) as for any other user: the save says that the
    // file is not writable, in the window's language.
    void writeProtectedFileIsKept_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("0444, Chinese")
            << false << 0444 << QString::fromUtf8("已有文件 %1 不可写入");
        QTest::newRow("0444, English")
            << true << 0444 << QString("Existing file %1 is not writable");
        QTest::newRow("0500") << false << 0500 << QString::fromUtf8("已有文件 %1 不可写入");
    }
    void writeProtectedFileIsKept() {
        QFETCH(bool, english);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        Start();
        if (english) A("English")->trigger();
        QTemporaryDir dir;
        const QString target = dir.filePath("config") + ToolBuild::kConfigExtension;
        const QByteArray oldBytes = "a protected configuration\n";
        WriteFile(target, oldBytes);
        QVERIFY(chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        ChangeAField();

        files->next = dir.filePath("config");
        prompts->answers.enqueue(QMessageBox::Yes);  // replace it
        A("SaveFile")->trigger();

        QCOMPARE(prompts->requests.size(), 2);
        QCOMPARE(prompts->requests[1].icon, QMessageBox::Critical);
        QCOMPARE(prompts->requests[1].text,
                 SaveFailed(english) + target + '\n' + reason.arg(target));
        QCOMPARE(ReadFile(target), oldBytes);
        struct stat status {};
        QVERIFY(stat(QFile::encodeName(target).constData(), &status) == 0);
        QCOMPARE(int(status.st_mode & 07777), mode);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(target).fileName()});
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
        prompts->answers.enqueue(QMessageBox::Yes);  // replace what stands there
        A("SaveFile")->trigger();

        QCOMPARE(prompts->requests.size(), 2);
        QCOMPARE(prompts->requests[1].icon, QMessageBox::Critical);
        QCOMPARE(prompts->requests[1].text, SaveFailed(english) + target + '\n' + reason);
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
