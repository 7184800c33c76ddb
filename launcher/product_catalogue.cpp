/*
 * Holds the fixed table of catalogue rows and answers three questions about it: which row has a
 * given open slot, which row has a given button object name, and what model name to show for a
 * program path. Both lookups scan the table front to back and return a pointer into the static
 * table, or nullptr. The slot lookup hands every row's slot to strcmp. Exactly kProductCount rows
 * must stay listed: a longer list fails to compile, and a shorter one compiles but leaves trailing
 * rows of nullptr that the slot lookup would pass to strcmp.
 */
#include "product_catalogue.h"

#include <cstring>

namespace {
// Some rows deliberately differ from their program: the KV-C pictures and keys belong to
// KVR-C programs, PS_G3/PS_G3_NC/KVR_C5_NC open the VMH programs, HX-E4 and VMH3 reuse
// their neighbour's button picture, and three actions sit in no menu.
const std::array<ProductEntry, kProductCount> kCatalogue = {{
    {"OpenTQA_RQ_Solts", "./TQA-RQ-T4.exe", "TQA_RQ_T4_Button", "RQSensorBox",
     "./images/TQA-RQ-T4.png", "TQA-RQ-T4", "actionTQA_RQ_T4"},
    {"OpenTQA_ZB_A1_Solts", "./TQA-ZB-A1.exe", "TQA_ZB_A1_Button", "SwZBSensorBox",
     "./images/TQA-ZB-A1.png", "TQA-ZB-A1", "actionTQA_ZB_A1"},
    {"OpenTQA_ZB_A2_Solts", "./TQA-ZB-A2.exe", "TQA_ZB_A2_Button", "SwZBSensorBox",
     "./images/TQA-ZB-A2.png", "TQA-ZB-A2", "actionTQA_ZB_A2"},
    {"OpenTQA_KVR_C1_Solts", "./TQA-KVR-C1.exe", "TQA_KVR_C1_Button", "OneBldcDriverBox",
     "./images/TQA-KV-C1.png", "TQA-KV-C1", "actionTQA_KV_C1"},
    {"OpenTQA_KVR_C2_Solts", "./TQA-KVR-C2.exe", "TQA_KVR_C2_Button", "BldcDriverBox",
     "./images/TQA-KV-C2.png", "TQA-KV-C2", "actionTQA_KV_C2"},
    {"OpenTQA_KVR_C3_Solts", "./TQA-KVR-C3.exe", "TQA_KVR_C3_Button", "BldcDriverBox",
     "./images/TQA-KV-C3.png", "TQA-KV-C3", "actionTQA_KV_C3"},
    {"OpenTQA_KVR_C4_Solts", "./TQA-KVR-C4.exe", "TQA_KVR_C4_Button", "BldcDriverBox",
     "./images/TQA-KV-C4.png", "TQA-KV-C4", "actionTQA_KV_C4"},
    {"OpenTQA_KVR_C3_NC_Solts", "./TQA-KVR-C3-NC.exe", "TQA_KVR_C3_NC_Button", "BldcDriverNavBox",
     "./images/TQA-KVR-C3-NC.png", "TQA-KVR-C3-NC", "actionTQA_KVR_C3_NC"},
    {"OpenTQA_KVR_C4_NC_Solts", "./TQA-KVR-C4-NC.exe", "TQA_KVR_C4_NC_Button", "BldcDriverNavBox",
     "./images/TQA-KVR-C4-NC.png", "TQA-KVR-C4-NC", "actionTQA_KVR_C4_NC"},
    {"OpenTQA_TG_D1_Solts", "./TQA-TG-D1.exe", "TQA_TG_D1_Button", "RFIDSensorBox",
     "./images/TQA-TG-D1.png", "TQA-TG-D1", "actionTQA_TG_D1"},
    {"OpenTQA_TG_D2_Solts", "./TQA-TG-D2.exe", "TQA_TG_D2_Button", "RFIDSensorBox",
     "./images/TQA-TG-D2.png", "TQA-TG-D2", "actionTQA_TG_D2"},
    {"OpenTQA_HX_E1_Solts", "./TQA-HX-E1.exe", "TQA_HX_E1_Button", "HXDriverBox",
     "./images/TQA-HX-E1.png", "TQA-HX-E1", "actionTQA_HX_E1"},
    {"OpenTQA_WTG_D1_Solts", "./TQA-WTG-D1.exe", "TQA_WTG_D1_Button", "RFIDSensorBox",
     "./images/TQA-WTG-D1.png", "TQA-WTG-D1", "actionTQA_WTG_D1"},
    {"OpenTQA_JY_F1_Solts", "./TQA-JY-F1.exe", "TQA_JY_F1_Button", "HXDriverBox",
     "./images/TQA-JY-F1.png", "TQA-JY-F1", "actionTQA_JY_F1"},
    {"OpenTQA_HX_E2_Solts", "./TQA-HX-E2.exe", "TQA_HX_E2_Button", "HXDriverBox",
     "./images/TQA-HX-E2.png", "TQA-HX-E2", "actionTQA_HX_E2"},
    {"OpenTQA_HX_E4_Solts", "./TQA-HX-E4.exe", "TQA_HX_E4_Button", "HXDriverBox",
     "./images/TQA-HX-E2.png", "TQA-HX-E4", "actionTQA_HX_E4"},
    {"OpenTQA_PS_G1_Solts", "./TQA-PS-G1.exe", "TQA_PS_G1_Button", "SteerDriveBox",
     "./images/TQA-PS-G1.png", "TQA-PS-G1", "actionTQA_PS_G1"},
    {"OpenTQA_PS_G1_NC_Solts", "./TQA-PS-G1-NC.exe", "TQA_PS_G1_NC_Button", "SteerDriveNavBox",
     "./images/TQA-PS-G1-NC.png", "TQA-PS-G1-NC", "actionTQA_PS_G1_NC"},
    {"OpenTQA_PS_G2_Solts", "./TQA-PS-G2.exe", "TQA_PS_G2_Button", "SteerDriveBox",
     "./images/TQA-PS-G2.png", "TQA-PS-G2", "actionTQA_PS_G2"},
    {"OpenTQA_PS_G2_NC_Solts", "./TQA-PS-G2-NC.exe", "TQA_PS_G2_NC_Button", "SteerDriveNavBox",
     "./images/TQA-PS-G2-NC.png", "TQA-PS-G2-NC", "actionTQA_PS_G2_NC"},
    {"OpenTQA_PS_G3_Solts", "./TQA-VMH1.exe", "TQA_PS_G3_Button", "BldcSteerDriverBox",
     "./images/TQA-VMH1.png", "TQA-VMH1", "actionTQA_PS_G3"},
    {"OpenTQA_PS_G3_NC_Solts", "./TQA-VMH2.exe", "TQA_PS_G3_NC_Button", "SteerDriveNavBox",
     "./images/TQA-VMH2.png", "TQA-VMH2", "actionTQA_PS_G3_NC"},
    {"OpenTQA_KVR_C5_NC_Solts", "./TQA-VMH3.exe", "TQA_KVR_C5_NC_Button", "BldcDriverNavBox",
     "./images/TQA-VMH2.png", "TQA-VMH3", "actionTQA_KVR_C5_NC"},
    {"OpenTQA_UC_K1_Solts", "./TQA-UC-K1.exe", nullptr, nullptr, nullptr, nullptr,
     "actionTQA_UC_K1"},
    {"OpenTQA_UC_K2_Solts", "./TQA-UC-K2.exe", nullptr, nullptr, nullptr, nullptr,
     "actionTQA_UC_K2"},
    {"OpenTQA_LASER_05_Solts", "./TQA-QJ05.exe", "TQA_LASER_05_Button", "LaserObsSensorBox",
     "./images/TQA-QJ05.png", "TQA-QJ05", "actionTQA_LASER_05"},
    {"OpenTQA_LASER_100_Solts", "./TQA-QJ100.exe", nullptr, nullptr, nullptr, nullptr,
     "actionTQA_LASER_100"},
    {"OpenTQA_ZB_B3_Solts", "./TQA-ZB-B3.exe", "TQA_ZB_B3_Button", "PosZBSensorBox",
     "./images/TQA-ZB-B3.png", "TQA-ZB-B3", "actionTQA_ZB_B3"},
    {"OpenTQA_ZB_B1_Solts", "./TQA-ZB-B1.exe", "TQA_ZB_B1_Button", "PosZBSensorBox",
     "./images/TQA-ZB-B1.png", "TQA-ZB-B1", "actionTQA_ZB_B1"},
    {"OpenTQA_ZB_B2_Solts", "./TQA-ZB-B2.exe", "TQA_ZB_B2_Button", "PosZBSensorBox",
     "./images/TQA-ZB-B2.png", "TQA-ZB-B2", "actionTQA_ZB_B2"},
    {"OpenTQA_QM_xxx_Solts", "./TQA-QM-xxx.exe", "TQA_QM_xxx_Button", "RQSensorBox",
     "./images/TQA-QM-xxx.png", "TQA-QM-xxx", "actionTQA_QM_xxx"},
    {"OpenTQA_VQJ1_Solts", "./TQA-VQJ1.exe", "TQA_VQJ1_Button", "BldcSteerDriverBox",
     "./images/TQA-VQJ1.png", "TQA-VQJ1", nullptr},
    {"OpenTQA_VQJ2_Solts", "./TQA-VQJ2.exe", "TQA_VQJ2_Button", "SteerDriveNavBox",
     "./images/TQA-VQJ2.png", "TQA-VQJ2", nullptr},
    {"OpenTQA_VQJ3_Solts", "./TQA-VQJ3.exe", "TQA_VQJ3_Button", "BldcDriverNavBox",
     "./images/TQA-VQJ3.png", "TQA-VQJ3", nullptr},
    {"OpenTQA_WD_xxx_Solts", "./TQA-WD-xxx.exe", "TQA_WD_xxx_Button", "LaserObsSensorBox",
     "./images/TQA-WD-xxx.png", "TQA-WD-xxx", "actionTQA_WD_xxx"},
    {"OpenTQA_PB_xxx_Solts", "./TQA-PB-xxx.exe", "TQA_PB_xxx_Button", "LaserObsSensorBox",
     "./images/TQA-PB-xxx.png", "TQA-PB-xxx", "actionTQA_PB_xxx"},
    {"OpenTQA_RN_ABS_Solts", "./TQA-RN-ABS.exe", "TQA_RN_ABS_Button", "EncodeSensorBox",
     "./images/TQA-RN-ABS.png", "TQA-RN-ABS", "actionTQA_RN_ABS"},
    {"OpenTQA_YG_W7_Solts", "./TQA-YG-W7.exe", "TQA_YG_W7_Button", "GyroscopeBox",
     "./images/TQA-YG-W7.png", "TQA-YG-W7", "actionTQA_YG_W7"},
    {"OpenTQA_GK_xxx_Solts", "./TQA-GK-xxx.exe", "TQA_GK_xxx_Button", "LaserObsSensorBox",
     "./images/TQA-GK-xxx.png", "TQA-GK-xxx", "actionTQA_GK_xxx"},
    {"OpenTQA_VR_xxx_Solts", "./TQA-VR-xxx.exe", "TQA_VR_xxx_Button", "LaserObsSensorBox",
     "./images/TQA-VR-xxx.png", "TQA-VR-xxx", "actionTQA_VR_xxx"},
}};
}  // namespace

