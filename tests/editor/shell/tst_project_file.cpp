/*
 * Tests the project file codec and its save step. The codec maps each laser model to its header,
 * extension and filter, round-trips random and hand-written models, refuses damaged files whole,
 * parses point lines, and corrects list values or clamps number values. Save must replace a file,
 * and keep the old file when writing fails. Most rows start from a valid encoded file held as a
 * list of lines. They damage it by replacing, removing, inserting or cutting lines, then rejoin it
 * with LF before decoding. Lines are found by their section titles through IndexOf and CaseLine,
 * so rows need no fixed offsets.
 */
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <csignal>

#include "project_file.h"
#include "sensor_setting_layout.h"
#include "suite_dirs.h"

namespace {

// One value per sensor-setting line (22 of them), used wherever a row needs a dock that decodes
// without change.
QVector<int32_t> DefaultDock() {
    return {0, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0, 1, 1, 0, 0, 1, 2, 0, 192, 168, 1, 88};
}

// A fresh AreaCaseData's list: CaseCount records holding default values.
QList<AreaCaseRecord> BlankAreas() { return AreaCaseData().areas; }

QList<QPoint> RandomPoints(QRandomGenerator& random) {
    QList<QPoint> points;
    // The upper bound is exclusive, so 0 to 11 points are drawn and zero gives an empty output.
    const int count = random.bounded(0, 12);  // empty lists included
    for (int i = 0; i < count; ++i) {
        // Both coordinates run from -60000 to 60000 inclusive, so negative values are covered.
        points.append(QPoint(random.bounded(-60000, 60001), random.bounded(-60000, 60001)));
    }
    return points;
}

// Every shape kind an output accepts, negative coordinates and empty lists.
QList<AreaCaseRecord> RandomAreas(QRandomGenerator& random) {
    QList<AreaCaseRecord> areas = BlankAreas();
    for (AreaCaseRecord& r : areas) {
        // Each field is drawn only inside the range the round trip must carry unchanged. For
        // example, bounded(26) gives 0 to 25, and a delay of 40 is treated as unfit further below.
        r.OpenDelay = random.bounded(26);
        r.CloseDelay = random.bounded(26);
        r.Hysteresis = random.bounded(11);
        r.DetectionSize = random.bounded(10);
        r.SteerMinDegree = random.bounded(-90, 1);
        r.SteerMaxDegree = random.bounded(0, 91);
        r.VehicleMinSpeed = random.bounded(-3000, 1);
        r.VehicleMaxSpeed = random.bounded(0, 3001);
        r.VehicleOptionMode = random.bounded(5);
        // Each output draws its kind up to its own top kind, so a random kind never falls outside
        // what that output keeps when applied.
        r.Out1Shape = random.bounded(SHAPE_RECTANGLE + 1);
        r.Out2Shape = random.bounded(SHAPE_RATIO + 1);
        r.Out3Shape = random.bounded(SHAPE_RATIO + 1);
        for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
            r.points(output) = RandomPoints(random);
        }
    }
    return areas;
}

