/*
 * Exercises OPTION_SCENE, the controller that keeps one handle item for each stored point of the
 * current output, through EditorView and real mouse and key events on its ViewWindow. Area points
 * are in millimetres with y up, and the scene puts y down, so area (x, y) sits at scene (x, -y);
 * drags and clicks here are given in scene terms. A polygon also gets a spare handle at the
 * sensor, and dragging it adds a vertex. Moves go through MovePointItemSlots, which applies the
 * rule of each shape, emits PointItemChannelSignal and records one undo step per finished drag.
 * CoordTableUpdatePointItem rebuilds every handle from the stored points.
 */
#include <QSignalSpy>
#include <QtTest>

#include "paint_out1.h"
#include "paint_out2.h"
#include "paint_out3.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "point_point.h"
#include "point_ratio.h"
#include "scene_test_support.h"

using Points = QList<QPoint>;

namespace {

// Tolerance of one millimetre on each axis, because handles end on fractional scene positions and
// stored points are truncated to whole millimetres.
bool Close(const QPoint& a, const QPoint& b, int tolerance = 1) {
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

}  // namespace

class TestOptionScene : public QObject {
    Q_OBJECT
private slots:
    void startsWithOneSpareHandleAtTheSensor() {
        EditorView v;
        // An empty polygon output holds only the spare POINT_POINT handle, at the origin and above
        // the paint items (z 7).
        const QList<QGraphicsItem*> handles = v.controller->PointItems();
        QCOMPARE(handles.size(), 1);
        QCOMPARE(handles.first()->pos(), QPointF(0, 0));
        QVERIFY(dynamic_cast<POINT_POINT*>(handles.first()));
        QCOMPARE(v.controller->SpareItem(), handles.first());
        QCOMPARE(handles.first()->zValue(), 7.0);
        // The five paint layers are handed to the view as items that clicks pass through, so that
        // presses reach the handles and the empty scene.
        QCOMPARE(*v.view.PassThroughItems(),
                 (QList<QGraphicsItem*>{v.controller->paintOut1, v.controller->paintOut2,
                                        v.controller->paintOut3, v.controller->paintOutline,
                                        v.controller->paintStrength}));
        QCOMPARE(v.area.sceneWidth, 12000.0);
    }

    void draggingTheSpareHandleAddsAVertex() {
        EditorView v;
        QVERIFY(v.Show());
        QSignalSpy tables(v.controller, &OPTION_SCENE::PointItemChannelSignal);
        QGraphicsItem* spare = v.controller->SpareItem();
        // Scene y -60 is area y 60, so the drop should store about (300, 60).
        Drag(&v.view, {0, 0}, {{100, -20}, {200, -40}, {300, -60}});

        QCOMPARE(v.Points().size(), 1);
        const QPoint dropped = v.Points().first();
        QVERIFY2(Close(dropped, {300, 60}),
                 qPrintable(QString("%1 %2").arg(dropped.x()).arg(dropped.y())));
        // The dragged spare handle itself becomes the vertex; its position maps back to exactly
        // the stored point.
        QCOMPARE(SceneToAreaOf(spare), dropped);
        // PointItemChannelSignal comes at least once per mouse move of the drag (three here).
        QVERIFY(tables.count() >= 3);
        // One undo step, holding where the handle was dropped.
        QCOMPARE(v.undoSteps.size(), 1);
        QCOMPARE(v.undoSteps.first().Out1Points, Points{dropped});
        // A new spare handle waits at the sensor.
        QCOMPARE(v.controller->PointItems().size(), 2);
        QVERIFY(v.controller->SpareItem() != spare);
        QCOMPARE(v.controller->SpareItem()->pos(), QPointF(0, 0));
    }

