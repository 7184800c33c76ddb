#pragma once

#include "paint_area.h"

// Output 3, red. Receives output 2's region.
class PAINT_OUT3 : public PAINT_AREA {
    Q_OBJECT
public:
    PAINT_OUT3(double width, double height, AreaCaseData* areaData);

    // The region output 2 painted last; a record only, as in PAINT_OUT2.
    QPainterPath prevPath;

public slots:
    void PaintOut2Path(QPainterPath path);

protected:
    void PassOn(const QPainterPath&) override {}
};
