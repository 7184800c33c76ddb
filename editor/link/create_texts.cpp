#include "create_texts.h"

const LanguageTextTable& CreateTexts() {
    static const LanguageTextTable texts = {
        {"", LanguageText::WindowTitle, 0, "欢迎使用激光雷达区域设计软件", "Welcome to Zonecraft"},
        {"Button_Create", LanguageText::Text, 0, "创建", "Create"},
        {"Button_Open", LanguageText::Text, 0, "打开", "Open"},
        {"Button_Connect", LanguageText::Text, 0, "连接", "Connect"},
        {"label_OpenProject", LanguageText::Text, 0, "打开工程文件", "Open Project file"},
        {"ConnecttabWidget", LanguageText::TabText, 0, "串口", "Serial"},
        {"ConnecttabWidget", LanguageText::TabText, 1, "以太网", "Ethernet"},
        {"Button_Quit", LanguageText::Text, 0, "退出", "Quit"},
    };
    return texts;
}
