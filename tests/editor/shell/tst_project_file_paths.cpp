// Built once per editor build (see CMakeLists.txt): what the project's open does with a path
// that is no regular file, in both languages.
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "create.h"
#include "editor_build.h"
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
};

QTEST_MAIN(TestProjectFilePaths)
#include "tst_project_file_paths.moc"
