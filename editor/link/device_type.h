#pragma once

#include <cstdint>

// Scanner model index; sets the maximum range, the view extent and the zoom limits.
typedef int32_t DEVICETYPE;
enum DeviceModel : int32_t { LASER05 = 0, LASER10 = 1, LASER20 = 2, LASER30 = 3, LASER50 = 4 };

// Maximum distance in mm of a model; -1 for a value that is no model.
constexpr int32_t DeviceMaxRange(int32_t deviceType) {
    return deviceType == LASER05   ? 6000
           : deviceType == LASER10 ? 12000
           : deviceType == LASER20 ? 24000
           : deviceType == LASER30 ? 36000
           : deviceType == LASER50 ? 60000
                                   : -1;
}
