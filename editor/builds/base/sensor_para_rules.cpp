/*
 * Puts out-of-range list values in a parameter record back into range before the dock shows the
 * record.
 */
#include "sensor_para_rules.h"

namespace {

constexpr int AngleField = 12;
constexpr int32_t AngleFallback = 1;  // 0.050 degrees, valid at both motor speeds

}  // namespace

void CorrectSensorParaForDock(SENSOR_PARA& para, bool ethernet) {
    for (int field = 0; field < SENSOR_PARA::Count; ++field) {
        const int size = SensorParaListSizes[field];
        if (size == 0 || (IsEthernetOnlyField(field) && !ethernet)) continue;
        int32_t& value = para.at(field);
        // A stored 7 in the 5-item angle list becomes 1. A stored 7 in the 4-item filter list
        // becomes 0.
        if (value < 0 || value >= size) value = field == AngleField ? AngleFallback : 0;
    }
}