    void undoStepHoldsTheFinalPositionOfAVertexDrag() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{100, 100}, {-100, 100}});
        QVERIFY(v.Show());
        Drag(&v.view, {100, -100}, {{150, -120}, {200, -140}});
        QCOMPARE(v.undoSteps.size(), 1);
        QCOMPARE(v.undoSteps.first().Out1Points, v.Points());
        // The vertex at area (100, 100) is dragged. Which end of the list holds it depends on how
        // the spare handle is ordered, so either end is accepted.
        QVERIFY(Close(v.Points().last(), {200, 140}) || Close(v.Points().first(), {200, 140}));
    }

    void realVertexAtTheSensorIsKept() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{0, 0}, {200, 100}});
        // A real vertex at the origin takes the spare handle's place, so no spare is made.
        QCOMPARE(v.controller->PointItems().size(), 2);  // the vertex blocks the spare handle
        QCOMPARE(v.controller->SpareItem(), nullptr);
        QVERIFY(v.Show());
        // Dragging the other vertex must not disturb the vertex at the sensor or merge it into a
        // spare.
        Drag(&v.view, {200, -100}, {{220, -100}, {250, -100}});
        QCOMPARE(v.Points().size(), 2);
        QCOMPARE(v.Points().first(), QPoint(0, 0));
        QVERIFY(Close(v.Points().last(), {250, 100}));
    }

    void deleteKeyRemovesTheChosenHandle() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{100, 100}, {200, 50}, {-100, 150}});
        QVERIFY(v.Show());
        Click(&v.view, {200, -50});
        // A left click makes the view remember the handle under it; Delete then acts on that item.
        QCOMPARE(v.view.RememberedItem(), v.HandleAt({200, -50}));
        QTest::keyClick(&v.view, Qt::Key_Delete);
        QCOMPARE(v.Points(), (Points{{100, 100}, {-100, 150}}));
        QCOMPARE(v.view.RememberedItem(), nullptr);
    }

    void deleteKeyAfterARebuildRemovesNothing() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{100, 100}, {200, 50}, {-100, 150}});
        QVERIFY(v.Show());
        Click(&v.view, {200, -50});
        // A table edit rebuilds every handle; the chosen one no longer exists.
        v.controller->CoordTableUpdatePointItem();
        // The rebuild clears the remembered pointer, so Delete afterwards cannot reach a destroyed
        // item.
        QCOMPARE(v.view.RememberedItem(), nullptr);
        QTest::keyClick(&v.view, Qt::Key_Delete);
        QCOMPARE(v.Points().size(), 3);
    }

    void rightClickDeletesOnlyPolygonVertices_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("points");
        QTest::addColumn<QPointF>("handle");
        QTest::addColumn<int>("remaining");
        // The view emits DeletePointItem for every handle it is given, but the controller removes
        // a point only for polygons; arc, rectangle and fan keep their counts.
        QTest::newRow("polygon") << 0 << int(SHAPE_POLYGON) << Points{{100, 100}, {-100, 100}}
                                 << QPointF(100, -100) << 1;
        QTest::newRow("arc") << 0 << int(SHAPE_ARC) << Points{{100, 0}, {0, 100}} << QPointF(100, 0)
                             << 2;
        QTest::newRow("rectangle")
            << 0 << int(SHAPE_RECTANGLE) << Points{{-50, 50}, {-50, 150}, {50, 150}, {50, 50}}
            << QPointF(50, -150) << 4;
        // A fan on output 2 has a single point; area (0, 120) puts its handle at scene (0, -120).
        QTest::newRow("fan") << 1 << int(SHAPE_FAN) << Points{{0, 120}} << QPointF(0, -120) << 1;
    }
    void rightClickDeletesOnlyPolygonVertices() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(Points, points);
        QFETCH(QPointF, handle);
        QFETCH(int, remaining);
        EditorView v;
        v.Edit(output, shape, points);
        QVERIFY(v.Show());
        QSignalSpy deletes(&v.view, &ViewWindow::DeletePointItem);
        Click(&v.view, handle, Qt::RightButton);
        QCOMPARE(deletes.count(), 1);
        QCOMPARE(v.Points(output).size(), remaining);
    }

    void rightClickOnAnAreaEmitsNothing() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{200, 200}, {-200, 200}});
        QVERIFY(v.Show());
        QSignalSpy deletes(&v.view, &ViewWindow::DeletePointItem);
        // Scene (0, -100) lies inside the area but on no handle, so there is nothing to delete.
        Click(&v.view, {0, -100}, Qt::RightButton);
        QCOMPARE(deletes.count(), 0);
        QCOMPARE(v.Points().size(), 2);
    }

    void rightClickedSpareHandleComesBackOnRelease() {
        EditorView v;
        QVERIFY(v.Show());
        QGraphicsItem* spare = v.controller->SpareItem();
        // The right-clicked spare is removed and replaced on release by a fresh spare, again at
        // the origin, so the count stays one.
        Click(&v.view, {0, 0}, Qt::RightButton);
        QCOMPARE(v.controller->PointItems().size(), 1);
        QVERIFY(v.controller->SpareItem() != spare);
        QCOMPARE(v.controller->SpareItem()->pos(), QPointF(0, 0));
    }

    void clickBringsTheSpareHandleBack() {
        EditorView v;
        QVERIFY(v.Show());
        // Deleting the spare through the slot leaves the scene with no handle at all.
        v.controller->DeletePointItemSlots(v.controller->SpareItem());
        QVERIFY(v.controller->PointItems().isEmpty());
        // Any left click on the empty scene brings a spare back without storing a point.
        Click(&v.view, {-200, 100});
        QCOMPARE(v.controller->PointItems().size(), 1);
        QCOMPARE(v.controller->SpareItem()->pos(), QPointF(0, 0));
        QVERIFY(v.Points().isEmpty());
    }

    void onlyPolygonsGetASpareHandle_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("points");
        QTest::addColumn<bool>("spare");
        QTest::newRow("polygon") << 0 << int(SHAPE_POLYGON) << Points{{100, 100}} << true;
        QTest::newRow("arc") << 0 << int(SHAPE_ARC) << Points{{100, 0}, {0, 100}} << false;
        QTest::newRow("rectangle")
            << 2 << int(SHAPE_RECTANGLE) << Points{{20, 0}, {20, 0}, {20, 0}, {20, 0}} << false;
        QTest::newRow("straight") << 1 << int(SHAPE_STRAIGHT) << Points{{0, 100}} << false;
    }
    void onlyPolygonsGetASpareHandle() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(Points, points);
        QFETCH(bool, spare);
        EditorView v;
        v.Edit(output, shape, points);
        QCOMPARE(v.controller->PointItems().size(), points.size() + (spare ? 1 : 0));
        QCOMPARE(v.controller->SpareItem() != nullptr, spare);
        // Asking for a centre handle adds nothing: a polygon already has its spare, and the other
        // kinds never get one.
        v.controller->AddCenterPointItemSlots();
        QCOMPARE(v.controller->PointItems().size(), points.size() + (spare ? 1 : 0));
    }

    void derivedKindsGetABar_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("bar");
        // On outputs 2 and 3 every kind in these rows except polygon, unknown numbers included, is
        // shown as one POINT_RATIO bar; output 1 never gets a bar.
        QTest::newRow("output 2 straight") << 1 << int(SHAPE_STRAIGHT) << true;
        QTest::newRow("output 3 ratio") << 2 << int(SHAPE_RATIO) << true;
        QTest::newRow("output 2 unknown kind 6") << 1 << 6 << true;
        QTest::newRow("output 3 unknown kind 9") << 2 << 9 << true;
        QTest::newRow("output 3 polygon") << 2 << int(SHAPE_POLYGON) << false;
        QTest::newRow("output 1 unknown kind 6") << 0 << 6 << false;
    }
    void derivedKindsGetABar() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(bool, bar);
        EditorView v;
        v.Edit(output, shape, {{0, 100}});
        QVERIFY(!v.controller->PointItems().isEmpty());
        QCOMPARE(dynamic_cast<POINT_RATIO*>(v.controller->PointItems().first()) != nullptr, bar);
        // The bar sits at its stored point: area (0, 100) maps to scene (0, -100).
        QCOMPARE(v.controller->PointItems().first()->pos(), QPointF(0, -100));
    }

    void barSlidesAlongTheForwardAxis() {
        EditorView v;
        v.Edit(1, SHAPE_FAN, {{0, 100}});
        QVERIFY(v.Show());
        QGraphicsItem* bar = v.controller->PointItems().first();
        // The sideways part of the drag is dropped: the bar keeps x 0 and only the forward
        // distance, here about 150, is stored.
        Drag(&v.view, {0, -100}, {{40, -120}, {80, -150}});
        QCOMPARE(bar->pos().x(), 0.0);
        QVERIFY(Close(v.Points(1).first(), {0, 150}));
        // Dragging past the sensor to scene y 200, which is area -200, stops the bar at 0 rather
        // than behind the sensor.
        Drag(&v.view, bar->pos(), {{0, 0}, {30, 100}, {0, 200}});
        QCOMPARE(bar->pos().x(), 0.0);
        QVERIFY(bar->pos().y() <= 1);
        QVERIFY(Close(v.Points(1).first(), {0, 0}));
    }

    void arcDragKeepsOneRadius() {
        EditorView v;
        v.Edit(0, SHAPE_ARC, {{200, 0}, {0, 100}});
        QVERIFY(v.Show());
        QGraphicsItem* end1 = v.HandleAt({0, -100});
        QSignalSpy tables(v.controller, &OPTION_SCENE::PointItemChannelSignal);
        // Dragging the first end inward to x 150 moves the second end to (0, 150), so that both
        // ends keep one radius.
        Drag(&v.view, {200, 0}, {{180, 0}, {150, 0}});
        const Points points = v.Points();
        QVERIFY(Close(points[0], {150, 0}));
        QVERIFY(Close(points[1], {0, points[0].x()}));
        // The other handle is repositioned to match its new point, not just the stored list.
        QCOMPARE(end1->pos(), AreaToScene(points[1]));
        QVERIFY(tables.count() >= 1);
    }

    void arcMoveRuleOnTheController() {
        EditorView v(LASER30);
        v.Edit(0, SHAPE_ARC, {{1000, 0}, {0, 2000}});
        QGraphicsItem* end0 = v.controller->PointItems()[0];
        // Called straight on the controller, without the view: 1500 on the first end pulls the
        // second end from 2000 to about 1500.
        end0->setPos(1500, 0);
        v.controller->MovePointItemSlots(end0);
        QCOMPARE(v.Points()[0], QPoint(1500, 0));
        QVERIFY(Close(v.Points()[1], {0, 1500}));
        QCOMPARE(v.controller->PointItems()[1]->pos(), AreaToScene(v.Points()[1]));
    }

    void rectangleDragMovesTheNeighbours() {
        EditorView v;
        v.Edit(0, SHAPE_RECTANGLE, {{-100, 50}, {-100, 200}, {100, 200}, {100, 50}});
        QVERIFY(v.Show());
        // Corner 2 is dragged; its neighbours 1 and 3 follow in the coordinate each shares with
        // it, and the opposite corner 0 stays.
        Drag(&v.view, {100, -200}, {{120, -220}, {150, -250}});
        const Points p = v.Points();
        QCOMPARE(p[0], QPoint(-100, 50));
        QCOMPARE(p[1].x(), -100);
        QCOMPARE(p[1].y(), p[2].y());
        QCOMPARE(p[3].x(), p[2].x());
        QCOMPARE(p[3].y(), 50);
        QVERIFY(Close(p[2], {150, 250}));
        QCOMPARE(v.controller->PointItems()[1]->pos(), AreaToScene(p[1]));
        QCOMPARE(v.controller->PointItems()[3]->pos(), AreaToScene(p[3]));
    }

    // Only the two neighbours move, each in its one shared coordinate: handles left between
    // whole millimetres by an earlier drag keep their other coordinate, and the opposite
    // corner's handle stays put.
    void rectangleMoveSetsOneCoordinateOfEachNeighbour() {
        EditorView v(LASER30);
        v.Edit(0, SHAPE_RECTANGLE, {{-100, 50}, {-100, 200}, {100, 200}, {100, 50}});
        const QList<QGraphicsItem*> handles = v.controller->PointItems();
        // Fractional positions of the kind an earlier drag leaves, set before the move.
        handles[1]->setPos(-100.4, -200.7);
        handles[3]->setPos(100.6, -50.3);
        handles[0]->setPos(-80.9, -30.2);
        v.controller->MovePointItemSlots(handles[0]);
        // Scene (-80.9, -30.2) is area (-80.9, 30.2), which truncates to (-80, 30). Corner 1 takes
        // x -80, because it shares x with corner 0, and corner 3 takes y 30.
        QCOMPARE(v.Points()[0], QPoint(-80, 30));
        QCOMPARE(v.Points()[1], QPoint(-80, 200));
        QCOMPARE(v.Points()[3], QPoint(100, 30));
        QCOMPARE(handles[0]->pos(), QPointF(-80.9, -30.2));
        // Each neighbour handle changes only its shared coordinate, to the whole millimetre; the
        // other coordinate keeps its fraction (-200.7 and 100.6).
        QCOMPARE(handles[1]->pos(), QPointF(-80, -200.7));
        QCOMPARE(handles[3]->pos(), QPointF(100.6, -30));
        QCOMPARE(handles[2]->pos(), QPointF(100, -200));
    }

    void misfitListsIgnoreMoves() {
        EditorView v;
        // An arc with three points does not fit the arc rule, so moving one of its handles changes
        // no point and emits nothing.
        v.Edit(0, SHAPE_ARC, {{100, 0}, {0, 100}, {-100, 0}});
        QSignalSpy tables(v.controller, &OPTION_SCENE::PointItemChannelSignal);
        QGraphicsItem* end = v.controller->PointItems()[0];
        end->setPos(300, 0);
        v.controller->MovePointItemSlots(end);
        QCOMPARE(v.Points()[0], QPoint(100, 0));
        QCOMPARE(tables.count(), 0);
    }

    void editedOutputIsRaised_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<QList<qreal>>("z");
        // The output being edited is raised to z 3; the other two keep their relative order below
        // it.
        QTest::newRow("output 1") << 0 << QList<qreal>{3, 2, 1};
        QTest::newRow("output 2") << 1 << QList<qreal>{2, 3, 1};
        QTest::newRow("output 3") << 2 << QList<qreal>{1, 2, 3};
    }
    void editedOutputIsRaised() {
        QFETCH(int, output);
        QFETCH(QList<qreal>, z);
        EditorView v;
        v.area.currentOutput = output;
        v.controller->CoordTableUpdatePointItem();
        QCOMPARE((QList<qreal>{v.controller->paintOut1->zValue(), v.controller->paintOut2->zValue(),
                               v.controller->paintOut3->zValue()}),
                 z);
    }

    void modelChangeResizesSceneAndItems() {
        EditorView v(LASER30);
        DEVICETYPE model = LASER50;
        // LASER50 sets a square scene of 120000 centred on the sensor, and the paint items take
        // the same bounds.
        v.controller->SetDeviceSceneRect(&model);
        const QRectF square(-60000, -60000, 120000, 120000);
        QCOMPARE(v.scene.sceneRect(), square);
        QCOMPARE(v.controller->paintStrength->boundingRect(), square);
        QCOMPARE(v.controller->paintOut3->boundingRect(), square);
        QCOMPARE(v.area.sceneHeight, 120000.0);
        // A model number outside the known ones leaves the scene as it was.
        model = 7;
        v.controller->SetDeviceSceneRect(&model);
        QCOMPARE(v.scene.sceneRect(), square);
    }

    void handlesFollowTheZoom() {
        EditorView v;
        QGraphicsItem* spare = v.controller->SpareItem();
        // At this zoom the scale size is 4 and a handle's box shrinks to 3.75 scene units, so a
        // point 3 units from the origin is off the handle and hits the outline.
        v.view.ChangeSetupMatrix(350);
        QCOMPARE(v.controller->ScaleSize(), 4.0);
        QCOMPARE(spare->boundingRect(), QRectF(-1.875, -1.875, 3.75, 3.75));
        QCOMPARE(v.scene.itemAt(QPointF(3, 0), QTransform()), v.controller->paintOutline);
    }

    // The areas are repainted after edits even with the scan outline hidden: what the
    // window shows (the backing store) must change, not only a fresh rendering.
    void areasRepaintWithTheOutlineHidden_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("table edit") << 0;
        QTest::newRow("case switch") << 1;
        QTest::newRow("new project") << 2;
        QTest::newRow("vertex drag") << 3;
    }
    void areasRepaintWithTheOutlineHidden() {
        QFETCH(int, edit);
        EditorView v;
        v.controller->paintOutline->hide();
        v.controller->paintStrength->hide();
        const Points wide = {{250, 10}, {250, 250}, {-250, 250}, {-250, 10}};
        // The probe at scene (-150, -150), area (-150, 150), lies inside the wide polygon but
        // outside the narrow one. Edit 2 therefore starts from the wide polygon and clears it, and
        // edit 3 starts narrow and drags a corner out over the probe.
        if (edit == 2) v.SetOutput(0, SHAPE_POLYGON, wide);
        if (edit == 3) v.SetOutput(0, SHAPE_POLYGON, {{50, 10}, {50, 250}, {-50, 250}, {-50, 10}});
        v.controller->CoordTableUpdatePointItem();
        QVERIFY(v.Show());
        // Paints what the view holds now, so the picture before the edit is on the screen.
        v.view.viewport()->repaint();
        const QPointF probe(-150, -150);
        const QPoint pixel = v.view.viewport()->mapTo(v.view.window(), v.view.mapFromScene(probe));
        // The pixel under the probe is read from the window's shown picture, not from a fresh
        // render of the scene.
        const QColor before = v.Shown().pixelColor(pixel);

        if (edit == 0) {
            v.SetOutput(0, SHAPE_POLYGON, wide);
            v.controller->UpdataPaintOutline();
            v.controller->CoordTableUpdatePointItem();
        } else if (edit == 1) {
            v.area.areas[1].Out1Points = wide;
            v.area.currentArea = 1;
            v.controller->UpdataPaintOutline();
            v.controller->CoordTableUpdatePointItem();
        } else if (edit == 2) {
            v.Points().clear();
            v.controller->CoordTableUpdatePointItem();
        } else {
            // The corner at area (-50, 250) is dragged to (-250, 250); the new edge to (-50, 10)
            // passes x about -167 at y 150, so the probe falls inside.
            Drag(&v.view, {-50, -250}, {{-100, -250}, {-250, -250}});
        }
        // Waits until the shown pixel changes, which holds only if the edit led to a repaint of
        // the window.
        QTRY_VERIFY2(v.Shown().pixelColor(pixel) != before,
                     qPrintable(Describe(before) + " " + Describe(v.Shown().pixelColor(pixel))));
    }

private:
    static QPoint SceneToAreaOf(QGraphicsItem* item) { return SceneToArea(item->pos()); }
};

QTEST_MAIN(TestOptionScene)
#include "tst_option_scene.moc"
