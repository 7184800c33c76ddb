#pragma once

#include <QString>
#include <cstdint>

// What the frames of the scanner lines differ in. Each build's editor_build.h names the
// line it speaks; the codecs take a profile so the scanner emulator can speak every line.
struct WireProfile {
    int scanPoints;             // values of an "RScan" or "RStre" reply
    int areaChunkLength;        // "RArea" reply and "WArea" request
    int readAreaRequestLength;  // 9 carries a fixed byte ahead of the CRC, 8 none
    int productReplyLength;     // "RPrda" reply
    int serialNumberDecimals;   // the product box shows the serial number with these decimals
    const char* (*productName)(uint16_t productCode);  // nullptr for an unknown code
};

namespace WireProfiles {

inline const char* BaseProductName(uint16_t productCode) {
    switch (productCode) {
        case 6:
            return "VRxxxx-IO";
        case 8:
            return "VRxxxx-CN";
        case 9:
            return "VRxxxx-ETH";
        case 10:
            return "VRxxxx-RVU";
        default:
            return nullptr;
    }
}

inline const char* NavProductName(uint16_t productCode) {
    return productCode == 10 ? "TQA-RVU-50" : nullptr;
}

inline constexpr WireProfile Base{640, 1264, 9, 509, 0, BaseProductName};
inline constexpr WireProfile Nav{540, 1266, 8, 67, 6, NavProductName};
// The YF line's 540-point scans; its own frames (editor/builds/yf/) replace the others.
inline constexpr WireProfile Yf{540, 1264, 9, 509, 0, BaseProductName};

}  // namespace WireProfiles
