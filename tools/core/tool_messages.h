#pragma once

#include "tool_language.h"

// Message texts that both builds of the parameter tool show.
namespace ToolMessages {

constexpr TextPair kErrorTitle{"错误", "Error"};

constexpr TextPair kSerialOpenError{"串口打开失败", "Serial Open Error"};
constexpr TextPair kSerialOpenStatus{"串口打开错误", "Serial Open Error"};
constexpr TextPair kCriticalTitle{"严重错误", "Critical Error"};

constexpr TextPair kReadSuccessTitle{"读取成功", "Successful"};
constexpr TextPair kReadSuccessText{"参数读取成功！", "Parameters Read Successful"};
constexpr TextPair kWriteSuccessTitle{"设置成功", "Successful"};
constexpr TextPair kWriteSuccessText{"参数设置成功,请重启设备生效！",
                                     "Parameters Write Successful, Plase Reboot Drive"};
constexpr TextPair kRebootDoneTitle{"完成", "Complete"};
constexpr TextPair kRebootDoneText{"设备重启完成", "device reboot is complete"};
constexpr TextPair kProductTitle{"产品信息", "Product Message"};
constexpr TextPair kReadOverTimer{"数据接收超时", "Connection OverTimer"};
constexpr TextPair kWriteOverTimer{"参数写入超时", "Write Parameters OverTimer"};

// A list without a chosen item would go out as 0xFFFF; the write waits for a choice.
constexpr TextPair kChooseValueFirst{"请先选择参数: ", "Please choose a value first: "};

// A manual that is not where the tool looks for it; the path follows.
constexpr TextPair kManualTitle{"指南", "Manual"};
constexpr TextPair kManualMissing{"未找到用户指南：\n", "The manual was not found:\n"};
constexpr TextPair kManualNotOpened{"没有程序能打开用户指南，请安装PDF阅读器：\n",
                                    "No program opened the manual; install a PDF viewer:\n"};

// Configuration file.
constexpr TextPair kOpenConfigCaption{"打开配置文件", "Open Config File"};
constexpr TextPair kSaveConfigCaption{"保存配置文件", "Save Config File"};
constexpr TextPair kConfigDamaged{"文件损坏", "File Error"};
constexpr TextPair kNoDocumentTitle{"Document", "Document"};
constexpr TextPair kConfigSaveFailed{"配置文件保存失败: ", "Config File Save Error: "};

}  // namespace ToolMessages
