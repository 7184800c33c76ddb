/*
 * Defines a spin box whose wheel handler is empty, so scrolling never changes its value.
 */
#include "spinbox_t.h"

SpinBox_T::SpinBox_T(QWidget* parent) : QSpinBox(parent) {}

SpinBox_T::~SpinBox_T() = default;

void SpinBox_T::wheelEvent(QWheelEvent*) {}
