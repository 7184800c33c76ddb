#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include "frame_crc.h"

// A frame of `length` bytes written field by field from a frame's layout: each (offset, bytes)
// over zeros, then the CRC of everything before it, low byte first.
inline QByteArray LiteralFrame(int length, const QList<QPair<int, QByteArray>>& fields) {
    QByteArray frame(length - 2, '\0');
    for (const auto& field : fields) frame.replace(field.first, field.second.size(), field.second);
    AppendFrameCrc(frame);
    return frame;
}
