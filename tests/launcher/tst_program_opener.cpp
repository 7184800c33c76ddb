/*
 * Checks that DesktopProgramOpener picks how to open a file from its owner execute bit rather than
 * its name, and that each route does what it should. WriteFile puts a file with chosen permissions
 * into a temporary directory. The route test only flips that bit. The executable test runs a shell
 * script that records how it was started. The plain-file test points QDesktopServices' "file"
 * handler at a UrlCatcher, so the desktop open is captured instead of performed.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "program_opener.h"

// Receives what the desktop would have been asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL passed to Catch, in arrival order; comparing the whole list also catches a second
    // opening.
    QList<QUrl> urls;
public slots:
    // A slot because setUrlHandler calls it by name.
    void Catch(const QUrl& url) { urls << url; }
};

class TestProgramOpener : public QObject {
    Q_OBJECT

    QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content,
                      QFile::Permissions permissions) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An empty path on failure.
        if (!file.open(QIODevice::WriteOnly)) return QString();
        file.write(content);
        file.close();
        // Applied after writing, so the file ends with exactly the given bits; e.g. ReadOwner |
        // WriteOwner leaves it without ExeOwner.
        file.setPermissions(permissions);
        return path;
    }

private slots:
    // Both rows use the same ".exe" name and script content, so only the execute bit can decide
    // the route.
    void routeByExecutable_data() {
        QTest::addColumn<bool>("executable");
        QTest::newRow("executable") << true;
        QTest::newRow("plain file") << false;
    }
    void routeByExecutable() {
        QFETCH(bool, executable);
        QTemporaryDir dir;
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) permissions |= QFile::ExeOwner;
        const QString path = WriteFile(dir, "TQA-X.exe", "#!/bin/sh\n", permissions);
        QCOMPARE(DesktopProgramOpener::RouteFor(path) == DesktopProgramOpener::Route::StartProcess,
                 executable);
    }

    void executableStartsDetachedWithoutArguments() {
        QTemporaryDir dir;
        QTemporaryDir workingDir;
        const QString marker = dir.filePath("ran");
        // The script writes "$#|$0|$PWD" to a .tmp file and renames it, so the marker never
        // appears half written. Started bare from workingDir, it holds "0|<program>|<workingDir>".
        const QByteArray script = "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$0\" \"$PWD\" > '" +
                                  marker.toUtf8() + ".tmp'\nmv '" + marker.toUtf8() + ".tmp' '" +
                                  marker.toUtf8() + "'\n";
        const QString program = WriteFile(dir, "TQA-RN-ABS.exe", script,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The opener is called with workingDir as the current directory; the directory is restored
        // right after Open.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingDir.path()));

        DesktopProgramOpener().Open(program);
        QDir::setCurrent(previous);

        // The detached process is only polled for, up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 60000);
        QFile result(marker);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QList<QByteArray> fields = result.readAll().split('|');
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[0], QByteArray("0"));
        QCOMPARE(QString::fromUtf8(fields[1]), program);
        // Canonical paths, since the temporary directory may be reached through a symlink.
        QCOMPARE(QDir(QString::fromUtf8(fields[2])).canonicalPath(),
                 QDir(workingDir.path()).canonicalPath());
    }

    void otherFilesGoToTheDesktop() {
        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, "TQA-YG-W7.exe", "not a program", QFile::ReadOwner | QFile::WriteOwner);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "Catch");
        DesktopProgramOpener().Open(path);
        // Unset at once so later opens reach the real desktop again.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

QTEST_MAIN(TestProgramOpener)
#include "tst_program_opener.moc"
