#include "panelviewclass.h"

#include <QGraphicsScene>

#include "discitemclass.h"
#include "pointeritemclass.h"
#include "textitemclass.h"

// Assembles the dial gauge: one scene holds face, pointer and value text stacked by z value, and
// the scene rect matches the face's 600-unit square. SetPointerAngle rotates the pointer item and
// rewrites the text together, and the getters read both back.
PanelViewClass::PanelViewClass(QWidget* parent)
    : QGraphicsView(parent),
      dialScene(new QGraphicsScene),
      disc(new DiscItemClass),
      pointer(new PointerItemClass),
      text(new textItemClass) {
    disc->setZValue(1.0);
    pointer->setZValue(2.0);
    text->setZValue(3.0);
    dialScene->addItem(disc);
    dialScene->addItem(pointer);
    dialScene->addItem(text);
    setScene(dialScene);
    setSceneRect(-300, -300, 600, 600);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

// Pointer and disc are deleted before the scene, which removes them from it; deleting the scene
// then destroys the remaining text item.
PanelViewClass::~PanelViewClass() {
    delete pointer;
    delete disc;
    delete dialScene;  // takes the text item with it
}

void PanelViewClass::SetPointerAngle(double angle) {
    pointer->setRotation(angle);
    text->SetText(QString::number(angle, 'g', 6) + QStringLiteral(" °"));
}

double PanelViewClass::PointerAngle() const { return pointer->rotation(); }

QString PanelViewClass::ValueText() const { return text->Text(); }

void PanelViewClass::drawBackground(QPainter* painter, const QRectF&) {
    painter->setPen(QPen(QColor(255, 0, 0, 0), 0));
    painter->setBrush(Qt::white);
    painter->drawRect(QRect(QPoint(-400, -400), QPoint(399, 399)));
}
