/*
 * Holds the start dialog's language table, with rows naming a widget by object name (empty for the
 * window) and a Chinese and an English text, and its two nothing-chosen messages.
 */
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

// The first pair is for a connect while the search is still running, the second for a search that
// no scanner answered.
const NothingChosenTexts kCreateNothingChosen = {
    {"未选择传感器：正在查找传感器，请等它出现在列表中后选择它再连接",
     "No scanner chosen: the search is still running; wait for a scanner to appear in the "
     "list, choose it, then connect"},
    {"未选择传感器：没有传感器应答。请检查传感器的电源和网线，"
     "点击刷新按钮重新查找，从列表中选择传感器后再连接",
     "No scanner chosen: no scanner answered. Check the scanner's power and cable, press the "
     "refresh button to search again, choose a scanner from the list, then connect"},
};
