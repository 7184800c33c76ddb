/*
 * Converts between integer millimetre points and float polar form by one fixed float path each
 * way; the two polar-to-point routines differ only in using the standard or the toolkit's fast
 * sine and cosine.
 */
#include "coordinate_conversions.h"

#include <QtMath>
#include <cmath>

void CartesianToPolar(const int32_t* x, const int32_t* y, float* r, float* th) {
    const float a =
        static_cast<float>(std::atan2(static_cast<double>(*y), static_cast<double>(*x)));
    // Adding a full turn and taking it off again from 3pi/2 up folds atan2's range into the
    // header's one: (1, 0) gives 2pi, which becomes 0, and (-1, -1) keeps 5pi/4 instead of -3pi/4.
    float t = static_cast<float>(a + 6.283185307179586);
    if (t >= 4.712389f) t = t - 6.2831855f;
    *th = t;
    const double dx = *x;
    const double dy = *y;
    const float s = static_cast<float>(dx * dx + dy * dy);
    *r = static_cast<float>(std::sqrt(static_cast<double>(s)));
}

void PointToPolar(const int32_t* x, const int32_t* y, float* r, float* th) {
    CartesianToPolar(x, y, r, th);
}

void PolarToCartesian(const float* r, const float* th, int32_t* x, int32_t* y) {
    const float c = static_cast<float>(std::cos(static_cast<double>(*th)));
    const float s = static_cast<float>(std::sin(static_cast<double>(*th)));
    // The products are taken in double: in float a fifth of the round trips lose a millimetre.
    *x = static_cast<int32_t>(static_cast<double>(c) * *r);
    *y = static_cast<int32_t>(static_cast<double>(s) * *r);
}

void PolarToPoint(const float* r, const float* th, int32_t* x, int32_t* y) {
    const double angle = *th;
    *x = static_cast<int32_t>(*r * qFastCos(angle));
    *y = static_cast<int32_t>(*r * qFastSin(angle));
}
