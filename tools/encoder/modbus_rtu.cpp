/*
 * Builds Modbus RTU request frames with their CRC and reads register values out of replies.
 */
#include "modbus_rtu.h"

#include "frame_crc.h"
#include "wire_fields.h"

namespace ModbusRtu {

// Address, function, start and count take six bytes and the CRC two: address 1, function 0x03,
// start 0, count 6 gives 01 03 00 00 00 06 and then its CRC.
QByteArray ReadRequest(quint8 address, quint8 function, quint16 start, quint16 count) {
    QByteArray frame;
    frame.append(static_cast<char>(address));
    frame.append(static_cast<char>(function));
    WireFields::AppendU16(frame, start);
    WireFields::AppendU16(frame, count);
    AppendFrameCrc(frame);
    return frame;
}

QByteArray WriteRequest(quint8 address, quint16 start, const QVector<quint16>& values) {
    QByteArray frame;
    frame.append(static_cast<char>(address));
    frame.append(static_cast<char>(kWriteMultipleRegisters));
    WireFields::AppendU16(frame, start);
    WireFields::AppendU16(frame, values.size());
    // The byte count is a single byte, twice the register count: six values give 12.
    frame.append(static_cast<char>(values.size() * 2));
    for (quint16 value : values) WireFields::AppendU16(frame, value);
    AppendFrameCrc(frame);
    return frame;
}

QByteArray ReplyPrefix(quint8 address, const QByteArray& rest) {
    return QByteArray(1, static_cast<char>(address)) + rest;
}

QVector<quint16> Registers(const QByteArray& frame, int offset, int count) {
    QVector<quint16> registers;
    for (int i = 0; i < count; ++i) registers << WireFields::ReadU16(frame, offset + 2 * i);
    return registers;
}

}  // namespace ModbusRtu
