#include "project_file.h"

#include <QBuffer>
#include <algorithm>
#include <array>

#include "dock_values.h"
#include "editor_build.h"
#include "sensor_setting_layout.h"
#include "whole_file_save.h"

namespace ProjectFile {
namespace {

constexpr std::array<const char*, 5> ModelSuffixes = {"05", "10", "20", "30", "50"};
constexpr int OutputCount = AreaCaseRecord::OutputCount;
// Far more than the scanner takes (100) or anyone draws by hand, and few enough that the
// tables, the undo history and every repaint stay quick.
constexpr int MaxPointsPerOutput = 10000;

const QByteArray SensorSettingTitle = "SensorSetting";
const QByteArray CoordTableTitle = "CoordTableData";
const QByteArray CoordTableEnd = "CoordTableDataEnd";

QByteArray PointListStart(int output) {
    return "Out" + QByteArray::number(output + 1) + "CoordStr";
}
QByteArray PointListEnd(int output) { return "Out" + QByteArray::number(output + 1) + "CoordEnd"; }

bool IsModel(DEVICETYPE deviceType) { return deviceType >= LASER05 && deviceType <= LASER50; }

QString ModelText(const char* prefix, DEVICETYPE deviceType) {
    return IsModel(deviceType) ? QString(prefix) + ModelSuffixes[deviceType] : QString();
}

// The twelve settings of a case in file order.
std::array<int32_t*, 12> CaseFields(AreaCaseRecord& r) {
    return {&r.OpenDelay,         &r.CloseDelay,     &r.Hysteresis,      &r.DetectionSize,
            &r.SteerMinDegree,    &r.SteerMaxDegree, &r.VehicleMinSpeed, &r.VehicleMaxSpeed,
            &r.VehicleOptionMode, &r.Out1Shape,      &r.Out2Shape,       &r.Out3Shape};
}

class LineWriter {
public:
    explicit LineWriter(const QByteArray& lineEnd) : lineEnd(lineEnd) {}
    void line(const QByteArray& text) { bytes += text + lineEnd; }
    void number(int32_t value) { line(QByteArray::number(value)); }
    QByteArray bytes;

private:
    QByteArray lineEnd;
};

// Lines no line of the format comes near; a longer one is read past in pieces.
constexpr int MaxLineLength = 1024;
// The writers put each title right after the lines before it; a few stray lines (a note,
// blank lines) are skipped, as the earlier program did, but not a file of them.
constexpr int MaxSkippedLines = 1000;

// The file's lines without their line ends, read from the device as they are needed; a CR
// before the LF belongs to the line end.
class LineReader {
public:
    explicit LineReader(QIODevice& device) : device(device) {}
    bool atEnd() const { return device.atEnd(); }
    // The next line; a line longer than MaxLineLength reads as an empty line, which no value
    // or title of the format is.
    QByteArray read() {
        QByteArray line = device.readLine(MaxLineLength + 2);
        if (!line.endsWith('\n') && !device.atEnd()) {
            SkipRestOfLine();
            return QByteArray();
        }
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        return line;
    }
    // Moves past the next line equal to `title`; false when there is none within
    // MaxSkippedLines lines.
    bool skipPast(const QByteArray& title) {
        for (int skipped = 0; skipped <= MaxSkippedLines && !atEnd(); ++skipped) {
            if (read() == title) return true;
        }
        return false;
    }
    std::optional<int32_t> number() {
        if (atEnd()) return std::nullopt;
        return Number(read());
    }
    static std::optional<int32_t> Number(const QByteArray& text) {
        bool ok = false;
        const int32_t value = text.toInt(&ok, 10);
        return ok ? std::optional<int32_t>(value) : std::nullopt;
    }

private:
    void SkipRestOfLine() {
        while (!device.atEnd()) {
            if (device.readLine(MaxLineLength + 2).endsWith('\n')) return;
        }
    }

