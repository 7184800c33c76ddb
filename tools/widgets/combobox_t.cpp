/*
 * Implements the wheel-proof combo box; only the wheel handler differs from QComboBox.
 */
#include "combobox_t.h"

ComboBox_T::ComboBox_T(QWidget* parent) : QComboBox(parent) {}

ComboBox_T::~ComboBox_T() = default;

void ComboBox_T::wheelEvent(QWheelEvent*) {}
