/*
 * Turns the latest scan into a closed fan-shaped polygon for the view: the origin, one point per
 * value, then the origin again. The serial scan and the Ethernet sweep differ in which buffers
 * they read and in how they spread the angles. Any other connection type gives an empty polygon.
 */
#include "scan_sweep_geometry.h"

#include <QtMath>

#include "coordinate_conversions.h"

namespace {

void AppendPolar(QPolygon* polygon, float r, float th) {
    int32_t x = 0;
    int32_t y = 0;
    PolarToPoint(&r, &th, &x, &y);
    polygon->append(QPoint(x, y));
}

void AppendSerialScan(QPolygon* polygon, const QVector<uint16_t>& values) {
    for (int i = 0; i < values.size(); ++i) {
        // Serial points lie half a degree apart, starting at 110 degrees: point 0 lies at 110
        // degrees and point 2 at 111 degrees.
        const float th = static_cast<float>((110 + 0.5 * i) * (M_PI / 180));
        AppendPolar(polygon, values[i], th);
    }
}

void AppendEthernetSweep(QPolygon* polygon, const QVector<uint16_t>& ring, int32_t sweepCount) {
    // The count comes from the device; never read past the ring.
    const int n = qBound(0, sweepCount, ring.size());
    for (int i = 0; i < n; ++i) {
        // The n points share 320 degrees and run downward. With n = 640, point 0 lies at 430
        // degrees and point 639 at 110.5 degrees.
        const float degrees = 320.0f / n * (n - i) + 110;
        AppendPolar(polygon, ring[i], degrees * DegToRad);
    }
}

}  // namespace

QPolygon ScanSweepPolygon(const ScanDataBuffers& scan, SweepValues values) {
    const bool distance = values == SweepValues::Distance;
    QPolygon polygon;
    if (scan.connType == CONNECT_SERIAL) {
        const QVector<uint16_t>& source = distance ? scan.distance : scan.intensity;
        polygon.reserve(source.size() + 2);
        polygon.append(QPoint(0, 0));
        AppendSerialScan(&polygon, source);
    } else if (scan.connType == CONNECT_ETHERNET) {
        const QVector<uint16_t>& ring = distance ? scan.ethDistance : scan.ethIntensity;
        // Room for the clamped point count plus the two origin points.
        polygon.reserve(qBound(0, scan.sweepCount, ring.size()) + 2);
        polygon.append(QPoint(0, 0));
        AppendEthernetSweep(&polygon, ring, scan.sweepCount);
    } else {
        return polygon;
    }
    polygon.append(QPoint(0, 0));
    return polygon;
}

int SweepDisplayMode(const ScanDataBuffers& scan) { return scan.displayMode; }

// The sweep leaves a gap behind the sensor: the view shades it and draws the axes.
bool ViewDrawsAxesAndShade() { return true; }
