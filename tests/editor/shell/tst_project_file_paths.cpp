// Built once per editor build (see CMakeLists.txt): what the project's open and save do with a
// path that is no regular file, and with a file system that fills up, in both languages.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "create.h"
#include "editor_build.h"
#include "full_file_system.h"
#include "mainwindow_fixture.h"
#include "not_a_file.h"
#include "project_file.h"

Q_DECLARE_METATYPE(DisplayLanguage)

namespace {

constexpr const char* kNotRegularZh = "不是普通文件";
constexpr const char* kNotRegularEn = "not a regular file";

// The areas as a refused open must leave them.
struct ModelSnapshot {
    QList<AreaCaseRecord> areas = areaCaseData.areas;
    bool modified = areaCaseData.modified;
    QList<QList<AreaCaseRecord>> undoHistory = areaCaseData.undoHistory;

    bool operator==(const ModelSnapshot& o) const {
        return areas == o.areas && modified == o.modified && undoHistory == o.undoHistory;
    }
};

QString ProjectName(const QString& chosen) {
    return ProjectFile::WithExtension(chosen, DEVICETYPE(EditorBuild::DefaultDeviceType));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), size);
}

}  // namespace

class TestProjectFilePaths : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    std::unique_ptr<RecordingFileNames> fileNames;

    void UseLanguage(DisplayLanguage language) {
        f->Action(language == LANGUAGE_ENGLISH ? "English" : "Chinese")->trigger();
    }
    void Edit() {
        areaCaseData.areas[0].Out1Points = {{10, 20}, {30, 40}, {-50, 60}};
        areaCaseData.modified = true;
    }
    void Save(const QString& chosen) {
        fileNames->names.enqueue(chosen);
        f->Action("Save")->trigger();
    }

