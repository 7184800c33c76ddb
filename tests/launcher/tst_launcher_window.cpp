/*
 * Checks the launcher's MainWindow against kRows, a catalogue written out by hand, and against
 * files the tests lay out beforehand. A CapturingOpener records each open request as an absolute
 * path, so every row's slot, button and action can be checked for opening exactly its program. The
 * tests also cover error prompts for missing or non-regular program files and hover panes filled
 * from information/ and images/ in the current language. Further tests check icons, menu
 * placement, both language switches, the About dialog and the two QSettings stores. init gives
 * every data row a fresh LauncherFixture, with an empty working directory and cleared settings.
 * Each test writes its files before MakeWindow, because the window reads its icons at
 * construction.
 */
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "launcher_fixture.h"
#include "launcher_texts.h"
#include "mainwindow.h"
#include "not_a_file.h"

namespace {
// The catalogue as the launcher must present it, written out independently of the code.
struct ExpectedRow {
    // Name of the MainWindow slot, called by name through QMetaObject::invokeMethod.
    const char* slot;
    // Program file, relative to the working directory; it need not match the key (TQA-KVR-C1.exe
    // shows key TQA-KV-C1).
    const char* program;
    // Object name of the row's QToolButton, or null when the row has no button.
    const char* button;
    // Object name of the row's QAction, or null when it has none (the VQJ rows).
    const char* action;
    // Object name of the one QMenu expected to hold the action, or null when the action sits in no
    // menu.
    const char* menu;
    // Base name of the information files "<key>-CN" and "<key>-EN"; null for rows without a
    // button.
    const char* key;
    // Base name of images/<picture>.png shown on the button; it may belong to another row
    // (TQA-HX-E4 shows TQA-HX-E2).
    const char* picture;
};

// Forty rows; the three without a button (UC_K1, UC_K2, LASER_100) are reached only by slot and
// action, and the three VQJ rows only by slot and button.
const ExpectedRow kRows[] = {
    {"OpenTQA_RQ_Solts", "TQA-RQ-T4.exe", "TQA_RQ_T4_Button", "actionTQA_RQ_T4", "menuMagRuler",
     "TQA-RQ-T4", "TQA-RQ-T4"},
    {"OpenTQA_ZB_A1_Solts", "TQA-ZB-A1.exe", "TQA_ZB_A1_Button", "actionTQA_ZB_A1", "menuZbSensor",
     "TQA-ZB-A1", "TQA-ZB-A1"},
    {"OpenTQA_ZB_A2_Solts", "TQA-ZB-A2.exe", "TQA_ZB_A2_Button", "actionTQA_ZB_A2", "menuZbSensor",
     "TQA-ZB-A2", "TQA-ZB-A2"},
    {"OpenTQA_KVR_C1_Solts", "TQA-KVR-C1.exe", "TQA_KVR_C1_Button", "actionTQA_KV_C1",
     "menuBLDCDrive", "TQA-KV-C1", "TQA-KV-C1"},
    {"OpenTQA_KVR_C2_Solts", "TQA-KVR-C2.exe", "TQA_KVR_C2_Button", "actionTQA_KV_C2",
     "menuBLDCDrive", "TQA-KV-C2", "TQA-KV-C2"},
    {"OpenTQA_KVR_C3_Solts", "TQA-KVR-C3.exe", "TQA_KVR_C3_Button", "actionTQA_KV_C3",
     "menuBLDCDrive", "TQA-KV-C3", "TQA-KV-C3"},
    {"OpenTQA_KVR_C4_Solts", "TQA-KVR-C4.exe", "TQA_KVR_C4_Button", "actionTQA_KV_C4",
     "menuBLDCDrive", "TQA-KV-C4", "TQA-KV-C4"},
    {"OpenTQA_KVR_C3_NC_Solts", "TQA-KVR-C3-NC.exe", "TQA_KVR_C3_NC_Button", "actionTQA_KVR_C3_NC",
     "menuBLDCNav", "TQA-KVR-C3-NC", "TQA-KVR-C3-NC"},
    {"OpenTQA_KVR_C4_NC_Solts", "TQA-KVR-C4-NC.exe", "TQA_KVR_C4_NC_Button", "actionTQA_KVR_C4_NC",
     "menuBLDCNav", "TQA-KVR-C4-NC", "TQA-KVR-C4-NC"},
    {"OpenTQA_TG_D1_Solts", "TQA-TG-D1.exe", "TQA_TG_D1_Button", "actionTQA_TG_D1",
     "menuRFIDSensor", "TQA-TG-D1", "TQA-TG-D1"},
    {"OpenTQA_TG_D2_Solts", "TQA-TG-D2.exe", "TQA_TG_D2_Button", "actionTQA_TG_D2",
     "menuRFIDSensor", "TQA-TG-D2", "TQA-TG-D2"},
    {"OpenTQA_HX_E1_Solts", "TQA-HX-E1.exe", "TQA_HX_E1_Button", "actionTQA_HX_E1", "menuHXDrive",
     "TQA-HX-E1", "TQA-HX-E1"},
    {"OpenTQA_WTG_D1_Solts", "TQA-WTG-D1.exe", "TQA_WTG_D1_Button", "actionTQA_WTG_D1",
     "menuRFIDSensor", "TQA-WTG-D1", "TQA-WTG-D1"},
    {"OpenTQA_JY_F1_Solts", "TQA-JY-F1.exe", "TQA_JY_F1_Button", "actionTQA_JY_F1", "menuHXDrive",
     "TQA-JY-F1", "TQA-JY-F1"},
    {"OpenTQA_HX_E2_Solts", "TQA-HX-E2.exe", "TQA_HX_E2_Button", "actionTQA_HX_E2", "menuHXDrive",
     "TQA-HX-E2", "TQA-HX-E2"},
    {"OpenTQA_HX_E4_Solts", "TQA-HX-E4.exe", "TQA_HX_E4_Button", "actionTQA_HX_E4", "menuHXDrive",
     "TQA-HX-E4", "TQA-HX-E2"},
    {"OpenTQA_PS_G1_Solts", "TQA-PS-G1.exe", "TQA_PS_G1_Button", "actionTQA_PS_G1", "menuPSDc",
     "TQA-PS-G1", "TQA-PS-G1"},
    {"OpenTQA_PS_G1_NC_Solts", "TQA-PS-G1-NC.exe", "TQA_PS_G1_NC_Button", "actionTQA_PS_G1_NC",
     "menuPSDcNav", "TQA-PS-G1-NC", "TQA-PS-G1-NC"},
    {"OpenTQA_PS_G2_Solts", "TQA-PS-G2.exe", "TQA_PS_G2_Button", "actionTQA_PS_G2", "menuPSDc",
     "TQA-PS-G2", "TQA-PS-G2"},
    {"OpenTQA_PS_G2_NC_Solts", "TQA-PS-G2-NC.exe", "TQA_PS_G2_NC_Button", "actionTQA_PS_G2_NC",
     "menuPSDcNav", "TQA-PS-G2-NC", "TQA-PS-G2-NC"},
    {"OpenTQA_PS_G3_Solts", "TQA-VMH1.exe", "TQA_PS_G3_Button", "actionTQA_PS_G3", "menuPSBldc",
     "TQA-VMH1", "TQA-VMH1"},
    {"OpenTQA_PS_G3_NC_Solts", "TQA-VMH2.exe", "TQA_PS_G3_NC_Button", "actionTQA_PS_G3_NC",
     "menuPSBldcNav", "TQA-VMH2", "TQA-VMH2"},
    {"OpenTQA_KVR_C5_NC_Solts", "TQA-VMH3.exe", "TQA_KVR_C5_NC_Button", "actionTQA_KVR_C5_NC",
     "menuPSBldcNav", "TQA-VMH3", "TQA-VMH2"},
    {"OpenTQA_UC_K1_Solts", "TQA-UC-K1.exe", nullptr, "actionTQA_UC_K1", nullptr, nullptr, nullptr},
    {"OpenTQA_UC_K2_Solts", "TQA-UC-K2.exe", nullptr, "actionTQA_UC_K2", nullptr, nullptr, nullptr},
    {"OpenTQA_LASER_05_Solts", "TQA-QJ05.exe", "TQA_LASER_05_Button", "actionTQA_LASER_05",
     "menuObsSensor", "TQA-QJ05", "TQA-QJ05"},
    {"OpenTQA_LASER_100_Solts", "TQA-QJ100.exe", nullptr, "actionTQA_LASER_100", nullptr, nullptr,
     nullptr},
    {"OpenTQA_ZB_B3_Solts", "TQA-ZB-B3.exe", "TQA_ZB_B3_Button", "actionTQA_ZB_B3", "menuZbSensor",
     "TQA-ZB-B3", "TQA-ZB-B3"},
    {"OpenTQA_ZB_B1_Solts", "TQA-ZB-B1.exe", "TQA_ZB_B1_Button", "actionTQA_ZB_B1", "menuZbSensor",
     "TQA-ZB-B1", "TQA-ZB-B1"},
    {"OpenTQA_ZB_B2_Solts", "TQA-ZB-B2.exe", "TQA_ZB_B2_Button", "actionTQA_ZB_B2", "menuZbSensor",
     "TQA-ZB-B2", "TQA-ZB-B2"},
    {"OpenTQA_QM_xxx_Solts", "TQA-QM-xxx.exe", "TQA_QM_xxx_Button", "actionTQA_QM_xxx",
     "menuMagRuler", "TQA-QM-xxx", "TQA-QM-xxx"},
    {"OpenTQA_VQJ1_Solts", "TQA-VQJ1.exe", "TQA_VQJ1_Button", nullptr, nullptr, "TQA-VQJ1",
     "TQA-VQJ1"},
    {"OpenTQA_VQJ2_Solts", "TQA-VQJ2.exe", "TQA_VQJ2_Button", nullptr, nullptr, "TQA-VQJ2",
     "TQA-VQJ2"},
    {"OpenTQA_VQJ3_Solts", "TQA-VQJ3.exe", "TQA_VQJ3_Button", nullptr, nullptr, "TQA-VQJ3",
     "TQA-VQJ3"},
    {"OpenTQA_WD_xxx_Solts", "TQA-WD-xxx.exe", "TQA_WD_xxx_Button", "actionTQA_WD_xxx",
     "menuNavSensor", "TQA-WD-xxx", "TQA-WD-xxx"},
    {"OpenTQA_PB_xxx_Solts", "TQA-PB-xxx.exe", "TQA_PB_xxx_Button", "actionTQA_PB_xxx",
     "menuObsSensor", "TQA-PB-xxx", "TQA-PB-xxx"},
    {"OpenTQA_RN_ABS_Solts", "TQA-RN-ABS.exe", "TQA_RN_ABS_Button", "actionTQA_RN_ABS",
     "menuEncode", "TQA-RN-ABS", "TQA-RN-ABS"},
    {"OpenTQA_YG_W7_Solts", "TQA-YG-W7.exe", "TQA_YG_W7_Button", "actionTQA_YG_W7", "menuGYRO",
     "TQA-YG-W7", "TQA-YG-W7"},
    {"OpenTQA_GK_xxx_Solts", "TQA-GK-xxx.exe", "TQA_GK_xxx_Button", "actionTQA_GK_xxx",
     "menuObsSensor", "TQA-GK-xxx", "TQA-GK-xxx"},
    {"OpenTQA_VR_xxx_Solts", "TQA-VR-xxx.exe", "TQA_VR_xxx_Button", "actionTQA_VR_xxx",
     "menuNavSensor", "TQA-VR-xxx", "TQA-VR-xxx"},
};

// Turns a null field into a null QString, so a test can skip an absent button, action or menu with
// isEmpty().
QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Parent folders are made first, so "information/..." needs no setup. A failed open fails the test
// but returns only from this helper.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Each picture name gets its own colour, so a test can tell which file a widget shows.
QColor ColourOfPicture(const QString& name) { return QColor::fromRgb(qHash(name) & 0xFFFFFF); }

// The whole image is one colour, so any pixel of it, scaled or not, identifies the file; it is
// saved as images/<name>.png under the working directory.
void WritePicture(const QString& name, QSize size = QSize(100, 50)) {
    QDir().mkpath("images");
    QImage image(size, QImage::Format_RGB32);
    image.fill(ColourOfPicture(name));
    QVERIFY(image.save("images/" + name + ".png"));
}

// The middle pixel keeps the fill colour after scaling, as the image has no other colour.
QColor CentreColour(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
}  // namespace

// Root opens every file whatever its permissions. While it lives, a root process acts under
// an unprivileged effective user id, so a file's own permissions decide as they do for a user
// at a desk; the test folder is made traversable for that user, its files are not changed.
class UnprivilegedUser {
public:
    // Does nothing unless the effective user is root. Group and others get only execute on the
    // folder, enough to reach files by name without listing it.
    explicit UnprivilegedUser(const QString& folder) {
        if (geteuid() != 0) return;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ExeGroup | QFile::ExeOther);
        // Fatal rather than a test failure, since the case only means something under the
        // unprivileged id and the process would otherwise stay root.
        if (seteuid(Nobody) != 0) qFatal("cannot take an unprivileged user id");
        active = true;
    }
    ~UnprivilegedUser() {
        // Restores root only when the constructor switched away; failing to do so would leave
        // every later test under the wrong id.
        if (active && seteuid(0) != 0) qFatal("cannot return to the root user id");
    }
    // Not copyable, so the id is switched back exactly once.
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool active = false;
};

class TestLauncherWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LauncherFixture> fixture;
    // Built by MakeWindow rather than init, so a test can first lay out the files the window reads
    // when it is created.
    std::unique_ptr<MainWindow> window;
    CapturingOpener opener;

    // Replaces any earlier window; the opener is set before any slot can run, so no request
    // reaches the platform's opener.
    void MakeWindow() {
        window = std::make_unique<MainWindow>();
        window->SetProgramOpener(&opener);
    }
    template <class T>
    T* Child(const QString& name) {
        return window->findChild<T*>(name);
    }
    // The opener is expected to get the program's path inside the fixture folder, which is the
    // working directory.
    QString Absolute(const QString& program) { return QDir(fixture->path()).filePath(program); }
    void Hover(const QString& button) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(Child<QToolButton>(button), &enter);
    }
    QString PaneText() { return Child<QPlainTextEdit>("ProductInformation")->toPlainText(); }
    QLabel* Picture() { return Child<QLabel>("ProductPixmap"); }
    // The About dialog has no parent: it is the one top-level dialog of the test.
    QDialog* AboutDialog() {
        // The dialog is found by object name among all top-level widgets; callers that dereference
        // the result rely on the window having created it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "About") return qobject_cast<QDialog*>(widget);
        }
        return nullptr;
    }

    // Static because it is called from _data functions; each row is named after its slot, so a
    // failure names the row. withActionOnly drops rows without an action, whose name could not be
    // looked up.
    static void AddRows(bool withActionOnly = false) {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("picture");
        for (const ExpectedRow& row : kRows) {
            if (withActionOnly && !row.action) continue;
            QTest::newRow(row.slot)
                << Text(row.slot) << Text(row.program) << Text(row.button) << Text(row.action)
                << Text(row.menu) << Text(row.key) << Text(row.picture);
        }
    }

