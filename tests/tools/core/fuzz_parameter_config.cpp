// libFuzzer target: any file opened as a parameter tool's configuration, read as the
// gyroscope build (whole numbers and one decimal) and the encoder build (whole numbers) do.

#include <QTextStream>
#include <cstdlib>

#include "parameter_config_file.h"

namespace {
using K = ConfigValueKind;
const ParameterConfigFormat GyroFormat{"TQA-YG-W7",
                                       ".YGW7",
                                       {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer,
                                        K::Integer, K::Decimal, K::Integer}};
const ParameterConfigFormat EncoderFormat{
    "TQA-RN-ABS", ".RN", {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer, K::Integer}};

void Read(QByteArray bytes, const ParameterConfigFormat& format) {
    QTextStream in(&bytes, QIODevice::ReadOnly);
    if (!ReadParameterConfigHeader(in, format)) return;
    if (ReadParameterConfigValues(in, format).size() != format.kinds.size()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    Read(bytes, GyroFormat);
    Read(bytes, EncoderFormat);
    return 0;
}
