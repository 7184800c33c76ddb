#pragma once

#include <QColor>
#include <QGraphicsItem>

// A draggable handle of one point of the output being edited. It keeps its size in screen
// pixels whatever the zoom: its extent in mm is the pixel size divided by the view's scale,
// read through the controller's scale field at every use.
class POINT_HANDLE : public QGraphicsItem {
public:
    static constexpr int Z = 7;  // above every other item of the scene

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The scale changed: the extent in mm changes with it.
    void ScaleChanged();

protected:
    POINT_HANDLE(QColor color, int x, int y, double* scaleSize, double pixelWidth,
                 double pixelHeight, Qt::CursorShape hoverCursor);

    // Repaints only while Shift is held: Shift-dragging never moves a handle.
    bool HeldByShift(QGraphicsSceneMouseEvent* event);

private:
    QRect DrawnRect() const;

    double width;
    double height;
    double* scaleSize;
    QColor color;
};
