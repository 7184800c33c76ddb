/*
 * Builds the area editing scene: five background items for the three output areas, the scan
 * outline and the intensity, plus draggable point handles for the current output of the current
 * case. CoordTableUpdatePointItem rebuilds handles from the record; PointItemUpdateCoordTable
 * writes them back, or MovePointItemOut does so for arcs and rectangles and moves partner handles
 * too. On polygon outputs a spare handle sits on the sensor until dragged away. scaleSize is
 * shared by address with the outline, intensity and handle items.
 */
#include "option_scene.h"

#include <QGraphicsScene>

#include "area_case_data.h"
#include "editor_build.h"
#include "outline_geometry.h"
#include "paint_out1.h"
#include "paint_out2.h"
#include "paint_out3.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "point_point.h"
#include "point_ratio.h"
#include "scan_data_buffers.h"
#include "shape_rules.h"
#include "view_zoom.h"

namespace {

const QColor HandleColor = Qt::blue;

// Arcs and rectangles of the right size keep their partner points in step.
bool HasPartners(int32_t shape, int count) {
    // Any other point count makes MovePointItemOut return without writing or signalling.
    return (shape == SHAPE_ARC && count == ArcPointCount) ||
           (shape == SHAPE_RECTANGLE && count == RectanglePointCount);
}

}  // namespace

OPTION_SCENE::OPTION_SCENE(DEVICETYPE* type, QGraphicsScene* scene, AreaCaseData* areaData,
                           ScanDataBuffers* scanData, QList<QGraphicsItem*>* viewItems)
    : QObject(nullptr), areaData(areaData), scene(scene), viewItems(viewItems) {
    const int defaultExtent = ViewZoom::DeviceExtent(EditorBuild::DefaultDeviceType, 0);
    sceneWidth = sceneHeight = ViewZoom::DeviceExtent(*type, defaultExtent);
    // A square of side sceneWidth centred on the sensor, so scene coordinates are signed around
    // (0, 0).
    scene->setSceneRect(-sceneWidth / 2, -sceneHeight / 2, sceneWidth, sceneHeight);

    // The area items read the case from areaData; outline and intensity read scanData and follow
    // scaleSize through its address.
    paintOut1 = new PAINT_OUT1(sceneWidth, sceneHeight, areaData);
    paintOut2 = new PAINT_OUT2(sceneWidth, sceneHeight, areaData);
    paintOut3 = new PAINT_OUT3(sceneWidth, sceneHeight, areaData);
    paintOutline = new PAINT_OUTLINE(sceneWidth, sceneHeight, scanData, &scaleSize);
    paintStrength = new PAINT_STRENGTH(sceneWidth, sceneHeight, scanData, &scaleSize);
    const QList<QGraphicsItem*> fixed = {paintOut1, paintOut2, paintOut3, paintOutline,
                                         paintStrength};
    // viewItems lists these backgrounds so AddCenterPointItemSlots can tell a background from a
    // handle at the origin.
    for (QGraphicsItem* item : fixed) {
        scene->addItem(item);
        item->setPos(0, 0);
        viewItems->append(item);
    }
    areaData->sceneWidth = sceneWidth;
    areaData->sceneHeight = sceneHeight;

    AddCenterPointItemSlots();
    // Direct connections make output 2 receive output 1's path, and output 3 output 2's, inside
    // the emitting call.
    connect(paintOut1, &PAINT_OUT1::PaintOut1Path, paintOut2, &PAINT_OUT2::PaintOut1Path,
            Qt::DirectConnection);
    connect(paintOut2, &PAINT_OUT2::PaintOut2Path, paintOut3, &PAINT_OUT3::PaintOut2Path,
            Qt::DirectConnection);
}

