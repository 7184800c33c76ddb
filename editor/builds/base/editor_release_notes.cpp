/*
 * Builds this line's release notes: a title, then the same release lines in Chinese and in
 * English.
 */
#include "editor_about.h"

EditorReleaseNotes BuildReleaseNotes() {
    return {"柯沃克斯机器人科技-320雷达编辑器",
            {"    产品发布", "    修改IP发现策略，自动绑定所有网络设计，修复找不到传感器的Bug"},
            {"    Product Release",
             "    Modify the IP discovery strategy, automatically bind all network designs, and "
             "repair the bug that cannot find the sensor"}};
}
