/*
 * Builds the navigation build's About content: the radar logo, release notes switched off, and a
 * Chinese and an English set of title, heading, version, date, notes heading and note lines. The
 * version and date come from EditorBuild, so a new release changes only editor_build.h. The note
 * lines match those that BuildReleaseNotes gives.
 */
#include "editor_about.h"

#include "editor_build.h"

About::Content EditorAboutContent() {
    const QString version = EditorBuild::Version;
    const QString date = EditorBuild::ReleaseDate;
    About::Content editor;
    editor.logo = ":images/radar";
    editor.notesEnabled = false;
    editor.chinese = {"关于",
                      "柯沃克斯机器人科技-导航雷达编辑器",
                      "软件版本: " + version,
                      "开发日期: " + date,
                      "版本信息",
                      {"软件版本: " + version + ":", "    产品发布", "    解决不能读取产品信息Bug",
                       "    增加设备与本地端口绑定", "    IP地址范围不能随意设定,修复弹窗BUG"}};
    editor.english = {"About",
                      "Zonecraft by Korvex robot Technology Co,LTD.",
                      "Version: " + version,
                      "Data: " + date,
                      "Release Notes",
                      {"Version: " + version + ":", "    Product Release",
                       "    Solve the problem of unable to read product information bug",
                       "    Increase device and local port binding", "    IP Address Check"}};
    return editor;
}
