#pragma once

#include <QSize>

#include "baud_entry.h"
#include "tool_language.h"

// Everything the encoder build of the parameter tool says differently from the gyroscope
// build. The gyroscope build carries a header of the same name in its own folder.
namespace ToolBuild {

constexpr char kModelName[] = "TQA-RN-ABS";

// Configuration file.
constexpr char kConfigHeader[] = "TQA-RN-ABS";
constexpr char kConfigFilter[] = "(*.RN)";
constexpr char kConfigExtension[] = ".RN";

// Manuals, relative to the working directory.
constexpr TextPair kManualPath{"./manual/TQA_RN_ABS/cn.pdf", "./manual/TQA_RN_ABS/en.pdf"};

constexpr QSize kWindowSize(1056, 808);

// About dialog.
constexpr TextPair kAboutVersion{"软件版本: 1.0.0", "Version: 1.0.0"};
constexpr TextPair kAboutDate{"发布日期: 2020-11-17", "Release Data: 2020-11-17"};
constexpr TextPair kAboutNote{"  1.0.0 TQA-RN-ABS 配置软件。", "  1.0.0 TQA-RN-ABS Config Sowfare"};

// Baud rates of the serial settings dialog, first one current.
constexpr BaudEntry kBaudRates[] = {
    {"115200", 115200}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}, {"57600", 57600}};

}  // namespace ToolBuild
