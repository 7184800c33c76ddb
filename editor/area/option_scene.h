#pragma once

#include <QList>
#include <QObject>

#include "sensor_records.h"

class QGraphicsItem;
class QGraphicsScene;
struct AreaCaseData;
struct ScanDataBuffers;
class PAINT_OUT1;
class PAINT_OUT2;
class PAINT_OUT3;
class PAINT_OUTLINE;
class PAINT_STRENGTH;
class POINT_HANDLE;

// The controller behind the graphics view: it creates the output areas, the scan items and
// the point handles of the output being edited, keeps handles and points in step both ways,
// applies the arc and rectangle rules while a handle is dragged, keeps a spare handle at the
// sensor while a polygon is edited (dragging it out adds a vertex) and turns the signals
// that announce new data into repaints.
class OPTION_SCENE : public QObject {
    Q_OBJECT
public:
    OPTION_SCENE(DEVICETYPE* type, QGraphicsScene* scene, AreaCaseData* areaData,
                 ScanDataBuffers* scanData, QList<QGraphicsItem*>* viewItems);

    // New extent for a new model; a value that is no model keeps the old one.
    void SetDeviceSceneRect(DEVICETYPE* type);

    // The handles of the output being edited, in the order of its points; the spare
    // handle at the sensor, if any, is one of them.
    QList<QGraphicsItem*> PointItems() const;
    QGraphicsItem* SpareItem() const;
    int SceneExtent() const { return sceneWidth; }
    double ScaleSize() const { return scaleSize; }

    PAINT_OUT1* paintOut1;
    PAINT_OUT2* paintOut2;
    PAINT_OUT3* paintOut3;
    // The main window shows and hides these two with its scan and intensity switches.
    PAINT_OUTLINE* paintOutline;
    PAINT_STRENGTH* paintStrength;

public slots:
    void UpdataPaintOutline();
    void UpdataPaintIntensity();
    void PaintOutItemSetZValue();
    void AddCenterPointItemSlots();
    void CoordTableUpdatePointItem();
    void PointItemUpdateCoordTable();
    void ChangeScaleSize(double scale);
    void MovePointItemSlots(QGraphicsItem* item);
    void DeletePointItemSlots(QGraphicsItem* item);

signals:
    // The current output's points were changed from the view.
    void PointItemChannelSignal();
    // A handle is about to be deleted: whoever remembers it must forget it.
    void PointItemRemoved(QGraphicsItem* item);

private:
    int CurrentOutput() const;
    int IndexOfHandle(QGraphicsItem* item) const;
    void AddHandle(POINT_HANDLE* handle);
    void RemoveHandle(int index);
    void MovePointItemOut(int output, QGraphicsItem* item);
    void FollowPartnerHandles(int32_t shape, int k, const QList<QPoint>& points);
    void RepaintAreas();

    int32_t sceneWidth;
    int32_t sceneHeight;
    double scaleSize = 1.0;
    AreaCaseData* areaData;
    QGraphicsScene* scene;
    QList<QGraphicsItem*>* viewItems;
    QList<POINT_HANDLE*> pointItems;
    // Told apart by identity, not by position, so a real vertex at the sensor is kept.
    POINT_HANDLE* spareItem = nullptr;
};
