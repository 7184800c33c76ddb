#pragma once

#include <QMetaType>

#include "area_case_data.h"

Q_DECLARE_METATYPE(AreaCaseRecord)

// A case with the given shape kinds and outlines, everything else zero.
inline AreaCaseRecord Case(int32_t shape1, const QList<QPoint>& points1,
                           int32_t shape2 = SHAPE_POLYGON, const QList<QPoint>& points2 = {},
                           int32_t shape3 = SHAPE_POLYGON, const QList<QPoint>& points3 = {}) {
    AreaCaseRecord area;
    area.Out1Shape = shape1;
    area.Out1Points = points1;
    area.Out2Shape = shape2;
    area.Out2Points = points2;
    area.Out3Shape = shape3;
    area.Out3Points = points3;
    return area;
}
