#pragma once

#include <QByteArray>
#include <cstdint>

// CRC-16/MODBUS (polynomial 0xA001 reflected, start 0xFFFF, no final XOR).
// Frames carry it low byte first, directly behind the bytes it covers.
uint16_t Crc16Modbus(const uint8_t* data, int n);

// True when the two bytes behind the first n bytes hold their CRC, low byte first.
// Reads n + 2 bytes.
bool CheckFrameCrc(const uint8_t* data, int n);

// Appends the CRC of everything in the frame so far, low byte first.
void AppendFrameCrc(QByteArray& frame);

// Writes the CRC of all but the last two bytes into those two, low byte first: for frames
// built at their full length.
void StoreFrameCrc(QByteArray& frame);

// Outcome of one search for a reply in a receive buffer.
enum class FrameSearch {
    NotFound,    // the tag is not in the buffer; nothing changed
    Incomplete,  // the tag is there but the frame is not complete yet; nothing changed
    BadCrc,      // a frame was cut out of the buffer and dropped for its CRC
    Found,       // a frame was cut out of the buffer and handed back
};

// The one reply search every parser uses: find the first occurrence of the five-letter
// tag, wait until `length` bytes follow from it, cut exactly those bytes out of the
// buffer (bytes in front of the tag stay) and, when the reply carries a CRC, check it.
FrameSearch TakeReplyFrame(QByteArray& buffer, const char* tag, int length, bool hasCrc,
                           QByteArray* frame);

// The same search for a binary prefix (a Modbus reply starts with its address and may hold
// zero bytes).
FrameSearch TakeReplyFrame(QByteArray& buffer, const QByteArray& prefix, int length, bool hasCrc,
                           QByteArray* frame);

// The same for a tag already found at `at` (-1: not found), by a ReplyTagIndex say.
FrameSearch TakeReplyFrameAt(QByteArray& buffer, int at, int length, bool hasCrc,
                             QByteArray* frame);
