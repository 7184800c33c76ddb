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
#include "scanner_endpoints.h"
#include "send_stamps.h"
#include "sensor_records.h"
#include "serial_comm.h"
#include "socat_pty_pair.h"
#include "yf_scanner_emulator.h"

// The YF link between the editor's records and the emulated YF scanner over one transport:
// "pty" (a socat pair), "tcp" or "udp" on 127.0.0.1, connected as the main window does.
class YfLinkBench {
public:
    explicit YfLinkBench(const QString& transport);
    ~YfLinkBench();

    bool ready = false;
    // Bytes from the scanner to the link, written by the emulator's transport as one piece.
    void SendToLink(const QByteArray& bytes);
    QList<QByteArray> Tags() const { return emulator.RequestTags(); }
    // When the link wrote each request of a tag, in ms on the monotonic clock.
    QList<qint64> TimesOf(const char* tag) const {
        return SendTimesOf(tag, serialPort, tcpSocket, udpSocket);
    }

    YfScannerEmulator emulator;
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
    int channel = -1;
};
