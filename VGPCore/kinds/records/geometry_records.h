#pragma once
// The geometry records of points, straight objects, circles and their
// interiors, polygons, and arcs with their interiors (file records 2200 +
// kind). Each is a fixed little-endian body; reading a body shorter than the
// kind's size fails with 39 and leaves the object untouched, a longer one is
// read with the note 4 (a later version's extra fields are skipped).

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

inline constexpr uint32_t kPointGeometryRecord = 2201;
inline constexpr uint32_t kStraightGeometryRecord = 2202;
inline constexpr uint32_t kCircleGeometryRecord = 2203;
inline constexpr uint32_t kPolygonGeometryRecord = 2204;
inline constexpr uint32_t kCircleInteriorGeometryRecord = 2205;
inline constexpr uint32_t kArcGeometryRecord = 2212;
inline constexpr uint32_t kArcInteriorGeometryRecord = 2213;

inline constexpr size_t kPointGeometryBytes = 16;     // x, y
inline constexpr size_t kStraightGeometryBytes = 32;  // x1, y1, x2, y2
inline constexpr size_t kCircleGeometryBytes = 24;    // cx, cy, r
inline constexpr size_t kArcGeometryBytes = 42;       // cx, cy, r, a0, a1 (f64), orientation (i16)

// Results of reading a geometry record.
inline constexpr int32_t kGeometryRecordOk = kResultOk;
inline constexpr int32_t kGeometryRecordLonger = kResultRecordLonger;  // 4
inline constexpr int32_t kGeometryRecordMalformed = kResultDamaged;    // 39

// Writers answer the bytes written, 0 when out is too short.
size_t Point_EncodeGeometry(PointD p, std::span<uint8_t> out);
int32_t Point_DecodeGeometry(std::span<const uint8_t> body, PointD& p);

// The line record's two points; reading sets p0 and p1 only (the caller
// recomputes direction and screen).
size_t Straight_EncodeGeometry(const LineRecord& line, std::span<uint8_t> out);
int32_t Straight_DecodeGeometry(std::span<const uint8_t> body, LineRecord& line);

size_t Circle_EncodeGeometry(PointD centre, double radius, std::span<uint8_t> out);
int32_t Circle_DecodeGeometry(std::span<const uint8_t> body, PointD& centre, double& radius);

// 4 + 16 n: the vertex count as a 32-bit word (its low 16 bits count), then
// the vertices.
size_t Polygon_GeometryBytes(size_t vertexCount);
size_t Polygon_EncodeGeometry(std::span<const PointD> vertices, std::span<uint8_t> out);
// The vertex count a body announces; 39 when it has no whole count.
int32_t Polygon_GeometryVertexCount(std::span<const uint8_t> body, uint16_t& count);
// Reads the vertices into a polygon of vertices.size() vertices. A body
// announcing another count is malformed: the polygon's arrays were made for
// its own count, and a different one would read or write past them.
int32_t Polygon_DecodeGeometry(std::span<const uint8_t> body, std::span<PointD> vertices);

// Centre (a straight arc's first point), radius and start angle (its second
// point), end angle and orientation. Reading sets those fields only; the
// caller brings the screen geometry up to date.
size_t Arc_EncodeGeometry(const ArcGeometry& arc, std::span<uint8_t> out);
int32_t Arc_DecodeGeometry(std::span<const uint8_t> body, ArcGeometry& arc);

}  // namespace vgp
