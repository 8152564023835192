// The geometry records of points, straight objects, circles, polygons and arcs: tags, sizes, bytes and length checks.

#include "VGPCore/kinds/records/geometry_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp {
namespace {

// Builds expected bytes from plain integer literals. Each value is cut to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// 1.0, -2.0, 0.5 and 3.0 as little-endian doubles.
const std::vector<uint8_t> kOne = Bytes({0, 0, 0, 0, 0, 0, 0xf0, 0x3f});
const std::vector<uint8_t> kMinusTwo = Bytes({0, 0, 0, 0, 0, 0, 0, 0xc0});
const std::vector<uint8_t> kHalf = Bytes({0, 0, 0, 0, 0, 0, 0xe0, 0x3f});
const std::vector<uint8_t> kThree = Bytes({0, 0, 0, 0, 0, 0, 0x08, 0x40});

// Concatenates the parts in the order given, so an expected record can be written field by field
// in the order of its layout.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The expected values are written as literals on purpose: a changed constant must fail here, even
// where encoder and decoder would still agree with each other.
TEST(GeometryRecords, TagsAndSizes) {
  EXPECT_EQ(kPointGeometryRecord, 2201u);
  EXPECT_EQ(kStraightGeometryRecord, 2202u);
  EXPECT_EQ(kCircleGeometryRecord, 2203u);
  EXPECT_EQ(kPolygonGeometryRecord, 2204u);
  EXPECT_EQ(kCircleInteriorGeometryRecord, 2205u);
  EXPECT_EQ(kArcGeometryRecord, 2212u);
  EXPECT_EQ(kArcInteriorGeometryRecord, 2213u);
  EXPECT_EQ(kPointGeometryBytes, 16u);
  EXPECT_EQ(kStraightGeometryBytes, 32u);
  EXPECT_EQ(kCircleGeometryBytes, 24u);
  // Five doubles for centre, radius and the two angles make 40 bytes, and the 16-bit orientation
  // adds 2.
  EXPECT_EQ(kArcGeometryBytes, 42u);
  // A 4-byte count and 16 bytes for each vertex: 4 + 3 * 16.
  EXPECT_EQ(Polygon_GeometryBytes(3), 52u);
  // A longer body is a note, a shorter one ends the read.
  EXPECT_EQ(kGeometryRecordLonger, 4);
  EXPECT_EQ(kGeometryRecordMalformed, 39);
}

TEST(GeometryRecords, PointBytesAndLengths) {
  std::vector<uint8_t> out(16);
  ASSERT_EQ(Point_EncodeGeometry({1, -2}, out), 16u);
  EXPECT_EQ(out, Join({kOne, kMinusTwo}));
  std::vector<uint8_t> small(15);
  // A buffer one byte too small is refused with a return of 0 instead of being partly filled.
  EXPECT_EQ(Point_EncodeGeometry({1, -2}, small), 0u);
  PointD p{7, 7};
  EXPECT_EQ(Point_DecodeGeometry(out, p), kGeometryRecordOk);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, -2);
  p = {7, 7};
  EXPECT_EQ(Point_DecodeGeometry(std::span<const uint8_t>(out.data(), 15), p), kGeometryRecordMalformed);
  EXPECT_EQ(p.x, 7);  // untouched
  std::vector<uint8_t> longer = Join({out, Bytes({9, 9, 9})});
  // Surplus bytes do not stop the decoding. p was reset to (7, 7) above, so the -2 below shows
  // that the leading 16 bytes were read.
  EXPECT_EQ(Point_DecodeGeometry(longer, p), kGeometryRecordLonger);
  EXPECT_EQ(p.y, -2);
  EXPECT_EQ(Point_DecodeGeometry({}, p), kGeometryRecordMalformed);
}

TEST(GeometryRecords, StraightBytesAndLengths) {
  std::vector<uint8_t> out(32);
  ASSERT_EQ(Straight_EncodeGeometry(MakeLineRecord({1, -2}, {0.5, 3}), out), 32u);
  EXPECT_EQ(out, Join({kOne, kMinusTwo, kHalf, kThree}));
  LineRecord line = MakeLineRecord({9, 9}, {8, 8});
  EXPECT_EQ(Straight_DecodeGeometry(std::span<const uint8_t>(out.data(), 31), line), kGeometryRecordMalformed);
  // The short body was rejected before any field changed, so the caller keeps its old line.
  EXPECT_EQ(line.p0.x, 9);
  EXPECT_EQ(Straight_DecodeGeometry(out, line), kGeometryRecordOk);
  EXPECT_EQ(line.p1.x, 0.5);
  EXPECT_EQ(line.p1.y, 3);
  out.push_back(0);
  EXPECT_EQ(Straight_DecodeGeometry(out, line), kGeometryRecordLonger);
}

TEST(GeometryRecords, CircleBytesAndLengths) {
  std::vector<uint8_t> out(24);
  ASSERT_EQ(Circle_EncodeGeometry({1, -2}, 3, out), 24u);
  EXPECT_EQ(out, Join({kOne, kMinusTwo, kThree}));
  PointD centre{9, 9};
  double radius = 9;
  EXPECT_EQ(Circle_DecodeGeometry(std::span<const uint8_t>(out.data(), 23), centre, radius), kGeometryRecordMalformed);
  EXPECT_EQ(radius, 9);
  EXPECT_EQ(Circle_DecodeGeometry(out, centre, radius), kGeometryRecordOk);
  EXPECT_EQ(radius, 3);
  // Growing the vector appends 16 zero bytes and leaves the valid 24 in front.
  out.resize(40);
  EXPECT_EQ(Circle_DecodeGeometry(out, centre, radius), kGeometryRecordLonger);
}

