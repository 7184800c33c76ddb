#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPainterPath>

#include "scene_square_item.h"

struct AreaCaseData;

// The filled area of one output of the current case. It keeps no geometry: every paint
// reads the case from the area model. The three outputs differ in index and colour, and in
// whom they hand the painted region to (see PAINT_OUT1 to PAINT_OUT3).
class PAINT_AREA : public SceneSquareItem<QGraphicsObject> {
    Q_OBJECT
public:
    static constexpr int EditedAlpha = 200;
    static constexpr int OtherAlpha = 125;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    PAINT_AREA(double width, double height, AreaCaseData* areaData, int output, QColor color);

    // The region just painted, for the output that may derive from it.
    virtual void PassOn(const QPainterPath& path) = 0;

private:
    AreaCaseData* areaData;
    int output;
    QColor color;
};
