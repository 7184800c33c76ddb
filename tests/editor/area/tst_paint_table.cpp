/*
 * Renders PAINT_TABLE thumbnails of area case data into images and reads the pixels to check which
 * output's fill lies on top. Render draws one area, chosen by index, into a transparent 100 by 100
 * image. TopOutput then sorts each pixel by its green channel into one of three outputs, or none.
 * The shapes test maps probe points, given in mm, to pixels with the per-case scale
 * ThumbnailRadiusPixels / FarthestPointRadius, centred on pixel (50, 50) with y flipped. Further
 * tests check a blank case, which shows only the axes, and check that each case is scaled to its
 * own extent.
 */
#include <QtTest>

#include "area_case_maker.h"
#include "paint_table.h"
#include "thumbnail_geometry.h"

using Points = QList<QPoint>;

namespace {
// NOTHING marks a transparent pixel. The other values are also indexes into the greens table in
// TopOutput.
enum Seen { NOTHING = -1, OUTPUT1 = 0, OUTPUT2 = 1, OUTPUT3 = 2 };

struct Probe {
    QPoint area;  // mm
    // One of the Seen values: the output expected on top at that point.
    int seen;
};
using Probes = QVector<Probe>;

// 2000 mm wide, 4000 mm high in front of the scanner.
Points Tall() {
    return Points() << QPoint(-1000, 0) << QPoint(-1000, 4000) << QPoint(1000, 4000)
                    << QPoint(1000, 0);
}

// The widget is sized 100 by 100, so its centre is pixel (50, 50), which the probe mapping depends
// on. Rendering with only DrawChildren leaves out the window background, so unpainted pixels stay
// transparent.
QImage Render(AreaCaseData& data, int index) {
    PAINT_TABLE thumbnail(index, &data);
    thumbnail.resize(100, 100);
    QImage image(thumbnail.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    thumbnail.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The output whose colour is on top at a pixel: the fills are pale yellow, orange and red,
// told apart by their green channel.
int TopOutput(QRgb pixel) {
    if (qAlpha(pixel) == 0) return NOTHING;
    const int greens[3] = {255, 128, 0};
    int best = OUTPUT1;
    // Picks the nearest green, with ties going to the lower output because of the strict
    // comparison. For example, green 200 is 55 from 255 and 72 from 128, so it counts as output 1.
    for (int output = OUTPUT2; output <= OUTPUT3; ++output)
        if (qAbs(qGreen(pixel) - greens[output]) < qAbs(qGreen(pixel) - greens[best]))
            best = output;
    return best;
}
}  // namespace

Q_DECLARE_METATYPE(Probes)

class TestPaintTable : public QObject {
    Q_OBJECT
private slots:
    void blankCaseShowsTheAxesOnly() {
        AreaCaseData data;
        const QImage image = Render(data, 0);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only painted pixels are counted and checked.
                if (qAlpha(pixel) == 0) continue;
                ++drawn;
                // Any painted pixel must lie on the centre row or column, where the axes cross the
                // sensor.
                QVERIFY2(x == 50 || y == 50, qPrintable(QString("%1,%2").arg(x).arg(y)));
                // Axis pixels have a red channel of 128, give or take 1 for antialiasing.
                QVERIFY(qAbs(qRed(pixel) - 128) <= 1);
            }
        }
        // More than 50 painted pixels proves the axes were drawn at all, so an empty image cannot
        // pass.
        QVERIFY(drawn > 50);
    }

