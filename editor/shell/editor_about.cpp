#include "editor_about.h"

#include "editor_build.h"

About::Content EditorAboutContent() {
    const QString version = EditorBuild::Version;
    const QString date = EditorBuild::ReleaseDate;
    About::Content editor;
    editor.logo = ":images/radar";
    editor.notesEnabled = false;
    editor.chinese = {"关于",
                      "柯沃克斯机器人科技-320雷达编辑器",
                      "软件版本: " + version,
                      "开发日期: " + date,
                      "版本信息",
                      {"软件版本: " + version + ":", "    产品发布",
                       "    修改IP发现策略，自动绑定所有网络设计，修复找不到传感器的Bug"}};
    editor.english = {"About",
                      "Zonecraft by Korvex robot Technology Co,LTD.",
                      "Version: " + version,
                      "Data: " + date,
                      "Release Notes",
                      {"Version: " + version + ":", "    Product Release",
                       "    Modify the IP discovery strategy, automatically bind all network "
                       "designs, and repair the bug that cannot find the sensor"}};
    return editor;
}
