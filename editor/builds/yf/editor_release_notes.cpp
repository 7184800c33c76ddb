/*
 * Supplies the About dialog's release notes: a heading, then matching Chinese and English lists.
 */
#include "editor_about.h"

EditorReleaseNotes BuildReleaseNotes() {
    // Both lists hold nine entries that pair up by position, and the first entry of each is the
    // section heading. A new note therefore needs a line in each list.
    return {"柯沃克斯机器人科技-激光雷达编辑器",
            {"    产品发布", "增加监控模式下通道自动切换功能，优化图形显示界面。",
             "增加以太网模式，增加以太网版本激光扫描频率角度可调。", "增加噪声过滤等级设置。",
             "增加多种图形显示方式：区域，点云，线段。", "解决超过保护容易触发的问题。",
             "视窗放大可以观察到毫米级别精度。", "解决运行库版本不兼容导致的弹窗。",
             "增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。"},
            {"    Product Release",
             "Increase the channel auto-switching function in monitor mode to optimize the "
             "graphical display interface.",
             "Increase the Ethernet mode and increase the Ethernet version. The laser scanning "
             "frequency can be adjusted.",
             "Increase noise filter level setting",
             "Add multiple graphic display methods: area, point cloud, line segment.",
             "Solve the problem that over protection is easy to trigger.",
             "Zoom in the window to observe millimeter accuracy.",
             "Solve the pop-up window caused by the incompatibility of the runtime version.",
             "Adding the sensor IP address can be all configured, and the sensor software version "
             "is V1.9 or higher."}};
}
