/*
 * Paints the dial face in item coordinates centred on the origin: a grey disc of radius 300, then
 * a dark disc of radius 280, then a tick every 5 degrees running in from the rim at 280. Every
 * second tick is longer, thicker and labelled.
 */
#include "discitemclass.h"

#include <QPainter>
#include <cmath>

#include "dial_geometry.h"

namespace {
constexpr int kTickStep = 5;
constexpr double kTickOuter = 280;
constexpr double kMajorTickInner = 250;
constexpr double kMinorTickInner = 260;
constexpr double kLabelRadius = 235;

QPen TickPen(qreal width) {
    return QPen(QBrush(QColor(85, 255, 255)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The number that the compass scale shows at a face angle: 0 at the top, growing clockwise.
QString ScaleLabel(int faceAngle) { return QString::number((450 - faceAngle) % 360); }

// Centres the text horizontally on the point at radius 235 and shifts it down a quarter of the
// line height, since drawText places the baseline; e.g. face angle 90 gives label (450 - 90) % 360
// = 0 at the top.
void DrawLabel(QPainter* painter, int faceAngle) {
    const QString label = ScaleLabel(faceAngle);
    const QFontMetrics metrics(painter->font());
    const int w = metrics.horizontalAdvance(label);
    const int h = metrics.height();
    const double a = DialGeometry::Radians(faceAngle);
    const int x = static_cast<int>(kLabelRadius * std::cos(a)) - w / 2;
    const int y = static_cast<int>(-kLabelRadius * std::sin(a)) + h / 4;
    painter->drawText(QPoint(x, y), label);
}
}  // namespace

DiscItemClass::DiscItemClass(QGraphicsItem* parent) : QObject(nullptr), QGraphicsItem(parent) {}

DiscItemClass::~DiscItemClass() = default;

QRectF DiscItemClass::boundingRect() const { return QRectF(-0.5, -0.5, 600, 600); }

void DiscItemClass::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(172, 172, 172));
    painter->drawEllipse(QRectF(-300, -300, 600, 600));
    painter->setBrush(QColor(40, 40, 40));
    painter->drawEllipse(QRectF(-280, -280, 560, 560));

    // Face angles run counter-clockwise from the x axis, so angle 0 on the right gets label 90
    // (450 % 360).
    for (int angle = 0; angle < 360; angle += kTickStep) {
        painter->setPen(TickPen(0));
        double inner = kMinorTickInner;
        if (angle % 10 == 0) {
            painter->setPen(TickPen(2.0));
            DrawLabel(painter, angle);
            inner = kMajorTickInner;
        }
        painter->drawLine(DialGeometry::PolarPoint(inner, angle),
                          DialGeometry::PolarPoint(kTickOuter, angle));
    }
}
