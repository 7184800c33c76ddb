// libFuzzer target: arbitrary bytes from the gyroscope, in arbitrary pieces, through the
// tool's reply search and every decoder, with the CRCs of the replies found in a piece
// completed when the input says so.

#include "fuzz_frames.h"
#include "gyro_frames.h"
#include "product_message.h"

namespace {
const GyroReply Replies[] = {kParameterReply, kWriteReply, kProductReply, kRebootReply,
                             kGyroTestReply};

QVector<FuzzFrameKind> ReplyKinds() {
    QVector<FuzzFrameKind> kinds;
    for (const GyroReply& reply : Replies) kinds.append({reply.letters, reply.length});
    return kinds;
}

bool Take(QByteArray& buffer, const GyroReply& reply, QByteArray* frame) {
    return TakeReplyFrame(buffer, reply.letters, reply.length, true, frame) == FrameSearch::Found;
}

// What the tool reads from each reply.
void TakeReplies(QByteArray& buffer, int language) {
    QByteArray reply;
    if (Take(buffer, kParameterReply, &reply)) DecodeGyroParameters(reply);
    if (Take(buffer, kWriteReply, &reply)) (void)static_cast<quint8>(reply[kStatusByte]);
    if (Take(buffer, kProductReply, &reply)) {
        ProductMessageText("TQA-YG-W7", DecodeProductRecord(reply, 5), language);
    }
    if (Take(buffer, kRebootReply, &reply)) (void)static_cast<quint8>(reply[kStatusByte]);
    if (Take(buffer, kGyroTestReply, &reply)) {
        const GyroTestValues values = DecodeGyroTestReply(reply);
        GyroAngleText(values.angleHundredths);
        GyroTemperatureText(values.temperatureTenths);
        GyroErrorText(values.errorBits, language);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QVector<FuzzFrameKind> kinds = ReplyKinds();
    FuzzedDataProvider input(data, size);
    const int language = input.ConsumeIntegralInRange(0, 1);
    FeedPieces(input, kinds, [language](QByteArray& buffer) { TakeReplies(buffer, language); });
    return 0;
}
