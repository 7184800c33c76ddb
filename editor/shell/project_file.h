#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

#include "area_case_data.h"
#include "display_language.h"
#include "sensor_records.h"

// The editor's project file: a header line naming the scanner model, the "SensorSetting"
// section with the values of the sensor-parameter dock, and the "CoordTableData" section with
// the 64 area cases, one value per line. Widget-free: the main window reads the whole file,
// decodes it, and applies it only when all of it decoded, so a damaged file changes nothing.
namespace ProjectFile {

// By model; empty for a value that is no model.
QString Header(DEVICETYPE deviceType);     // "TQA_VR_30"
QString Extension(DEVICETYPE deviceType);  // ".VR30"
QString Filter(DEVICETYPE deviceType);     // "(*.VR30)"

// The name to save under: the model's extension is appended unless the name already ends in
// it, letter case included (plan.vr30 becomes plan.vr30.VR30).
QString WithExtension(const QString& fileName, DEVICETYPE deviceType);

// One case as the file names it. The shape kinds are the file's own; ApplyCases keeps only
// those the output accepts.
struct CaseEntry {
    int32_t index = 0;
    AreaCaseRecord record;
};

struct Content {
    DEVICETYPE deviceType = LASER30;
    QVector<int32_t> sensorSetting;  // one per SensorSettingLayout() line, within its range
    QVector<CaseEntry> cases;        // in file order of their last entries
};

// The platform's text line end, which the file is written with; reading takes CR LF and LF.
QByteArray NativeLineEnd();

QByteArray Encode(DEVICETYPE deviceType, const QVector<int32_t>& sensorSetting,
                  const QList<AreaCaseRecord>& areas, const QByteArray& lineEnd = NativeLineEnd());

// Nothing for a file that is not a whole project of one of the models: an unknown header,
// a missing or short section, a title after more than 1000 other lines, a value that is no
// number, a case index outside 0..63, more than 64 case entries, a coordinate beyond
// +-CoordinateLimit, an output of more than 10000 points or a file that ends inside a case.
// A case named twice keeps only its last entry. List values come as the file holds them (see
// CorrectListValues).
std::optional<Content> Decode(const QByteArray& bytes);
// The same, reading the device's lines as they are needed and no further than the first line
// the format cannot hold.
std::optional<Content> Decode(QIODevice& device);

// A list value of a project that its list did not hold: in the "SensorSetting" section
// (`caseIndex` -1) or in a case.
struct CorrectedValue {
    int32_t caseIndex = -1;
    QString field;
};

// The value list line `line` of the "SensorSetting" section holds for `value`: the value
// where the list holds it, else the record's value where the list holds that, else the
// default.
int32_t FitSensorListValue(int line, int32_t value, const SENSOR_PARA& held);

// Corrects every list value of `project` that its list does not hold (-1 from the earlier
// program, say) the way the dock corrects a scanner's reply: it takes the value the editor
// holds now (`held`, `areas`) where the list holds that, else the default. The shape kinds
// are left to ApplyCases.
QVector<CorrectedValue> CorrectListValues(Content& project, const SENSOR_PARA& held,
                                          const QList<AreaCaseRecord>& areas);

// Writes the cases into `areas`: the named cases take the file's values and points, and each
// output's shape kind where the output accepts it (output 1 polygon, arc or rectangle; outputs
// 2 and 3 any kind). Cases the file does not name keep their content.
void ApplyCases(const QVector<CaseEntry>& cases, QList<AreaCaseRecord>& areas);

// Replaces the file at `path` with `bytes` only once all of them are written; on failure the
// old file stays as it was and `error` says why, in `language`.
bool Save(const QString& path, const QByteArray& bytes, DisplayLanguage language, QString* error);

}  // namespace ProjectFile
