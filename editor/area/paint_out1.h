#pragma once

#include "paint_area.h"

// Output 1, light yellow. Hands the region it paints to output 2.
class PAINT_OUT1 : public PAINT_AREA {
    Q_OBJECT
public:
    PAINT_OUT1(double width, double height, AreaCaseData* areaData);

signals:
    void PaintOut1Path(QPainterPath path);

protected:
    void PassOn(const QPainterPath& path) override;
};
