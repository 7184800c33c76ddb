/*
 * Declares a graphics item that is also a QObject and holds one string. SetText replaces the
 * string and schedules a repaint, and Text returns the string.
 */
#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QString>

// The value written below the dial's hub.
class textItemClass : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit textItemClass(QGraphicsItem* parent = nullptr);
    ~textItemClass() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetText(const QString& value);
    QString Text() const { return text; }

private:
    // The constructor sets it to "0 °", and paint draws it.
    QString text;
};