QVector<int32_t> RandomDock(QRandomGenerator& random) {
    QVector<int32_t> values;
    // Drawn inside each line's minimum..maximum (the +1 makes the maximum reachable), so decoding
    // clamps nothing and the round trip compares equal.
    for (const SensorSettingLine& line : SensorSettingLayout()) {
        values.append(random.bounded(line.minimum, line.maximum + 1));
    }
    return values;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // An unreadable file yields a non-empty marker, so a comparison fails with visible text rather
    // than matching some empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The model of the hand-written golden file.
QList<AreaCaseRecord> GoldenAreas() {
    // Only cases 0, 1, 2 and 63 differ from blank. Case 63 carries the extreme values: delays of
    // 25, hysteresis 10, size 9, ±90 degrees and points at ±36000.
    QList<AreaCaseRecord> areas = BlankAreas();
    AreaCaseRecord& a = areas[0];
    a.OpenDelay = 1, a.CloseDelay = 2, a.Hysteresis = 3, a.DetectionSize = 4;
    a.SteerMinDegree = -30, a.SteerMaxDegree = 30, a.VehicleMinSpeed = -500;
    a.VehicleMaxSpeed = 1500, a.VehicleOptionMode = 2;
    a.Out1Shape = SHAPE_POLYGON, a.Out2Shape = SHAPE_FAN, a.Out3Shape = SHAPE_RATIO;
    a.Out1Points = {{1200, -350}, {0, 2000}, {-1200, -350}};
    a.Out2Points = {{0, 300}};
    a.Out3Points = {{0, 150}};
    AreaCaseRecord& b = areas[1];
    b.DetectionSize = 1, b.Out1Shape = SHAPE_ARC, b.Out2Shape = SHAPE_STRAIGHT;
    b.Out1Points = {{1000, 0}, {-1000, 0}};
    b.Out2Points = {{0, 100}};
    AreaCaseRecord& c = areas[2];
    c.OpenDelay = 5, c.CloseDelay = 6, c.DetectionSize = 2, c.VehicleOptionMode = 1;
    c.Out1Shape = SHAPE_RECTANGLE;
    c.Out1Points = {{-500, 1000}, {500, 1000}, {500, 0}, {-500, 0}};
    AreaCaseRecord& d = areas[63];
    d.OpenDelay = 25, d.CloseDelay = 25, d.Hysteresis = 10, d.DetectionSize = 9;
    d.SteerMinDegree = -90, d.SteerMaxDegree = 90, d.VehicleMinSpeed = -2000;
    d.VehicleMaxSpeed = 2000, d.VehicleOptionMode = 4;
    d.Out1Points = {{-36000, -36000}, {36000, 36000}, {0, -1}};
    return areas;
}

// The golden file's 22 SensorSetting values, in file order.
const QVector<int32_t> GoldenDock = {2, 4, 1, 2, 17, 3, 2, 0,   99, 3, 1,
                                     0, 4, 3, 1, 0,  5, 1, 200, 10, 0, 254};

// Splitting "a\nb\n" yields "a", "b" and a trailing empty part, which is dropped so the list holds
// only real lines. A CR LF file keeps the CR at the end of each line.
QList<QByteArray> Lines(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    if (file.endsWith('\n')) lines.removeLast();
    return lines;
}

// Adds back the final LF, so Joined(Lines(f)) gives f back for an LF file.
QByteArray Joined(const QList<QByteArray>& lines) { return lines.join('\n') + '\n'; }

// A small valid file to damage: case 0 has three points in output 1, case 1 one point.
QList<QByteArray> ValidLines() {
    // Case 0 output 1 has three known points and case 1 output 2 has one point, so rows can aim at
    // a real point line.
    QList<AreaCaseRecord> areas = BlankAreas();
    areas[0].Out1Points = {{100, 200}, {-300, 400}, {500, -600}};
    areas[1].Out2Points = {{7, 8}};
    return Lines(ProjectFile::Encode(LASER30, DefaultDock(), areas, "\n"));
}

// A missing title aborts the whole run. Without this, an index of -1 would make a row damage the
// wrong line and fail or pass for the wrong reason.
int IndexOf(const QList<QByteArray>& lines, const QByteArray& line, int from = 0) {
    const int index = lines.indexOf(line, from);
    if (index < 0) qFatal("no line %s", line.constData());
    return index;
}

// The list is taken by value, so every row damages its own copy of the shared valid lines.
QByteArray Replaced(QList<QByteArray> lines, int index, const QByteArray& line) {
    lines[index] = line;
    return Joined(lines);
}

QByteArray Removed(QList<QByteArray> lines, int index) {
    lines.removeAt(index);
    return Joined(lines);
}

// Case fields 0 to 8 in file order.
std::array<int32_t*, 9> CaseFieldsOf(AreaCaseRecord& r) {
    // The order must match the lines after a case's index line: field n sits at CaseLine + 1 + n,
    // which the correction test relies on.
    return {&r.OpenDelay,       &r.CloseDelay,      &r.Hysteresis,
            &r.DetectionSize,   &r.SteerMinDegree,  &r.SteerMaxDegree,
            &r.VehicleMinSpeed, &r.VehicleMaxSpeed, &r.VehicleOptionMode};
}

// Output 1 of case 0 holds `count` points (i, 1).
QByteArray WithPoints(QList<QByteArray> lines, int count) {
    // IndexOf searches from the top, so this is case 0's output 1. Everything between its Str and
    // End titles is swapped out. For example, count 3 writes "0,1", "1,1" and "2,1".
    const int first = IndexOf(lines, "Out1CoordStr") + 1;
    const int end = IndexOf(lines, "Out1CoordEnd");
    QList<QByteArray> points;
    for (int i = 0; i < count; ++i) points.append(QByteArray::number(i) + ",1");
    lines = lines.mid(0, first) + points + lines.mid(end);
    return Joined(lines);
}

// The line index of the case index line of `area`.
int CaseLine(const QList<QByteArray>& lines, int area) {
    // Each case entry ends with its Out3CoordEnd line, so the line after the area-th such line is
    // the next case's index line. For area 0 it is the line right after CoordTableData.
    int line = IndexOf(lines, "CoordTableData") + 1;
    for (int i = 0; i < area; ++i) line = IndexOf(lines, "Out3CoordEnd", line) + 1;
    return line;
}

// Takes away and restores the root's right to write where the permissions say no, so the
// read-only case means the same whoever runs the test.
class FilePermissionOverride {
public:
    // Reads the process's capability sets (version 3 uses two 32-bit words, hence two data
    // entries) and changes only the effective bits. cap / 32 picks the word and cap % 32 the bit,
    // so capability 33 would be word 1, bit 1. A bit is turned back on only if it is in the
    // permitted set, since capset refuses effective bits outside it. Returns false if either call
    // fails.
    static bool Set(bool enabled) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0) return false;
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            const quint32 bit = 1u << (cap % 32);
            if (enabled && (data[cap / 32].permitted & bit)) data[cap / 32].effective |= bit;
            if (!enabled) data[cap / 32].effective &= ~bit;
        }
        return syscall(SYS_capset, &header, data) == 0;
    }
};

