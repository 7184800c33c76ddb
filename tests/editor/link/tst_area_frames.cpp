/*
 * Checks the encoders and decoders for area chunk frames and case records. Each test builds an
 * AreaCaseRecord and encodes it with a write tag, then inspects bytes at fixed offsets. It then
 * decodes the same bytes, often retagged for reading, into a fresh record and compares the result.
 * Output blocks sit at offsets 14, 30 and 46, and point slots start at 62. WithOut1 fills only
 * output 1, and WirePoints reads the encoded outline straight from the frame, so encoder ordering
 * is checked apart from the decoder. CheckAreaChunk is tested separately for values that cannot
 * fit their wire fields.
 */
#include <QtTest>

#include "area_frames.h"
#include "coordinate_conversions.h"
#include "frame_crc.h"
#include "literal_frame.h"
#include "scanner_frames.h"

using namespace ScannerFrame;
using Points = QList<QPoint>;

namespace {
// Offset of output 1's block. Its point count sits at Block1 + 2, and for arcs the from angle, to
// angle and radius sit at +4, +6 and +8, as the arc test reads them.
constexpr int Block1 = 14;
// Offset of the first point slot. Each point takes four bytes, x then y, so slot j starts at
// Points1 + 4 * j and the hundredth slot ends just before 462.
constexpr int Points1 = 62;

// Builds a record whose only non-default fields are output 1's shape and points, so a test varies
// one output at a time.
AreaCaseRecord WithOut1(int shape, const Points& points) {
    AreaCaseRecord r;
    r.Out1Shape = shape;
    r.Out1Points = points;
    return r;
}

// Case 17 of the chunk table, field by field: delays 2 and 3, hysteresis 4, detection size
// 5; output 1 a polygon of three points in angle order; output 2 an arc from 0 to 89 degrees
// at 1000 mm; output 3 a fan of 700 mm.
QByteArray LiteralChunk(const QByteArray& tag) {
    // The tag is a parameter so one table serves two roles: the expected result of EncodeAreaChunk
    // with TagWArea, and the input to DecodeAreaChunk with TagRArea.
    return LiteralFrame(AreaChunkLength,
                        {{0, tag},
                         {5, QByteArray::fromHex("11")},
                         {6, QByteArray::fromHex("0002000300040005")},
                         {14, QByteArray::fromHex("00000003000000000000000000000000")},
                         {30, QByteArray::fromHex("000100020000005903E8000000000000")},
                         {46, QByteArray::fromHex("0004000100000000000002BC02BC02BC")},
                         {62, QByteArray::fromHex("0064000000000064FF9C0000")}});
}

// Reinterprets the unsigned 16-bit word at the offset as signed, so negative angles and
// coordinates read back below zero.
int16_t Signed(const QByteArray& f, int at) { return static_cast<int16_t>(ReadU16(f, at)); }

// Reads output 1's outline without DecodeAreaChunk. The count word at Block1 + 2 bounds the loop,
// and each slot yields x then y as signed words.
Points WirePoints(const QByteArray& f) {
    Points points;
    for (int j = 0; j < ReadU16(f, Block1 + 2); ++j) {
        points.append(QPoint(Signed(f, Points1 + 4 * j), Signed(f, Points1 + 4 * j + 2)));
    }
    return points;
}
}  // namespace

class TestAreaFrames : public QObject {
    Q_OBJECT
private slots:
    void chunkLayout() {
        AreaCaseRecord r;
        r.OpenDelay = 25;
        r.CloseDelay = 3;
        r.Hysteresis = 10;
        r.DetectionSize = 9;
        // The case number must come back through AreaChunkCase, and the frame length is fixed
        // whatever the record holds.
        const QByteArray f = EncodeAreaChunk(TagWArea, 17, r);
        QCOMPARE(f.size(), AreaChunkLength);
        QVERIFY(f.startsWith(TagWArea));
        QCOMPARE(AreaChunkCase(f), 17);
        // The eight bytes from offset 6 must hold the four settings set above, in the order open
        // delay, close delay, hysteresis, detection size.
        QCOMPARE(f.mid(6, 8), QByteArray::fromHex("00190003000A0009"));
        // The checksum is verified over every byte of the frame except the last two.
        QVERIFY(
            CheckFrameCrc(reinterpret_cast<const uint8_t*>(f.constData()), AreaChunkLength - 2));
    }

