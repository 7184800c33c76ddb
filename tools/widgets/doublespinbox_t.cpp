/*
 * Implements the wheel-proof double spin box; only the wheel handler differs from QDoubleSpinBox.
 */
#include "doublespinbox_t.h"

DoubleSpinBox_T::DoubleSpinBox_T(QWidget* parent) : QDoubleSpinBox(parent) {}

DoubleSpinBox_T::~DoubleSpinBox_T() = default;

void DoubleSpinBox_T::wheelEvent(QWheelEvent*) {}
