#pragma once

#include <QGraphicsView>

class DiscItemClass;
class PointerItemClass;
class textItemClass;

// The dial gauge of the function test: a compass-like face with a pointer and the value
// below the hub. One scene unit is one pixel, the dial centre is the origin.
class PanelViewClass : public QGraphicsView {
    Q_OBJECT
public:
    explicit PanelViewClass(QWidget* parent = nullptr);
    ~PanelViewClass() override;

    // Turns the pointer to the angle (degrees, clockwise from 0 at the top; neither
    // clamped nor wrapped) and writes the angle under the hub.
    void SetPointerAngle(double angle);

    double PointerAngle() const;
    QString ValueText() const;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    QGraphicsScene* dialScene;
    DiscItemClass* disc;
    PointerItemClass* pointer;
    textItemClass* text;
};
