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
