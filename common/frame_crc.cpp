#include "frame_crc.h"

uint16_t Crc16Modbus(const uint8_t* data, int n) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : (crc >> 1);
        }
    }
    return crc;
}

bool CheckFrameCrc(const uint8_t* data, int n) {
    const uint16_t crc = Crc16Modbus(data, n);
    return data[n] == (crc & 0xFF) && data[n + 1] == (crc >> 8);
}

void AppendFrameCrc(QByteArray& frame) {
    const uint16_t crc =
        Crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size());
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
}

void StoreFrameCrc(QByteArray& frame) {
    const int covered = frame.size() - 2;
    const uint16_t crc = Crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), covered);
    frame[covered] = static_cast<char>(crc & 0xFF);
    frame[covered + 1] = static_cast<char>(crc >> 8);
}

FrameSearch TakeReplyFrame(QByteArray& buffer, const char* tag, int length, bool hasCrc,
                           QByteArray* frame) {
    return TakeReplyFrameAt(buffer, buffer.indexOf(tag), length, hasCrc, frame);
}

FrameSearch TakeReplyFrame(QByteArray& buffer, const QByteArray& prefix, int length, bool hasCrc,
                           QByteArray* frame) {
    return TakeReplyFrameAt(buffer, buffer.indexOf(prefix), length, hasCrc, frame);
}

FrameSearch TakeReplyFrameAt(QByteArray& buffer, int at, int length, bool hasCrc,
                             QByteArray* frame) {
    if (at < 0) return FrameSearch::NotFound;
    if (buffer.size() - at < length) return FrameSearch::Incomplete;
    QByteArray taken;
    if (at == 0 && length == buffer.size()) {
        taken.swap(buffer);  // the usual arrival of exactly one frame: no copy
    } else {
        taken = buffer.mid(at, length);
        buffer.remove(at, length);
    }
    if (hasCrc && !CheckFrameCrc(reinterpret_cast<const uint8_t*>(taken.constData()), length - 2)) {
        return FrameSearch::BadCrc;
    }
    if (frame) *frame = taken;
    return FrameSearch::Found;
}
