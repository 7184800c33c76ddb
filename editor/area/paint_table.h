#pragma once

#include <QWidget>

#include "area_case_data.h"

// The area table's drawing of one case's three outputs, scaled so that the case's farthest
// point lies ThumbnailRadiusPixels from the centre. It draws straight from the model.
class PAINT_TABLE : public QWidget {
    Q_OBJECT
public:
    PAINT_TABLE(int index, AreaCaseData* areaData, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index;
    AreaCaseData* areaData;
};
