#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

#include "area_case_data.h"
#include "led_frames.h"
#include "scanner_frames.h"
#include "scanner_peer.h"
#include "sensor_records.h"
#include "wire_profile.h"

// The scanner lines ScannerEmulator can play.
enum class ScannerLine { Base, Nav };

// What the navigation scanner holds, as its frames carry it (the emulator keeps its own
// reading of the wire rather than the editor's records).
struct NavScannerState {
    static constexpr int ParameterWords = 18;
    QVector<uint16_t> parameters = QVector<uint16_t>(ParameterWords, 0);  // "WPara" words
    QByteArray controlBytes = QByteArray(5, '\0');                        // last "SCtrl" values
    LedDisplay led;                                                       // last "WLedp"
    int ledWrites = 0;
    NavSimuReply selfCheck;  // self-check values of every "WSimu" reply
    // Stream shape: a turn is 15 segments of `segmentPoints`, each sent in `segmentFrames`.
    static constexpr int MaxSegmentPoints = 2000;  // a whole turn fits the 30000-point ring
    int segmentPoints = 300;
    int segmentFrames = 2;
};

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

    // Plays another line from now on; its areas, scans and product start afresh.
    void SetLine(ScannerLine line);
    ScannerLine Line() const { return line; }
    const WireProfile& Wire() const;

    // What the scanner holds; tests read and preset it. `parameters`, `control` and
    // `selfCheck` are the base line's, `nav` holds the navigation line's own.
    NavScannerState nav;
    SENSOR_PARA parameters;
    ProductRecord product;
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

    // Stream shape: sweeps per second, points per degree and degrees per frame (the
    // navigation line: turns per second, points per segment and frames per segment).
    void SetStreamShape(int sweepsPerSecond, int pointsPerDegree, int degreesPerFrame);
    QList<QByteArray> SweepFrames() const override;

protected:
    int RequestLength(const QByteArray& tag) const override;
    QByteArray Answer(int channel, const QByteArray& frame, const Delivery& delivery) override;

private:
    QByteArray AnswerNav(const QByteArray& frame, const Delivery& delivery);
    QByteArray AnswerScan(const QByteArray& tag);
    QList<QByteArray> NavTurnFrames() const;
    void ResetLineData();
    uint8_t StoreWrite(const QByteArray& frame, const Delivery& delivery);
    static uint16_t SceneDistance(double degree);
    static uint16_t SceneIntensity(double degree);

    QVector<QByteArray> areaChunks;
    QByteArray caseRecord;
    ScannerLine line = ScannerLine::Base;
    int pointsPerDegree = 2;
    int degreesPerFrame = 10;
};