    QIODevice& device;
};

void WriteHeader(LineWriter& out, DEVICETYPE deviceType) {
    out.line(Header(deviceType).toLatin1());
}

void WriteSensorSettingSection(LineWriter& out, const QVector<int32_t>& values) {
    out.line(SensorSettingTitle);
    for (int32_t value : values) out.number(value);
}

void WriteCoordTableSection(LineWriter& out, const QList<AreaCaseRecord>& areas) {
    out.line(CoordTableTitle);
    for (int i = 0; i < areas.size(); ++i) {
        out.number(i);
        AreaCaseRecord record = areas[i];
        for (int32_t* field : CaseFields(record)) out.number(*field);
        for (int output = 0; output < OutputCount; ++output) {
            out.line(PointListStart(output));
            for (const QPoint& p : record.points(output)) {
                out.line(QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()));
            }
            out.line(PointListEnd(output));
        }
    }
    out.line(CoordTableEnd);
}

std::optional<DEVICETYPE> ReadHeader(LineReader& in) {
    const QByteArray header = in.read();
    for (DEVICETYPE type = LASER05; type <= LASER50; ++type) {
        if (header == Header(type).toLatin1()) return type;
    }
    return std::nullopt;
}

// A number box shows its value clamped; a list value is corrected once decoded.
int32_t SensorSettingValue(const SensorSettingLine& line, int32_t value) {
    if (line.kind == SensorSettingLine::Number) {
        return qBound(line.minimum, value, line.maximum);
    }
    return value;
}

void CorrectSensorSetting(QVector<int32_t>& values, const SENSOR_PARA& held,
                          QVector<CorrectedValue>* corrected) {
    const QVector<SensorSettingLine>& layout = SensorSettingLayout();
    for (int i = 0; i < layout.size(); ++i) {
        if (layout[i].kind != SensorSettingLine::ListIndex) continue;
        const int32_t fit = FitSensorListValue(i, values[i], held);
        if (fit == values[i]) continue;
        values[i] = fit;
        corrected->append({-1, QString::fromLatin1(layout[i].widget)});
    }
}

void CorrectCase(CaseEntry& entry, const AreaCaseRecord& held, QVector<CorrectedValue>* corrected) {
    const AreaCaseRecord defaults;
    for (const CaseListField& list : CaseListFields) {
        int32_t& value = entry.record.*list.field;
        if (value >= 0 && value < list.size) continue;
        value = FitListValue(value, held.*list.field, defaults.*list.field, list.size);
        corrected->append({entry.index, QString::fromLatin1(list.name)});
    }
}

std::optional<QVector<int32_t>> ReadSensorSettingSection(LineReader& in) {
    if (!in.skipPast(SensorSettingTitle)) return std::nullopt;
    QVector<int32_t> values;
    for (const SensorSettingLine& line : SensorSettingLayout()) {
        const std::optional<int32_t> read = in.number();
        if (!read) return std::nullopt;
        values.append(SensorSettingValue(line, *read));
    }
    return values;
}

bool IsCoordinate(int32_t value) { return value >= -CoordinateLimit && value <= CoordinateLimit; }

// "x,y": y is the text up to a possible second comma, and 0 when the line has none.
std::optional<QPoint> ReadPoint(const QByteArray& line) {
    const QList<QByteArray> parts = line.split(',');
    const std::optional<int32_t> x = LineReader::Number(parts[0]);
    const std::optional<int32_t> y =
        parts.size() < 2 || parts[1].isEmpty() ? 0 : LineReader::Number(parts[1]);
    if (!x || !y || !IsCoordinate(*x) || !IsCoordinate(*y)) return std::nullopt;
    return QPoint(*x, *y);
}

std::optional<QList<QPoint>> ReadPointList(LineReader& in, int output) {
    if (!in.skipPast(PointListStart(output))) return std::nullopt;
    QList<QPoint> points;
    for (;;) {
        if (in.atEnd()) return std::nullopt;
        const QByteArray line = in.read();
        if (line == PointListEnd(output)) return points;
        const std::optional<QPoint> point = ReadPoint(line);
        if (!point || points.size() == MaxPointsPerOutput) return std::nullopt;
        points.append(*point);
    }
}

std::optional<CaseEntry> ReadCase(LineReader& in, int32_t index) {
    CaseEntry entry;
    entry.index = index;
    for (int32_t* field : CaseFields(entry.record)) {
        const std::optional<int32_t> value = in.number();
        if (!value) return std::nullopt;
        *field = *value;
    }
    for (int output = 0; output < OutputCount; ++output) {
        const std::optional<QList<QPoint>> points = ReadPointList(in, output);
        if (!points) return std::nullopt;
        entry.record.points(output) = *points;
    }
    return entry;
}

std::optional<int32_t> CaseIndex(const QByteArray& line) {
    const std::optional<int32_t> index = LineReader::Number(line);
    if (!index || *index < 0 || *index > AreaCaseData::LastCase) return std::nullopt;
    return index;
}

// Only the last entry of a case is applied, so only that one is kept.
void KeepLastEntry(QVector<CaseEntry>& cases, const CaseEntry& entry) {
    const auto named = [&](const CaseEntry& kept) { return kept.index == entry.index; };
    cases.erase(std::remove_if(cases.begin(), cases.end(), named), cases.end());
    cases.append(entry);
}

// The cases up to "CoordTableDataEnd", which the section must reach; the section holds one
// entry per case, so one entry more ends the reading.
std::optional<QVector<CaseEntry>> ReadCoordTableSection(LineReader& in) {
    if (!in.skipPast(CoordTableTitle)) return std::nullopt;
    QVector<CaseEntry> cases;
    for (int entries = 0;; ++entries) {
        if (in.atEnd()) return std::nullopt;
        const QByteArray line = in.read();
        if (line == CoordTableEnd) return cases;
        if (entries == AreaCaseData::CaseCount) return std::nullopt;
        const std::optional<int32_t> index = CaseIndex(line);
        const std::optional<CaseEntry> entry = index ? ReadCase(in, *index) : std::nullopt;
        if (!entry) return std::nullopt;
        KeepLastEntry(cases, *entry);
    }
}

bool AcceptsShape(int output, int32_t shape) {
    const int32_t last = output == 0 ? SHAPE_RECTANGLE : SHAPE_RATIO;
    return shape >= SHAPE_POLYGON && shape <= last;
}

}  // namespace

