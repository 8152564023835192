// Encoding and decoding the stored geometry records of points, lines, circles, polygons and arcs.

#include "VGPCore/kinds/records/geometry_records.h"

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using namespace record_bytes;

constexpr size_t kPolygonCountBytes = 4;
constexpr size_t kVertexBytes = 16;

// The result starts as ok and RecordTransfer_CheckLength may change it. The decoders below stop
// only on malformed; another result is passed to the caller together with the decoded values.
int32_t CheckLength(std::span<const uint8_t> body, size_t needed) {
  int32_t result = kGeometryRecordOk;
  const auto length = static_cast<int64_t>(body.size()), known = static_cast<int64_t>(needed);
  RecordTransfer_CheckLength(length, known, result, known);
  return result;
}

// A point takes 16 bytes, x first and then y, which sets the offsets in the records below.
void PutPoint(uint8_t* p, PointD point) {
  PutF64(p, point.x);
  PutF64(p + 8, point.y);
}
PointD GetPoint(const uint8_t* p) { return {GetF64(p), GetF64(p + 8)}; }

}  // namespace

// Like the other encoders here, answers the bytes written, or 0 with nothing written when out is
// too small.
size_t Point_EncodeGeometry(PointD p, std::span<uint8_t> out) {
  if (out.size() < kPointGeometryBytes) return 0;
  PutPoint(out.data(), p);
  return kPointGeometryBytes;
}

// A malformed body leaves p as it was.
int32_t Point_DecodeGeometry(std::span<const uint8_t> body, PointD& p) {
  const int32_t result = CheckLength(body, kPointGeometryBytes);
  if (result != kGeometryRecordMalformed) p = GetPoint(body.data());
  return result;
}

size_t Straight_EncodeGeometry(const LineRecord& line, std::span<uint8_t> out) {
  if (out.size() < kStraightGeometryBytes) return 0;
  PutPoint(out.data(), line.p0);
  PutPoint(out.data() + 16, line.p1);
  return kStraightGeometryBytes;
}

// Both points are replaced or neither: the length is settled before the first is read.
int32_t Straight_DecodeGeometry(std::span<const uint8_t> body, LineRecord& line) {
  const int32_t result = CheckLength(body, kStraightGeometryBytes);
  if (result == kGeometryRecordMalformed) return result;
  line.p0 = GetPoint(body.data());
  line.p1 = GetPoint(body.data() + 16);
  return result;
}

size_t Circle_EncodeGeometry(PointD centre, double radius, std::span<uint8_t> out) {
  if (out.size() < kCircleGeometryBytes) return 0;
  PutPoint(out.data(), centre);
  // The radius follows the centre's two doubles, hence offset 16.
  PutF64(out.data() + 16, radius);
  return kCircleGeometryBytes;
}

int32_t Circle_DecodeGeometry(std::span<const uint8_t> body, PointD& centre, double& radius) {
  const int32_t result = CheckLength(body, kCircleGeometryBytes);
  if (result == kGeometryRecordMalformed) return result;
  centre = GetPoint(body.data());
  radius = GetF64(body.data() + 16);
  return result;
}

// The count, then 16 bytes for each vertex: a triangle takes 4 + 16 * 3 = 52 bytes.
size_t Polygon_GeometryBytes(size_t vertexCount) { return kPolygonCountBytes + kVertexBytes * vertexCount; }

size_t Polygon_EncodeGeometry(std::span<const PointD> vertices, std::span<uint8_t> out) {
  const size_t size = Polygon_GeometryBytes(vertices.size());
  if (out.size() < size) return 0;
  PutU32(out.data(), static_cast<uint32_t>(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i)
    PutPoint(out.data() + kPolygonCountBytes + kVertexBytes * i, vertices[i]);
  return size;
}

// Reads the count alone, without checking that the vertices follow. A body shorter than the count
// field leaves count unset.
int32_t Polygon_GeometryVertexCount(std::span<const uint8_t> body, uint16_t& count) {
  if (body.size() < kPolygonCountBytes) return kGeometryRecordMalformed;
  count = static_cast<uint16_t>(GetU32(body.data()));
  return kGeometryRecordOk;
}

int32_t Polygon_DecodeGeometry(std::span<const uint8_t> body, std::span<PointD> vertices) {
  uint16_t count = 0;
  if (Polygon_GeometryVertexCount(body, count) != kGeometryRecordOk) return kGeometryRecordMalformed;
  // The count has to be read first, because the length needed depends on it.
  const int32_t result = CheckLength(body, Polygon_GeometryBytes(count));
  // The span cannot grow, so its size must equal the stored count. Both checks come before the
  // first write, so a refused body leaves the vertices unchanged.
  if (result == kGeometryRecordMalformed || count != vertices.size()) return kGeometryRecordMalformed;
  // In a triangle's record vertex 2 starts at 4 + 16 * 2 = 36 and ends with the record at 52.
  for (size_t i = 0; i < count; ++i) vertices[i] = GetPoint(body.data() + kPolygonCountBytes + kVertexBytes * i);
  return result;
}

size_t Arc_EncodeGeometry(const ArcGeometry& arc, std::span<uint8_t> out) {
  if (out.size() < kArcGeometryBytes) return 0;
  uint8_t* p = out.data();
  PutPoint(p, arc.centre);
  PutF64(p + 16, arc.radius);
  PutF64(p + 24, arc.startAngle);
  PutF64(p + 32, arc.endAngle);
  // The orientation is stored in 16 bits, so only values in the int16_t range come back unchanged.
  PutI16(p + 40, static_cast<int16_t>(arc.orientation));
  return kArcGeometryBytes;
}

int32_t Arc_DecodeGeometry(std::span<const uint8_t> body, ArcGeometry& arc) {
  const int32_t result = CheckLength(body, kArcGeometryBytes);
  // Returning before any field is assigned keeps the arc whole when the body is malformed.
  if (result == kGeometryRecordMalformed) return result;
  const uint8_t* p = body.data();
  arc.centre = GetPoint(p);
  arc.radius = GetF64(p + 16);
  arc.startAngle = GetF64(p + 24);
  arc.endAngle = GetF64(p + 32);
  // Read as a signed word, so a negative orientation keeps its sign: -1 is stored as FF FF and
  // comes back as -1.
  arc.orientation = GetI16(p + 40);
  return result;
}

}  // namespace vgp
