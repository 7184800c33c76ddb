#include "paint_area.h"

#include <QPainter>

#include "area_case_data.h"
#include "outline_geometry.h"

PAINT_AREA::PAINT_AREA(double width, double height, AreaCaseData* areaData, int output,
                       QColor color)
    : width(width), height(height), areaData(areaData), output(output), color(color) {
    setZValue(output + 1);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setFlag(ItemIsSelectable);
}

QRectF PAINT_AREA::boundingRect() const { return QRectF(-width / 2, -height / 2, width, height); }

QPainterPath PAINT_AREA::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PAINT_AREA::SetExtent(double w, double h) {
    prepareGeometryChange();
    width = w;
    height = h;
}

void PAINT_AREA::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const OutputArea area = OutputAreaOf(areaData->current(), output, QSizeF(width, height));
    if (!area.drawn) return;
    QColor fill = color;
    fill.setAlpha(areaData->currentOutput == output ? EditedAlpha : OtherAlpha);
    painter->setPen(area.outlined ? QPen(Qt::white, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin)
                                  : QPen(Qt::NoPen));
    painter->setBrush(QBrush(fill));
    painter->drawPath(area.path);
    PassOn(area.passedOn);
}
