#pragma once

// For the fuzz targets: an input seldom carries a right CRC by chance, so the decoders behind
// the CRC check would never run. The targets write the right CRC into the frames they find.

#include <QByteArray>
#include <QVector>

#include "frame_crc.h"

// A kind of frame: the bytes it starts with and its whole length, CRC included.
struct FuzzFrameKind {
    QByteArray start;
    int length;
};

// Writes the CRC of every complete frame of the given kinds found in `bytes`.
inline void CompleteFrameCrcs(QByteArray& bytes, const QVector<FuzzFrameKind>& kinds) {
    for (const FuzzFrameKind& kind : kinds) {
        for (int at = bytes.indexOf(kind.start); at >= 0 && at + kind.length <= bytes.size();
             at = bytes.indexOf(kind.start, at + 1)) {
            const auto* frame = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
            const uint16_t crc = Crc16Modbus(frame, kind.length - 2);
            bytes[at + kind.length - 2] = static_cast<char>(crc & 0xFF);
            bytes[at + kind.length - 1] = static_cast<char>(crc >> 8);
        }
    }
}
