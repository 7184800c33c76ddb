#pragma once

#include <cstdint>

#include "sensor_records.h"

// The view's zoom: one integer shared with the zoom slider; 250 is one pixel per mm and
// every 50 steps double the scale.
namespace ViewZoom {

constexpr int Max = 350;
constexpr int OneToOne = 250;

// Scale (pixels per mm) of a zoom value: 2^((zoom - 250) / 50).
double Scale(int zoom);

// Lowest zoom of a model, which is also the zoom a model change starts at: the whole
// range in view. `fallback` for a value that is no model.
int DeviceMinimum(int32_t deviceType, int fallback);

// Side of the square the view shades and the scene spans: twice the model's range;
// `fallback` for a value that is no model.
int DeviceExtent(int32_t deviceType, int fallback);

// The zoom limited to Max and, when a model is known, to its minimum.
int Limit(int zoom, const DEVICETYPE* deviceType);

// Grid and ring step, and label step, in mm for a scale.
int GridStep(double scale);
int LabelStep(double scale);

// A value taken down to a multiple of step, toward zero on both sides of it.
int DownToMultiple(double value, int step);

}  // namespace ViewZoom
