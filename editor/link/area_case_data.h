#pragma once

#include <QList>
#include <QPoint>
#include <QVector>
#include <array>
#include <cstdint>

// The largest magnitude of a coordinate in mm: what a table cell accepts. Far enough from the
// int32 limits that negating a coordinate or adding two never overflows.
constexpr int32_t CoordinateLimit = 2000000000;

enum AREA_SHAPE : int32_t {
    SHAPE_POLYGON = 0,
    SHAPE_ARC = 1,
    SHAPE_RECTANGLE = 2,
    SHAPE_STRAIGHT = 3,  // outputs 2 and 3 only: derived from the output before
    SHAPE_FAN = 4,
    SHAPE_RATIO = 5,
};

// One input case: twelve settings and the outlines of the three outputs, in mm with the
// scanner at the origin. Copied by value into the clipboard and the undo histories.
struct AreaCaseRecord {
    int32_t OpenDelay = 0;      // index 0..25: 0 to 500 ms in steps of 20 ms
    int32_t CloseDelay = 0;     // as OpenDelay
    int32_t Hysteresis = 0;     // 0 off, 1..10 %
    int32_t DetectionSize = 0;  // index 0..9: 0.5 to 5.0 degrees
    int32_t SteerMinDegree = 0;
    int32_t SteerMaxDegree = 0;
    int32_t VehicleMinSpeed = 0;
    int32_t VehicleMaxSpeed = 0;
    int32_t VehicleOptionMode = 0;
    int32_t Out1Shape = SHAPE_POLYGON;
    int32_t Out2Shape = SHAPE_POLYGON;
    int32_t Out3Shape = SHAPE_POLYGON;
    QList<QPoint> Out1Points;
    QList<QPoint> Out2Points;
    QList<QPoint> Out3Points;

    static constexpr int OutputCount = 3;
    QList<QPoint>& points(int output) {
        return output == 0 ? Out1Points : output == 1 ? Out2Points : Out3Points;
    }
    const QList<QPoint>& points(int output) const {
        return output == 0 ? Out1Points : output == 1 ? Out2Points : Out3Points;
    }
    int32_t& shape(int output) {
        return output == 0 ? Out1Shape : output == 1 ? Out2Shape : Out3Shape;
    }
    int32_t shape(int output) const {
        return output == 0 ? Out1Shape : output == 1 ? Out2Shape : Out3Shape;
    }

    bool operator==(const AreaCaseRecord& o) const {
        return OpenDelay == o.OpenDelay && CloseDelay == o.CloseDelay &&
               Hysteresis == o.Hysteresis && DetectionSize == o.DetectionSize &&
               SteerMinDegree == o.SteerMinDegree && SteerMaxDegree == o.SteerMaxDegree &&
               VehicleMinSpeed == o.VehicleMinSpeed && VehicleMaxSpeed == o.VehicleMaxSpeed &&
               VehicleOptionMode == o.VehicleOptionMode && Out1Shape == o.Out1Shape &&
               Out2Shape == o.Out2Shape && Out3Shape == o.Out3Shape && Out1Points == o.Out1Points &&
               Out2Points == o.Out2Points && Out3Points == o.Out3Points;
    }
    bool operator!=(const AreaCaseRecord& o) const { return !(*this == o); }
};

// The settings of a case that a list of the case panel shows, with the number of its items.
struct CaseListField {
    int32_t AreaCaseRecord::*field;
    const char* name;
    int size;
};
constexpr std::array<CaseListField, 5> CaseListFields = {{
    {&AreaCaseRecord::OpenDelay, "OpenDelay", 26},
    {&AreaCaseRecord::CloseDelay, "CloseDelay", 26},
    {&AreaCaseRecord::Hysteresis, "Hysteresis", 11},
    {&AreaCaseRecord::DetectionSize, "DetectionSize", 10},
    {&AreaCaseRecord::VehicleOptionMode, "VehicleOptionMode", 5},
}};

// Replaces each list value of `record` that its list lacks (0xFFFF from a scanner reads as -1
// or 65535) with the blank record's, so the case panel shows an item and a saved project
// opens again without corrections.
inline void CorrectCaseListValues(AreaCaseRecord& record) {
    const AreaCaseRecord blank;
    for (const CaseListField& list : CaseListFields) {
        int32_t& value = record.*list.field;
        if (value < 0 || value >= list.size) value = blank.*list.field;
    }
}

// The simulated inputs and outputs that the IO-simulation command sends.
struct IoSimulationState {
    bool InputSimulation = false;  // never true together with CaseSimulation
    bool OutputSimulation = false;
    bool FaultSimulation = false;
    bool CaseSimulation = false;
    int32_t InputMask = 0;   // bits 0..5
    int32_t OutputMask = 0;  // bits 0..2
    uint8_t FaultValue = 0;
    int32_t SteerDegree = 0;
    int32_t VehicleSpeed = 0;
    int32_t OptionMode = 0;
};

// The editor's one area model. Its lists always hold exactly CaseCount entries; every
// reader limits currentArea to LastCase first (see LimitCurrentArea).
struct AreaCaseData {
    static constexpr int CaseCount = 64;
    static constexpr int LastCase = CaseCount - 1;

    double sceneWidth = 0;
    double sceneHeight = 0;
    bool modified = false;
    int32_t currentArea = 0;
    int32_t currentOutput = 0;
    QList<AreaCaseRecord> areas;
    AreaCaseRecord clipboard;
    AreaCaseRecord blankRecord;
    QVector<int32_t> undoPos;
    QList<AreaCaseRecord> blankHistory;
    QList<QList<AreaCaseRecord>> undoHistory;
    IoSimulationState io;

    AreaCaseData() {
        areas.reserve(CaseCount);
        for (int i = 0; i < CaseCount; ++i) areas.append(blankRecord);
        undoPos = QVector<int32_t>(CaseCount, 0);
        blankHistory.append(blankRecord);
        undoHistory.reserve(CaseCount);
        for (int i = 0; i < CaseCount; ++i) undoHistory.append(blankHistory);
    }

    // Limits currentArea to a valid case, writing the limited value back, and returns it.
    int32_t LimitCurrentArea() {
        if (currentArea > LastCase) currentArea = LastCase;
        if (currentArea < 0) currentArea = 0;
        return currentArea;
    }
    AreaCaseRecord& current() { return areas[LimitCurrentArea()]; }
};
