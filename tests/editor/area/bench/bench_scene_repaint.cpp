// One full repaint of the editor's view against a bare QPainter polyline of the same
// points, in the same run:
//   - a case with three 100-point outputs, the current output's handles and a 640-point
//     serial scan outline;
//   - the same case with the Ethernet ring at 30000 points.
// The repaint is the viewport's own paint, as the window does it (background cache
// included); a repaint after a zoom draws the background afresh.
// After the table it prints each repaint against its polyline.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 2 ./bench_scene_repaint [--benchmark_repetitions=5]
#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "area_case_data.h"
#include "bench_ratios.h"
#include "option_scene.h"
#include "outline_geometry.h"
#include "paint_outline.h"
#include "scan_data_buffers.h"
#include "scan_sweep_geometry.h"
#include "viewwindow.h"

namespace {

constexpr int Width = 1000;
constexpr int Height = 1000;

QList<QPoint> Ring(int count, double radius, double wobble) {
    QList<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const double a = (-60 + 300.0 * i / (count - 1)) * M_PI / 180;
        const double r = radius + wobble * std::sin(7 * a);
        points.append(QPoint(int(r * std::cos(a)), int(r * std::sin(a))));
    }
    return points;
}

struct Editor {
    AreaCaseData area;
    ScanDataBuffers scan;
    DEVICETYPE type = LASER05;
    QGraphicsScene scene;
    ViewWindow view;
    std::unique_ptr<OPTION_SCENE> controller;
    QImage target{Width, Height, QImage::Format_ARGB32_Premultiplied};

    Editor() {
        view.setScene(&scene);
        view.resize(Width, Height);
        view.show();
        QCoreApplication::processEvents();
        view.SetDeviceViewRange(&type);
        controller =
            std::make_unique<OPTION_SCENE>(&type, &scene, &area, &scan, view.PassThroughItems());
        QObject::connect(&view, QOverload<double>::of(&ViewWindow::ChangeSetupMatrix),
                         controller.get(), &OPTION_SCENE::ChangeScaleSize);
        view.LimitZoomMatrix();
        view.centerOn(0, 0);
        AreaCaseRecord& c = area.current();
        c.Out1Points = Ring(100, 4500, 400);
        c.Out2Points = Ring(100, 3000, 300);
        c.Out3Points = Ring(100, 1500, 200);
        controller->CoordTableUpdatePointItem();
        for (int i = 0; i < scan.distance.size(); ++i) {
            scan.distance[i] = uint16_t(3500 + 1500 * std::sin(i / 20.0));
        }
        for (int i = 0; i < scan.ethDistance.size(); ++i) {
            scan.ethDistance[i] = uint16_t(3500 + 1500 * std::sin(i / 900.0));
        }
    }

    void Repaint() { view.viewport()->render(&target); }

    // A zoom step throws the background away: the repaint after it draws everything.
    void RepaintAfterZoom() {
        view.ZoomInButtonSlots();
        view.ZoomOutButtonSlots();
        Repaint();
    }

    // The bare polyline: the same points, the same scale, one pixel pen.
    void Polyline(const QPolygonF& points) {
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.translate(Width / 2.0, Height / 2.0);
        painter.scale(view.Scale(), view.Scale());
        painter.setPen(QPen(Qt::black, 0));
        painter.drawPolyline(points);
    }

    QPolygonF CasePoints() const {
        QPolygonF points;
        for (int output = 0; output < 3; ++output) {
            for (const QPoint& p : area.areas[0].points(output)) points << AreaToScene(p);
        }
        for (const QPoint& p : ScanSweepPolygon(scan, SweepValues::Distance)) points << p;
        return points;
    }
};

// Made on first use and destroyed before the application object: widgets and the scene
// must not outlive it.
std::unique_ptr<Editor> theEditor;

Editor& TheEditor() {
    if (!theEditor) theEditor = std::make_unique<Editor>();
    return *theEditor;
}

void UseSerial(Editor& e) {
    e.scan.connType = CONNECT_SERIAL;
    e.controller->paintOutline->show();
}

void UseEthernetRingOnly(Editor& e) {
    e.scan.connType = CONNECT_ETHERNET;
    e.scan.sweepCount = ScanDataBuffers::RingSize;
    e.controller->paintOutline->show();
}

void BM_CaseRepaint(benchmark::State& state) {
    Editor& e = TheEditor();
    UseSerial(e);
    for (auto _ : state) e.Repaint();
}
BENCHMARK(BM_CaseRepaint)->Unit(benchmark::kMicrosecond);

// The same case without the view's grid, rings, shade and labels.
void BM_CaseItemsOnly(benchmark::State& state) {
    Editor& e = TheEditor();
    UseSerial(e);
    for (auto _ : state) {
        QPainter painter(&e.target);
        e.scene.render(&painter, QRectF(0, 0, Width, Height),
                       e.view.mapToScene(e.view.viewport()->rect()).boundingRect());
    }
}
BENCHMARK(BM_CaseItemsOnly)->Unit(benchmark::kMicrosecond);

void BM_CasePolyline(benchmark::State& state) {
    Editor& e = TheEditor();
    UseSerial(e);
    const QPolygonF points = e.CasePoints();
    for (auto _ : state) e.Polyline(points);
    state.counters["points"] = points.size();
}
BENCHMARK(BM_CasePolyline)->Unit(benchmark::kMicrosecond);

void BM_CaseRepaintAfterZoom(benchmark::State& state) {
    Editor& e = TheEditor();
    UseSerial(e);
    for (auto _ : state) e.RepaintAfterZoom();
}
BENCHMARK(BM_CaseRepaintAfterZoom)->Unit(benchmark::kMicrosecond);

void BM_EthernetRingRepaint(benchmark::State& state) {
    Editor& e = TheEditor();
    UseEthernetRingOnly(e);
    for (auto _ : state) e.Repaint();
}
BENCHMARK(BM_EthernetRingRepaint)->Unit(benchmark::kMicrosecond);

void BM_EthernetRingPolyline(benchmark::State& state) {
    Editor& e = TheEditor();
    UseEthernetRingOnly(e);
    const QPolygonF points = e.CasePoints();
    for (auto _ : state) e.Polyline(points);
    state.counters["points"] = points.size();
}
BENCHMARK(BM_EthernetRingPolyline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRatios ratios({
        {"case repaint vs polyline", "BM_CaseRepaint", "BM_CasePolyline", "<= 3x, goal 2x"},
        {"case repaint after a zoom vs polyline", "BM_CaseRepaintAfterZoom", "BM_CasePolyline", ""},
        {"case items alone vs polyline", "BM_CaseItemsOnly", "BM_CasePolyline", ""},
        {"Ethernet ring repaint vs polyline", "BM_EthernetRingRepaint", "BM_EthernetRingPolyline",
         ""},
    });
    ratios.Run(&argc, argv);
    theEditor.reset();
    return 0;
}
