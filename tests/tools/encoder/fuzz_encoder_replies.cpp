// libFuzzer target: arbitrary bytes from the encoder, in arbitrary pieces, through the
// tool's Modbus RTU reply search and every decoder, with the CRCs of the replies found in a
// piece completed when the input says so.

#include "encoder_frames.h"
#include "fuzz_frames.h"
#include "product_message.h"

namespace {
QVector<const EncoderReply*> Replies() {
    return {&ParameterReply(), &WriteReply(), &ProductReply(), &RebootReply(), &TestReply()};
}

QByteArray Start(quint8 address, const EncoderReply& reply) {
    return QByteArray(1, static_cast<char>(address)) + reply.prefix;
}

bool Take(QByteArray& buffer, quint8 address, const EncoderReply& reply, QByteArray* frame) {
    return TakeReplyFrame(buffer, Start(address, reply), reply.length, true, frame) ==
           FrameSearch::Found;
}

// What the tool reads from each reply.
void TakeReplies(QByteArray& buffer, quint8 address, int language) {
    QByteArray reply;
    if (Take(buffer, address, ParameterReply(), &reply)) DecodeEncoderParameters(reply);
    Take(buffer, address, WriteReply(), &reply);
    if (Take(buffer, address, ProductReply(), &reply)) {
        ProductMessageText("TQA-RN-ABS", DecodeProductRecord(reply, 3), language);
    }
    Take(buffer, address, RebootReply(), &reply);
    if (Take(buffer, address, TestReply(), &reply)) {
        const EncoderTestValues values = DecodeEncoderTestReply(reply);
        EncoderErrorText(values.errorBits, language);
        EncoderDiagnosticText(values.diagnosticBits, language);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto address = input.ConsumeIntegral<quint8>();
    const int language = input.ConsumeIntegralInRange(0, 1);
    QVector<FuzzFrameKind> kinds;
    for (const EncoderReply* reply : Replies()) {
        kinds.append({Start(address, *reply), reply->length});
    }
    FeedPieces(input, kinds, [&](QByteArray& buffer) { TakeReplies(buffer, address, language); });
    return 0;
}
