// The launcher run from the folder the stage-launcher target lays out, on a real X server:
// its navigation-scanner and YF-scanner rows start the editors staged there, each showing its
// window as a program of its own.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QToolButton>
#include <QtTest>
#include <csignal>

#include "mainwindow.h"
#include "recorded_prompts.h"

namespace {

const QString EditorTitle = QString::fromUtf8("柯沃克斯机器人科技 Korvex");

QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// The titles of the top-level X windows of the program started from `fileName` (X names a
// window's instance after the program's file).
QStringList WindowTitlesOf(const QString& fileName) {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-children"});
    xwininfo.waitForFinished();
    QStringList titles;
    const QRegularExpression line("^\\s+0x[0-9a-f]+ \"(.*)\": \\(\"" +
                                  QRegularExpression::escape(fileName) + "\"");
    for (const QString& text : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) titles << match.captured(1);
    }
    return titles;
}

// The processes running `program`, found by their executable.
QList<qint64> ProcessesOf(const QString& program) {
    QList<qint64> found;
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 id = pid.toLongLong(&isPid);
        if (isPid && QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == wanted) found << id;
    }
    return found;
}

// Ends what the test started, also when a check fails first.
struct StartedPrograms {
    QString program;
    ~StartedPrograms() {
        for (qint64 pid : ProcessesOf(program)) ::kill(pid_t(pid), SIGTERM);
    }
};

}  // namespace

class TestStagedEditors : public QObject {
    Q_OBJECT
private slots:
    void rowStartsItsStagedEditor_data() {
        QTest::addColumn<QString>("stagedName");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("button");
        QTest::newRow("navigation") << "TQA-WD-xxx.exe" << QStringLiteral(NAV_EDITOR_PATH)
                                    << "TQA_WD_xxx_Button";
        QTest::newRow("YF") << "TQA-QJ05.exe" << QStringLiteral(YF_EDITOR_PATH)
                            << "TQA_LASER_05_Button";
    }
    void rowStartsItsStagedEditor() {
        QFETCH(QString, stagedName);
        QFETCH(QString, built);
        QFETCH(QString, button);
        const QString stage = QStringLiteral(STAGE_DIR);
        const QString staged = stage + "/" + stagedName;
        QCOMPARE(FileHash(staged), FileHash(built));
        QVERIFY(ProcessesOf(staged).isEmpty());

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(stage));
        RecordedPrompts prompts;
        StartedPrograms editors{staged};
        MainWindow launcher;
        auto* row = launcher.findChild<QToolButton*>(button);
        QVERIFY(row);
        row->click();
        QDir::setCurrent(previous);
        QVERIFY(prompts.requests.isEmpty());

        // The editor shows its start dialog over its main window.
        QTRY_VERIFY_WITH_TIMEOUT(WindowTitlesOf(stagedName).contains(EditorTitle), 30000);
        const QList<qint64> started = ProcessesOf(staged);
        QCOMPARE(started.size(), 1);
        QCOMPARE(QFileInfo(QString("/proc/%1/cwd").arg(started[0])).symLinkTarget(),
                 QFileInfo(stage).canonicalFilePath());

        QCOMPARE(::kill(pid_t(started[0]), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ProcessesOf(staged).isEmpty(), 60000);
    }
};

QTEST_MAIN(TestStagedEditors)
#include "tst_staged_editors.moc"
