#pragma once

#include <QPainterPath>

// An item that spans the whole scene square around the sensor: the output areas and the
// scan items. Base is QGraphicsItem or QGraphicsObject.
template <class Base>
class SceneSquareItem : public Base {
public:
    QRectF boundingRect() const override { return QRectF(-width / 2, -height / 2, width, height); }

    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(boundingRect());
        return path;
    }

    // The scene's extent changed with the model.
    void SetExtent(double w, double h) {
        this->prepareGeometryChange();
        width = w;
        height = h;
    }

protected:
    SceneSquareItem(double width, double height, int z) : width(width), height(height) {
        this->setZValue(z);
        this->setAcceptDrops(true);
        this->setAcceptHoverEvents(true);
        this->setFlag(QGraphicsItem::ItemIsSelectable);
    }

    double width;
    double height;
};