// Returns the table itself by reference. It and every pointer the Find functions return live in
// static storage, so they stay valid for the program's whole run.
const std::array<ProductEntry, kProductCount>& ProductCatalogue() { return kCatalogue; }

// The argument must not be nullptr, since it goes straight to strcmp. The match is exact and
// case-sensitive: "OpenTQA_PS_G3_Solts" finds the row whose program is "./TQA-VMH1.exe".
const ProductEntry* FindProductBySlot(const char* slot) {
    for (const ProductEntry& entry : kCatalogue) {
        // Each slot name appears in one row only, so the first match is the only match.
        if (std::strcmp(entry.slot, slot) == 0) return &entry;
    }
    // Any name that is not listed, including an empty one, ends here.
    return nullptr;
}

// Button names are plain ASCII, so comparing them through QLatin1String matches the form's object
// names exactly.
const ProductEntry* FindProductByButton(const QString& button) {
    for (const ProductEntry& entry : kCatalogue) {
        // The null test has to come first. An empty QString compares equal to a QLatin1String
        // built from nullptr, so without the test an empty name would return the first row without
        // a button (UC_K1).
        if (entry.button && button == QLatin1String(entry.button)) return &entry;
    }
    // This is reached for unknown names and for rows without a button (UC_K1, UC_K2, LASER_100),
    // so hovering or clicking cannot reach those three rows.
    return nullptr;
}

// Strips at most one leading "./" and one trailing ".exe", each on its own. "./TQA-VMH1.exe"
// becomes "TQA-VMH1", "TQA-X" stays as it is, and an empty string stays empty.
QString ProgramModelName(const QString& programFile) {
    QString name = programFile;
    // remove(0, 2) drops exactly the two characters of "./". A path such as ".\\x.exe" keeps its
    // prefix.
    if (name.startsWith(QLatin1String("./"))) name.remove(0, 2);
    // endsWith is case-sensitive here, so "./A.EXE" keeps its suffix. chop(4) drops exactly
    // ".exe".
    if (name.endsWith(QLatin1String(".exe"))) name.chop(4);
    return name;
}
