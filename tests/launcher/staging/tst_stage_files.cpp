/*
 * Checks that StageFiles lays out a folder the launcher can use, and that a launcher window finds
 * what it needs in that folder. The first test reads back the information texts of every key in
 * both languages, every picture and every manual. The second blocks the images folder and expects
 * WriteAll to fail and report errors. The last two build a MainWindow inside a LauncherFixture,
 * whose temporary folder is the working directory the window reads from. One hovers a button to
 * fill its pane and picture; the other clicks a button and waits for a staged script to run.
 */
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <QtTest>

#include "../launcher_fixture.h"
#include "mainwindow.h"
#include "stage_files.h"

class TestStageFiles : public QObject {
    Q_OBJECT

    QString ReadLikeTheLauncher(const QString& path) {
        // Text mode turns "\r\n" into "\n" on reading, so the startsWith checks below see "\n"
        // whatever line ends were written; a file that cannot be opened yields an empty string,
        // which then fails those checks for its key.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
        return QTextStream(&file).readAll();
    }

private slots:
    void writesEverythingTheLauncherReads() {
        QTemporaryDir dir;
        StageFiles files(dir.path());
        QVERIFY2(files.WriteAll(), qPrintable(files.errors().join('\n')));

        // Pinning the count makes a dropped or added key fail here instead of silently changing
        // how many files the loop below visits.
        QCOMPARE(StageFiles::InformationKeys().size(), 37);
        for (const QString& key : StageFiles::InformationKeys()) {
            const QString chinese = ReadLikeTheLauncher(dir.filePath("information/" + key + "-CN"));
            const QString english = ReadLikeTheLauncher(dir.filePath("information/" + key + "-EN"));
            QVERIFY2(chinese.startsWith("型号: " + key + "\n"), qPrintable(key));
            QVERIFY2(english.startsWith("Model: " + key + "\n"), qPrintable(key));
            // Rejects an English text whose series line is present but left blank.
            QVERIFY2(!english.contains("Product series: \n"), qPrintable(key));
        }
        for (const QString& picture : StageFiles::PictureFiles()) {
            QVERIFY2(!QImage(dir.filePath(picture)).isNull(), qPrintable(picture));
        }
        for (const QString& manual : StageFiles::ManualFiles()) {
            QFile pdf(dir.filePath(manual));
            QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(manual));
            // Each manual must open and begin with the five-byte PDF signature.
            QVERIFY(pdf.read(5) == "%PDF-");
        }
    }

    void unwritableFolderIsReported() {
        QTemporaryDir dir;
        // A plain file named "images" occupies the path the pictures' folder needs, so WriteAll
        // cannot create anything beneath it.
        QFile blocker(dir.filePath("images"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        StageFiles files(dir.path());
        QVERIFY(!files.WriteAll());
        QVERIFY(!files.errors().isEmpty());
    }

    void stagedFolderFillsTheWindow() {
        LauncherFixture fixture;
        StageFiles files(fixture.path());
        QVERIFY(files.WriteAll());
        MainWindow window;
        // Only buttons whose object name starts with "TQA_" are checked; each must have loaded an
        // icon from the staged pictures.
        for (QToolButton* button : window.findChildren<QToolButton*>(QRegularExpression("^TQA_"))) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
        // Sending an Enter event runs the window's hover handling, which reads this model's
        // information text and picture from the staged folder.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(window.findChild<QToolButton*>("TQA_YG_W7_Button"), &enter);
        const QString text = window.findChild<QPlainTextEdit*>("ProductInformation")->toPlainText();
        QVERIFY2(
            text.startsWith("型号: TQA-YG-W7\n产品系列: 陀螺仪产品系列\n配置软件: TQA-YG-W7.exe"),
            qPrintable(text));
        QVERIFY(!window.findChild<QLabel*>("ProductPixmap")->pixmap(Qt::ReturnByValue).isNull());
    }

    // The whole way from a click to a started program, with the platform's opener.
    void stagedFolderStartsAProgramFromItsButton() {
        LauncherFixture fixture;
        QVERIFY(StageFiles(fixture.path()).WriteAll());
        QFile program("TQA-YG-W7.exe");
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The script writes its argument count to a temporary file and then renames it, so
        // "started" appears only when complete and the poll below never reads half a line; "0\n"
        // means it was started with no arguments.
        program.write("#!/bin/sh\necho \"$#\" > started.tmp && mv started.tmp started\n");
        program.close();
        // Owner execute permission is needed for the opener to be able to run the script.
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        MainWindow window;
        window.findChild<QToolButton*>("TQA_YG_W7_Button")->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("started"), 60000);
        QFile started("started");
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(started.readAll(), QByteArray("0\n"));
        // No prompt was recorded, so the launcher treated the staged program as present.
        QVERIFY(fixture.prompts.requests.isEmpty());
    }
};

QTEST_MAIN(TestStageFiles)
#include "tst_stage_files.moc"
