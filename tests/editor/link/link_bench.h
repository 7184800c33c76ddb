#pragma once

#include <QList>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

#include "area_case_data.h"
#include "event_wait.h"
#include "link_recorders.h"
#include "link_transport.h"
#include "scan_data_buffers.h"
#include "scanner_endpoints.h"
#include "send_stamps.h"
#include "sensor_records.h"
#include "serial_comm.h"
#include "socat_pty_pair.h"

template <class Emulator>
class LinkBench;

// What a bench adds for the line whose scanner `Emulator` plays: the records only that line's
// link works on, how the line builds its link, and how a test presets and reads the scanner.
// Each line's bench header specializes it.
template <class Emulator>
struct LinkLine;

// The link between the editor's records and the emulated scanner of one line over one
// transport: "pty" (a socat pair), "tcp" or "udp" on 127.0.0.1, connected as the main window
// does.
template <class Emulator>
class LinkBench : public LinkLine<Emulator> {
public:
    explicit LinkBench(const QString& transport) {
        channel = ConnectTransport(transport, {endpoints, pty, serialPort, tcpSocket, udpSocket},
                                   &scan.connType, &scan.ethMode);
        ready = channel >= 0;
        link = this->MakeLink(*this);
        link->SetLanguageEnglish();
    }
    ~LinkBench() { link.reset(); }

    bool ready = false;
    // Bytes from the scanner to the link, written by the emulator's transport as one piece.
    void SendToLink(const QByteArray& bytes) { emit emulator.Transmit(channel, bytes); }
    // Waits until the emulator has taken `count` requests.
    bool AwaitRequests(int count, int timeoutMs = 10000) {
        return WaitUntil([&] { return emulator.requests.size() >= count; }, timeoutMs);
    }
    QList<QByteArray> Tags() const { return emulator.RequestTags(); }
    // When the link wrote each request with `tag` (send_stamps.h).
    QList<qint64> SendTimes(const char* tag) const {
        return SendTimesOf(tag, serialPort, tcpSocket, udpSocket);
    }

    Emulator emulator;
    ScannerEndpoints endpoints{&emulator};
    SocatPtyPair pty;
    SendStamped<QSerialPort> serialPort;
    SendStamped<QTcpSocket> tcpSocket;
    SendStamped<QUdpSocket> udpSocket;
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    RecordedPrompts prompts;
    RecordingProgress* progress = new RecordingProgress;  // owned by the link
    std::unique_ptr<SERIAL_COMM> link;
    int channel = ScannerEndpoints::ChannelSerial;
};
