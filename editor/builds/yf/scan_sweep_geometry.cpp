#include "scan_sweep_geometry.h"

#include "coordinate_conversions.h"

// The YF scanner: the serial scan is a fan of 0.5° steps from scene angle 135° that is not
// closed back to the sensor; the Ethernet sweep is the cloud the link stored in scene
// coordinates, after the sensor's origin. Both follow the chosen display mode.
namespace {

constexpr double SerialFirstDegree = 135;
constexpr double SerialStepDegree = 0.5;
constexpr double SerialDegToRad = 0.017453292519943295;

void AppendSerialScan(QPolygon* polygon, const QVector<uint16_t>& values) {
    for (int i = 0; i < values.size(); ++i) {
        const float r = values[i];
        const float th =
            static_cast<float>((SerialStepDegree * i + SerialFirstDegree) * SerialDegToRad);
        int32_t x = 0;
        int32_t y = 0;
        PolarToPoint(&r, &th, &x, &y);
        polygon->append(QPoint(x, y));
    }
}

// The count comes from the device; never read past the cloud.
void AppendCloud(QPolygon* polygon, const QVector<int32_t>& xs, const QVector<int32_t>& ys,
                 int32_t sweepCount) {
    const int n = qBound(0, sweepCount, qMin(xs.size(), ys.size()));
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

int SweepDisplayMode(const ScanDataBuffers& scan) { return scan.displayMode; }

// The sweep leaves a gap behind the sensor: the view shades it and draws the axes.
bool ViewDrawsAxesAndShade() { return true; }