TEST(GeometryRecords, PolygonBytesAndLengths) {
  const std::vector<PointD> vertices = {{1, -2}, {0.5, 3}, {3, 1}};
  std::vector<uint8_t> out(52);
  ASSERT_EQ(Polygon_EncodeGeometry(vertices, out), 52u);
  // The count is a little-endian 32-bit value, followed by x and y of each vertex in order.
  EXPECT_EQ(out, Join({Bytes({3, 0, 0, 0}), kOne, kMinusTwo, kHalf, kThree, kThree, kOne}));
  uint16_t count = 0;
  // Reading the count first lets a caller size the vertex array that Polygon_DecodeGeometry then
  // fills.
  EXPECT_EQ(Polygon_GeometryVertexCount(out, count), kGeometryRecordOk);
  EXPECT_EQ(count, 3);
  std::vector<PointD> back(3);
  EXPECT_EQ(Polygon_DecodeGeometry(out, back), kGeometryRecordOk);
  EXPECT_EQ(back[2].x, 3);
  EXPECT_EQ(Polygon_DecodeGeometry(std::span<const uint8_t>(out.data(), 51), back), kGeometryRecordMalformed);
  std::vector<uint8_t> longer = Join({out, Bytes({0, 0, 0, 0})});
  EXPECT_EQ(Polygon_DecodeGeometry(longer, back), kGeometryRecordLonger);
  // Two bytes cannot hold the 4-byte count, even though they would cover the 16 bits that are
  // used.
  EXPECT_EQ(Polygon_GeometryVertexCount(Bytes({3, 0}), count), kGeometryRecordMalformed);
}

TEST(GeometryRecords, PolygonCountIsItsLow16BitsAndMustFitThePolygon) {
  const std::vector<PointD> vertices = {{1, -2}, {0.5, 3}, {3, 1}};
  std::vector<uint8_t> out(52);
  ASSERT_EQ(Polygon_EncodeGeometry(vertices, out), 52u);
  out[2] = 1;  // 0x10003: the count reads as 3
  std::vector<PointD> back(3);
  EXPECT_EQ(Polygon_DecodeGeometry(out, back), kGeometryRecordOk);
  // A body announcing another count than the polygon's would read or write
  // past its vertex array.
  std::vector<PointD> four(4, PointD{9, 9});
  EXPECT_EQ(Polygon_DecodeGeometry(out, four), kGeometryRecordMalformed);
  EXPECT_EQ(four[0].x, 9);
  std::vector<PointD> two(2, PointD{9, 9});
  EXPECT_EQ(Polygon_DecodeGeometry(out, two), kGeometryRecordMalformed);
  out[0] = 200;  // announces far more vertices than the body holds
  // The array matches the announced 200 vertices, so only the body length can cause the rejection:
  // 4 + 200 * 16 = 3204 bytes are needed and 52 are there.
  std::vector<PointD> many(200);
  EXPECT_EQ(Polygon_DecodeGeometry(out, many), kGeometryRecordMalformed);
}

TEST(GeometryRecords, ArcBytesAndLengths) {
  ArcGeometry arc;
  arc.centre = {1, -2};
  arc.radius = 0.5;
  arc.startAngle = 3;
  arc.endAngle = 1;
  arc.orientation = -1;
  std::vector<uint8_t> out(42);
  ASSERT_EQ(Arc_EncodeGeometry(arc, out), 42u);
  // Orientation -1 is stored as a signed 16-bit value, hence two 0xff bytes at the end.
  EXPECT_EQ(out, Join({kOne, kMinusTwo, kHalf, kThree, kOne, Bytes({0xff, 0xff})}));
  ArcGeometry back;
  EXPECT_EQ(Arc_DecodeGeometry(std::span<const uint8_t>(out.data(), 41), back), kGeometryRecordMalformed);
  // The failed decode left the default orientation of 0 in place.
  EXPECT_EQ(back.orientation, 0);
  EXPECT_EQ(Arc_DecodeGeometry(out, back), kGeometryRecordOk);
  EXPECT_EQ(back.orientation, -1);
  EXPECT_EQ(back.startAngle, 3);
  out.push_back(0);
  EXPECT_EQ(Arc_DecodeGeometry(out, back), kGeometryRecordLonger);
  // A straight arc keeps its two points in the same fields.
  const ArcGeometry straight = Arc_FromThreePoints({1, -2}, {0.75, 0.5}, {0.5, 3}, ArcOutlineKind::kArc);
  ASSERT_EQ(straight.orientation, 0);
  // out still has 43 bytes from the push_back above. The encoder accepts a larger buffer and
  // reports the 42 it wrote.
  ASSERT_EQ(Arc_EncodeGeometry(straight, out), 42u);
  // The end points take the first four doubles, where a round arc has centre, radius and start
  // angle. A reader must therefore check the orientation before interpreting them.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 32), Join({kOne, kMinusTwo, kHalf, kThree}));
  EXPECT_EQ(out[40], 0);
  EXPECT_EQ(out[41], 0);
}

}  // namespace
}  // namespace vgp
