// libFuzzer target: any file opened as a parameter tool's configuration, read as the
// gyroscope build (whole numbers and one decimal) and the encoder build (whole numbers) do.

#include <QTextStream>
#include <cstdlib>

#include "config_formats.h"
#include "fuzz_reach.h"

namespace {

void Read(QByteArray bytes, const ParameterConfigFormat& format, const char* reached) {
    QTextStream in(&bytes, QIODevice::ReadOnly);
    if (!ReadParameterConfigHeader(in, format)) return;
    if (ReadParameterConfigValues(in, format).size() != format.kinds.size()) std::abort();
    FuzzReach::Reached(reached);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzReach::Expect({"gyroscope values", "encoder values"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    Read(bytes, ConfigFormats::Gyro, "gyroscope values");
    Read(bytes, ConfigFormats::Encoder, "encoder values");
    return 0;
}
