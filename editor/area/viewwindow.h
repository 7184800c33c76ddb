#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPainterPath>
#include <memory>

#include "sensor_records.h"

// The editor's drawing area. It draws the metric grid, the range rings, the axes, the
// shade outside the scanner's 320° field and the scale labels around the scene's items,
// owns the zoom (one integer shared with the zoom slider) and turns mouse and key input
// into the point-editing signals the scene controller acts on.
class ViewWindow : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr int StartZoom = 70;

    explicit ViewWindow(QWidget* parent = nullptr);
    ~ViewWindow() override;

    // Keeps the model for the zoom limit; for a model sets the extent and its most distant
    // zoom, then applies the zoom.
    void SetDeviceViewRange(DEVICETYPE* type);
    // Limits and applies the zoom and announces the scale, changed or not.
    void LimitZoomMatrix();

    // Items that never take the mouse; the scene controller fills the list.
    QList<QGraphicsItem*>* PassThroughItems() const { return itemList.get(); }

    int Zoom() const { return zoom; }
    double Scale() const { return scale; }
    int ExtentX() const { return extentX; }
    QGraphicsItem* RememberedItem() const { return rememberedItem; }

    // True when a real OpenGL context can be made here; the viewport is OpenGL only then,
    // from just after the view was first painted.
    static bool OpenGlUsable();

signals:
    void ReleasePointItem();
    void MouseReleaseSignal();
    void AddCenterPointItem();
    void ChangeSetupMatrix(double scale);
    void CurrentCoordSignal(QPoint scenePoint);
    void DeletePointItem(QGraphicsItem* item);
    void MovePointItem(QGraphicsItem* item);
    void ChangeMatrixSignal(int zoom);

public slots:
    void ZoomInButtonSlots();
    void ZoomOutButtonSlots();
    void ChangeSetupMatrix(int value);
    // A handle is being deleted: never name it again.
    void ForgetPointItem(QGraphicsItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct VisibleEdges {
        double left, top, right, bottom;
    };
    VisibleEdges Edges() const;
    bool IsPassThrough(QGraphicsItem* item) const;
    void StepZoom(int step);
    void DrawGrid(QPainter* painter, const VisibleEdges& edges, int step);
    void DrawRings(QPainter* painter, const VisibleEdges& edges, const QRectF& exposed, int step);
    void DrawAxes(QPainter* painter, const VisibleEdges& edges);
    void RebuildShade();
    void TakeOpenGlViewport();

    std::unique_ptr<QList<QGraphicsItem*>> itemList;
    int zoom = StartZoom;
    double scale = 1.0;
    int extentX = 0;
    int extentY = 0;
    const DEVICETYPE* deviceType = nullptr;
    QGraphicsItem* rememberedItem = nullptr;
    QPainterPath shade;
    bool openGlRequested = false;
};
