// Built once per editor build (see CMakeLists.txt): what the project's open and save do with a
// path that is no regular file, with a file system that fills up and with a file without
// write permission, in both languages, and what the save asks before it replaces a file.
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

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void WriteFile(const QString& path, qint64 size) { WriteFile(path, QByteArray(size, 'x')); }

// The file dialog's question before a file is replaced, as Qt's catalogue words it.
QString ReplaceQuestion(DisplayLanguage language, const QString& fileName) {
    return (language == LANGUAGE_ENGLISH ? QString("%1 already exists.\nDo you want to replace it?")
                                         : QString::fromUtf8("%1 已存在。\n您想要替换它吗？"))
        .arg(fileName);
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

    // The save adds the model's extension to the name typed, so the question before a file is
    // replaced names the file that would be replaced; No writes nothing and keeps the edits
    // unsaved. A file of the name typed is not the one written: neither asked about nor
    // touched.
    void saveAsksAboutTheFileItReplaces_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<bool>("writtenExists");
        QTest::addColumn<bool>("replace");
        QTest::newRow("No, Chinese") << LANGUAGE_CHINESE << true << false;
        QTest::newRow("No, English") << LANGUAGE_ENGLISH << true << false;
        QTest::newRow("Yes") << LANGUAGE_CHINESE << true << true;
        QTest::newRow("only the name typed taken") << LANGUAGE_CHINESE << false << false;
    }
    void saveAsksAboutTheFileItReplaces() {
        QFETCH(DisplayLanguage, language);
        QFETCH(bool, writtenExists);
        QFETCH(bool, replace);
        UseLanguage(language);
        QTemporaryDir dir;
        const QString typed = dir.filePath("plan");
        const QString written = dir.filePath(ProjectName("plan"));
        const QByteArray typedBytes = "a file of the name typed\n";
        const QByteArray oldBytes = "the file the save writes\n";
        WriteFile(typed, typedBytes);
        if (writtenExists) WriteFile(written, oldBytes);
        Edit();

        f->prompts.answers.enqueue(replace ? QMessageBox::Yes : QMessageBox::No);
        Save(typed);

        QCOMPARE(ReadFile(typed), typedBytes);
        if (writtenExists) {
            QCOMPARE(f->prompts.requests.size(), 1);
            const PromptRequest& question = f->prompts.requests[0];
            QCOMPARE(question.icon, QMessageBox::Warning);
            QCOMPARE(question.title, fileNames->asked.last().caption);
            QCOMPARE(question.text, ReplaceQuestion(language, QFileInfo(written).fileName()));
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.defaultButton, QMessageBox::No);
        } else {
            QVERIFY(f->prompts.requests.isEmpty());
        }
        const bool saved = replace || !writtenExists;
        QCOMPARE(areaCaseData.modified, !saved);
        if (saved) {
            const std::optional<ProjectFile::Content> project =
                ProjectFile::Decode(ReadFile(written));
            QVERIFY(project);
            QList<AreaCaseRecord> areas = AreaCaseData().areas;
            ProjectFile::ApplyCases(project->cases, areas);
            QVERIFY(areas == areaCaseData.areas);
        } else {
            QCOMPARE(ReadFile(written), oldBytes);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({QFileInfo(typed).fileName(), QFileInfo(written).fileName()}));
    }

    // A failed save names its cause in the window's language and keeps the old file whole:
    // a file system that is full, or fills up while the project is written (the write then
    // stops short without an error of its own), a path that holds no regular file, which
    // a save must not replace with one (a device or a FIFO stays what it is), and a file
    // without any write permission, which keeps its mode too, for root (whom the system lets
    // write anything) as for any other user. Each stands where the save writes, so the user is
    // first asked whether to replace it.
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
        const QString notWritableZh = QString::fromUtf8("已有文件 %1 不可写入");
        const QString notWritableEn = "Existing file %1 is not writable";
        QTest::newRow("read-only, Chinese")
            << "read-only" << NotAFile::Fifo << LANGUAGE_CHINESE << zh << notWritableZh;
        QTest::newRow("read-only, English")
            << "read-only" << NotAFile::Fifo << LANGUAGE_ENGLISH << en << notWritableEn;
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
        } else if (target == "read-only") {
            oldProject = "a protected project\n";
            WriteFile(dir.filePath(ProjectName("plan")), oldProject);
            QVERIFY(QFile::setPermissions(dir.filePath(ProjectName("plan")),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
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
        const QFile::Permissions modeBefore = QFileInfo(path).permissions();
        f->prompts.answers.enqueue(QMessageBox::Yes);  // replace what stands there
        Save(QDir(folder).filePath("plan"));

        QCOMPARE(f->prompts.Shown().size(), 2);
        QCOMPARE(f->prompts.requests[1].text,
                 text + path + '\n' + QString(reason).replace("%1", path));
        QVERIFY(areaCaseData.modified);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot |
                                        QDir::Hidden),
                 filesBefore);
        if (!thing) {
            QCOMPARE(ReadFile(path), oldProject);
            QCOMPARE(QFileInfo(path).permissions(), modeBefore);
        }
        if (thing) {
            QVERIFY2(!QFileInfo(path).isFile(), "the save replaced what stood there");
            QVERIFY(!thing->ReaderBlocked());
        }
    }
};

QTEST_MAIN(TestProjectFilePaths)
#include "tst_project_file_paths.moc"