void OPTION_SCENE::SetDeviceSceneRect(DEVICETYPE* type) {
    // The previous extent goes in as the second argument; every painted item and areaData take the
    // new extent.
    sceneWidth = sceneHeight = ViewZoom::DeviceExtent(*type, sceneWidth);
    scene->setSceneRect(-sceneWidth / 2, -sceneHeight / 2, sceneWidth, sceneHeight);
    paintOut1->SetExtent(sceneWidth, sceneHeight);
    paintOut2->SetExtent(sceneWidth, sceneHeight);
    paintOut3->SetExtent(sceneWidth, sceneHeight);
    paintOutline->SetExtent(sceneWidth, sceneHeight);
    paintStrength->SetExtent(sceneWidth, sceneHeight);
    areaData->sceneWidth = sceneWidth;
    areaData->sceneHeight = sceneHeight;
}

QList<QGraphicsItem*> OPTION_SCENE::PointItems() const {
    QList<QGraphicsItem*> items;
    for (POINT_HANDLE* handle : pointItems) items.append(handle);
    return items;
}

QGraphicsItem* OPTION_SCENE::SpareItem() const { return spareItem; }

int OPTION_SCENE::CurrentOutput() const {
    const int output = areaData->currentOutput;
    return output >= 0 && output < AreaCaseRecord::OutputCount ? output : -1;
}

int OPTION_SCENE::IndexOfHandle(QGraphicsItem* item) const {
    for (int i = 0; i < pointItems.size(); ++i) {
        if (static_cast<QGraphicsItem*>(pointItems[i]) == item) return i;
    }
    return -1;
}

void OPTION_SCENE::AddHandle(POINT_HANDLE* handle) {
    scene->addItem(handle);
    pointItems.append(handle);
}

// spareItem is cleared and PointItemRemoved sent while the handle still exists, so receivers can
// drop their pointer before the delete.
void OPTION_SCENE::RemoveHandle(int index) {
    POINT_HANDLE* handle = pointItems.takeAt(index);
    if (handle == spareItem) spareItem = nullptr;
    emit PointItemRemoved(handle);
    delete handle;
}

// The areas span the whole scene, so they are repainted on their own: the scan outline
// may be hidden, and a hidden item repaints nothing.
void OPTION_SCENE::RepaintAreas() {
    paintOut1->update();
    paintOut2->update();
    paintOut3->update();
}

void OPTION_SCENE::UpdataPaintOutline() {
    paintOutline->update();
    RepaintAreas();
}

void OPTION_SCENE::UpdataPaintIntensity() { paintStrength->update(); }

void OPTION_SCENE::PaintOutItemSetZValue() {
    // Row is the current output, column the area item: the current output's area is on top at 3,
    // so output index 1 gives out1 2, out2 3, out3 1.
    static const int z[3][3] = {{3, 2, 1}, {2, 3, 1}, {1, 2, 3}};
    const int output = CurrentOutput();
    if (output < 0) return;
    paintOut1->setZValue(z[output][0]);
    paintOut2->setZValue(z[output][1]);
    paintOut3->setZValue(z[output][2]);
}

void OPTION_SCENE::AddCenterPointItemSlots() {
    const int output = CurrentOutput();
    if (output < 0 || areaData->current().shape(output) != SHAPE_POLYGON) return;
    // Once a handle covers the sensor it is the topmost item there, so this adds at most
    // one spare handle.
    QGraphicsItem* top = scene->itemAt(QPointF(0, 0), QTransform());
    // Nothing at the sensor, or a handle already there, means no spare.
    if (!top || !viewItems->contains(top)) return;
    spareItem = new POINT_POINT(HandleColor, 0, 0, &scaleSize);
    AddHandle(spareItem);
}

// Every handle goes, the spare included, so only AddCenterPointItemSlots below brings a spare
// back.
void OPTION_SCENE::CoordTableUpdatePointItem() {
    while (!pointItems.isEmpty()) RemoveHandle(pointItems.size() - 1);
    const int output = CurrentOutput();
    if (output >= 0) {
        const AreaCaseRecord& record = areaData->current();
        // Outputs 2 and 3 show every kind but the three outline kinds as a bar, an unknown
        // kind from the scanner or a file included.
        const int32_t shape = record.shape(output);
        const bool bar =
            output > 0 && shape != SHAPE_POLYGON && shape != SHAPE_ARC && shape != SHAPE_RECTANGLE;
        for (const QPoint& p : record.points(output)) {
            const QPointF at = AreaToScene(p);
            if (bar) {
                AddHandle(new POINT_RATIO(HandleColor, at.x(), at.y(), &scaleSize));
            } else {
                AddHandle(new POINT_POINT(HandleColor, at.x(), at.y(), &scaleSize));
            }
        }
    }
    // The spare comes after the rebuilt handles: a vertex already at (0, 0) is then the top item
    // there and no spare is made.
    PaintOutItemSetZValue();
    AddCenterPointItemSlots();
    RepaintAreas();
}

