/*
 * Maps the integer zoom to a scale and picks the grid and label steps for that scale. Each scanner
 * model's lowest zoom and scene extent live here too, and Limit clamps the zoom between them.
 */
#include "view_zoom.h"

#include <cmath>

namespace ViewZoom {

namespace {
// Scales of zoom 180 and 40 written with six digits, just below the exact values, so
// those two zoom values take the finer step.
constexpr double Zoom341Scale = 3.5;
constexpr double Zoom180Scale = 0.378929;
constexpr double Zoom40Scale = 0.0544094;
}  // namespace

// Zoom 250 gives 1, 300 gives 2, and 200 gives 0.5.
double Scale(int zoom) { return std::pow(2.0, (zoom - OneToOne) / 50.0); }

int DeviceMinimum(int32_t deviceType, int fallback) {
    switch (deviceType) {
        case LASER05:
            return 70;
        case LASER10:
            return 30;
        case LASER20:
            return -20;
        case LASER30:
            return -55;
        case LASER50:
            return -90;
        default:
            return fallback;
    }
}

int DeviceExtent(int32_t deviceType, int fallback) {
    const int32_t range = DeviceMaxRange(deviceType);
    // A negative range from DeviceMaxRange is treated as no model.
    return range < 0 ? fallback : 2 * range;
}

int Limit(int zoom, const DEVICETYPE* deviceType) {
    if (zoom > Max) zoom = Max;
    if (deviceType) {
        // Passing the zoom itself as the fallback leaves an unknown model with no lower limit.
        const int minimum = DeviceMinimum(*deviceType, zoom);
        if (zoom < minimum) zoom = minimum;
    }
    return zoom;
}

int GridStep(double scale) {
    if (scale > Zoom341Scale) return 10;
    if (scale > Zoom180Scale) return 100;
    if (scale > Zoom40Scale) return 1000;
    return 10000;
}

int LabelStep(double scale) { return scale > Zoom341Scale ? 50 : GridStep(scale); }

int DownToMultiple(double value, int step) {
    // The remainder keeps the sign of the value, so 1234.7 with step 100 gives 1200 and -1234.7
    // gives -1200.
    const int t = static_cast<int>(std::trunc(value));
    return static_cast<int>(std::trunc(value - t % step));
}

}  // namespace ViewZoom