private slots:
    void init() {
        fileNames = std::make_unique<RecordingFileNames>();
        f = std::make_unique<MainWindowFixture>();
    }
    void cleanup() {
        f.reset();
        fileNames.reset();
    }

    // Either way in, a path that is no regular file is refused before it is opened (a FIFO
    // would hold the open for good) with the box of a file that does not open, naming why.
    void openRefusesWhatIsNoFile_data() {
        QTest::addColumn<NotAFile>("kind");
        QTest::addColumn<bool>("startDialog");
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<QString>("reason");
        for (const auto& kind : NotAFileKinds()) {
            for (const bool startDialog : {false, true}) {
                const char* way = startDialog ? "start dialog" : "Open";
                QTest::addRow("%s, %s", kind.first, way)
                    << kind.second << startDialog << LANGUAGE_CHINESE << QString(kNotRegularZh);
            }
        }
        QTest::newRow("FIFO, Open, English")
            << NotAFile::Fifo << false << LANGUAGE_ENGLISH << QString(kNotRegularEn);
        QTest::newRow("FIFO, start dialog, English")
            << NotAFile::Fifo << true << LANGUAGE_ENGLISH << QString(kNotRegularEn);
    }
    void openRefusesWhatIsNoFile() {
        QFETCH(NotAFile, kind);
        QFETCH(bool, startDialog);
        QFETCH(DisplayLanguage, language);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(ProjectName("plan"));
        const NotAFileAt thing(kind, path);
        QVERIFY(thing.Made());
        UseLanguage(language);
        Edit();
        const ModelSnapshot before;

        fileNames->names.enqueue(path);
        if (startDialog) {
            emit f->window->StartDialog()->OpenProjectSignal();
        } else {
            f->Action("Open")->trigger();
        }

        QVERIFY2(!thing.ReaderBlocked(), "the open waited on the FIFO");
        QCOMPARE(f->prompts.Shown(),
                 QStringList{"Document | No document\n" + path + '\n' + reason});
        QCOMPARE(f->prompts.requests[0].icon, QMessageBox::Information);
        QCOMPARE(f->prompts.requests[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(ModelSnapshot() == before);
    }

    // A failed save names its cause in the window's language and keeps the old file whole:
    // a file system that is full, or fills up while the project is written (the write then
    // stops short without an error of its own), and a path that holds no regular file, which
    // a save must not replace with one (a device or a FIFO stays what it is).
    void failedSaveNamesItsCause_data() {
        QTest::addColumn<QString>("target");  // "full", "fills up" or a kind of NotAFile
        QTest::addColumn<NotAFile>("kind");
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        const QString zh = QString::fromUtf8("配置文件保存失败：\n");
        const QString en = "The project file could not be saved:\n";
        const QString noSpaceZh = QString::fromUtf8("磁盘空间不足");
        const QString noSpaceEn = "No space left on the device";
        QTest::newRow("disk full, Chinese")
            << "full" << NotAFile::Fifo << LANGUAGE_CHINESE << zh << noSpaceZh;
        QTest::newRow("disk full, English")
            << "full" << NotAFile::Fifo << LANGUAGE_ENGLISH << en << noSpaceEn;
        QTest::newRow("disk fills up, Chinese")
            << "fills up" << NotAFile::Fifo << LANGUAGE_CHINESE << zh << noSpaceZh;
        QTest::newRow("disk fills up, English")
            << "fills up" << NotAFile::Fifo << LANGUAGE_ENGLISH << en << noSpaceEn;
        for (const auto& kind : NotAFileKinds()) {
            QTest::newRow(kind.first)
                << "no file" << kind.second << LANGUAGE_CHINESE << zh << QString(kNotRegularZh);
        }
        QTest::newRow("FIFO, English")
            << "no file" << NotAFile::Fifo << LANGUAGE_ENGLISH << en << QString(kNotRegularEn);
    }
    void failedSaveNamesItsCause() {
        QFETCH(QString, target);
        QFETCH(NotAFile, kind);
        QFETCH(DisplayLanguage, language);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        UseLanguage(language);
        QTemporaryDir dir;
        std::unique_ptr<FullFileSystem> disk;
        std::unique_ptr<NotAFileAt> thing;
        QString folder = dir.path();
        QByteArray oldProject;
        if (target == "no file") {
            thing = std::make_unique<NotAFileAt>(kind, dir.filePath(ProjectName("plan")));
            QVERIFY(thing->Made());
        } else {
            disk = std::make_unique<FullFileSystem>();
            QVERIFY2(disk->Mounted(),
                     "cannot mount the small tmpfs: the test needs root, as the test command has");
            folder = QFileInfo(disk->FilePath("plan")).path();
            Save(disk->FilePath("plan"));
            oldProject = ReadFile(disk->FilePath(ProjectName("plan")));
            QVERIFY2(oldProject.size() > 4096, "a project fits the room left: nothing fills up");
            QVERIFY(f->prompts.requests.isEmpty());
            WriteFile(disk->FilePath("room"), 4096);  // one page: less than a project
            QVERIFY(disk->Fill());
            if (target == "fills up") QVERIFY(QFile::remove(disk->FilePath("room")));
        }
        const QStringList filesBefore = QDir(folder).entryList(QDir::AllEntries | QDir::System |
                                                               QDir::NoDotAndDotDot | QDir::Hidden);
        Edit();

        const QString path = QDir(folder).filePath(ProjectName("plan"));
        Save(QDir(folder).filePath("plan"));

        QCOMPARE(f->prompts.Shown().size(), 1);
        QCOMPARE(f->prompts.requests[0].text, text + path + '\n' + reason);
        QVERIFY(areaCaseData.modified);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot |
                                        QDir::Hidden),
                 filesBefore);
        if (disk) QCOMPARE(ReadFile(path), oldProject);
        if (thing) {
            QVERIFY2(!QFileInfo(path).isFile(), "the save replaced what stood there");
            QVERIFY(!thing->ReaderBlocked());
        }
    }
};

QTEST_MAIN(TestProjectFilePaths)
#include "tst_project_file_paths.moc"
