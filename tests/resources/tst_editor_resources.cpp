/*
 * Checks that, once InitEditorResources has run, every image the editor uses loads from the Qt
 * resource system under ":/images/". Each image must be at least 16 by 16 and have a pixel that is
 * not fully transparent. Short paths, with no slash after the colon and no extension, must give
 * the same picture and a usable icon.
 */
#include <QtTest>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "editor_resources.h"

// Every image the editor's forms and code name, by its fixed path.
static const char* const kImages[] = {
    "English.png",
    "Intensity.png",
    "ConnectSensor.png",
    "China.png",
    "DispCloud.png",
    "newFile.png",
    "Edition.png",
    "Simulation.png",
    "Usartsettingt.png",
    "openFile.png",
    "Yellow.png",
    "Undo.png",
    "Orange.png",
    "Save_as.png",
    "Zoom_in.png",
    "upload.png",
    "deleteAll.png",
    "SensorSetting.png",
    "Yellow1.png",
    "signout.png",
    "reboot.png",
    "copy.png",
    "Japan.png",
    "Straight.png",
    "information.png",
    "about.png",
    "application-exit.png",
    "CaseChannel.png",
    "EthernetSetting.png",
    "download.png",
    "SelfCheck.png",
    "Red.png",
    "Gray1.png",
    "Gray2.png",
    "Gray3.png",
    "Gray4.png",
    "Gray5.png",
    "Gray6.png",
    "Save.png",
    "GrayFault.png",
    "DispLine.png",
    "distance.png",
    "radar.png",
    "disconnect.png",
    "paste.png",
    "cut.png",
    "Zoom_out.png",
    "Ratio.png",
    "Redot.png",
    "connect.png",
    "Manual.png",
    "Red3.png",
    "monitor.png",
    "settings.png",
    "Green1.png",
    "Green2.png",
    "Green3.png",
    "Green4.png",
    "Green5.png",
    "Green6.png",
    "Refresh.png",
    "dataTable.png",
    "round.png",
    "Fan.png",
    "Delete.png",
    "open_file_128px.ico",
    "Orange2.png",
    "GreenFault.png",
    "Ethernet.png",
    "disconnected.png",
    "connected.png",
    "DispGraph.png",
    "ParametersSet.png",
    "Polygon.png",
    "Rectangle.png",
    "Serial.png",
    "view.png",
};

class TestEditorResources : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the test functions, so the resources are set up for every row.
    void initTestCase() { InitEditorResources(); }

    void imageLoads_data() {
        QTest::addColumn<QString>("path");
        for (const char* name : kImages) {
            // E.g. "Red.png" becomes ":/images/Red.png"; the row is named after the file, so a
            // failure names the image.
            const QString path = QStringLiteral(":/images/") + QLatin1String(name);
            QTest::newRow(name) << path;
        }
    }
    void imageLoads() {
        QFETCH(QString, path);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // A null or tiny image fails here before its pixels are scanned.
        QVERIFY(image.width() >= 16 && image.height() >= 16);
        // An icon must show something: not every pixel may be transparent.
        bool drawn = false;
        // ARGB32 gives every format an alpha channel; pixels of formats without alpha become 255
        // and count as drawn.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // Both loops stop at the first pixel with nonzero alpha, so the scan is full only for an
        // all-transparent image.
        for (int y = 0; y < argb.height() && !drawn; ++y)
            for (int x = 0; x < argb.width() && !drawn; ++x) drawn = qAlpha(argb.pixel(x, y)) > 0;
        QVERIFY(drawn);
    }

    // Some code names a picture without the slash or the extension; the image reader
    // finds the file by trying the known extensions.
    void shortPathLoads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        // The second column is the full path the short one should resolve to.
        QTest::newRow("ConnectSensor") << ":images/ConnectSensor"
                                       << ":/images/ConnectSensor.png";
        QTest::newRow("newFile") << ":images/newFile"
                                 << ":/images/newFile.png";
        QTest::newRow("radar") << ":images/radar"
                               << ":/images/radar.png";
    }
    void shortPathLoads() {
        QFETCH(QString, path);
        QFETCH(QString, file);
        const QPixmap pixmap(path);
        QVERIFY(!pixmap.isNull());
        // The reference is converted to the pixmap's format, so pixels are compared, not storage
        // formats.
        QCOMPARE(pixmap.toImage(), QImage(file).convertToFormat(pixmap.toImage().format()));
        const QIcon icon(path);
        // The icon must also give a 24 by 24 pixmap from the short path.
        QVERIFY(!icon.pixmap(24, 24).isNull());
    }
};

QTEST_MAIN(TestEditorResources)
#include "tst_editor_resources.moc"
