#pragma once

#include <QSize>

#include "baud_entry.h"
#include "tool_language.h"

// Everything the gyroscope build of the parameter tool says differently from the encoder
// build. The encoder build carries a header of the same name in its own folder.
namespace ToolBuild {

constexpr char kModelName[] = "TQA-YG-W7";

// Configuration file.
constexpr char kConfigHeader[] = "TQA-YG-W7";
constexpr char kConfigFilter[] = "(*.YGW7)";
constexpr char kConfigExtension[] = ".YGW7";

// Manuals, relative to the working directory.
constexpr TextPair kManualPath{"./manual/TQA_YG_W7/cn.pdf", "./manual/TQA_YG_W7/en.pdf"};

constexpr QSize kWindowSize(1059, 771);

// About dialog.
constexpr TextPair kAboutVersion{"软件版本: 1.0.0", "Version: 1.1.0"};
constexpr TextPair kAboutDate{"发布日期: 2020-11-23", "Release Data: 2020-11-23"};
constexpr TextPair kAboutNote{"  1.0.0 TQA-YG-W7 配置软件。", "  1.0.0 TQA-YG-W7 Config Sowfare"};

// Baud rates of the serial settings dialog, first one current.
constexpr BaudEntry kBaudRates[] = {{"115200", 115200}, {"19200", 19200}, {"576000", 576000}};

}  // namespace ToolBuild