QString Header(DEVICETYPE deviceType) {
    return ModelText(EditorBuild::ProjectHeaderPrefix, deviceType);
}

QString Extension(DEVICETYPE deviceType) {
    return ModelText(EditorBuild::ProjectExtensionPrefix, deviceType);
}

QString Filter(DEVICETYPE deviceType) {
    return IsModel(deviceType) ? "(*" + Extension(deviceType) + ")" : QString();
}

QString WithExtension(const QString& fileName, DEVICETYPE deviceType) {
    const QString extension = Extension(deviceType);
    return fileName.endsWith(extension, Qt::CaseSensitive) ? fileName : fileName + extension;
}

QByteArray NativeLineEnd() {
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

QByteArray Encode(DEVICETYPE deviceType, const QVector<int32_t>& sensorSetting,
                  const QList<AreaCaseRecord>& areas, const QByteArray& lineEnd) {
    LineWriter out(lineEnd);
    WriteHeader(out, deviceType);
    WriteSensorSettingSection(out, sensorSetting);
    WriteCoordTableSection(out, areas);
    return out.bytes;
}

std::optional<Content> Decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer);
}

std::optional<Content> Decode(QIODevice& device) {
    LineReader in(device);
    const std::optional<DEVICETYPE> deviceType = ReadHeader(in);
    if (!deviceType) return std::nullopt;
    const std::optional<QVector<int32_t>> sensorSetting = ReadSensorSettingSection(in);
    if (!sensorSetting) return std::nullopt;
    const std::optional<QVector<CaseEntry>> cases = ReadCoordTableSection(in);
    if (!cases) return std::nullopt;
    return Content{*deviceType, *sensorSetting, *cases};
}

// Dock lines and record fields share their order up to the address octets.
int32_t FitSensorListValue(int line, int32_t value, const SENSOR_PARA& held) {
    const SENSOR_PARA defaults;
    const bool inRecord = line < SENSOR_PARA::Count;
    return FitListValue(value, inRecord ? held.at(line) : -1, inRecord ? defaults.at(line) : 0,
                        SensorSettingLayout()[line].maximum + 1);
}

QVector<CorrectedValue> CorrectListValues(Content& project, const SENSOR_PARA& held,
                                          const QList<AreaCaseRecord>& areas) {
    QVector<CorrectedValue> corrected;
    CorrectSensorSetting(project.sensorSetting, held, &corrected);
    for (CaseEntry& entry : project.cases) CorrectCase(entry, areas[entry.index], &corrected);
    return corrected;
}

void ApplyCases(const QVector<CaseEntry>& cases, QList<AreaCaseRecord>& areas) {
    for (const CaseEntry& entry : cases) {
        AreaCaseRecord& area = areas[entry.index];
        AreaCaseRecord loaded = entry.record;
        for (int output = 0; output < OutputCount; ++output) {
            if (!AcceptsShape(output, loaded.shape(output)))
                loaded.shape(output) = area.shape(output);
        }
        area = loaded;
    }
}

bool Save(const QString& path, const QByteArray& bytes, DisplayLanguage language, QString* error) {
    return SaveWholeFile(path, bytes, {}, language, error);
}

}  // namespace ProjectFile
