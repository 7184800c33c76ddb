#pragma once

#include <QList>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>
#include <memory>

#include "area_case_data.h"
#include "link_recorders.h"
#include "link_transport.h"
#include "scan_data_buffers.h"
#include "scanner_emulator.h"
#include "scanner_endpoints.h"
#include "send_stamps.h"
#include "sensor_records.h"
#include "serial_comm.h"
#include "socat_pty_pair.h"

// The link between the editor's records and the emulated scanner over one transport:
// "pty" (a socat pair), "tcp" or "udp" on 127.0.0.1, connected as the main window does.
class LinkBench {
public:
    explicit LinkBench(const QString& transport);
    ~LinkBench();

    bool ready = false;
    // Bytes from the scanner to the link, written by the emulator's transport as one piece.
    void SendToLink(const QByteArray& bytes);
    // Waits until the emulator has taken `count` requests.
    bool AwaitRequests(int count, int timeoutMs = 10000);
    QList<QByteArray> Tags() const { return emulator.RequestTags(); }
    // When the link wrote each request with `tag` (send_stamps.h).
    QList<qint64> SendTimes(const char* tag) const {
        return SendTimesOf(tag, serialPort, tcpSocket, udpSocket);
    }

    ScannerEmulator emulator;
    ScannerEndpoints endpoints{&emulator};
    SocatPtyPair pty;
    SendStamped<QSerialPort> serialPort;
    SendStamped<QTcpSocket> tcpSocket;
    SendStamped<QUdpSocket> udpSocket;
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    HeldLedDisplay led;
    RecordedPrompts prompts;
    RecordingProgress* progress = new RecordingProgress;  // owned by the link
    std::unique_ptr<SERIAL_COMM> link;
    int channel = ScannerEndpoints::ChannelSerial;
};