    // Every field of a chunk against a table written byte by byte, both ways.
    void wholeChunkAgainstTheLiteralTable() {
        AreaCaseRecord r;
        r.OpenDelay = 2;
        r.CloseDelay = 3;
        r.Hysteresis = 4;
        r.DetectionSize = 5;
        r.Out1Points = {{0, 100}, {100, 0}, {-100, 0}};
        r.Out2Shape = SHAPE_ARC;
        r.Out2Points = {{1000, 0}, {0, 1000}};
        r.Out3Shape = SHAPE_FAN;
        r.Out3Points = {{0, 700}};
        // Output 1's shape is never set, yet the frame must equal the table, whose output 1 the
        // decode below reads as SHAPE_POLYGON. The points are given out of angle order, so a match
        // shows the encoder sorts them.
        QCOMPARE(EncodeAreaChunk(TagWArea, 17, r), LiteralChunk(TagWArea));

        AreaCaseRecord back;
        DecodeAreaChunk(LiteralChunk(TagRArea), &back);
        QCOMPARE(back.OpenDelay, 2);
        QCOMPARE(back.CloseDelay, 3);
        QCOMPARE(back.Hysteresis, 4);
        QCOMPARE(back.DetectionSize, 5);
        QCOMPARE(back.Out1Shape, int32_t(SHAPE_POLYGON));
        // Decoding returns the outline in wire order, sorted by angle, not in the order handed to
        // the encoder.
        QCOMPARE(back.Out1Points, Points({{100, 0}, {0, 100}, {-100, 0}}));
        QCOMPARE(back.Out2Shape, int32_t(SHAPE_ARC));
        // The arc went out as 0 and 89 degrees at radius 1000, so decoding rebuilds its end points
        // from those polar values. The second point is therefore PolarToPoint's 89-degree point,
        // not the (0, 1000) that was encoded.
        float radius = 1000, from = 0, to = 89 * DegToRad;
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        PolarToPoint(&radius, &from, &x0, &y0);
        PolarToPoint(&radius, &to, &x1, &y1);
        QCOMPARE(back.Out2Points, Points({{x0, y0}, {x1, y1}}));
        QCOMPARE(back.Out3Shape, int32_t(SHAPE_FAN));
        QCOMPARE(back.Out3Points, Points{QPoint(0, 700)});
    }

