#pragma once

#include <QVector>
#include <cstdint>

// One value line of the project file's "SensorSetting" section: the dock widget it holds
// and the values that widget can show. A list holds its current index, a number box its
// value; the lines follow the order of SENSOR_PARA, its two IP words split into octets.
struct SensorSettingLine {
    enum Kind { ListIndex, Number };
    const char* widget;
    Kind kind;
    int32_t minimum;
    int32_t maximum;  // a list's last index
};

// The lines of this build's section, in file order.
const QVector<SensorSettingLine>& SensorSettingLayout();
