#include "scan_sweep_geometry.h"

#include <QtMath>

#include "coordinate_conversions.h"

// The navigation scanner: the serial scan is a fan of 0.5° steps from scene angle 135°;
// the Ethernet sweep covers the full circle from 270° downwards and does not pass through
// the sensor.
namespace {

constexpr double SerialDegToRad = 0.017453292519943295;

void AppendPolar(QPolygon* polygon, float r, float th) {
    int32_t x = 0;
    int32_t y = 0;
    PolarToPoint(&r, &th, &x, &y);
    polygon->append(QPoint(x, y));
}

QPolygon SerialFan(const QVector<uint16_t>& values) {
    QPolygon polygon;
    polygon.reserve(values.size() + 2);
    polygon.append(QPoint(0, 0));
    for (int i = 0; i < values.size(); ++i) {
        const float th = static_cast<float>((0.5 * i + 135) * SerialDegToRad);
        AppendPolar(&polygon, values[i], th);
    }
    polygon.append(QPoint(0, 0));
    return polygon;
}

QPolygon EthernetCircle(const QVector<uint16_t>& ring, int32_t sweepCount) {
    // The count comes from the device; never read past the ring.
    const int n = qBound(0, sweepCount, ring.size());
    QPolygon polygon;
    polygon.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float degrees = 360.0f / n * (n - i) - 90;
        AppendPolar(&polygon, ring[i], degrees * DegToRad);
    }
    return polygon;
}

}  // namespace

QPolygon ScanSweepPolygon(const ScanDataBuffers& scan, SweepValues values) {
    const bool distance = values == SweepValues::Distance;
    if (scan.connType == CONNECT_SERIAL)
        return SerialFan(distance ? scan.distance : scan.intensity);
    if (scan.connType == CONNECT_ETHERNET)
        return EthernetCircle(distance ? scan.ethDistance : scan.ethIntensity, scan.sweepCount);
    return {};
}

// The serial scan is always the filled fan; only the Ethernet sweep follows the choice.
int SweepDisplayMode(const ScanDataBuffers& scan) {
    return scan.connType == CONNECT_SERIAL ? int(DISPLAY_GRAPH) : scan.displayMode;
}

// The navigation scanner sees all round: the view draws only its grid and rings.
bool ViewDrawsAxesAndShade() { return false; }