    void arcGoesOutAsAnglesAndRadius_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("radius");
        // Each row fixes the encoded whole-degree angles and the radius. Exactly 90 degrees goes
        // out as 89, and swapping the two points gives the same angles. A pair either side of the
        // negative x axis gives 179 and 180 without wrapping. Any count other than two gives
        // zeros, and a radius of 40000 is written as an unsigned word.
        QTest::newRow("90 degrees truncates to 89")
            << Points{{1000, 0}, {0, 1000}} << 0 << 89 << 1000;
        QTest::newRow("other order") << Points{{0, 1000}, {1000, 0}} << 0 << 89 << 1000;
        QTest::newRow("no wrap at 180") << Points{{-1000, 10}, {-1000, -10}} << 179 << 180 << 1000;
        QTest::newRow("three points") << Points{{1, 0}, {2, 0}, {3, 0}} << 0 << 0 << 0;
        QTest::newRow("radius above 32767 unsigned")
            << Points{{40000, 0}, {0, 40000}} << 0 << 89 << 40000;
    }
    void arcGoesOutAsAnglesAndRadius() {
        QFETCH(Points, points);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, radius);
        const QByteArray f = EncodeAreaChunk(TagWArea, 0, WithOut1(SHAPE_ARC, points));
        QCOMPARE(int(Signed(f, Block1 + 4)), from);
        QCOMPARE(int(Signed(f, Block1 + 6)), to);
        QCOMPARE(int(ReadU16(f, Block1 + 8)), radius);
        // Even when the angles and radius are zero, the count word still carries the number of
        // points given.
        QCOMPARE(int(ReadU16(f, Block1 + 2)), points.size());

        AreaCaseRecord back;
        // An arc always decodes to exactly two points. With zero radius both are the origin, and a
        // radius above 32767 comes back as 40000 rather than a negative value.
        DecodeAreaChunk(RetagFrame(f, TagRArea), &back);
        QCOMPARE(back.Out1Shape, int32_t(SHAPE_ARC));
        QCOMPARE(back.Out1Points.size(), 2);
        if (radius == 0) QCOMPARE(back.Out1Points, Points({{0, 0}, {0, 0}}));
        if (radius > 32767) QCOMPARE(back.Out1Points.first(), QPoint(40000, 0));
    }

    void polygonIsSortedByAngle_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<Points>("wire");
        QTest::newRow("sorted") << Points{{0, 100}, {100, 0}, {-100, 0}}
                                << Points{{100, 0}, {0, 100}, {-100, 0}};
        // (100, 100) and (200, 200) lie at the same angle, so only the later one is kept and the
        // wire count drops to two.
        QTest::newRow("equal angle keeps the last")
            << Points{{100, 100}, {200, 200}, {0, 50}} << Points{{200, 200}, {0, 50}};
        // (0, -500) goes first, ahead of the point on the positive x axis, and (-100, 0) stays
        // last.
        QTest::newRow("negative y axis first")
            << Points{{100, 0}, {0, -500}, {-100, 0}} << Points{{0, -500}, {100, 0}, {-100, 0}};
        QTest::newRow("extremes of the field")
            << Points{{32767, -32768}, {-32768, 32767}} << Points{{32767, -32768}, {-32768, 32767}};
    }
    void polygonIsSortedByAngle() {
        QFETCH(Points, points);
        QFETCH(Points, wire);
        // Rectangles share the polygon outline encoding, so both shapes must sort and decode
        // alike.
        for (int shape : {SHAPE_POLYGON, SHAPE_RECTANGLE}) {
            const QByteArray f = EncodeAreaChunk(TagWArea, 0, WithOut1(shape, points));
            QCOMPARE(WirePoints(f), wire);
            AreaCaseRecord back;
            DecodeAreaChunk(f, &back);
            QCOMPARE(back.Out1Points, wire);
        }
    }

    // A fan's single point is written as three equal words at offset 10 of its output block, and
    // it is read back as that one point. A ratio shape with no points writes zeros there and
    // decodes to the origin.
    void derivedShapes() {
        AreaCaseRecord r;
        r.Out2Shape = SHAPE_FAN;
        r.Out2Points = {QPoint(0, 700)};
        r.Out3Shape = SHAPE_RATIO;
        const QByteArray f = EncodeAreaChunk(TagWArea, 0, r);
        QCOMPARE(f.mid(30 + 10, 6), QByteArray::fromHex("02BC02BC02BC"));
        QCOMPARE(f.mid(46 + 10, 6), QByteArray(6, '\0'));
        AreaCaseRecord back;
        DecodeAreaChunk(f, &back);
        QCOMPARE(back.Out2Points, Points{QPoint(0, 700)});
        QCOMPARE(back.Out3Points, Points{QPoint(0, 0)});
    }

    void decodeGuards() {
        AreaCaseRecord r = WithOut1(SHAPE_POLYGON, {{1, 2}, {3, 4}});
        r.Out2Shape = SHAPE_RECTANGLE;
        QByteArray f = EncodeAreaChunk(TagRArea, 0, r);
        PutU16(f, Block1 + 2, 101);  // count above the slots
        f[30 + 1] = 9;               // no such shape
        AreaCaseRecord back;
        // Before decoding, back already holds a point and SHAPE_STRAIGHT, so the asserts show
        // which fields the decoder overwrites and which it keeps.
        back.Out1Points = {QPoint(5, 5)};
        back.Out2Shape = SHAPE_STRAIGHT;
        PutU16(f, 30 + 10, 321);
        DecodeAreaChunk(f, &back);
        // A count above the slots clears output 1's outline, rather than keeping the old point or
        // reading past the slots.
        QVERIFY(back.Out1Points.isEmpty());
        // With an unknown shape on the wire, the record keeps SHAPE_STRAIGHT, and the word at
        // offset 10 of the block is read under that shape as the point (0, 321).
        QCOMPARE(back.Out2Shape, int32_t(SHAPE_STRAIGHT));
        QCOMPARE(back.Out2Points, Points{QPoint(0, 321)});
    }

    // Each row sets one output, 0 to 2, and names the problem expected. The limits exercised are
    // 100 points, coordinates within -32768..32767 and an arc radius up to 65535. For the straight
    // shape, the derived value must be non-negative, and 60000 is still accepted.
    void whatCannotTravelIsFound_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("problem");
        Points hundred;
        for (int i = 0; i < 100; ++i) hundred.append(QPoint(1000, i * 10));
        Points hundredOne = hundred;
        hundredOne.append(QPoint(-5, 5));
        QTest::newRow("100 points fit")
            << 0 << int(SHAPE_POLYGON) << hundred << int(AreaChunkProblem::None);
        QTest::newRow("101 points")
            << 1 << int(SHAPE_POLYGON) << hundredOne << int(AreaChunkProblem::TooManyPoints);
        QTest::newRow("x beyond 32767") << 2 << int(SHAPE_RECTANGLE) << Points{{32768, 0}, {0, 10}}
                                        << int(AreaChunkProblem::CoordinateOutOfRange);
        QTest::newRow("y below -32768") << 0 << int(SHAPE_POLYGON) << Points{{0, -32769}}
                                        << int(AreaChunkProblem::CoordinateOutOfRange);
        QTest::newRow("radius 65535 fits")
            << 0 << int(SHAPE_ARC) << Points{{65535, 0}, {0, 65535}} << int(AreaChunkProblem::None);
        QTest::newRow("radius beyond 65535")
            << 1 << int(SHAPE_ARC) << Points{{50000, 50000}, {0, 10}}
            << int(AreaChunkProblem::RadiusOutOfRange);
        QTest::newRow("negative derived value") << 2 << int(SHAPE_STRAIGHT) << Points{{0, -5}}
                                                << int(AreaChunkProblem::ValueOutOfRange);
        QTest::newRow("derived value 60000")
            << 2 << int(SHAPE_STRAIGHT) << Points{{0, 60000}} << int(AreaChunkProblem::None);
    }
    void whatCannotTravelIsFound() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(Points, points);
        QFETCH(int, problem);
        AreaCaseRecord r;
        r.shape(output) = shape;
        r.points(output) = points;
        const AreaChunkCheck check = CheckAreaChunk(r);
        QCOMPARE(int(check.problem), problem);
        // The check names the offending output only when it reports a problem.
        if (problem != int(AreaChunkProblem::None)) QCOMPARE(check.output, output);
    }

    void oversizedOutlineStaysInItsSlots() {
        Points many;
        // 150 points, 50 more than the slots hold.
        for (int i = 0; i < 150; ++i) many.append(QPoint(1000 - i, 1 + i));
        AreaCaseRecord r;
        r.Out1Points = many;
        r.Out2Points = {QPoint(7, 7)};
        const QByteArray f = EncodeAreaChunk(TagWArea, 0, r);
        QCOMPARE(ReadU16(f, Block1 + 2), uint16_t(100));
        // 462 is Points1 + 4 * 100, the first byte past the last slot. The 7 expected there
        // matches output 2's point (7, 7), showing the excess points were not written over it.
        QCOMPARE(ReadU16(f, 462), uint16_t(7));
    }

    void caseRecord() {
        QList<AreaCaseRecord> areas;
        // The case record covers 64 cases, and both encoder and decoder are handed a full list.
        for (int k = 0; k < 64; ++k) areas.append(AreaCaseRecord());
        areas[0].SteerMinDegree = -180;
        areas[0].VehicleMaxSpeed = 300;
        areas[63].VehicleOptionMode = 4;
        const QByteArray f = EncodeCaseRecord(TagWCase, areas);
        QCOMPARE(f.size(), CaseRecordLength);
        // Case 0's words start at offset 5, and its maximum vehicle speed is the fourth word, at
        // 11.
        QCOMPARE(f.mid(5, 2), QByteArray::fromHex("FF4C"));
        QCOMPARE(f.mid(11, 2), QByteArray::fromHex("012C"));
        QList<AreaCaseRecord> back;
        for (int k = 0; k < 64; ++k) back.append(AreaCaseRecord());
        DecodeCaseRecord(RetagFrame(f, TagRCase), &back);
        QCOMPARE(back[0].SteerMinDegree, -180);
        QCOMPARE(back[0].VehicleMaxSpeed, 300);
        QCOMPARE(back[63].VehicleOptionMode, 4);

        // Case 1 read from a literal record: each of the five words in its place.
        DecodeCaseRecord(
            LiteralFrame(CaseRecordLength,
                         {{0, TagRCase}, {15, QByteArray::fromHex("FF4D00B3FED5012B0001")}}),
            &back);
        // Case 1's words start ten bytes after case 0's, at 15. They run steer min, steer max,
        // vehicle min, vehicle max, option mode.
        QCOMPARE(back[1].SteerMinDegree, -179);
        QCOMPARE(back[1].SteerMaxDegree, 179);
        QCOMPARE(back[1].VehicleMinSpeed, -299);
        QCOMPARE(back[1].VehicleMaxSpeed, 299);
        QCOMPARE(back[1].VehicleOptionMode, 1);
        // The literal record is zero for case 0, so decoding it replaces the -180 read back
        // earlier.
        QCOMPARE(back[0].SteerMinDegree, 0);
    }
};

QTEST_GUILESS_MAIN(TestAreaFrames)
#include "tst_area_frames.moc"