// The output's point list is rebuilt from the handles in handle order; a spare still exactly at
// the origin is no vertex. The signal goes out even when no output is selected.
void OPTION_SCENE::PointItemUpdateCoordTable() {
    const int output = CurrentOutput();
    if (output >= 0) {
        QList<QPoint>& points = areaData->current().points(output);
        points.clear();
        for (POINT_HANDLE* handle : pointItems) {
            if (handle == spareItem) {
                if (handle->pos() == QPointF(0, 0)) continue;
                spareItem = nullptr;  // dragged off the sensor: now a vertex like any other
            }
            points.append(SceneToArea(handle->pos()));
        }
        RepaintAreas();
    }
    emit PointItemChannelSignal();
}

void OPTION_SCENE::ChangeScaleSize(double scale) {
    scaleSize = scale;
    for (POINT_HANDLE* handle : pointItems) handle->ScaleChanged();
}

void OPTION_SCENE::MovePointItemSlots(QGraphicsItem* item) {
    const int output = CurrentOutput();
    if (output < 0) return;
    const int32_t shape = areaData->current().shape(output);
    // Polygons, and dependent shapes on outputs 2 and 3, take the whole list from the handles;
    // arcs, rectangles and output 1's other kinds go through the partner rule.
    if (shape == SHAPE_POLYGON || (output > 0 && IsDependentShape(shape))) {
        PointItemUpdateCoordTable();
    } else {
        MovePointItemOut(output, item);
    }
}

// The dragged handle stays where it was dropped; its point is cut to whole millimetres and
// the partner points follow by the arc or rectangle rule, their handles with them.
void OPTION_SCENE::MovePointItemOut(int output, QGraphicsItem* item) {
    AreaCaseRecord& record = areaData->current();
    QList<QPoint>& points = record.points(output);
    if (!HasPartners(record.shape(output), points.size())) return;
    const int k = IndexOfHandle(item);
    if (k >= 0 && k < points.size() && points.size() <= pointItems.size()) {
        // KeepOutputShape works on the record after the dragged point is stored, and the partner
        // handles then follow the points it leaves.
        points[k] = SceneToArea(pointItems[k]->pos());
        KeepOutputShape(record, output, k);
        FollowPartnerHandles(record.shape(output), k, points);
    }
    RepaintAreas();
    emit PointItemChannelSignal();
}

// The other end of an arc moves to its new point; a rectangle's two neighbours each take
// one coordinate, and the opposite corner's handle stays where it is.
void OPTION_SCENE::FollowPartnerHandles(int32_t shape, int k, const QList<QPoint>& points) {
    if (shape == SHAPE_ARC) {
        // Index 0 pairs with 1, and 1 with 0.
        const int partner = 1 - k;
        pointItems[partner]->setPos(AreaToScene(points[partner]));
        return;
    }
    // Scene x is area x and scene y is area y negated: a corner at (300, 500) moves one neighbour
    // handle to x 300 and the other to y -500.
    pointItems[RectangleSharesX(k)]->setX(points[k].x());
    pointItems[RectangleSharesY(k)]->setY(-points[k].y());
}

// Only polygon vertices can be deleted; the handle goes first and the list is rebuilt from those
// left, dropping its point.
void OPTION_SCENE::DeletePointItemSlots(QGraphicsItem* item) {
    const int output = CurrentOutput();
    if (output < 0 || areaData->current().shape(output) != SHAPE_POLYGON) return;
    const int index = IndexOfHandle(item);
    if (index < 0) return;
    RemoveHandle(index);
    PointItemUpdateCoordTable();
}
