#pragma once

#include <QVector>
#include <cstdint>

// How the link reaches the scanner and how scans are drawn, in every build.
enum ConnectType : int32_t { CONNECT_SERIAL = 0, CONNECT_ETHERNET = 1 };
enum EthernetMode : int32_t { ETHERNET_TCP = 0, ETHERNET_UDP = 1 };
enum DisplayMode : int32_t { DISPLAY_GRAPH = 0, DISPLAY_CLOUD = 1, DISPLAY_LINE = 2 };

// Per-channel buffers the record has always carried; nothing reads or writes them.
struct ScanChannelBuffer {
    int32_t count = 0;
    QVector<uint16_t> first = QVector<uint16_t>(270, 0);
    QVector<uint16_t> second = QVector<uint16_t>(270, 0);
    QVector<uint16_t> third = QVector<uint16_t>(270, 0);
};
