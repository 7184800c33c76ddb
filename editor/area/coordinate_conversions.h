#pragma once

#include <cstdint>

// Conversions between integer millimetre points (scanner at the origin, y forward) and
// polar form (radius in mm, angle in radians counter-clockwise from +x). Angles in polar
// form are folded into [-pi/2, 3pi/2), so the only jump lies straight behind the scanner.
// The float steps are fixed: the area transfer depends on them bit for bit.

void CartesianToPolar(const int32_t* x, const int32_t* y, float* r, float* th);
// Same result as CartesianToPolar; the name the area transfer and the area items use.
void PointToPolar(const int32_t* x, const int32_t* y, float* r, float* th);

// Standard cosine and sine; results truncated toward zero.
void PolarToCartesian(const float* r, const float* th, int32_t* x, int32_t* y);
// Toolkit's table-driven fast cosine and sine, for whole scans; truncated toward zero.
void PolarToPoint(const float* r, const float* th, int32_t* x, int32_t* y);

// Degree factors the callers use.
constexpr float RadToDeg = 57.29578f;
constexpr float DegToRad = 0.017453292f;