private slots:
    // QtTest calls init before each data row, so every row starts with an empty folder and cleared
    // settings.
    void init() {
        fixture = std::make_unique<LauncherFixture>();
        // The opener is a member shared by all tests, so its record is emptied here.
        opener.opened.clear();
    }
    // The window goes first, so whatever it writes while being destroyed lands while the fixture's
    // folder and cleared stores are still in place.
    void cleanup() {
        window.reset();
        fixture.reset();
    }

    void everyRowOpensItsProgram_data() { AddRows(); }
    void everyRowOpensItsProgram() {
        QFETCH(QString, slot);
        QFETCH(QString, program);
        QFETCH(QString, button);
        QFETCH(QString, action);
        // Any regular file counts as installed; its content is never run.
        WriteFile(program, "program");
        MakeWindow();

        // invokeMethod returns false when no slot has this name, so a renamed slot fails here.
        QVERIFY(QMetaObject::invokeMethod(window.get(), slot.toLatin1().constData()));
        QStringList expected{Absolute(program)};
        QCOMPARE(opener.opened, expected);

        // Exactly one request each: the button and the action are each connected once.
        if (!button.isEmpty()) {
            Child<QToolButton>(button)->click();
            expected << Absolute(program);
            QCOMPARE(opener.opened, expected);
        }
        if (!action.isEmpty()) {
            Child<QAction>(action)->trigger();
            expected << Absolute(program);
            QCOMPARE(opener.opened, expected);
        }
        // A present program must not raise any prompt.
        QVERIFY(fixture->prompts.requests.isEmpty());
    }

    // The slot for KVR_C5_NC names TQA-VMH3, its program's base name, not its slot or button name.
    void missingProgramIsReported_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        const struct {
            const char* slot;
            const char* text;
        } cases[] = {
            {"OpenTQA_RQ_Solts", "未安装TQA-RQ-T4应用程序"},
            {"OpenTQA_YG_W7_Solts", "未安装TQA-YG-W7应用程序"},
            {"OpenTQA_KVR_C5_NC_Solts", "未安装TQA-VMH3应用程序"},
            {"OpenTQA_LASER_100_Solts", "未安装TQA-QJ100应用程序"},
        };
        for (const auto& c : cases) {
            for (bool english : {false, true}) {
                QTest::addRow("%s %s", c.slot, english ? "English" : "Chinese")
                    << c.slot << QString::fromUtf8(c.text) << english;
            }
        }
    }
    void missingProgramIsReported() {
        QFETCH(QString, slot);
        QFETCH(QString, text);
        QFETCH(bool, english);
        MakeWindow();
        // The English rows expect the same Chinese title and text, so the error prompt does not
        // follow the language switch.
        if (english) window->LanguageToEnglish();

        QVERIFY(QMetaObject::invokeMethod(window.get(), slot.toLatin1().constData()));
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(fixture->prompts.requests.size(), 1);
        QCOMPARE(fixture->prompts.requests[0].title, QString("错误"));
        QCOMPARE(fixture->prompts.requests[0].text, text);
        // The prompt must be parented to the window, not shown free-standing.
        QCOMPARE(fixture->prompts.requests[0].parent, static_cast<QWidget*>(window.get()));
    }

    // Whatever is no regular file is no program either: a FIFO would hold the presence test
    // for good.
    void unopenableProgramCountsAsMissing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<NotAFile>("notAFile");  // for kind "no file"
        QTest::newRow("directory") << "directory" << NotAFile::Directory;
        QTest::newRow("no read permission") << "unreadable" << NotAFile::Directory;
        QTest::newRow("dangling link") << "link" << NotAFile::Directory;
        for (const auto& kind : NotAFileKinds()) {
            // The directory kind from NotAFileKinds is skipped, as the "directory" row above
            // already covers it with a real folder.
            if (kind.second != NotAFile::Directory)
                QTest::newRow(kind.first) << "no file" << kind.second;
        }
    }
    void unopenableProgramCountsAsMissing() {
        QFETCH(QString, kind);
        QFETCH(NotAFile, notAFile);
        // The RN_ABS row is used because it has a button to click.
        const QString program = "TQA-RN-ABS.exe";
        std::unique_ptr<NotAFileAt> thing;
        if (kind == "directory") {
            QVERIFY(QDir().mkdir(program));
        } else if (kind == "unreadable") {
            WriteFile(program, "program");
            // Only write permission is left, so the file cannot be opened for reading. Root would
            // still open it, hence the UnprivilegedUser below for this case.
            QVERIFY(QFile::setPermissions(program, QFile::WriteOwner));
        } else if (kind == "link") {
            // The link points at a name that does not exist, so the path exists only as a dangling
            // link.
            QVERIFY(QFile::link("gone.exe", program));
        } else {
            // NotAFileAt makes the requested kind of non-file at the program's absolute path; Made
            // reports whether that worked.
            thing = std::make_unique<NotAFileAt>(notAFile, Absolute(program));
            QVERIFY(thing->Made());
        }
        MakeWindow();
        {
            // The scope ends right after the click, so root is back before the checks and before
            // cleanup removes the folder.
            std::optional<UnprivilegedUser> user;
            if (kind == "unreadable") user.emplace(fixture->path());
            Child<QToolButton>("TQA_RN_ABS_Button")->click();
        }
        // Only the "no file" rows have a thing to ask; the other kinds made nothing that could
        // block.
        if (thing) QVERIFY2(!thing->ReaderBlocked(), "the presence test opened the FIFO");
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(fixture->prompts.requests.size(), 1);
        QCOMPARE(fixture->prompts.requests[0].text, QString("未安装TQA-RN-ABS应用程序"));
    }

    // One window for all buttons: the files of every model are there at once, so a
    // button wired to the wrong key shows the wrong model.
    void hoverShowsItsModel() {
        // Every key gets its own text in both languages and its own coloured picture, so each
        // hover result points at exactly one key.
        for (const ExpectedRow& row : kRows) {
            if (!row.key) continue;
            WriteFile(QString("information/%1-CN").arg(row.key), QByteArray("中文 ") + row.key);
            WriteFile(QString("information/%1-EN").arg(row.key), QByteArray("English ") + row.key);
            WritePicture(row.key);
        }
        MakeWindow();
        for (const QString prefix : {"中文 ", "English "}) {
            // The language switches once, between the Chinese pass and the English pass over all
            // buttons.
            if (prefix == "English ") window->LanguageToEnglish();
            for (const ExpectedRow& row : kRows) {
                if (!row.button) continue;
                Hover(row.button);
                // The pane must hold the file's content exactly; no line end was written, so none
                // may appear.
                QVERIFY2(PaneText() == prefix + row.key, row.button);
                QVERIFY2(
                    CentreColour(Picture()->pixmap(Qt::ReturnByValue)) == ColourOfPicture(row.key),
                    row.button);
            }
        }
        // Hovering must never start a program.
        QVERIFY(opener.opened.isEmpty());
    }

    void buttonsShowTheirPictures() {
        for (const ExpectedRow& row : kRows) {
            // Pictures are written under each row's picture name, so a button reading its key
            // instead (TQA-HX-E4) would find no file and stay empty.
            if (row.picture) WritePicture(row.picture, QSize(240, 120));
        }
        MakeWindow();
        for (const ExpectedRow& row : kRows) {
            if (!row.button) continue;
            QToolButton* tool = Child<QToolButton>(row.button);
            // A 240x120 picture is shown at the button's 120x60 icon size; the centre colour still
            // names the file.
            QCOMPARE(tool->iconSize(), QSize(120, 60));
            QVERIFY2(!tool->icon().isNull(), row.button);
            QVERIFY2(
                CentreColour(tool->icon().pixmap(QSize(120, 60))) == ColourOfPicture(row.picture),
                row.button);
        }
    }

    // No pictures exist here, so each button must fall back to its form text; the expected texts
    // are the form's as they stand.
    void withoutPicturesButtonsShowTheirTag() {
        MakeWindow();
        const QStringList tags{"TQA_QJ05", "TQA_PS_VMH2", "TQA-RN-ABS", "TQA_VMH3"};
        const QStringList buttons{"TQA_LASER_05_Button", "TQA_PS_G3_NC_Button", "TQA_RN_ABS_Button",
                                  "TQA_KVR_C5_NC_Button"};
        for (int i = 0; i < buttons.size(); ++i) {
            QToolButton* tool = Child<QToolButton>(buttons[i]);
            QVERIFY(tool->icon().isNull());
            QCOMPARE(tool->text(), tags[i]);
        }
    }

    // Only rows with an action, since the test looks the action up by name.
    void actionsSitInTheirMenus_data() { AddRows(true); }
    void actionsSitInTheirMenus() {
        QFETCH(QString, action);
        QFETCH(QString, menu);
        MakeWindow();
        QStringList menus;
        // An action's associated widgets may include more than menus; only menus are collected.
        for (QWidget* widget : Child<QAction>(action)->associatedWidgets()) {
            if (qobject_cast<QMenu*>(widget)) menus << widget->objectName();
        }
        // A null menu field means the action must sit in no menu at all.
        QCOMPARE(menus, menu.isEmpty() ? QStringList() : QStringList{menu});
    }

    void iconsComeFromImageFiles() {
        // Only these five shared files are written and no model picture, so model actions and the
        // listed submenus must take their icons from them.
        for (const char* name : {"Drivetype", "Encode", "NavFuntion", "China", "about"}) {
            WritePicture(name, QSize(32, 32));
        }
        MakeWindow();
        for (const ExpectedRow& row : kRows) {
            if (row.action) QVERIFY2(!Child<QAction>(row.action)->icon().isNull(), row.action);
        }
        for (const char* menu : {"menuEncode", "menuBLDCNav", "menuPSDcNav", "menuPSBldcNav"}) {
            QVERIFY2(!Child<QMenu>(menu)->icon().isNull(), menu);
        }
        QVERIFY(!Child<QAction>("actionChinse")->icon().isNull());
        QVERIFY(!Child<QAction>("actionAbout")->icon().isNull());
        // Files that are not there give empty icons; the top menus never get one.
        QVERIFY(Child<QAction>("actionEnglish")->icon().isNull());
        QVERIFY(Child<QMenu>("menuGYRO")->icon().isNull());
        QVERIFY(Child<QMenu>("menuDrive")->icon().isNull());
    }

    void paneReportsMissingFilesInItsLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pictureText");
        QTest::newRow("Chinese") << false << "未找到TQA-YG-W7-CN的产品信息"
                                 << "TQA-YG-W7  图片未找到";
        QTest::newRow("English") << true << "not find  TQA-YG-W7-EN Product information"
                                 << "TQA-YG-W7  Image not find";
    }
    void paneReportsMissingFilesInItsLanguage() {
        QFETCH(bool, english);
        QFETCH(QString, text);
        QFETCH(QString, pictureText);
        // The other language's text is there, and must not stand in.
        WriteFile(english ? "information/TQA-YG-W7-CN" : "information/TQA-YG-W7-EN", "other");
        MakeWindow();
        if (english) window->LanguageToEnglish();
        Hover("TQA_YG_W7_Button");
        QCOMPARE(PaneText(), text);
        QCOMPARE(Picture()->text(), pictureText);
        // Without a picture, the label shows a notice text and holds no pixmap.
        QVERIFY(Picture()->pixmap(Qt::ReturnByValue).isNull());
    }

    // The launcher's texts and pictures are read at its start and at each hover: a FIFO among
    // them would hold it for good. Whatever is no regular file counts as missing.
    void filesThatAreNoFilesCountAsMissing_data() {
        QTest::addColumn<NotAFile>("kind");
        for (const auto& kind : NotAFileKinds()) QTest::newRow(kind.first) << kind.second;
    }
    void filesThatAreNoFilesCountAsMissing() {
        QFETCH(NotAFile, kind);
        std::vector<std::unique_ptr<NotAFileAt>> things;
        // Both "Drivetype.png" and "drivetype.png" are made non-files: the menu icons read the
        // first and the About logo reads the second, as the icon and logo tests show.
        for (const char* file :
             {"information/TQA-YG-W7-CN", "images/TQA-YG-W7.png", "images/Drivetype.png",
              "images/drivetype.png", "images/Encode.png"}) {
            things.push_back(std::make_unique<NotAFileAt>(kind, Absolute(file)));
            QVERIFY2(things.back()->Made(), file);
        }
        MakeWindow();
        Hover("TQA_YG_W7_Button");
        // Neither building the window nor hovering may have opened any of them as a FIFO reader.
        for (const std::unique_ptr<NotAFileAt>& thing : things)
            QVERIFY2(!thing->ReaderBlocked(), "a FIFO was opened");
        QCOMPARE(PaneText(), QString("未找到TQA-YG-W7-CN的产品信息"));
        QCOMPARE(Picture()->text(), QString("TQA-YG-W7  图片未找到"));
        QVERIFY(Child<QToolButton>("TQA_YG_W7_Button")->icon().isNull());
        QVERIFY(Child<QMenu>("menuEncode")->icon().isNull());
        QVERIFY(
            AboutDialog()->findChild<QLabel*>("label_logo")->pixmap(Qt::ReturnByValue).isNull());
    }

    void informationLinesBecomeParagraphs_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("paragraphs");
        // The worked cases: "first\n\nlast\n" gives three blocks, the inner empty line kept and no
        // block after the final "\n"; "\r\n" leaves no "\r"; the UTF-8 byte-order mark is dropped;
        // an empty file gives the single empty block every document has.
        QTest::newRow("empty line kept, no trailing paragraph")
            << QByteArray("first\n\nlast\n") << QStringList{"first", "", "last"};
        QTest::newRow("Windows line ends")
            << QByteArray("first\r\nsecond\r\n") << QStringList{"first", "second"};
        QTest::newRow("leading empty line") << QByteArray("\nbody") << QStringList{"", "body"};
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF型号: TQA-YG-W7\n") << QStringList{"型号: TQA-YG-W7"};
        QTest::newRow("empty file") << QByteArray() << QStringList{""};
    }
    void informationLinesBecomeParagraphs() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, paragraphs);
        WriteFile("information/TQA-YG-W7-CN", content);
        MakeWindow();
        // Text set beforehand proves the hover replaces the pane's content rather than appending
        // to it.
        Child<QPlainTextEdit>("ProductInformation")->setPlainText("earlier text");
        Hover("TQA_YG_W7_Button");
        QStringList shown;
        const QTextDocument* document = Child<QPlainTextEdit>("ProductInformation")->document();
        // Blocks are compared one by one, so a lost empty line or a stray "\r" shows as a
        // difference.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            shown << block.text();
        }
        QCOMPARE(shown, paragraphs);
    }

    void pictureIsScaledIntoThePane() {
        WritePicture("TQA-RN-ABS", QSize(400, 100));
        MakeWindow();
        // The picture label sits inside ProductImageWidget. With that widget fixed at 200x200, a
        // 400x100 picture scaled with its aspect ratio kept becomes 200x50 (factor 0.5, bound by
        // the width).
        Child<QWidget>("ProductImageWidget")->setFixedSize(200, 200);
        Hover("TQA_RN_ABS_Button");
        QCOMPARE(Picture()->pixmap(Qt::ReturnByValue).size(), QSize(200, 50));
    }

    void paneKeepsContentUntilTheNextEnter() {
        WriteFile("information/TQA-RN-ABS-CN", "encoder");
        WriteFile("information/TQA-RN-ABS-EN", "encoder in English");
        MakeWindow();
        Hover("TQA_RN_ABS_Button");
        QEvent leave(QEvent::Leave);
        // Leaving the button must not clear the pane.
        QCoreApplication::sendEvent(Child<QToolButton>("TQA_RN_ABS_Button"), &leave);
        window->LanguageToEnglish();
        // Switching the language does not reread the file; the Chinese text stays until the next
        // Enter.
        QCOMPARE(PaneText(), QString("encoder"));
        Hover("TQA_RN_ABS_Button");
        QCOMPARE(PaneText(), QString("encoder in English"));
        Hover("TQA_YG_W7_Button");
        // YG_W7 has no files here, so the next hover shows the English missing-text notice.
        QCOMPARE(PaneText(), QString("not find  TQA-YG-W7-EN Product information"));
    }

    void languageSwitchTexts_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("menuEncode") << "menuEncode"
                                    << "编码器"
                                    << "Encode";
        QTest::newRow("ProductSelectBox") << "ProductSelectBox"
                                          << "设备列表"
                                          << "Drvice List";
        QTest::newRow("menuVAREVIdirav") << "menuVAREVIdirav"
                                         << "激光扫描传感器"
                                         << "Laser Scannf Sensor";
        QTest::newRow("menuNavSensor") << "menuNavSensor"
                                       << "导航传感器"
                                       << "Navigation Sensor";
        QTest::newRow("actionAbout") << "actionAbout"
                                     << "关于"
                                     << "About";
        QTest::newRow("SteerDriveNavBox") << "SteerDriveNavBox"
                                          << "舵轮驱动器(集成导航功能)(无刷,有刷电机)"
                                          << "Steer Motor Driver(Navigation)(DC,BLDC)";
        QTest::newRow("BldcDriverNavBox") << "BldcDriverNavBox"
                                          << "差速驱动器(集成导航功能)(无刷电机)"
                                          << "Differential Motor Driver(Navigation)(BLDC)";
        // Texts the switch leaves as the form has them.
        QTest::newRow("window title") << "MainWindow"
                                      << "柯沃克斯科技  Korvex"
                                      << "柯沃克斯科技  Korvex";
        QTest::newRow("model button") << "TQA_LASER_05_Button"
                                      << "TQA_QJ05"
                                      << "TQA_QJ05";
        QTest::newRow("caption") << "label_30"
                                 << "YF-xxxx,QJxx"
                                 << "YF-xxxx,QJxx";
        QTest::newRow("model action") << "actionTQA_YG_W7"
                                      << "TQA_YG_W7"
                                      << "TQA_YG_W7";
        QTest::newRow("language action") << "actionChinse"
                                         << "中文"
                                         << "中文";
    }
    void languageSwitchTexts() {
        QFETCH(QString, object);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        MakeWindow();
        // The window itself is not among its children, so its title is read directly. For other
        // names each typed lookup returns null on the wrong type, so the chain reaches the first
        // matching type and ends with QLabel.
        const auto shown = [&] {
            if (object == "MainWindow") return window->windowTitle();
            if (auto* menu = Child<QMenu>(object)) return menu->title();
            if (auto* action = Child<QAction>(object)) return action->text();
            if (auto* box = Child<QGroupBox>(object)) return box->title();
            if (auto* button = Child<QToolButton>(object)) return button->text();
            return Child<QLabel>(object)->text();
        };
        QCOMPARE(shown(), chinese);
        // Switches through the actions, not the window methods, and then back, so both directions
        // are checked.
        Child<QAction>("actionEnglish")->trigger();
        QCOMPARE(shown(), english);
        Child<QAction>("actionChinse")->trigger();
        QCOMPARE(shown(), chinese);
    }

    // Qt's own buttons and dialogs follow the language actions.
    void qtTextsFollowTheLanguage() {
        MakeWindow();
        // The Chinese Qt translation is active from the start; the QPlatformTheme context holds
        // the texts of Qt's standard buttons.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
        Child<QAction>("actionEnglish")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        Child<QAction>("actionChinse")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
    }

    void everySwitchedTextNamesAFormObject() {
        MakeWindow();
        window->LanguageToEnglish();
        // Every entry must name an existing form object and, after the switch, carry its English
        // text.
        for (const LanguageText& text : LauncherWindowTexts()) {
            const QObject* target = window->findChild<QObject*>(text.object);
            QVERIFY2(target, qPrintable(text.object));
            // Title entries are read from the "title" property (menus and group boxes), all others
            // from "text".
            const char* property = text.kind == LanguageText::Title ? "title" : "text";
            QVERIFY2(target->property(property).toString() == text.english,
                     qPrintable(text.object));
        }
    }

    void aboutShowsTheLaunchersTexts_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("firstNote");
        QTest::addColumn<QString>("lastNote");
        // The labels are, in order: dialog title, the name label, version label, date label and
        // the notes box title; the name label is empty in English.
        QTest::newRow("Chinese") << false
                                 << QStringList{"关于", "柯沃克斯机器人科技 参数配置软件",
                                                "软件版本: 1.3.8", "发布日期: 2020-10-15",
                                                "版本信息"}
                                 << "软件版本: 1.3.8:"
                                 << "  1.3.8 增加TQA-PLYM-xxx, 配置软件，优化布局";
        QTest::newRow("English") << true
                                 << QStringList{"About", "", "Version: 1.3.8",
                                                "Release Data: 2020-10-15", "Release Notes"}
                                 << "Version: 1.3.8:"
                                 << "  1.3.8 Add TQA-PLYM-xxx configuration software to "
                                    "optimize layout";
    }
    void aboutShowsTheLaunchersTexts() {
        QFETCH(bool, english);
        QFETCH(QStringList, labels);
        QFETCH(QString, firstNote);
        QFETCH(QString, lastNote);
        MakeWindow();
        // Switch back and forth: the notes must not pile up.
        window->LanguageToEnglish();
        window->LanguageToChinese();
        if (english) window->LanguageToEnglish();

        QDialog* about = AboutDialog();
        QVERIFY(about);
        const QStringList shown{about->windowTitle(),
                                about->findChild<QLabel*>("label_Korvex")->text(),
                                about->findChild<QLabel*>("label_Ver")->text(),
                                about->findChild<QLabel*>("label_Data")->text(),
                                about->findChild<QGroupBox*>("ReleaseNotes")->title()};
        QCOMPARE(shown, labels);
        QStringList notes;
        const QTextDocument* document = about->findChild<QTextEdit*>("NoteMessage")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            notes << block.text();
        }
        QCOMPARE(notes.size(), 9);
        QCOMPARE(notes.first(), firstNote);
        QCOMPARE(notes.last(), lastNote);
        QVERIFY(notes.filter("1.3.5").isEmpty());
        // The notes view stays enabled.
        QVERIFY(about->findChild<QTextEdit*>("NoteMessage")->isEnabled());
    }

    void aboutLogoIsAFileBesideTheLauncher_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }
    void aboutLogoIsAFileBesideTheLauncher() {
        QFETCH(bool, present);
        // The logo file is lower-case "drivetype", unlike the capitalised "Drivetype" used for
        // icons.
        if (present) WritePicture("drivetype", QSize(48, 48));
        MakeWindow();
        const QPixmap logo =
            AboutDialog()->findChild<QLabel*>("label_logo")->pixmap(Qt::ReturnByValue);
        // A missing file leaves the logo pixmap null instead of failing.
        QCOMPARE(logo.isNull(), !present);
        if (present) QCOMPARE(CentreColour(logo), ColourOfPicture("drivetype"));
    }

    void aboutActionShowsTheDialog() {
        MakeWindow();
        QDialog* about = AboutDialog();
        // The dialog exists, hidden, as soon as the window does.
        QVERIFY(!about->isVisible());
        Child<QAction>("actionAbout")->trigger();
        QVERIFY(about->isVisible());
        // Shown application-modal, so it blocks the launcher's other windows while open.
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        about->close();
        QVERIFY(!about->isVisible());
    }

    // With both stores cleared by the fixture, the window starts in Chinese and writes 0 into
    // both, together with its geometry and window state.
    void firstStartWritesChineseIntoBothStores() {
        MakeWindow();
        QCOMPARE(Child<QMenu>("menuDrive")->title(), QString("设备"));
        QSettings tools("ConfigParameters", "Save");
        QSettings editor("VarevIdirav", "Parameters");
        QCOMPARE(tools.value("Language"), QVariant(0));
        QCOMPARE(editor.value("Language"), QVariant(0));
        QVERIFY(!tools.value("geometry").toByteArray().isEmpty());
        QVERIFY(tools.contains("windowState"));
    }

    void storedLanguageIsApplied_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("menuDrive");
        QTest::addColumn<int>("written");
        QTest::newRow("English") << QVariant(1) << "Device" << 1;
        QTest::newRow("Chinese") << QVariant(0) << "设备" << 0;
        // Any stored value other than 1 is taken as Chinese; 2 comes out as the Chinese menu title
        // and is rewritten as 0 in both stores.
        QTest::newRow("other value") << QVariant(2) << "设备" << 0;
    }
    void storedLanguageIsApplied() {
        QFETCH(QVariant, stored);
        QFETCH(QString, menuDrive);
        QFETCH(int, written);
        QSettings("ConfigParameters", "Save").setValue("Language", stored);
        MakeWindow();
        QCOMPARE(Child<QMenu>("menuDrive")->title(), menuDrive);
        QCOMPARE(QSettings("ConfigParameters", "Save").value("Language").toInt(), written);
        QCOMPARE(QSettings("VarevIdirav", "Parameters").value("Language").toInt(), written);
    }

    void languageSwitchWritesBothStoresAtOnce() {
        MakeWindow();
        window->resize(700, 500);
        Child<QAction>("actionEnglish")->trigger();
        QSettings tools("ConfigParameters", "Save");
        QCOMPARE(tools.value("Language").toInt(), 1);
        // The language switch also saves the layout, so geometry and state must equal what the
        // window reports right after the switch; saveState uses version 0.
        QCOMPARE(tools.value("geometry").toByteArray(), window->saveGeometry());
        QCOMPARE(tools.value("windowState").toByteArray(), window->saveState(0));
        QCOMPARE(QSettings("VarevIdirav", "Parameters").value("Language").toInt(), 1);

        Child<QAction>("actionChinse")->trigger();
        QCOMPARE(QSettings("ConfigParameters", "Save").value("Language").toInt(), 0);
        QCOMPARE(QSettings("VarevIdirav", "Parameters").value("Language").toInt(), 0);
    }

    void closingWritesTheLastLayout() {
        MakeWindow();
        window->LanguageToEnglish();
        window->resize(640, 480);
        const QByteArray geometry = window->saveGeometry();
        // Destroying the window writes its last geometry, which must match what was read just
        // before.
        window.reset();
        QCOMPARE(QSettings("ConfigParameters", "Save").value("geometry").toByteArray(), geometry);

        MakeWindow();
        // A new window takes its size and language from the stores the previous one wrote.
        QCOMPARE(window->size(), QSize(640, 480));
        QCOMPARE(Child<QMenu>("menuDrive")->title(), QString("Device"));
    }
};

QTEST_MAIN(TestLauncherWindow)
#include "tst_launcher_window.moc"
