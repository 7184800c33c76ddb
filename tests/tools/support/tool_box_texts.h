#pragma once

#include <QString>

// What the tools' boxes say (their texts in Chinese), as the link tests expect them.
inline const QString kRead = QString::fromUtf8("参数读取成功！");
inline const QString kWritten = QString::fromUtf8("参数设置成功,请重启设备生效！");
inline const QString kRefused = QString::fromUtf8("参数错误");
inline const QString kReadFailed = QString::fromUtf8("数据接收超时");
inline const QString kWriteFailed = QString::fromUtf8("参数写入超时");
inline const QString kRebooted = QString::fromUtf8("设备重启完成");
inline const QString kAddressUnknown = QString::fromUtf8("设备地址未知,请先上传参数");
