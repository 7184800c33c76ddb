#pragma once

#include <QByteArray>
#include <cstdint>

// Bytes of the tagged frames every scanner line shares: a five-letter tag, a fixed payload
// and, on most, a CRC behind it (frame_crc.h).

constexpr int kFrameTagLength = 5;

// A frame of `length` zero bytes behind the tag.
inline QByteArray BlankFrame(const char* tag, int length) {
    QByteArray frame(length, '\0');
    frame.replace(0, kFrameTagLength, tag, kFrameTagLength);
    return frame;
}

inline uint8_t ByteAt(const QByteArray& frame, int at) {
    return static_cast<uint8_t>(frame.at(at));
}

// A 16-bit value high byte first, read where a decoder walks raw stream bytes.
inline uint16_t BigWordAt(const char* p) {
    return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
}
