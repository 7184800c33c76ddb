#pragma once

#include <QGraphicsItem>
#include <QObject>

// The dial's red arrow with its yellow hub; it points at 0 until the view rotates it.
class PointerItemClass : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit PointerItemClass(QGraphicsItem* parent = nullptr);
    ~PointerItemClass() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
