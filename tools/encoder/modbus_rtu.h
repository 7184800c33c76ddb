#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// Modbus RTU framing: address, function code, data, then the CRC-16/MODBUS of all that,
// low byte first. Registers travel high byte first.
namespace ModbusRtu {

constexpr quint8 kReadHoldingRegisters = 0x03;
constexpr quint8 kReadInputRegisters = 0x04;
constexpr quint8 kWriteMultipleRegisters = 0x10;

// An exception reply, the slave's refusal of a request: the address, the request's function
// code with this bit set, the exception code and the CRC.
constexpr quint8 kExceptionBit = 0x80;
constexpr int kExceptionReplyLength = 5;

// Read `count` registers from `start` with function 0x03 or 0x04: 8 bytes.
QByteArray ReadRequest(quint8 address, quint8 function, quint16 start, quint16 count);

// Write the registers from `start` with function 0x10: 9 + 2 * n bytes.
QByteArray WriteRequest(quint8 address, quint16 start, const QVector<quint16>& values);

// The address followed by the bytes a recognised reply starts with.
QByteArray ReplyPrefix(quint8 address, const QByteArray& rest);

// `count` registers from byte `offset` of a frame.
QVector<quint16> Registers(const QByteArray& frame, int offset, int count);

}  // namespace ModbusRtu
