#include "scan_sweep_geometry.h"

#include "coordinate_conversions.h"

namespace {
// The serial scan of the YF line starts at 135 degrees, 0.5 degrees a point.
constexpr float SerialFirstDegree = 135.0f;
constexpr float SerialStepDegree = 0.5f;

void AppendSerialScan(QPolygon* polygon, const QVector<uint16_t>& values) {
    for (int i = 0; i < values.size(); ++i) {
        const float r = values[i];
        const float th = (SerialStepDegree * i + SerialFirstDegree) * DegToRad;
        int32_t x = 0;
        int32_t y = 0;
        PolarToPoint(&r, &th, &x, &y);
        polygon->append(QPoint(x, y));
    }
}

// The cloud already holds scene points; the count comes from the device, so it is limited
// to the vectors.
void AppendCloud(QPolygon* polygon, const QVector<int32_t>& xs, const QVector<int32_t>& ys,
                 int32_t sweepCount) {
    const int n = qBound(0, sweepCount, xs.size());
    for (int i = 0; i < n; ++i) polygon->append(QPoint(xs[i], ys[i]));
}
}  // namespace

QPolygon ScanSweepPolygon(const ScanDataBuffers& scan, SweepValues values) {
    const bool distance = values == SweepValues::Distance;
    QPolygon polygon;
    if (scan.connType == CONNECT_SERIAL) {
        polygon.append(QPoint(0, 0));
        AppendSerialScan(&polygon, distance ? scan.distance : scan.intensity);
    } else if (scan.connType == CONNECT_ETHERNET) {
        polygon.append(QPoint(0, 0));
        AppendCloud(&polygon, distance ? scan.cloudDistanceX : scan.cloudIntensityX,
                    distance ? scan.cloudDistanceY : scan.cloudIntensityY, scan.sweepCount);
    }
    return polygon;
}

// Both links draw in the chosen mode.
int SweepDisplayMode(const ScanDataBuffers& scan) { return scan.displayMode; }
