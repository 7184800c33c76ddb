/*
 * Checks the YF project file codec: the header, extension and dialog filter for each model, how a
 * save name gets its extension, and the round trip of the 24 dock values through Encode and
 * Decode. Encode's output is split into lines so single lines can be checked, changed or dropped,
 * then joined back and passed to Decode. Decode must either restore the model and the record or
 * return an empty optional for a damaged file.
 */
#include <QtTest>

#include "project_file.h"
#include "sensor_setting_layout.h"

namespace {

// The areas come from a default-constructed AreaCaseData, so the section after the sensor values
// holds whatever that default gives; these tests only check what comes before it.
QList<AreaCaseRecord> BlankAreas() { return AreaCaseData().areas; }

// The dock as the YF window starts: defaults of the parameter record, the form's address.
const QVector<int32_t> StartDock = {0, 0, 0, 0,    127, 0, 0, 0, 127, 0,   0, 1200,
                                    0, 0, 0, 1780, 0,   0, 0, 0, 192, 168, 1, 88};

// Splitting on '\n' leaves an empty last element when the text ends in a newline, and that element
// is dropped so list indices match file lines counted from 0, e.g. "A\nB\n" gives [A, B]. A "\r\n"
// file would keep '\r' on each line, which is why the line checks use "\n"-encoded files.
QList<QByteArray> Lines(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The inverse of Lines: it restores the trailing newline so an edited file has the same shape as
// one Encode wrote.
QByteArray Joined(const QList<QByteArray>& lines) { return lines.join('\n') + '\n'; }

}  // namespace

// The YF line's project file: "TQA_LASER_nn" headers, ".QJnn" names and a sensor section
// of 24 dock values.
class TestYfProjectFile : public QObject {
    Q_OBJECT
private slots:
    void modelNames_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("extension");
        QTest::newRow("5 m") << 0 << "TQA_LASER_05"
                             << ".QJ05";
        QTest::newRow("10 m") << 1 << "TQA_LASER_10"
                              << ".QJ10";
        QTest::newRow("20 m") << 2 << "TQA_LASER_20"
                              << ".QJ20";
        QTest::newRow("30 m") << 3 << "TQA_LASER_30"
                              << ".QJ30";
        QTest::newRow("50 m") << 4 << "TQA_LASER_50"
                              << ".QJ50";
    }
    // Model indices 0 to 4 pick the header and the extension; the filter is the extension wrapped
    // as "(*.QJnn)".
    void modelNames() {
        QFETCH(int, model);
        QFETCH(QString, header);
        QFETCH(QString, extension);
        QCOMPARE(ProjectFile::Header(model), header);
        QCOMPARE(ProjectFile::Extension(model), extension);
        QCOMPARE(ProjectFile::Filter(model), "(*" + extension + ")");
    }

    void savedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/plan"
                                      << "/tmp/plan.QJ20";
        QTest::newRow("own extension") << "/tmp/plan.QJ20"
                                       << "/tmp/plan.QJ20";
        QTest::newRow("lower case") << "/tmp/plan.qj20"
                                    << "/tmp/plan.qj20.QJ20";
    }
    // Only an exact, case-sensitive ".QJ20" ending counts as the extension, so ".qj20" is kept as
    // part of the name and ".QJ20" is appended after it.
    void savedNames() {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(ProjectFile::WithExtension(name, LASER20), saved);
    }

    void sectionHoldsTheTwentyFourDockValues() {
        QCOMPARE(SensorSettingLayout().size(), 24);
        const QList<QByteArray> lines =
            Lines(ProjectFile::Encode(LASER05, StartDock, BlankAreas(), "\n"));
        QCOMPARE(lines[0], QByteArray("TQA_LASER_05"));
        QCOMPARE(lines[1], QByteArray("SensorSetting"));
        // Lines 23 to 26 of the file: the address 192.168.1.88.
        QCOMPARE(lines.mid(22, 4), QList<QByteArray>({"192", "168", "1", "88"}));
        QCOMPARE(lines[13], QByteArray("1200"));  // motor speed, a number
        QCOMPARE(lines[17], QByteArray("1780"));  // zero value
        QCOMPARE(lines[26], QByteArray("CoordTableData"));

        // Decode accepts CRLF line endings as well as LF and maps the header back to the model's
        // device type.
        const std::optional<ProjectFile::Content> read =
            ProjectFile::Decode(ProjectFile::Encode(LASER50, StartDock, BlankAreas(), "\r\n"));
        QVERIFY(read);
        QCOMPARE(read->deviceType, DEVICETYPE(LASER50));
        QCOMPARE(read->sensorSetting, StartDock);
    }

    // A number box bounds what it is given, as the dock's spin boxes do.
    void numbersAreBoundedByTheirBoxes() {
        QList<QByteArray> lines =
            Lines(ProjectFile::Encode(LASER10, StartDock, BlankAreas(), "\n"));
        lines[13] = "1199";
        lines[22] = "224";
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(lines));
        QVERIFY(read);
        QCOMPARE(read->sensorSetting[11], 1200);
        QCOMPARE(read->sensorSetting[20], 223);
    }

    void damagedFileIsRefusedWhole_data() {
        QTest::addColumn<QByteArray>("file");
        const QList<QByteArray> valid =
            Lines(ProjectFile::Encode(LASER10, StartDock, BlankAreas(), "\n"));
        // Each variant starts from the same valid file and changes a single line, so a refusal can
        // only come from that line.
        auto replaced = [&](int line, const QByteArray& text) {
            QList<QByteArray> lines = valid;
            lines[line] = text;
            return Joined(lines);
        };
        auto removed = [&](int line) {
            QList<QByteArray> lines = valid;
            lines.removeAt(line);
            return Joined(lines);
        };
        QTest::newRow("header with trailing blanks") << replaced(0, "TQA_LASER_10  ");
        QTest::newRow("header in lower case") << replaced(0, "tqa_laser_10");
        QTest::newRow("base line's header") << replaced(0, "TQA_VR_30");
        QTest::newRow("no SensorSetting line") << removed(1);
        QTest::newRow("23 values") << removed(25);
        QTest::newRow("octet that is no number") << replaced(24, "x");
    }
    void damagedFileIsRefusedWhole() {
        QFETCH(QByteArray, file);
        // On any of these rows Decode's optional must be empty, with no partly filled content.
        QVERIFY(!ProjectFile::Decode(file));
    }
};

QTEST_GUILESS_MAIN(TestYfProjectFile)
#include "tst_yf_project_file.moc"