// Files may grow only to `bytes` meanwhile, as on a nearly full file system.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of the signal
    // ending the test process. Only the soft limit is lowered, so the saved limits can be
    // restored.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limits and the earlier handler when the scope ends, so later tests write
    // normally.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

}  // namespace

class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    // The "no model" row uses 5, which is not one of the five laser models, and expects all three
    // names empty.
    void namesFollowTheModel_data() {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("filter");
        QTest::newRow("5 m") << int(LASER05) << "TQA_VR_05"
                             << ".VR05"
                             << "(*.VR05)";
        QTest::newRow("10 m") << int(LASER10) << "TQA_VR_10"
                              << ".VR10"
                              << "(*.VR10)";
        QTest::newRow("20 m") << int(LASER20) << "TQA_VR_20"
                              << ".VR20"
                              << "(*.VR20)";
        QTest::newRow("30 m") << int(LASER30) << "TQA_VR_30"
                              << ".VR30"
                              << "(*.VR30)";
        QTest::newRow("50 m") << int(LASER50) << "TQA_VR_50"
                              << ".VR50"
                              << "(*.VR50)";
        QTest::newRow("no model") << 5 << ""
                                  << ""
                                  << "";
    }
    void namesFollowTheModel() {
        QFETCH(int, deviceType);
        QTEST(ProjectFile::Header(deviceType), "header");
        QTEST(ProjectFile::Extension(deviceType), "extension");
        QTEST(ProjectFile::Filter(deviceType), "filter");
    }

    // The suffix check is case-sensitive and model-specific. ".vr30" or another model's ".VR50"
    // still gets ".VR30" appended.
    void extensionIsAppendedUnlessPresent_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bare") << "/tmp/area" << int(LASER30) << "/tmp/area.VR30";
        QTest::newRow("present") << "/tmp/plan.VR30" << int(LASER30) << "/tmp/plan.VR30";
        QTest::newRow("other case") << "/tmp/plan.vr30" << int(LASER30) << "/tmp/plan.vr30.VR30";
        QTest::newRow("other model") << "/tmp/plan.VR50" << int(LASER30) << "/tmp/plan.VR50.VR30";
        QTest::newRow("5 m") << "plan" << int(LASER05) << "plan.VR05";
        QTest::newRow("short name") << "a" << int(LASER50) << "a.VR50";
    }
    void extensionIsAppendedUnlessPresent() {
        QFETCH(QString, chosen);
        QFETCH(int, deviceType);
        QTEST(ProjectFile::WithExtension(chosen, deviceType), "saved");
    }

    void randomModelSurvivesSaveAndReopen_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QByteArray>("lineEnd");
        // Fixed seeds keep every failure repeatable. Each seed runs once with LF and once with CR
        // LF endings.
        for (quint32 seed : {1u, 7u, 20240611u}) {
            QTest::addRow("seed %u LF", seed) << seed << QByteArray("\n");
            QTest::addRow("seed %u CR LF", seed) << seed << QByteArray("\r\n");
        }
    }
    void randomModelSurvivesSaveAndReopen() {
        QFETCH(quint32, seed);
        QFETCH(QByteArray, lineEnd);
        QRandomGenerator random(seed);
        const QList<AreaCaseRecord> areas = RandomAreas(random);
        const QVector<int32_t> dock = RandomDock(random);
        // Draws happen in a fixed order (areas, dock, device type), so a given seed always builds
        // the same model.
        const DEVICETYPE deviceType = random.bounded(LASER05, LASER50 + 1);

        const std::optional<ProjectFile::Content> read =
            ProjectFile::Decode(ProjectFile::Encode(deviceType, dock, areas, lineEnd));
        QVERIFY(read);
        QCOMPARE(read->deviceType, deviceType);
        QCOMPARE(read->sensorSetting, dock);
        QCOMPARE(read->cases.size(), AreaCaseData::CaseCount);
        // The records are filled with different random content, so any field ApplyCases fails to
        // overwrite shows as a mismatch. Blank records could hide a field left at its default.
        QList<AreaCaseRecord> reopened = RandomAreas(random);  // other content everywhere
        ProjectFile::ApplyCases(read->cases, reopened);
        for (int i = 0; i < AreaCaseData::CaseCount; ++i)
            QVERIFY2(reopened[i] == areas[i], qPrintable(QString::number(i)));
    }

    void writesTheHandWrittenFile() {
        const QList<QByteArray> golden =
            Lines(ReadFile(SuiteDirs::SourcePath("tests/editor/shell/data/golden_laser30.VR30")));
        const QList<QByteArray> written =
            Lines(ProjectFile::Encode(LASER30, GoldenDock, GoldenAreas(), "\n"));
        // Comparing line by line first names the first differing line (numbered from 1). The size
        // check after it catches extra or missing trailing lines.
        for (int i = 0; i < qMin(golden.size(), written.size()); ++i) {
            QVERIFY2(written[i] == golden[i],
                     qPrintable(QString("line %1: %2 instead of %3")
                                    .arg(i + 1)
                                    .arg(QString(written[i]), QString(golden[i]))));
        }
        QCOMPARE(written.size(), golden.size());
    }

    void readsTheHandWrittenFile() {
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(
            ReadFile(SuiteDirs::SourcePath("tests/editor/shell/data/golden_laser30.VR30")));
        QVERIFY(read);
        QCOMPARE(read->deviceType, DEVICETYPE(LASER30));
        QCOMPARE(read->sensorSetting, GoldenDock);
        QList<AreaCaseRecord> areas = BlankAreas();
        ProjectFile::ApplyCases(read->cases, areas);
        // The whole list is compared, so the cases the golden file leaves blank must stay blank
        // after applying.
        QVERIFY(areas == GoldenAreas());
    }

    void writesTheNativeLineEnd() {
        const QByteArray file = ProjectFile::Encode(LASER30, DefaultDock(), BlankAreas());
        // Encode without a line end uses the native one. SensorSetting must follow the header
        // directly, and the file must end with CoordTableDataEnd plus one line end.
        QVERIFY(file.startsWith("TQA_VR_30" + ProjectFile::NativeLineEnd() + "SensorSetting"));
        QVERIFY(file.endsWith("CoordTableDataEnd" + ProjectFile::NativeLineEnd()));
    }

    void damagedFileIsRefusedWhole_data() {
        QTest::addColumn<QByteArray>("file");
        const QList<QByteArray> valid = ValidLines();
        // The undamaged base must decode, so each refusal below comes from that row's damage
        // alone.
        QVERIFY(ProjectFile::Decode(Joined(valid)));  // the base the rows damage
        const int sensor = IndexOf(valid, "SensorSetting");
        const int case0 = CaseLine(valid, 0);
        const int case1 = CaseLine(valid, 1);
        const int firstPoint = IndexOf(valid, "Out1CoordStr") + 1;

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header with trailing space") << Replaced(valid, 0, "TQA_VR_30 ");
        QTest::newRow("header in other case") << Replaced(valid, 0, "tqa_vr_30");
        QTest::newRow("other build's header") << Replaced(valid, 0, "TQA_RVU_30");
        QTest::newRow("no SensorSetting line") << Removed(valid, sensor);
        // The setting values follow the title, so sensor + 22 is the last of the 22 values and
        // removing it leaves 21.
        QTest::newRow("short SensorSetting") << Removed(valid, sensor + 22);
        QTest::newRow("setting no number") << Replaced(valid, sensor + 5, "abc");
        QTest::newRow("no CoordTableData line") << Removed(valid, IndexOf(valid, "CoordTableData"));
        // 64 is one past case 63, the highest index GoldenAreas fills.
        QTest::newRow("case index 64") << Replaced(valid, case1, "64");
        QTest::newRow("case index -1") << Replaced(valid, case0, "-1");
        QTest::newRow("case index no number") << Replaced(valid, case1, "x");
        // case0 + 3 is case field 2. A number followed by letters must not be read as its leading
        // digits.
        QTest::newRow("case field no number") << Replaced(valid, case0 + 3, "3a");
        // A letter O stands where a zero digit belongs.
        QTest::newRow("point no number") << Replaced(valid, firstPoint, "1O0,200");
        QTest::newRow("empty point line") << Replaced(valid, firstPoint + 1, "");
        // The smallest 32-bit value lies beyond the ±2000000000 bound that the point-line rows
        // accept.
        QTest::newRow("x of -2147483648") << Replaced(valid, firstPoint, "-2147483648,200");
        QTest::newRow("y beyond the cell bound") << Replaced(valid, firstPoint, "100,2000000001");
        QTest::newRow("x below the cell bound") << Replaced(valid, firstPoint, "-2000000001,0");
        // One more than the 10000 points outputOfTenThousandPointsIsRead accepts.
        QTest::newRow("10001 points in one output") << WithPoints(valid, 10001);
        // Keeps two of case 0's three points and stops there.
        QTest::newRow("cut inside a point list") << Joined(valid.mid(0, firstPoint + 2));
        // Keeps case 1's index line and four of its fields.
        QTest::newRow("cut inside a case") << Joined(valid.mid(0, case1 + 5));
        QTest::newRow("cut before the end line") << Joined(valid.mid(0, valid.size() - 1));
        // The value is just 1 once leading zeros are read, so only the line's length can refuse
        // it.
        QTest::newRow("value line of 2001 bytes")
            << Replaced(valid, sensor + 5, QByteArray(2000, '0') + "1");
    }
    void damagedFileIsRefusedWhole() {
        QFETCH(QByteArray, file);
        QVERIFY(!ProjectFile::Decode(file));
    }

    void pointLinesReadAsTheFormatSays_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("x and y") << QByteArray("1200,-350") << QPoint(1200, -350);
        // A point line may omit y or leave it empty (read as 0), and anything after the second
        // value is skipped.
        QTest::newRow("missing y is 0") << QByteArray("100") << QPoint(100, 0);
        QTest::newRow("empty y is 0") << QByteArray("100,") << QPoint(100, 0);
        QTest::newRow("third value ignored") << QByteArray("100,200,300") << QPoint(100, 200);
        QTest::newRow("cell bounds")
            << QByteArray("-2000000000,2000000000") << QPoint(-2000000000, 2000000000);
    }
    void pointLinesReadAsTheFormatSays() {
        QFETCH(QByteArray, line);
        QList<QByteArray> lines = ValidLines();
        // Replaces the first of case 0's three output 1 points, which becomes Out1Points.first().
        lines[IndexOf(lines, "Out1CoordStr") + 1] = line;
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(lines));
        QVERIFY(read);
        QTEST(read->cases[0].record.Out1Points.first(), "point");
    }

    void outputOfTenThousandPointsIsRead() {
        const std::optional<ProjectFile::Content> read =
            ProjectFile::Decode(WithPoints(ValidLines(), 10000));
        QVERIFY(read);
        QCOMPARE(read->cases[0].record.Out1Points.size(), 10000);
        QCOMPARE(read->cases[0].record.Out1Points.last(), QPoint(9999, 1));
    }

    void shapeKindsOutsideAnOutputsSetKeepTheOldKind_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("kindInFile");
        QTest::addColumn<int>("kindAfter");
        // The editor record holds SHAPE_ARC before applying, so a kind the output refuses shows up
        // as ARC kept.
        const int old = SHAPE_ARC;
        QTest::newRow("output 1 rectangle") << 0 << int(SHAPE_RECTANGLE) << int(SHAPE_RECTANGLE);
        QTest::newRow("output 1 straight") << 0 << int(SHAPE_STRAIGHT) << old;
        QTest::newRow("output 2 straight") << 1 << int(SHAPE_STRAIGHT) << int(SHAPE_STRAIGHT);
        QTest::newRow("output 3 ratio") << 2 << int(SHAPE_RATIO) << int(SHAPE_RATIO);
        QTest::newRow("output 2 six") << 1 << 6 << old;
        QTest::newRow("output 3 negative") << 2 << -1 << old;
    }
    void shapeKindsOutsideAnOutputsSetKeepTheOldKind() {
        QFETCH(int, output);
        QFETCH(int, kindInFile);
        QList<QByteArray> lines = ValidLines();
        // The index line is followed by the nine case fields, so +10 is output 1's kind line and
        // +11 and +12 are those of outputs 2 and 3.
        lines[CaseLine(lines, 0) + 10 + output] = QByteArray::number(kindInFile);
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(lines));
        QVERIFY(read);
        QList<AreaCaseRecord> areas = BlankAreas();
        areas[0].shape(output) = SHAPE_ARC;
        ProjectFile::ApplyCases(read->cases, areas);
        QTEST(int(areas[0].shape(output)), "kindAfter");
        // The points are applied even when the kind in the file is refused.
        QCOMPARE(areas[0].Out1Points, QList<QPoint>({{100, 200}, {-300, 400}, {500, -600}}));
    }

    // A few stray lines before a title are passed over; a run of them ends the reading.
    void strayLinesBeforeATitle_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("read");
        QTest::newRow("1000 before SensorSetting") << QByteArray("SensorSetting") << 1000 << true;
        QTest::newRow("1001 before SensorSetting") << QByteArray("SensorSetting") << 1001 << false;
        QTest::newRow("1000 before Out2CoordStr") << QByteArray("Out2CoordStr") << 1000 << true;
        QTest::newRow("1001 before CoordTableData")
            << QByteArray("CoordTableData") << 1001 << false;
    }
    void strayLinesBeforeATitle() {
        QFETCH(QByteArray, title);
        QFETCH(int, count);
        QFETCH(bool, read);
        QList<QByteArray> lines = ValidLines();
        const int at = IndexOf(lines, title);
        // Inserting at the same index keeps every stray line before the title, alternating "note"
        // and empty lines. 1000 of them are passed over; 1001 refuse the file.
        for (int i = 0; i < count; ++i) lines.insert(at, i % 2 ? "" : "note");
        QCOMPARE(bool(ProjectFile::Decode(Joined(lines))), read);
    }

    // Only the last entry of a case is applied, so it is the only one kept; a section of
    // more entries than cases is refused.
    void caseNamedTwiceKeepsItsLastEntry() {
        QList<QByteArray> lines = ValidLines();
        const int first = CaseLine(lines, 0);
        const int second = CaseLine(lines, 1);
        // Case 0's entry runs from its index line up to, but not including, case 1's index line.
        const QList<QByteArray> entry = lines.mid(first, second - first);
        const QList<QByteArray> again = entry.mid(0, IndexOf(entry, "Out1CoordStr") + 1) +
                                        QList<QByteArray>{"7,8"} +
                                        entry.mid(IndexOf(entry, "Out1CoordEnd"));
        // Both entries name case 0 and the remaining cases are dropped, so the section lists case
        // 0 twice and nothing else.
        const QList<QByteArray> twice =
            lines.mid(0, first) + entry + again + QList<QByteArray>{"CoordTableDataEnd"};
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(twice));
        QVERIFY(read);
        QCOMPARE(read->cases.size(), 1);
        QCOMPARE(read->cases[0].record.Out1Points, QList<QPoint>({{7, 8}}));

        QList<QByteArray> tooMany = lines.mid(0, first);
        // CaseCount + 1 entries, all naming case 0. The count alone refuses the file, even though
        // only one case is named.
        for (int i = 0; i <= AreaCaseData::CaseCount; ++i) tooMany << entry;
        tooMany << "CoordTableDataEnd";
        QVERIFY(!ProjectFile::Decode(Joined(tooMany)));
    }

    void sectionNamingOneCaseChangesOnlyThatCase() {
        QList<QByteArray> lines = ValidLines();
        const int first = CaseLine(lines, 0);
        const int second = CaseLine(lines, 1);
        QList<QByteArray> one = lines.mid(0, first);
        // Case 0's entry body is filed under index 5. The index line is skipped by starting at
        // first + 1.
        one << "5" << lines.mid(first + 1, second - first - 1) << "CoordTableDataEnd";
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(one));
        QVERIFY(read);
        QRandomGenerator random(3);
        const QList<AreaCaseRecord> before = RandomAreas(random);
        QList<AreaCaseRecord> areas = before;
        ProjectFile::ApplyCases(read->cases, areas);
        for (int i = 0; i < AreaCaseData::CaseCount; ++i) {
            // Cases the section does not name keep their random content.
            if (i != 5) QVERIFY(areas[i] == before[i]);
        }
        QCOMPARE(areas[5].Out1Points, QList<QPoint>({{100, 200}, {-300, 400}, {500, -600}}));
    }

    // A list value its list lacks no longer refuses the file: it takes the value the editor
    // holds where the list holds that, else the default, and is named.
    void listValuesTheListsLackAreCorrected_data() {
        QTest::addColumn<int>("caseIndex");  // -1: the SensorSetting section
        QTest::addColumn<int>("line");       // dock line, or case field 0..8
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("name");
        // Each row sets a value outside its list. "held" is what the editor's record or case
        // holds; "after" is the value the row expects once corrected, taken from held when it fits
        // and from the default otherwise.
        QTest::newRow("angle -1 of the earlier program, record fits")
            << -1 << 12 << -1 << 3 << 3 << "Para_ScanSensorAngle";
        QTest::newRow("angle 7, record 7 too: default 0.050 degrees")
            << -1 << 12 << 7 << 7 << 1 << "Para_ScanSensorAngle";
        QTest::newRow("control mode past the list, record fits")
            << -1 << 0 << 6 << 4 << 4 << "Para_ControlMode";
        QTest::newRow("cross filter count -1, record unfit: default count 5")
            << -1 << 16 << -1 << 9 << 2 << "Para_CrossFilterNumber";
        QTest::newRow("detection size -1, case fits") << 0 << 3 << -1 << 4 << 4 << "DetectionSize";
        QTest::newRow("open delay 40, case unfit: default 0")
            << 1 << 0 << 40 << 26 << 0 << "OpenDelay";
        QTest::newRow("option mode 5, case fits") << 1 << 8 << 5 << 2 << 2 << "VehicleOptionMode";
    }
    void listValuesTheListsLackAreCorrected() {
        QFETCH(int, caseIndex);
        QFETCH(int, line);
        QFETCH(int, inFile);
        QFETCH(int, held);
        QFETCH(int, after);
        QFETCH(QString, name);
        QList<QByteArray> lines = ValidLines();
        // Dock values start right after the SensorSetting title, and case fields right after the
        // case's index line.
        const int at = caseIndex < 0 ? IndexOf(lines, "SensorSetting") + 1 + line
                                     : CaseLine(lines, caseIndex) + 1 + line;
        lines[at] = QByteArray::number(inFile);
        std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(lines));
        QVERIFY(read);
        SENSOR_PARA record;
        QList<AreaCaseRecord> areas = BlankAreas();
        // Puts the held value where CorrectListValues looks for the editor's current value.
        if (caseIndex < 0)
            record.at(line) = held;
        else
            *CaseFieldsOf(areas[caseIndex])[line] = held;

        const QVector<ProjectFile::CorrectedValue> corrected =
            ProjectFile::CorrectListValues(*read, record, areas);
        // Exactly one value is named, with caseIndex -1 marking the SensorSetting section.
        QCOMPARE(corrected.size(), 1);
        QCOMPARE(corrected[0].caseIndex, caseIndex);
        QCOMPARE(corrected[0].field, name);
        if (caseIndex < 0) {
            QCOMPARE(read->sensorSetting[line], after);
        } else {
            // Case corrections land in read->cases and show only after applying. The point count
            // shows the rest of the case is still applied: 3 for case 0, none for case 1.
            ProjectFile::ApplyCases(read->cases, areas);
            QCOMPARE(*CaseFieldsOf(areas[caseIndex])[line], after);
            QCOMPARE(areas[caseIndex].Out1Points.size(), caseIndex == 0 ? 3 : 0);
        }
    }

    void fileWithFitValuesNeedsNoCorrection() {
        std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(ValidLines()));
        QVERIFY(read);
        const ProjectFile::Content before = *read;
        // Nothing is named and the dock stays as read, whatever the held values are.
        QVERIFY(ProjectFile::CorrectListValues(*read, SENSOR_PARA(), BlankAreas()).isEmpty());
        QCOMPARE(read->sensorSetting, before.sensorSetting);
    }

    void numberBoxesClampWhatTheyCannotShow_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("shown");
        // Values a number box cannot show are clamped to its nearest bound on decode. For example,
        // 500 becomes 127 and 0 becomes 1.
        QTest::newRow("RS485 address high") << 4 << 500 << 127;
        QTest::newRow("CAN address 0") << 8 << 0 << 1;
        QTest::newRow("first octet 10") << 18 << 10 << 192;
        QTest::newRow("last octet 255") << 21 << 255 << 254;
    }
    void numberBoxesClampWhatTheyCannotShow() {
        QFETCH(int, line);
        QFETCH(int, inFile);
        QList<QByteArray> lines = ValidLines();
        lines[IndexOf(lines, "SensorSetting") + 1 + line] = QByteArray::number(inFile);
        const std::optional<ProjectFile::Content> read = ProjectFile::Decode(Joined(lines));
        QVERIFY(read);
        QTEST(int(read->sensorSetting[line]), "shown");
    }

    void saveReplacesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plan.VR30");
        QString error;
        // The bytes are saved as given. The listing checks that replacing leaves no second file
        // behind.
        QVERIFY(ProjectFile::Save(path, "old\n", LANGUAGE_ENGLISH, &error));
        QVERIFY(ProjectFile::Save(path, "new\n", LANGUAGE_ENGLISH, &error));
        QCOMPARE(ReadFile(path), QByteArray("new\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.VR30"});
    }

    void failedSaveKeepsTheOldFile_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("file system full") << false;
    }
    void failedSaveKeepsTheOldFile() {
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir dir;
        const QString path = dir.filePath("plan.VR30");
        QString error;
        QVERIFY(ProjectFile::Save(path, "old\n", LANGUAGE_ENGLISH, &error));
        const QByteArray project = ProjectFile::Encode(LASER30, DefaultDock(), BlankAreas());

        bool saved = true;
        if (readOnlyFolder) {
            // With owner read and execute only, nothing new can be created in the folder. The
            // capability drop makes this hold for root as well.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(FilePermissionOverride::Set(false));
            saved = ProjectFile::Save(path, project, LANGUAGE_ENGLISH, &error);
            FilePermissionOverride::Set(true);
            // Write permission is restored so the temporary folder can be removed afterwards.
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            // The encoded project of CaseCount cases far outgrows 1024 bytes, so writing it must
            // fail while the limit lasts.
            FileSizeLimit limit(1024);
            saved = ProjectFile::Save(path, project, LANGUAGE_ENGLISH, &error);
        }
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        // A failed save must leave the old content intact and no extra file in the folder.
        QCOMPARE(ReadFile(path), QByteArray("old\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.VR30"});
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_project_file.moc"
