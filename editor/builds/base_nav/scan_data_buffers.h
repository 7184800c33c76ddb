#pragma once

#include <QVector>
#include <cstdint>

#include "editor_build.h"
#include "link_types.h"

// The scan data: the last serial scan, the two rings of the Ethernet stream and the
// connection and display settings that many components consult.
struct ScanDataBuffers {
    static constexpr int RingSize = 30000;
    static constexpr int ScanSize = EditorBuild::ScanPoints;

    int32_t ringIndex = 0;   // next write position in the rings
    int32_t sweepCount = 0;  // points of the last complete Ethernet sweep
    QVector<uint16_t> ethDistance = QVector<uint16_t>(RingSize, 0);
    QVector<uint16_t> ethIntensity = QVector<uint16_t>(RingSize, 0);
    QVector<uint16_t> distance = QVector<uint16_t>(ScanSize, 0);
    QVector<uint16_t> intensity = QVector<uint16_t>(ScanSize, 0);
    ScanChannelBuffer channelTemplate;
    QVector<ScanChannelBuffer> channels = QVector<ScanChannelBuffer>(64, channelTemplate);
    int32_t connType = CONNECT_SERIAL;
    int32_t ethMode = ETHERNET_TCP;
    int32_t displayMode = DISPLAY_GRAPH;
};
