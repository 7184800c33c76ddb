#pragma once

#include <QGraphicsItem>
#include <QObject>

// The dial's face: grey ring, dark face, 72 ticks and the compass numbers 0 to 350.
class DiscItemClass : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit DiscItemClass(QGraphicsItem* parent = nullptr);
    ~DiscItemClass() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