    void shapes_data() {
        QTest::addColumn<AreaCaseRecord>("area");
        QTest::addColumn<Probes>("probes");
        QTest::newRow("polygon") << Case(SHAPE_POLYGON, Points() << QPoint(1000, 1000)
                                                                 << QPoint(-1000, 1000)
                                                                 << QPoint(0, 3000))
                                 << Probes{{{0, 900}, OUTPUT1},
                                           {{0, 2500}, OUTPUT1},
                                           {{900, 300}, NOTHING},
                                           {{0, -500}, NOTHING}};
        QTest::newRow("arc") << Case(SHAPE_ARC, Points() << QPoint(0, 1000) << QPoint(1000, 0))
                             << Probes{{{500, 500}, OUTPUT1},
                                       {{-500, 500}, NOTHING},
                                       {{500, -300}, NOTHING}};
        QTest::newRow("rectangle")
            << Case(SHAPE_RECTANGLE, Points() << QPoint(-500, 500) << QPoint(-500, 1000)
                                              << QPoint(500, 1000) << QPoint(500, 500))
            << Probes{{{0, 750}, OUTPUT1}, {{0, 1080}, NOTHING}, {{-700, 700}, NOTHING}};
        QTest::newRow("straight")
            << Case(SHAPE_POLYGON, Tall(), SHAPE_STRAIGHT, Points() << QPoint(0, 1000))
            << Probes{{{0, 500}, OUTPUT2}, {{800, 900}, OUTPUT2}, {{0, 2500}, OUTPUT1}};
        QTest::newRow("fan") << Case(SHAPE_POLYGON, Tall(), SHAPE_FAN, Points() << QPoint(0, 2000))
                             << Probes{{{0, 1000}, OUTPUT2},
                                       {{900, 100}, OUTPUT2},
                                       {{0, 3000}, OUTPUT1}};
        QTest::newRow("ratio at a quarter")
            << Case(SHAPE_POLYGON, Tall(), SHAPE_RATIO, Points() << QPoint(0, 1000))
            << Probes{{{0, 500}, OUTPUT2}, {{600, 500}, OUTPUT1}, {{0, 2500}, OUTPUT1}};
        QTest::newRow("ratio beyond the reference: full size")
            << Case(SHAPE_POLYGON, Tall(), SHAPE_RATIO, Points() << QPoint(0, 5000))
            << Probes{{{0, 3000}, OUTPUT2}, {{900, 3900}, OUTPUT2}, {{0, 4500}, NOTHING}};
        QTest::newRow("negative ratio draws nothing")
            << Case(SHAPE_POLYGON, Tall(), SHAPE_RATIO, Points() << QPoint(0, -1000))
            << Probes{{{0, 500}, OUTPUT1}, {{0, -500}, NOTHING}, {{500, -2000}, NOTHING}};
        QTest::newRow("ratio on a flat area draws nothing; the next output is normal")
            << Case(SHAPE_POLYGON, Points() << QPoint(1000, 0) << QPoint(-1000, 0), SHAPE_RATIO,
                    Points() << QPoint(0, -500), SHAPE_POLYGON,
                    Points() << QPoint(1000, 1000) << QPoint(-1000, 1000) << QPoint(0, 3000))
            << Probes{{{0, 900}, OUTPUT3}, {{0, 2500}, OUTPUT3}, {{900, 300}, NOTHING}};
        QTest::newRow("three outputs stacked")
            << Case(SHAPE_POLYGON, Tall(), SHAPE_FAN, Points() << QPoint(0, 3000), SHAPE_STRAIGHT,
                    Points() << QPoint(0, 1000))
            << Probes{{{0, 500}, OUTPUT3}, {{0, 2000}, OUTPUT2}, {{0, 3500}, OUTPUT1}};
        QTest::newRow("arc of three points: nothing, nor what derives from it")
            << Case(SHAPE_ARC, Points() << QPoint(1000, 0) << QPoint(0, 1000) << QPoint(-1000, 0),
                    SHAPE_STRAIGHT, Points() << QPoint(0, 800))
            << Probes{{{300, 300}, NOTHING}, {{-300, 300}, NOTHING}};
    }
    void shapes() {
        QFETCH(AreaCaseRecord, area);
        QFETCH(Probes, probes);
        AreaCaseData data;
        data.sceneWidth = data.sceneHeight = 72000;
        data.currentOutput = 2;  // output 3's derived shapes at full alpha
        // Slot 7 checks that Render draws the area chosen by the index and not slot 0.
        data.areas[7] = area;
        const QImage image = Render(data, 7);
        // Each case gets its own scale, so the mapping must use the same farthest-point radius
        // that the thumbnail uses.
        const qreal scale = ThumbnailRadiusPixels / FarthestPointRadius(area);
        for (const Probe& probe : probes) {
            // Pixel rows grow downward, so area y is subtracted from the centre row.
            const QPoint pixel(qFloor(50 + probe.area.x() * scale),
                               qFloor(50 - probe.area.y() * scale));
            // On failure, the message names the probe and the output actually found there.
            QVERIFY2(TopOutput(image.pixel(pixel)) == probe.seen,
                     qPrintable(QString("(%1, %2) shows %3")
                                    .arg(probe.area.x())
                                    .arg(probe.area.y())
                                    .arg(TopOutput(image.pixel(pixel)))));
        }
    }

    // Equal shapes of different size look equally large: the apex of each lies at the top.
    void eachCaseIsScaledToItsOwnExtent_data() {
        QTest::addColumn<int>("size");
        // Size 1 puts the apex at 300 mm, and size 100 puts it at 30000 mm, which is 30 m.
        QTest::newRow("300 mm") << 1;
        QTest::newRow("30 m") << 100;
    }
    void eachCaseIsScaledToItsOwnExtent() {
        QFETCH(int, size);
        AreaCaseData data;
        data.areas[0] =
            Case(SHAPE_POLYGON, Points() << QPoint(100, 100) * size << QPoint(-100, 100) * size
                                         << QPoint(0, 300) * size);
        const QImage image = Render(data, 0);
        // The apex is near the top row for both sizes; 5 pixels beside it, the image is empty.
        QCOMPARE(TopOutput(image.pixel(50, 5)), int(OUTPUT1));
        QCOMPARE(TopOutput(image.pixel(55, 5)), int(NOTHING));
        QCOMPARE(TopOutput(image.pixel(50, 48)), int(OUTPUT1));
    }
};

// Widgets are rendered, so a full application object is needed.
QTEST_MAIN(TestPaintTable)
#include "tst_paint_table.moc"
