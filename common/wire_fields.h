#pragma once

#include <QByteArray>
#include <QtGlobal>

// Numbers on the wire of the scanner and the tools' devices: 16-bit and 32-bit values,
// high byte first.
namespace WireFields {

inline quint16 ReadU16(const QByteArray& bytes, int offset) {
    return static_cast<quint16>((static_cast<quint8>(bytes[offset]) << 8) |
                                static_cast<quint8>(bytes[offset + 1]));
}

inline qint16 ReadS16(const QByteArray& bytes, int offset) {
    return static_cast<qint16>(ReadU16(bytes, offset));
}

inline quint32 ReadU32(const QByteArray& bytes, int offset) {
    return (static_cast<quint32>(ReadU16(bytes, offset)) << 16) | ReadU16(bytes, offset + 2);
}

// Writes the low 16 bits of the value at `offset`.
inline void PutU16(QByteArray& bytes, int offset, int value) {
    bytes[offset] = static_cast<char>((value >> 8) & 0xFF);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

// Appends the low 16 bits of the value.
inline void AppendU16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

}  // namespace WireFields
