#pragma once

#include "parameter_config_file.h"

// The two builds' configuration files, written out here so the tests pin them rather than
// take them from the build that is being tested.
namespace ConfigFormats {
using K = ConfigValueKind;
inline const ParameterConfigFormat Gyro{"TQA-YG-W7",
                                        ".YGW7",
                                        {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer,
                                         K::Integer, K::Decimal, K::Integer}};
inline const ParameterConfigFormat Encoder{
    "TQA-RN-ABS", ".RN", {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer, K::Integer}};
}  // namespace ConfigFormats
