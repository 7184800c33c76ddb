#pragma once

#include "paint_area.h"

// Output 2, orange. Receives output 1's region and hands its own to output 3.
class PAINT_OUT2 : public PAINT_AREA {
    Q_OBJECT
public:
    PAINT_OUT2(double width, double height, AreaCaseData* areaData);

    // The region output 1 painted last. Drawing derives from the case itself, so this is
    // only a record of what was handed over.
    QPainterPath prevPath;

public slots:
    void PaintOut1Path(QPainterPath path);

signals:
    void PaintOut2Path(QPainterPath path);

protected:
    void PassOn(const QPainterPath& path) override;
};
