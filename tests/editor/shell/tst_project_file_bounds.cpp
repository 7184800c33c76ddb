// Built once per editor build (see CMakeLists.txt): files of tens of millions of lines are
// refused at the first line the format cannot hold, without reading on to their end.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "project_file.h"
#include "sensor_setting_layout.h"

namespace {

constexpr qint64 kLineCount = 25 * 1000 * 1000;
// Far above what the rows below need before their first line the format cannot hold.
constexpr qint64 kReadBound = 1024 * 1024;

QByteArray Line(const QByteArray& text) { return text + '\n'; }

// The build's header, a whole "SensorSetting" section and the "CoordTableData" title.
QByteArray Head() {
    QByteArray head = Line(ProjectFile::Header(LASER30).toLatin1()) + Line("SensorSetting");
    for (const SensorSettingLine& line : SensorSettingLayout())
        head += Line(QByteArray::number(line.minimum));
    return head + Line("CoordTableData");
}

// Case 0 with its twelve settings and three empty outlines.
QByteArray EmptyCase() {
    QByteArray entry = Line("0");
    for (int field = 0; field < 12; ++field) entry += Line("0");
    for (const char* output : {"Out1", "Out2", "Out3"})
        entry += Line(QByteArray(output) + "CoordStr") + Line(QByteArray(output) + "CoordEnd");
    return entry;
}

using Body = std::function<void(QFile&)>;

// `unit` written until the file holds `lines` lines of it or stands at `maxBytes`.
Body Repeated(const QByteArray& unit, qint64 lines, qint64 maxBytes) {
    return [=](QFile& file) {
        QByteArray block;
        while (block.size() < (1 << 20)) block += unit;
        const qint64 blockLines = block.count('\n');
        for (qint64 written = 0; written < lines && file.size() + block.size() <= maxBytes;
             written += blockLines) {
            file.write(block);
        }
    };
}

}  // namespace

Q_DECLARE_METATYPE(Body)

class TestProjectFileBounds : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void longFilesAreRefusedEarly_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<Body>("body");
        const qint64 cap = 63 * 1024 * 1024;
        QTest::newRow("25 M empty lines after the header")
            << Line(ProjectFile::Header(LASER30).toLatin1()) << Repeated("\n", kLineCount, cap);
        QTest::newRow("25 M points in one outline")
            << Head() + Line("0") + QByteArray("0\n").repeated(12) + Line("Out1CoordStr")
            << Repeated("1\n", kLineCount, cap);
        QTest::newRow("one case repeated to 63 MB")
            << Head() << Repeated(EmptyCase(), kLineCount, cap);
    }
    void longFilesAreRefusedEarly() {
        QFETCH(QByteArray, head);
        QFETCH(Body, body);
        QFile file(dir.filePath("long.VR30"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(head);
        body(file);
        file.close();
        QVERIFY(file.size() > 20 * kReadBound);

        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!ProjectFile::Decode(file));
        QVERIFY2(file.pos() < kReadBound, qPrintable(QString::number(file.pos())));
    }

    // The heads the rows above build on are sound: a project closed after them reads.
    void theHeadsAreSound() {
        QVERIFY(ProjectFile::Decode(Head() + Line("CoordTableDataEnd")));
        QVERIFY(ProjectFile::Decode(Head() + EmptyCase() + Line("CoordTableDataEnd")));
    }
};

QTEST_GUILESS_MAIN(TestProjectFileBounds)
#include "tst_project_file_bounds.moc"
