#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

#include "scanner_peer.h"
#include "yf_frames.h"

// The YF line's scanner at the other end of the editor's link. It answers every YF command
// with a well-formed reply, keeps what is written to it (the parameter frame, the 64 area
// chunks, the case record, the last simulation request) and streams Cloud sweeps from 45 to
// 315 degrees while "RAuto" 1 is in force. It keeps frames as bytes: what a test presets is
// what goes out.
class YfScannerEmulator : public ScannerPeer {
    Q_OBJECT
public:
    static constexpr int CaseCount = 64;
    static constexpr int AreaChunkLength = 1264;
    static constexpr int CaseRecordLength = 647;

    explicit YfScannerEmulator(QObject* parent = nullptr);

    // What the scanner holds, as its replies carry it; tests read and preset it.
    QByteArray paraReply;            // "RPara" reply
    QVector<QByteArray> areaChunks;  // "RArea" reply of each case
    QByteArray caseReply;            // "RCase" reply
    QByteArray simulation;           // last "WSimu" request
    ProductRecord product;
    uint8_t physicalInputs = 0;   // inputs reported while none are simulated
    QVector<uint16_t> distance;   // the scan "RScan" returns, in buffer order
    QVector<uint16_t> intensity;  // the scan "RStre" returns

    YfFrame::ParaFields Parameters() const;
    void SetParameters(const YfFrame::ParaFields& fields);
    // Parameters that differ from the editor's dock defaults, so a window shows when a read
    // has arrived; the address 224.1.2.77 has no class-C first octet.
    void HoldNonDefaultParameters();

    // Stream shape: sweeps per second, points and degrees of a full frame, and frames per
    // write (a sweep's frames reach the link several to a read, as under load).
    void SetStreamShape(int sweepsPerSecond, int pointsPerFrame, int degreesPerFrame,
                        int framesPerWrite = 1);
    // The last frame of a sweep ends at 315 degrees.
    QList<QByteArray> SweepFrames() const override;

protected:
    int RequestLength(const QByteArray& tag) const override;
    QByteArray Answer(int channel, const QByteArray& frame, const Delivery& delivery) override;

private:
    uint8_t StoreWrite(const QByteArray& frame, const Delivery& delivery);
    QByteArray SimulationReply(const QByteArray& request) const;

    int pointsPerFrame = 270;
    int degreesPerFrame = 27;
};
