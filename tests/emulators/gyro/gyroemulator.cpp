/*
 * Emulates a gyroscope on a serial port. Each readyRead appends the port's bytes to a buffer, and
 * TakeRequest cuts complete frames with a good CRC out of it. Each frame is recorded, signalled
 * and passed to Answer, which builds the reply through Reply and sends it, unless silence or a
 * drop count holds it back. A reply can also be sent late, or with a spoiled CRC. Reply runs
 * before those checks, so a write or reboot takes effect even when no answer goes out.
 */
#include "gyroemulator.h"

#include <QTimer>

#include "frame_crc.h"

namespace {
struct Command {
    const char* letters;
    int length;
};

// Each length counts the whole frame, including the two CRC bytes after the letters and payload: 7
// is five letters plus the CRC, and 23 adds the eight 16-bit parameter fields.
const Command kCommands[] = {
    {"RPara", 7}, {"WPara", 23}, {"RPrda", 7}, {"RBoot", 7}, {"RGyro", 11}};

// Big-endian: the high byte goes first, and Append32 writes its high half first.
void Append16(QByteArray& bytes, quint32 value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

void Append32(QByteArray& bytes, quint32 value) {
    Append16(bytes, value >> 16);
    Append16(bytes, value & 0xFFFF);
}

quint16 Read16(const QByteArray& bytes, int offset) {
    return static_cast<quint16>((quint8(bytes[offset]) << 8) | quint8(bytes[offset + 1]));
}
}  // namespace

GyroEmulator::GyroEmulator(QObject* parent) : QObject(parent) {
    connect(&port, &QSerialPort::readyRead, this, &GyroEmulator::readRequests);
}

bool GyroEmulator::open(const QString& portName) {
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite)) return false;
    // Drops bytes already waiting in the port, so that older line data is not read as requests.
    port.clear();
    return true;
}

int GyroEmulator::requestCount(const QByteArray& letters) const {
    int n = 0;
    for (const QByteArray& r : received) n += r.startsWith(letters) ? 1 : 0;
    return n;
}

void GyroEmulator::readRequests() {
    buffer.append(port.readAll());
    QByteArray request;
    // One readyRead can carry several frames or part of one; a partial frame stays in the buffer
    // for the next read.
    while (TakeRequest(&request)) {
        received << request;
        emit requestReceived(request);
        Answer(request);
    }
}

// The earliest complete command in the buffer; bytes in front of it are line noise.
bool GyroEmulator::TakeRequest(QByteArray* request) {
    for (;;) {
        int at = -1;
        const Command* found = nullptr;
        for (const Command& c : kCommands) {
            const int i = buffer.indexOf(c.letters);
            if (i >= 0 && (at < 0 || i < at)) {
                at = i;
                found = &c;
            }
        }
        // An incomplete frame leaves the buffer untouched, noise in front of it included, until
        // the rest arrives.
        if (!found || buffer.size() - at < found->length) return false;
        QByteArray frame = buffer.mid(at, found->length);
        // The noise in front and the frame's full length go even when the CRC fails; with
        // "xxRPara..." at 2, nine bytes are removed and the search starts again.
        buffer.remove(0, at + found->length);
        if (CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), found->length - 2)) {
            *request = frame;
            return true;
        }
    }
}

void GyroEmulator::Answer(const QByteArray& request) {
    QByteArray reply = Reply(request);
    if (silent) return;
    // The drop count only goes down while the emulator is not silent.
    if (toDrop > 0) {
        --toDrop;
        return;
    }
    if (replyDelayMs > 0) {
        // The reply is captured by value, and the timer is bound to this object, so no send
        // happens after the emulator is gone.
        QTimer::singleShot(replyDelayMs, this, [this, reply] { Send(reply); });
    } else {
        Send(reply);
    }
}

// Builds the reply and applies what the request changes.
QByteArray GyroEmulator::Reply(const QByteArray& request) {
    const QByteArray letters = request.left(5);
    QByteArray reply = letters;
    if (letters == "RPara") {
        for (quint16 v : record) Append16(reply, v);
    } else if (letters == "WPara") {
        // A nonzero write status leaves the record unchanged but still reports that status. The
        // fields are read big-endian from byte 5, just after the letters.
        if (writeStatus == 0) {
            for (int i = 0; i < record.size(); ++i) record[i] = Read16(request, 5 + 2 * i);
        }
        reply.append(static_cast<char>(writeStatus));
    } else if (letters == "RPrda") {
        for (quint16 v : product) Append16(reply, v);
    } else if (letters == "RBoot") {
        if (rebootStatus == 0) ++reboots;
        reply.append(static_cast<char>(rebootStatus));
    } else if (letters == "RGyro") {
        Append16(reply, quint16(test.rate));
        Append16(reply, test.angleHundredths);
        Append32(reply, test.count);
        Append16(reply, quint16(test.temperatureTenths));
        Append16(reply, quint16(test.calibration));
        Append32(reply, test.diagnostics);
        Append16(reply, test.errorBits);
        // The angle moves after the reply is built and wraps at 36000 hundredths: 35950 with a
        // step of 100 gives 50. Letters not listed here are answered with the letters and a CRC
        // only.
        test.angleHundredths = quint16((test.angleHundredths + angleStep) % 36000);
    }
    AppendFrameCrc(reply);
    return reply;
}

void GyroEmulator::Send(QByteArray reply) {
    // XOR with a nonzero mask always changes the last CRC byte, so the receiver's check fails
    // while the length stays right.
    if (badCrc) reply[reply.size() - 1] = static_cast<char>(reply.at(reply.size() - 1) ^ 0x5A);
    port.write(reply);
}
