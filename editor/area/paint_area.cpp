/*
 * Paints one output's area on every repaint by recomputing it from the current case, then hands
 * the computed region to the subclass.
 */
#include "paint_area.h"

#include <QPainter>

#include "area_case_data.h"
#include "outline_geometry.h"

PAINT_AREA::PAINT_AREA(double width, double height, AreaCaseData* areaData, int output,
                       QColor color)
    : SceneSquareItem(width, height, output + 1),
      areaData(areaData),
      output(output),
      color(color) {}

void PAINT_AREA::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const OutputArea area = OutputAreaOf(areaData->current(), output, QSizeF(width, height));
    if (!area.drawn) return;
    QColor fill = color;
    // The output being edited is drawn nearly opaque (alpha 200), the other two at 125.
    fill.setAlpha(areaData->currentOutput == output ? EditedAlpha : OtherAlpha);
    painter->setPen(area.outlined ? QPen(Qt::white, area.outlineWidth, Qt::SolidLine, Qt::RoundCap,
                                         Qt::BevelJoin)
                                  : QPen(Qt::NoPen));
    painter->setBrush(QBrush(fill));
    painter->drawPath(area.path);
    // Handed on after drawing, so the next output only hears of it when this item repaints.
    PassOn(area.passedOn);
}
