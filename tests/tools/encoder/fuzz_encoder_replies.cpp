// libFuzzer target: arbitrary bytes from the encoder, in arbitrary pieces, through the tool's
// Modbus RTU link as the window hands them over, with the window's requests and time-outs in
// between (a time-out moves the link on to the next address); the live values go through the
// test page's texts. The seeds are made by make_encoder_seeds.py, which writes its input the
// way this reads it.

#include "encoder_link.h"
#include "fuzz_device_link.h"

namespace {
// The replies at every address the link scans, so the CRCs are completed wherever it listens.
QVector<FuzzFrameKind> ReplyKinds() {
    QVector<FuzzFrameKind> kinds;
    for (int address = 1; address <= 127; ++address) {
        for (const EncoderReply* reply :
             {&ParameterReply(), &WriteReply(), &ProductReply(), &RebootReply(), &TestReply()}) {
            kinds.append(
                {QByteArray(1, static_cast<char>(address)) + reply->prefix, reply->length});
        }
    }
    return kinds;
}

void ShowTestValues(const EncoderTestValues& values, DisplayLanguage language) {
    EncoderErrorText(values.errorBits, language);
    EncoderDiagnosticText(values.diagnosticBits, language);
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
    EncoderLink link([] { return EncoderParameterRecord(); });
    link.SetLanguage(language);
    WatchDeviceLink(link, language);
    QObject::connect(&link, &EncoderLink::ParametersRead,
                     [] { FuzzReach::Reached("parameter reply"); });
    QObject::connect(
        &link, &EncoderLink::TestValuesRead,
        [language](const EncoderTestValues& values) { ShowTestValues(values, language); });
    DriveDeviceLink(input, link, kinds);
    return 0;
}
