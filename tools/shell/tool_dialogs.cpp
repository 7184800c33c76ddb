/*
 * Adapts the shared serial and About dialogs to the tool: the serial profile starts from the
 * editor's and swaps in the build's baud list, and About's Chinese and English texts come from one
 * helper that adds the build's version, date and note.
 */
#include "tool_dialogs.h"

#include "tool_build.h"

// The editor's dialog with the build's baud rates; a refresh keeps the chosen port, and the
// Chinese parameter-group title has no colon.
SettingsDialog::Profile ToolSerialProfile() {
    SettingsDialog::Profile tool = SettingsDialog::EditorProfile();
    // Cleared first so only the build's rates remain, in ToolBuild::kBaudRates order.
    tool.baudRates.clear();
    for (const BaudEntry& entry : ToolBuild::kBaudRates) {
        tool.baudRates.append({QString::fromLatin1(entry.text), entry.value});
    }
    tool.keepPortChoice = true;
    for (LanguageText& text : tool.texts) {
        if (text.object == QLatin1String("parametersBox"))
            text.chinese = QStringLiteral("参数设置");
    }
    return tool;
}

About::Content ToolAboutContent() {
    // The literal texts come from the caller, while the version, date and second note come from
    // ToolBuild in the matching language.
    const auto texts = [](DisplayLanguage language, const char* title, const char* product,
                          const char* notesTitle, const char* firstNote) {
        About::Texts t;
        t.windowTitle = QString::fromUtf8(title);
        t.product = QString::fromUtf8(product);
        t.version = ToolBuild::kAboutVersion.In(language);
        t.date = ToolBuild::kAboutDate.In(language);
        t.notesTitle = QString::fromUtf8(notesTitle);
        t.notes = QStringList{QString::fromUtf8(firstNote), ToolBuild::kAboutNote.In(language)};
        return t;
    };
    About::Content content;
    content.logo = QStringLiteral(":images/drivetype");
    content.notesEnabled = true;
    content.chinese = texts(LANGUAGE_CHINESE, "关于", "柯沃克斯科技 参数配置软件", "版本信息",
                            "软件版本: 1.0.0:");
    content.english = texts(LANGUAGE_ENGLISH, "About", "", "Release Notes", "Version: 1.0.0:");
    return content;
}
