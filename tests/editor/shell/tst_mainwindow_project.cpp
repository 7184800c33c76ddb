/*
 * Drives a real MainWindow through saving, opening and closing a project, with file-name dialogs
 * and message boxes answered from queues and recorded for later checks. Each test starts from a
 * first-run state with a fresh temporary folder. Fixture files are built with ProjectFile::Encode
 * from a fixed sensor section and a fixed set of cases. Results are checked against the global
 * areaCaseData, the dock's widgets, the coordinate tables and the point handles in the view. A
 * file name must be queued before the action that asks for it, and an empty queue makes the
 * request come back cancelled. Refused files are checked by snapshotting the model beforehand and
 * comparing it afterwards.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "create.h"
#include "editor_records.h"
#include "editor_resources.h"
#include "mainwindow.h"
#include "mainwindow_fixture.h"
#include "point_handle.h"
#include "project_file.h"
#include "sensor_setting_layout.h"
#include "widget_lookup.h"

// Lets the close-question data table carry a StandardButton column; QTest needs the type
// registered as a metatype.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Sensor section written into every fixture file, one value per SensorSettingLayout line in that
// order. Open tests compare it to DockValues() value for value, so each entry must be one its
// widget can show. The list-correction test overwrites entry 12 with -1.
const QVector<int32_t> FileDock = {2, 4, 1, 2, 17, 3, 2, 0,   99, 3, 1,
                                   0, 4, 3, 1, 0,  5, 1, 200, 10, 0, 254};

// Cases 0 and 1 with outlines in output 1, the others as the window left them.
QList<AreaCaseRecord> FileAreas() {
    // Starts from a fresh AreaCaseData's cases, so every case not set below equals what a new
    // model holds; areas[63] needs at least 64 cases.
    QList<AreaCaseRecord> areas = AreaCaseData().areas;
    areas[0].OpenDelay = 4;
    // Points are in area coordinates with y up; HandlePoints negates the view's y so it can
    // compare against them.
    areas[0].Out1Points = {{1200, -350}, {0, 2000}, {-1200, -350}};
    // A fan in output 2 of case 0 lets the new-project test see the shape buttons go back to
    // polygon.
    areas[0].Out2Shape = SHAPE_FAN;
    areas[0].Out2Points = {{0, 300}};
    // Case 1 is the one ShowCaseOne puts on show; its two-point arc gives the coordinate table its
    // two rows in the open test and the -1000 cell in the refresh test.
    areas[1].Out1Shape = SHAPE_ARC;
    areas[1].Out1Points = {{1000, 0}, {-1000, 0}};
    // A change far from the first cases, so cases beyond the first two must also survive the round
    // trip.
    areas[63].VehicleOptionMode = 4;
    return areas;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file can't be opened, so a missing save shows up as a failed
    // Decode rather than a crash.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // qFatal stops the whole run, because a fixture that was not fully written would let a refusal
    // test pass for the wrong reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("no file");
    return path;
}

QByteArray ProjectBytes(DEVICETYPE deviceType) {
    // Same dock and cases under any device type; LASER50 gives the file that a 30 m window must
    // refuse.
    return ProjectFile::Encode(deviceType, FileDock, FileAreas());
}

// A 30 m project whose case 1 (the one on show) has `points` as output 1.
QByteArray ProjectBytesWith(const QList<QPoint>& points) {
    QList<AreaCaseRecord> areas = FileAreas();
    areas[1].Out1Shape = SHAPE_POLYGON;
    areas[1].Out1Points = points;
    // Always a 30 m file, so only the point list decides whether the open is refused.
    return ProjectFile::Encode(LASER30, FileDock, areas);
}

QList<QPoint> ManyPoints(int count) {
    QList<QPoint> points;
    // Points run along y = 1000 with x from 0 to count-1, so all of them are distinct; the refusal
    // test asks for 10001.
    for (int i = 0; i < count; ++i) points.append(QPoint(i, 1000));
    return points;
}

// Area points of the point handles in the view, in creation order; the spare handle at the
// sensor is left out.
QList<QPoint> HandlePoints(QGraphicsView* view) {
    QList<QPoint> points;
    for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
        // Handles are told apart by their z value. The spare handle sits at the scene origin, so
        // an area point at (0, 0) would be dropped too.
        if (item->zValue() == POINT_HANDLE::Z && item->pos() != QPointF(0, 0)) {
            // The scene's y grows downward and the area's upward, so a handle at scene (1200, 350)
            // reads back as (1200, -350); rounding removes sub-pixel offsets.
            points << QPoint(qRound(item->pos().x()), -qRound(item->pos().y()));
        }
    }
    return points;
}

// Everything a refused file must leave alone.
struct ModelSnapshot {
    // Default member initializers copy the global model when the snapshot is built, so a
    // ModelSnapshot() made after an action compares the state at that point with `before`.
    QList<AreaCaseRecord> areas = areaCaseData.areas;
    bool modified = areaCaseData.modified;
    QVector<int32_t> undoPos = areaCaseData.undoPos;
    QList<QList<AreaCaseRecord>> undoHistory = areaCaseData.undoHistory;

    // Dock values are not part of the snapshot; tests compare DockValues() separately.
    bool operator==(const ModelSnapshot& o) const {
        return areas == o.areas && modified == o.modified && undoPos == o.undoPos &&
               undoHistory == o.undoHistory;
    }
};

}  // namespace

class TestMainWindowProject : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    // A new temporary folder for each test; reassigning it in init removes the previous folder.
    std::unique_ptr<QTemporaryDir> dir;
    // Message boxes the window raised (requests) and the queued answers to them (answers).
    std::unique_ptr<RecordedPrompts> prompts;
    // File-name dialogs the window opened (asked) and the queued replies (names); with no name
    // queued, the request acts as cancelled.
    std::unique_ptr<RecordingFileNames> fileNames;

    template <typename T>
    T* Form(const char* name) {
        // Looks up a child by object name, so these tests depend on the window's object names.
        return Child<T>(*window, name);
    }

    // Reads the dock in SensorSettingLayout order, which is the order of the file's sensor
    // section. A list line gives its current index, any other line its spin value, and a list
    // without a current item reads -1.
    QVector<int32_t> DockValues() {
        QVector<int32_t> values;
        for (const SensorSettingLine& line : SensorSettingLayout()) {
            values << (line.kind == SensorSettingLine::ListIndex
                           ? Form<QComboBox>(line.widget)->currentIndex()
                           : Form<QSpinBox>(line.widget)->value());
        }
        return values;
    }

    // The name is queued before triggering, and the save finishes inside trigger(), so its result
    // can be checked right after. The window adds the device's suffix, so `plan` becomes plan.VR30
    // on a 30 m device.
    void Save(const QString& name, const char* action = "Save") {
        fileNames->names.enqueue(name);
        Form<QAction>(action)->trigger();
    }
    void Open(const QString& path) {
        fileNames->names.enqueue(path);
        Form<QAction>("Open")->trigger();
    }
    void OpenFromStartDialog(const QString& path) {
        fileNames->names.enqueue(path);
        // Emits the start dialog's signal directly instead of clicking its button.
        emit window->StartDialog()->OpenProjectSignal();
    }
    void Edit() {
        // Edits the model without going through the widgets; the tests need only changed cases and
        // a set modified flag.
        areaCaseData.areas[0].Out1Points = {{10, 20}, {30, 40}, {-50, 60}};
        areaCaseData.modified = true;
    }
    // Shows case 1's handles, so a load must replace them.
    void ShowCaseOne() { emit Form<QTableWidget>("AreaTableWidget")->cellClicked(1, 0); }

private slots:
    // Loads the editor's resources once for the whole run.
    void initTestCase() { InitEditorResources(); }
    void init() {
        // Resets the stored settings to a first run before any window reads them. The recorders
        // are also made before the window.
        StartAsFirstRun();
        dir = std::make_unique<QTemporaryDir>();
        prompts = std::make_unique<RecordedPrompts>();
        fileNames = std::make_unique<RecordingFileNames>();
        window = std::make_unique<MainWindow>();
    }
    void cleanup() {
        window.reset();
        fileNames.reset();
        prompts.reset();
    }

    // The file accepts exactly the values the dock's widgets can show.
    void sensorSectionMatchesTheDock() {
        for (const SensorSettingLine& line : SensorSettingLayout()) {
            if (line.kind == SensorSettingLine::ListIndex) {
                QCOMPARE(line.minimum, 0);
                // A list line's range runs from 0 to maximum, so its combo needs maximum + 1
                // items: a maximum of 3 needs four.
                QVERIFY2(Form<QComboBox>(line.widget)->count() == line.maximum + 1, line.widget);
            } else {
                QVERIFY2(Form<QSpinBox>(line.widget)->minimum() == line.minimum, line.widget);
                QVERIFY2(Form<QSpinBox>(line.widget)->maximum() == line.maximum, line.widget);
            }
        }
    }

    // Save As is the same save under the name the user chooses.
    void saveWritesTheProjectThenClearsTheFlag_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("action");
        QTest::newRow("Chinese") << false << "Save";
        QTest::newRow("English") << true << "Save";
        QTest::newRow("Save As") << false << "SaveAs";
    }
    void saveWritesTheProjectThenClearsTheFlag() {
        QFETCH(bool, english);
        QFETCH(QString, action);
        // Switching the language before saving must change neither the dialog's caption nor its
        // filter.
        if (english) Form<QAction>("English")->trigger();
        Edit();
        Save(dir->filePath("plan"), qPrintable(action));

        QCOMPARE(fileNames->asked.size(), 1);
        QCOMPARE(fileNames->asked[0].kind, FileNameRequest::Save);
        // The caption is checked in Chinese in every row, the English one included.
        QCOMPARE(fileNames->asked[0].caption, QString("保存配置文件"));
        QCOMPARE(fileNames->asked[0].filter, QString("(*.VR30)"));
        // No starting folder is passed to the dialog.
        QVERIFY(fileNames->asked[0].directory.isEmpty());
        const std::optional<ProjectFile::Content> saved =
            ProjectFile::Decode(ReadFile(dir->filePath("plan.VR30")));
        QVERIFY(saved);
        QCOMPARE(saved->deviceType, DEVICETYPE(LASER30));
        QCOMPARE(saved->sensorSetting, DockValues());
        // Layering the file's cases onto fresh defaults must give back the model, so what the file
        // holds and what it leaves to the defaults together reproduce every case.
        QList<AreaCaseRecord> areas = AreaCaseData().areas;
        ProjectFile::ApplyCases(saved->cases, areas);
        QVERIFY(areas == areaCaseData.areas);
        // A successful save clears the flag and raises no box.
        QVERIFY(!areaCaseData.modified);
        QVERIFY(prompts->requests.isEmpty());
    }

    void cancelledSaveChangesNothing() {
        Edit();
        // No name is queued, so the dialog comes back cancelled: the flag stays set and the folder
        // stays empty.
        Form<QAction>("Save")->trigger();
        QCOMPARE(fileNames->asked.size(), 1);
        QVERIFY(areaCaseData.modified);
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void failedSaveSaysSoAndKeepsTheEdits_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << false << "错误"
                                 << "配置文件保存失败";
        QTest::newRow("English") << true << "Error"
                                 << "The project file could not be saved";
    }
    void failedSaveSaysSoAndKeepsTheEdits() {
        QFETCH(bool, english);
        if (english) Form<QAction>("English")->trigger();
        Edit();
        // The folder does not exist, so the write fails.
        Save(dir->filePath("no folder/plan"));
        QVERIFY(areaCaseData.modified);
        QCOMPARE(prompts->requests.size(), 1);
        QTEST(prompts->requests[0].title, "title");
        QFETCH(QString, text);
        // The text must start with the message and contain the full target path, including the
        // added .VR30.
        QVERIFY2(prompts->requests[0].text.startsWith(text), qPrintable(prompts->requests[0].text));
        QVERIFY(prompts->requests[0].text.contains(dir->filePath("no folder/plan.VR30")));
    }

    // The histories start at the file's cases: Undo goes back no further, neither to an edit
    // made before nor to the cases the window started with.
    void openLoadsTheProjectAndRestartsTheHistories() {
        ShowCaseOne();
        // Makes an undoable edit before the open, so the test can see the open drop it.
        Form<QAbstractButton>("ButtonArcOut1")->click();
        QVERIFY(Form<QAction>("Undo")->isEnabled());
        const QString path = WriteFile(*dir, "plan.VR30", ProjectBytes(LASER30));
        Open(path);

        QVERIFY(prompts->requests.isEmpty());
        QCOMPARE(fileNames->asked[0].kind, FileNameRequest::Open);
        QCOMPARE(fileNames->asked[0].caption, QString("打开配置文件"));
        QCOMPARE(fileNames->asked[0].filter, QString("(*.VR30)"));
        QVERIFY(areaCaseData.areas == FileAreas());
        QCOMPARE(DockValues(), FileDock);
        // A loaded project counts as modified until it is saved.
        QVERIFY(areaCaseData.modified);
        for (int i = 0; i < AreaCaseData::CaseCount; ++i) {
            // Each case's history holds only the loaded case, at position 0.
            QCOMPARE(areaCaseData.undoHistory[i], QList<AreaCaseRecord>{FileAreas()[i]});
            QCOMPARE(areaCaseData.undoPos[i], 0);
        }
        QCOMPARE(Form<QTableWidget>("CoordTableWidgetOut1")->rowCount(), 2);  // an arc
        QCOMPARE(HandlePoints(Form<QGraphicsView>("graphicsView")), FileAreas()[1].Out1Points);

        QVERIFY(!Form<QAction>("Undo")->isEnabled());
        QVERIFY(!Form<QAction>("Redo")->isEnabled());
        // Undo with nothing to undo leaves the loaded cases as they are.
        Form<QAction>("Undo")->trigger();
        QVERIFY(areaCaseData.areas == FileAreas());
        // A new edit after the open can be undone exactly once, back to the file's case, after
        // which only Redo is enabled.
        Form<QAbstractButton>("ButtonRectangleOut1")->click();
        QVERIFY(Form<QAction>("Undo")->isEnabled());
        Form<QAction>("Undo")->trigger();
        QVERIFY(areaCaseData.areas[1] == FileAreas()[1]);
        QVERIFY(!Form<QAction>("Undo")->isEnabled());
        QVERIFY(Form<QAction>("Redo")->isEnabled());
    }

    // A list the scanner's value left without a current item is saved as a value it holds,
    // so the file opens again.
    void projectSavedWithABlankListReopens() {
        // Index -1 leaves both lists without a current item.
        Form<QComboBox>("Para_ScanSensorAngle")->setCurrentIndex(-1);
        Form<QComboBox>("Para_CANBaudRate")->setCurrentIndex(-1);
        Save(dir->filePath("plan"));
        const QByteArray saved = ReadFile(dir->filePath("plan.VR30"));
        // No line holding -1 may reach the saved file.
        QVERIFY(!saved.contains("\n-1\n"));
        Open(dir->filePath("plan.VR30"));
        QVERIFY(prompts->requests.isEmpty());
        // The reopened lists show what was written in place of -1: index 1 and index 0.
        QCOMPARE(Form<QComboBox>("Para_ScanSensorAngle")->currentIndex(), 1);
        QCOMPARE(Form<QComboBox>("Para_CANBaudRate")->currentIndex(), 0);
    }

    // A file of the earlier program with -1 in list lines, and a delay its list lacks: the
    // project loads, each list shows an item, and one box names the corrected values as the
    // dock and the case panel label them, in the window's language.
    void listValuesTheListsLackAreCorrectedAndNamed_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << "Chinese" << QString::fromUtf8("警告")
                                 << QString::fromUtf8(
                                        "以下数值不在其列表中, 已更正:\n"
                                        "激光角度分辨率\n区域0 打开延迟\n"
                                        "区域0 检测物体大小");
        QTest::newRow("English") << "English"
                                 << "Warning"
                                 << "These values were not in their lists and have been "
                                    "corrected:\nSensor Scan Degree\nArea 0 On Delay\n"
                                    "Area 0 Detection Size";
    }
    void listValuesTheListsLackAreCorrectedAndNamed() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Form<QAction>(qPrintable(language))->trigger();
        QList<AreaCaseRecord> areas = FileAreas();
        areas[0].DetectionSize = -1;
        areas[0].OpenDelay = 40;
        QVector<int32_t> dock = FileDock;
        // Entry 12 of the sensor section becomes -1, a value no list holds.
        dock[12] = -1;
        areaCaseData.areas[0].DetectionSize = 6;  // kept: its list holds it
        areaCaseData.areas[0].OpenDelay = 30;     // not in its list either: the default
        // Encoded directly, so the file holds values the window itself would not write.
        Open(WriteFile(*dir, "old.VR30", ProjectFile::Encode(LASER30, dock, areas)));

        // One box lists all three corrections, in the order given by the data.
        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(prompts->requests[0].title, title);
        QCOMPARE(prompts->requests[0].text, text);
        // A corrected value falls back to what the model held before the open if its list holds
        // that value (DetectionSize 6), and to index 0 otherwise: OpenDelay 40 from the file and
        // 30 in the model both end as 0.
        QCOMPARE(areaCaseData.areas[0].DetectionSize, 6);
        QCOMPARE(areaCaseData.areas[0].OpenDelay, 0);
        // The rest of the case loads as it is in the file.
        QCOMPARE(areaCaseData.areas[0].Out1Points, FileAreas()[0].Out1Points);
        QCOMPARE(Form<QComboBox>("Area_DetectionSize")->currentIndex(), 6);
        QCOMPARE(Form<QComboBox>("Area_OpenDelay")->currentIndex(), 0);
        QCOMPARE(Form<QComboBox>("Para_ScanSensorAngle")->currentIndex(), 1);
        // Lines needing no correction keep the file's values.
        QCOMPARE(Form<QComboBox>("Para_ControlMode")->currentIndex(), FileDock[0]);
    }

    // Opening a project and starting a new one replace the current case: the tables, the
    // panel, the handles and the case's thumbnail follow at once.
    void replacingTheDataRefreshesEveryViewOfTheCurrentCase() {
        ShowCaseOne();
        Open(WriteFile(*dir, "plan.VR30", ProjectBytes(LASER30)));
        // Case 1 was on show before the open, so its table must show the file's arc without the
        // case being selected again.
        QCOMPARE(Form<QTableWidget>("CoordTableWidgetOut1")->item(1, 1)->text(), QString("-1000"));
        QVERIFY(Form<QAbstractButton>("ButtonArcOut1")->isChecked());

        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(0, 0);
        QCOMPARE(HandlePoints(Form<QGraphicsView>("graphicsView")), FileAreas()[0].Out1Points);
        // Changing case 0's delay redraws its thumbnail, which is then grabbed to compare against
        // after the new project.
        Form<QComboBox>("Area_OpenDelay")->setCurrentIndex(7);
        const QImage drawn =
            Form<QTableWidget>("AreaTableWidget")->cellWidget(0, 2)->grab().toImage();
        // Clearing the flag lets Laser30 start a new project without the unsaved-changes question;
        // the next check asserts that no box appeared.
        areaCaseData.modified = false;
        Form<QAction>("Laser30")->trigger();
        QVERIFY(prompts->requests.isEmpty());
        // Only the empty entry row remains for the new project's case.
        QCOMPARE(Form<QTableWidget>("CoordTableWidgetOut1")->rowCount(), 1);  // the entry row
        QVERIFY(HandlePoints(Form<QGraphicsView>("graphicsView")).isEmpty());
        // The file's fan in output 2 is replaced by a polygon.
        QVERIFY(Form<QAbstractButton>("ButtonPolygonOut2")->isChecked());
        QVERIFY(!Form<QAbstractButton>("ButtonFanOut2")->isChecked());
        QVERIFY(Form<QTableWidget>("AreaTableWidget")->cellWidget(0, 2)->grab().toImage() != drawn);
    }

    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QByteArray trailingSpace = ProjectBytes(LASER30);
        // A single extra space after the header is enough for the header not to match.
        trailingSpace.replace("TQA_VR_30\n", "TQA_VR_30 \n");
        const QByteArray whole = ProjectBytes(LASER30);
        // Cut 20 bytes past the start of the Out1CoordStr line, inside a point list.
        const int cut = whole.indexOf("Out1CoordStr\n") + 20;
        QByteArray badIndex = whole;
        // Each Out3CoordEnd followed by 1 is made to be followed by 64 instead, a case index out
        // of range.
        badIndex.replace("Out3CoordEnd\n1\n", "Out3CoordEnd\n64\n");
        QByteArray noSensor = whole;
        noSensor.replace("SensorSetting\n", "");

        QTest::newRow("another model's file") << ProjectBytes(LASER50);
        QTest::newRow("header with trailing space") << trailingSpace;
        QTest::newRow("cut inside a point list") << whole.left(cut);
        QTest::newRow("case index out of range") << badIndex;
        QTest::newRow("no SensorSetting line") << noSensor;
        // -2147483647 - 1 spells INT_MIN, since 2147483648 does not fit an int literal.
        QTest::newRow("coordinate -2147483648") << ProjectBytesWith({{0, -2147483647 - 1}});
        QTest::newRow("10001 points in one output") << ProjectBytesWith(ManyPoints(10001));
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, file);
        // Every row except another model's file must already fail to decode; that one decodes, and
        // the window refuses it for its device type.
        QVERIFY(!ProjectFile::Decode(file) || file == ProjectBytes(LASER50));
        // Distinct points in case 1, shown in the view, so any refused open that touched the case
        // or the handles would be seen.
        areaCaseData.areas[1].Out1Points = {{5, 5}, {7, 7}};
        ShowCaseOne();
        const ModelSnapshot before;
        const QVector<int32_t> dockBefore = DockValues();

        Open(WriteFile(*dir, "plan.VR30", file));

        QCOMPARE(prompts->requests.size(), 1);
        // A refusal uses an Information icon with an error title.
        QCOMPARE(prompts->requests[0].icon, QMessageBox::Information);
        QCOMPARE(prompts->requests[0].title, QString("错误"));
        QCOMPARE(prompts->requests[0].text, QString("文件损坏"));
        QVERIFY(ModelSnapshot() == before);
        QCOMPARE(DockValues(), dockBefore);
        QCOMPARE(HandlePoints(Form<QGraphicsView>("graphicsView")),
                 QList<QPoint>({{5, 5}, {7, 7}}));
    }

    void refusedFileBoxSpeaksEnglish() {
        Form<QAction>("English")->trigger();
        // A header alone, not the 30 m header.
        Open(WriteFile(*dir, "plan.VR30", "TQA_VR_31\n"));
        QCOMPARE(prompts->Titles(), QStringList{"Error"});
        QCOMPARE(prompts->requests[0].text, QString("FileError"));
        // Here the open dialog's caption follows the language.
        QCOMPARE(fileNames->asked[0].caption, QString("Open Config file"));
    }

    void unreadableFileShowsNoDocument() {
        // The named file does not exist; the box this raises differs from the refusal box.
        Open(dir->filePath("missing.VR30"));
        QCOMPARE(prompts->requests.size(), 1);
        QCOMPARE(prompts->requests[0].title, QString("Document"));
        QCOMPARE(prompts->requests[0].text, QString("No document"));
        QCOMPARE(prompts->requests[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }

    void cancelledOpenChangesNothing() {
        const ModelSnapshot before;
        // Both open paths run with nothing queued: each asks once and changes nothing.
        Form<QAction>("Open")->trigger();
        emit window->StartDialog()->OpenProjectSignal();
        QCOMPARE(fileNames->asked.size(), 2);
        QVERIFY(prompts->requests.isEmpty());
        QVERIFY(ModelSnapshot() == before);
    }

    // The start dialog's open takes the model from the file; the handles show what was
    // loaded, not the case shown before.
    void startDialogOpenTakesTheModelFromTheFile() {
        ShowCaseOne();
        // A 50 m file opened from the start dialog on a window that starts as 30 m.
        OpenFromStartDialog(WriteFile(*dir, "plan.VR50", ProjectBytes(LASER50)));

        QVERIFY(prompts->requests.isEmpty());
        // The start dialog's request carries no filter.
        QVERIFY(fileNames->asked[0].filter.isEmpty());
        QCOMPARE(fileNames->asked[0].caption, QString("打开配置文件"));
        QVERIFY(areaCaseData.areas == FileAreas());
        QCOMPARE(DockValues(), FileDock);
        QVERIFY(areaCaseData.modified);
        QCOMPARE(HandlePoints(Form<QGraphicsView>("graphicsView")), FileAreas()[1].Out1Points);

        // A later save uses the loaded device's suffix and writes the file as LASER50.
        Save(dir->filePath("copy"));
        QCOMPARE(fileNames->asked.last().filter, QString("(*.VR50)"));
        QCOMPARE(ProjectFile::Decode(ReadFile(dir->filePath("copy.VR50")))->deviceType,
                 DEVICETYPE(LASER50));
    }

    void startDialogOpenRefusesAForeignFile() {
        const ModelSnapshot before;
        // A header of another format is refused with the error box, and the model is left alone.
        OpenFromStartDialog(WriteFile(*dir, "plan.RVU30", "TQA_RVU_30\n"));
        QCOMPARE(prompts->Titles(), QStringList{"错误"});
        QVERIFY(ModelSnapshot() == before);
        // The device type stays 30 m, so the next save offers .VR30.
        Save(dir->filePath("copy"));
        QCOMPARE(fileNames->asked.last().filter, QString("(*.VR30)"));
    }

    void startDialogOpenOfAnUnreadableFileSaysNothing() {
        const ModelSnapshot before;
        // From the start dialog, an unreadable file raises no box.
        OpenFromStartDialog(dir->filePath("missing.VR30"));
        QVERIFY(prompts->requests.isEmpty());
        QVERIFY(ModelSnapshot() == before);
    }

    void closeQuestion_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("fileName");  // empty: the save dialog is cancelled
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save") << QMessageBox::Save << "plan" << true << true;
        QTest::newRow("Save, dialog cancelled") << QMessageBox::Save << "" << false << false;
        // The save is tried and fails, so the window stays open and the edits stay unsaved.
        QTest::newRow("Save fails") << QMessageBox::Save << "no folder/plan" << false << false;
        QTest::newRow("Close") << QMessageBox::Close << "" << true << false;
        QTest::newRow("Cancel") << QMessageBox::Cancel << "" << false << false;
        // Closing the box without choosing a button keeps the window open.
        QTest::newRow("box closed otherwise") << QMessageBox::NoButton << "" << false << false;
    }
    void closeQuestion() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, fileName);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        // Shown and exposed, so isVisible() after close() tells whether the close went through.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Edit();
        const QList<AreaCaseRecord> edited = areaCaseData.areas;
        prompts->answers.enqueue(answer);
        // With no name queued, the save dialog comes back cancelled.
        if (!fileName.isEmpty()) fileNames->names.enqueue(dir->filePath(fileName));

        window->close();

        QCOMPARE(window->isVisible(), !closes);
        // Only a completed save writes plan.VR30 and clears the flag.
        QCOMPARE(QFile::exists(dir->filePath("plan.VR30")), saved);
        QCOMPARE(areaCaseData.modified, !saved);
        // Whatever the answer, the edited cases are not reverted.
        QVERIFY(areaCaseData.areas == edited);
        // Six stored keys in every row, whether or not the window closed.
        QCOMPARE(QSettings("DorozIdiDivuro", "Parameters").allKeys().size(), 6);
        // The close question is the first box in every row.
        const PromptRequest& question = prompts->requests[0];
        QCOMPARE(question.title, QString("警告"));
        QCOMPARE(question.text, QString("关于应用程序\n您修改了数据直接退出而不保存？"));
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Save);
        QCOMPARE(question.buttonTexts.value(QMessageBox::Save), QString("保存"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Close), QString("关闭"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QString("取消"));
    }

    void closeQuestionSpeaksEnglish() {
        Form<QAction>("English")->trigger();
        Edit();
        prompts->answers.enqueue(QMessageBox::Cancel);
        // The window is not shown here, yet the question is still asked.
        window->close();
        const PromptRequest& question = prompts->requests[0];
        QCOMPARE(question.title, QString("Warning"));
        QCOMPARE(question.text, QString("The application\nDo you want to discart your changes?"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Save), QString("Save"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Close), QString("Close"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QString("Cancel"));
    }

    void closingWithoutEditsAsksNothing() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // With no edits, closing asks nothing and opens no save dialog.
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(prompts->requests.isEmpty());
        QVERIFY(fileNames->asked.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowProject)
#include "tst_mainwindow_project.moc"
