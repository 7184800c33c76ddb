// libFuzzer target: arbitrary bytes from the gyroscope, in arbitrary pieces, through the tool's
// link as the window hands them over, with the window's requests and time-outs in between;
// the live values go through the test page's texts. The seeds are made by
// make_gyro_seeds.py, which writes its input the way this reads it.

#include "fuzz_device_link.h"
#include "gyro_link.h"

namespace {
QVector<FuzzFrameKind> ReplyKinds() {
    QVector<FuzzFrameKind> kinds;
    for (const GyroReply& reply :
         {kParameterReply, kWriteReply, kProductReply, kRebootReply, kGyroTestReply}) {
        kinds.append({reply.letters, reply.length});
    }
    return kinds;
}

void ShowTestValues(const GyroTestValues& values, DisplayLanguage language) {
    GyroAngleText(values.angleHundredths);
    GyroTemperatureText(values.temperatureTenths);
    GyroErrorText(values.errorBits, language);
    FuzzReach::Reached("test reply");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzReach::Expect({"parameter reply", "product reply", "write reply", "test reply"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QVector<FuzzFrameKind> kinds = ReplyKinds();
    FuzzedDataProvider input(data, size);
    const DisplayLanguage language = input.ConsumeBool() ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE;
    GyroLink link([] { return GyroParameterRecord(); }, [] { return GyroTestInputs(); });
    link.SetLanguage(language);
    WatchDeviceLink(link, language);
    QObject::connect(&link, &GyroLink::ParametersRead,
                     [] { FuzzReach::Reached("parameter reply"); });
    QObject::connect(&link, &GyroLink::TestValuesRead, [language](const GyroTestValues& values) {
        ShowTestValues(values, language);
    });
    DriveDeviceLink(input, link, kinds);
    return 0;
}
