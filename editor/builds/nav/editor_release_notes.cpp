/*
 * Gives the navigation build's title with its release note lines in Chinese and in English, the
 * same lines as the About content but without the version line.
 */
#include "editor_about.h"

EditorReleaseNotes BuildReleaseNotes() {
    return {
        "柯沃克斯机器人科技-导航雷达编辑器",
        {"    产品发布", "    解决不能读取产品信息Bug", "    增加设备与本地端口绑定",
         "    IP地址范围不能随意设定,修复弹窗BUG"},
        {"    Product Release", "    Solve the problem of unable to read product information bug",
         "    Increase device and local port binding", "    IP Address Check"}};
}
