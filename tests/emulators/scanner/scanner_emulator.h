#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

#include "area_case_data.h"
#include "scanner_frames.h"
#include "scanner_peer.h"
#include "sensor_records.h"

// The scanner at the other end of the editor's link, as far as the wire shows it. It takes
// request frames from any number of channels (one per transport), keeps what is written
// to it (parameters, the 64 area chunks, the case record, the simulation and sensor-control
// settings), answers every base command with a well-formed reply on the channel the request
// came from, and streams KRVX sweeps while "RAuto" 1 is in force. Transports feed Receive()
// and send what Transmit() hands them (see ScannerEndpoints).
class ScannerEmulator : public ScannerPeer {
    Q_OBJECT
public:
    explicit ScannerEmulator(QObject* parent = nullptr);

    // What the scanner holds; tests read and preset it.
    SENSOR_PARA parameters;
    ProductMessage product;
    SensorControlData control;  // last "SCtrl" settings
    IoSimulationState io;       // last "WSimu" settings
    SimuReply selfCheck;        // self-check values of every "WSimu" reply
    uint8_t physicalInputs = 0;
    QVector<uint16_t> distance;   // the scan "RScan" returns, in buffer order
    QVector<uint16_t> intensity;  // the scan "RStre" returns

    AreaCaseRecord Area(int caseIndex) const;  // decoded from the stored chunk
    void SetArea(int caseIndex, const AreaCaseRecord& record);
    QByteArray AreaChunk(int caseIndex) const;  // as an "RArea" reply
    QList<AreaCaseRecord> Cases() const;        // fields 4 to 8 of the case record
    void SetCases(const QList<AreaCaseRecord>& cases);

    // Stream shape: sweeps per second, points per degree and degrees per frame.
    void SetStreamShape(int sweepsPerSecond, int pointsPerDegree, int degreesPerFrame);
    QList<QByteArray> SweepFrames() const override;

protected:
    int RequestLength(const QByteArray& tag) const override;
    QByteArray Answer(int channel, const QByteArray& frame, const Delivery& delivery) override;

private:
    uint8_t StoreWrite(const QByteArray& frame, const Delivery& delivery);
    static uint16_t SceneDistance(double degree);
    static uint16_t SceneIntensity(double degree);

    QVector<QByteArray> areaChunks;
    QByteArray caseRecord;
    int pointsPerDegree = 2;
    int degreesPerFrame = 10;
};
