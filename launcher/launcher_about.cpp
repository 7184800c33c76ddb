/*
 * Fills the launcher's About content: the logo path from the launcher's picture constants, notes
 * switched on, and one text set for each language.
 */
#include "launcher_about.h"

#include "launcher_texts.h"

About::Content LauncherAboutContent() {
    About::Content content;
    content.logo = QLatin1String(kAboutLogo);
    content.notesEnabled = true;
    // Both sets follow the same field order: title, name line, version line, date line, notes
    // heading, then the release-note lines.
    content.chinese = {"关于",
                       "柯沃克斯机器人科技 参数配置软件",
                       "软件版本: 1.3.8",
                       "发布日期: 2020-10-15",
                       "版本信息",
                       {"软件版本: 1.3.8:", "  1.3.0 Korvex 柯沃克斯科技配置软件",
                        "  1.3.1 增加TQA-HX-E3新产品配置软件", "  1.3.2 增加TQA-VMH3新产品配置软件",
                        "  1.3.3 增加TQA-ZB-B3、TQA-ZB-B1和TQA-ZB-B2新产品配置软件",
                        "  1.3.4 TQA-RQ配置软件升级为TQA-RQ-T4配置软件",
                        "  1.3.6 增加TQA-VQJ1, TQA-VQJ2, TQA-VQJ3配置软件，优化布局",
                        "  1.3.7 增加TQA-RVU-xxx, 配置软件，优化布局",
                        "  1.3.8 增加TQA-PLYM-xxx, 配置软件，优化布局"}};
    // The English set leaves the name line empty, while the Chinese set fills it.
    content.english = {
        "About",
        "",
        "Version: 1.3.8",
        "Release Data: 2020-10-15",
        "Release Notes",
        {"Version: 1.3.8:", "  1.3.0 Korvex Config Sowfare.", "  1.3.1 Add TQA-HX-E3 New.",
         "  1.3.2 Add TQA-VMH3 New.", "  1.3.3 Add TQA-ZB-B3,TQA-ZB-B1 & TQA-ZB-B2 New.",
         "  1.3.4 TQA-RQ config software was upgraded to TQA-RQ-T4 config software.",
         "  1.3.6 Add TQA-VQJ1, TQA-VQJ2, TQA-VQJ3 configuration software to optimize layout",
         "  1.3.7 Add TQA-RVU-xxx configuration software to optimize layout",
         "  1.3.8 Add TQA-PLYM-xxx configuration software to optimize layout"}};
    return content;
}
