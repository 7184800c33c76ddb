/*
 * Encodes and decodes the YF line's frames: the 22-field parameter frame, the product,
 * IO-simulation and read-area frames, the reversed scan reply and the Cloud point frames.
 * Fixed-layout frames start from BlankFrame with their tag, get their words through PutU16 at
 * fixed offsets, and are closed by StoreFrameCrc. Scan replies and Cloud frames get no CRC. Each
 * Encode and Decode pair must agree on the byte offsets set in the anonymous namespace.
 */
#include "yf_frames.h"

#include "frame_bytes.h"
#include "frame_crc.h"
#include "wire_fields.h"

using WireFields::PutU16;
using WireFields::ReadU16;

namespace YfFrame {

namespace {
// Bytes 0 to 4 hold the tag, so the first data word starts at byte 5.
constexpr int FirstWord = 5;
constexpr int ProductFirstWord = 5;
constexpr int LastLowField = 16;      // fields 0-16 at bytes 5-38
constexpr int AddressOctetByte = 40;  // the last address octet again
constexpr int HighFieldsByte = 41;    // fields 17-20
constexpr int AddressLowField = 21;
constexpr int AddressLowByte = 49;
// This is the high byte of field 20, which ParaFieldByte places at 47 to 48.
constexpr int AddressHighByte = 47;  // first octet of the address
constexpr uint8_t FirstClassC = 192;
constexpr uint8_t LastClassC = 223;
constexpr int32_t FallbackAddressHigh = 0xC0A8;  // 192.168
constexpr int32_t FallbackAddressLow = 0x0100;   // 1.n

// Cloud point words are low byte first, unlike the high-byte-first words that ReadU16 and
// BigWordAt read.
uint16_t LittleWordAt(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

// Byte offset of field k in the parameter frame.
int ParaFieldByte(int k) {
    // Fields 0 to 16 sit at 5 + 2k, so field 16 is at 37. Later fields skip bytes 39 and 40: field
    // 17 is at 41, field 20 at 47 and field 21 at 49.
    return k <= LastLowField ? FirstWord + 2 * k : HighFieldsByte + 2 * (k - LastLowField - 1);
}
}  // namespace

QByteArray EncodeParaFrame(const char* tag, const ParaFields& fields) {
    QByteArray frame = BlankFrame(tag, ParaFrameLength);
    for (int k = 0; k < ParaFieldCount; ++k) PutU16(frame, ParaFieldByte(k), fields[k]);
    // Writing field 21's low byte here also puts it where DecodeParaFrame's fallback reads the
    // last octet.
    frame[AddressOctetByte] = static_cast<char>(fields[AddressLowField] & 0xFF);
    StoreFrameCrc(frame);
    return frame;
}

// Only the octet at byte 40 names the fallback address; byte 39 goes out as zero and is
// not read, so a stray value there cannot turn into an address the next write would send.
ParaFields DecodeParaFrame(const QByteArray& frame) {
    ParaFields fields{};
    for (int k = 0; k < ParaFieldCount; ++k) fields[k] = ReadU16(frame, ParaFieldByte(k));
    const uint8_t firstOctet = ByteAt(frame, AddressHighByte);
    if (firstOctet < FirstClassC || firstOctet > LastClassC) {
        fields[AddressLowField - 1] = FallbackAddressHigh;
        // Example: a first octet of 0 with 5 at byte 40 gives field 20 = 0xC0A8 and field 21 =
        // 0x0105, that is 192.168.1.5.
        fields[AddressLowField] = FallbackAddressLow | ByteAt(frame, AddressOctetByte);
    }
    return fields;
}

QByteArray EncodeProductReply(const ProductRecord& product) {
    QByteArray frame = BlankFrame("RPrda", ProductReplyLength);
    // The product record writes its own words from byte 5. The frame length comes from the YF wire
    // profile.
    product.PutInto(frame, ProductFirstWord);
    StoreFrameCrc(frame);
    return frame;
}

ProductRecord DecodeProductReply(const QByteArray& frame) {
    return ProductRecord::ReadFrom(frame, ProductFirstWord);
}

QString ProductName(uint16_t productCode) {
    return QString::fromLatin1(WireProfiles::Yf.productName(productCode));
}

QByteArray EncodeSimuReply(const SimuReply& reply) {
    QByteArray frame = BlankFrame("WSimu", SimuReplyLength);
    // Only bytes 5 and 7 are set here. The other data bytes are not written by this function.
    frame[5] = static_cast<char>(reply.inputBits);
    frame[7] = static_cast<char>(reply.outputBits);
    StoreFrameCrc(frame);
    return frame;
}

SimuReply DecodeSimuReply(const QByteArray& frame) {
    SimuReply reply;
    reply.inputBits = ByteAt(frame, 5);
    reply.outputBits = ByteAt(frame, 7);
    return reply;
}

QByteArray BuildReadAreaRequest(int caseIndex) {
    QByteArray frame = BlankFrame("RArea", ReadAreaRequestLength);
    // The index is stored in one byte, so an index above 255 keeps only its low eight bits.
    frame[5] = static_cast<char>(caseIndex);
    StoreFrameCrc(frame);
    return frame;
}

QByteArray EncodeScanReply(const char* tag, const QVector<uint16_t>& values) {
    QByteArray frame = BlankFrame(tag, ScanReplyLength);
    const int last = ScanPoints - 1;
    for (int j = 0; j <= last; ++j) {
        // Slot j takes values[last - j]. With 5 points and 3 values, slots 0 and 1 get 0, and
        // slots 2, 3 and 4 get values[2], values[1] and values[0].
        const int i = last - j;
        PutU16(frame, FirstWord + 2 * j, i < values.size() ? values[i] : 0);
    }
    return frame;
}

CloudHeader ReadCloudHeader(const char* frame) {
    CloudHeader h;
    // The header words are high byte first at bytes 6, 8 and 10; byte 5 is not read.
    h.startAngle = BigWordAt(frame + 6);
    h.endAngle = BigWordAt(frame + 8);
    h.pointCount = BigWordAt(frame + 10);
    return h;
}

uint16_t CloudPointDistance(const char* frame, int point) {
    // Point i starts at 12 + 4i. Its first low-byte-first word is the distance, and the word at +2
    // is the intensity.
    return LittleWordAt(frame + CloudHeaderLength + CloudPointLength * point);
}

uint16_t CloudPointIntensity(const char* frame, int point) {
    return LittleWordAt(frame + CloudHeaderLength + CloudPointLength * point + 2);
}

QByteArray EncodeCloudFrame(uint16_t startAngle, uint16_t endAngle,
                            const QVector<uint16_t>& distances,
                            const QVector<uint16_t>& intensities) {
    const int count = distances.size();
    // The count goes into one 16-bit word at byte 10, so `distances` must hold at most 65535
    // entries for ReadCloudHeader to see them all.
    QByteArray frame = BlankFrame(TagCloud, CloudHeaderLength + CloudPointLength * count);
    PutU16(frame, 6, startAngle);
    PutU16(frame, 8, endAngle);
    PutU16(frame, 10, count);
    for (int i = 0; i < count; ++i) {
        const int at = CloudHeaderLength + CloudPointLength * i;
        // A missing intensity goes out as 0; extra intensities are ignored.
        const uint16_t s = i < intensities.size() ? intensities[i] : 0;
        // The bytes are written one at a time because PutU16 would store these words high byte
        // first.
        frame[at] = static_cast<char>(distances[i] & 0xFF);
        frame[at + 1] = static_cast<char>(distances[i] >> 8);
        frame[at + 2] = static_cast<char>(s & 0xFF);
        frame[at + 3] = static_cast<char>(s >> 8);
    }
    return frame;
}

}  // namespace YfFrame
