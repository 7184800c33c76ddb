/*
 * Computes CRC-16/MODBUS bit by bit, then checks, appends or stores it low byte first behind the
 * bytes it covers.
 */
#include "frame_crc.h"

uint16_t Crc16Modbus(const uint8_t* data, int n) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Reflected shift: when the low bit is set, it shifts out and the reversed polynomial
            // is XORed in.
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : (crc >> 1);
        }
    }
    return crc;
}

bool CheckFrameCrc(const uint8_t* data, int n) {
    const uint16_t crc = Crc16Modbus(data, n);
    // With n = 0 the CRC stays 0xFFFF, so two bytes FF FF pass.
    return data[n] == (crc & 0xFF) && data[n + 1] == (crc >> 8);
}

void AppendFrameCrc(QByteArray& frame) {
    const uint16_t crc =
        Crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size());
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
}

void StoreFrameCrc(QByteArray& frame) {
    // The last two bytes are overwritten, so a two-byte frame gets FF FF, the CRC of no bytes.
    const int covered = frame.size() - 2;
    const uint16_t crc = Crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), covered);
    frame[covered] = static_cast<char>(crc & 0xFF);
    frame[covered + 1] = static_cast<char>(crc >> 8);
}
