#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>
#include <memory>

#include "area_case_data.h"
#include "link_progress.h"
#include "recorded_prompts.h"
#include "scan_data_buffers.h"
#include "scanner_emulator.h"
#include "scanner_endpoints.h"
#include "sensor_records.h"
#include "serial_comm.h"
#include "socat_pty_pair.h"

// The progress dialog as the tests see it.
class RecordingProgress : public LinkProgress {
public:
    void Show() override {
        visible = true;
        ++shows;
    }
    void Close() override {
        visible = false;
        ++closes;
    }
    void SetTitle(const QString& t) override { title = t; }
    // The real dialog shows itself again when its value moves while it is closed.
    void SetValue(int v) override {
        value = v;
        if (!visible) ++movedWhileClosed;
    }

    bool visible = false;
    int movedWhileClosed = 0;
    int shows = 0;
    int closes = 0;
    QString title;
    int value = 0;
};

// The LED display settings as the dock would hold them; counts how often the link reads them.
class HeldLedDisplay : public LedDisplaySource {
public:
    LedDisplay CurrentLedDisplay() const override {
        ++reads;
        return value;
    }
    LedDisplay value;
    mutable int reads = 0;
};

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

    ScannerEmulator emulator;
    ScannerEndpoints endpoints{&emulator};
    SocatPtyPair pty;
    QSerialPort serialPort;
    QTcpSocket tcpSocket;
    QUdpSocket udpSocket;
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    HeldLedDisplay led;
    RecordedPrompts prompts;
    RecordingProgress* progress = new RecordingProgress;  // owned by the link
    std::unique_ptr<SERIAL_COMM> link;
    int channel = ScannerEndpoints::ChannelSerial;

private:
    bool Connect(const QString& transport);
};

// A data column "transport" with one row per transport.
void AddTransportRows();
