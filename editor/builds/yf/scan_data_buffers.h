#pragma once

#include <QVector>
#include <cstdint>

#include "editor_build.h"
#include "link_types.h"

// The scan data of the YF line: the last serial scan, the point cloud of the Ethernet
// stream in scene coordinates, and the connection and display settings that many
// components consult. Cloud position k holds the k-th point of a sweep from 45 degrees on;
// a later frame that covers k overwrites it.
struct ScanDataBuffers {
    static constexpr int CloudSize = 30000;
    static constexpr int ScanSize = EditorBuild::ScanPoints;

    QVector<int32_t> cloudDistanceX = QVector<int32_t>(CloudSize, 0);
    QVector<int32_t> cloudDistanceY = QVector<int32_t>(CloudSize, 0);
    QVector<int32_t> cloudIntensityX = QVector<int32_t>(CloudSize, 0);
    QVector<int32_t> cloudIntensityY = QVector<int32_t>(CloudSize, 0);
    // The values as measured at each cloud position, for the data table: the scene
    // coordinates lose a millimetre or two to the conversion.
    QVector<uint16_t> cloudDistance = QVector<uint16_t>(CloudSize, 0);
    QVector<uint16_t> cloudIntensity = QVector<uint16_t>(CloudSize, 0);
    int32_t ringIndex = 0;   // write position of the next cloud point
    int32_t sweepCount = 0;  // points of the last complete sweep
    QVector<uint16_t> distance = QVector<uint16_t>(ScanSize, 0);
    QVector<uint16_t> intensity = QVector<uint16_t>(ScanSize, 0);
    ScanChannelBuffer channelTemplate;
    QVector<ScanChannelBuffer> channels = QVector<ScanChannelBuffer>(64, channelTemplate);
    int32_t connType = CONNECT_SERIAL;
    int32_t ethMode = ETHERNET_TCP;
    int32_t displayMode = DISPLAY_GRAPH;
};
