// Feeds arbitrary bytes to the kinds' stored-record decoders: the geometry
// records of points, straight objects, circles, polygons and arcs, the class
// data of coordinate systems and axes, the parameter records of
// transformations (both forms, every layout), and the parameter streams of
// points on paths, transformations and colour by value. A body that reads
// cleanly must write back to a record of the size its form announces, and the
// fixed geometry records must come back byte for byte.
//
// Input: a selector byte (which decoder, layout and version), then the body.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VGPCore/kinds/coordinates/coordinate_class_data.h"
#include "VGPCore/kinds/points/point_parameter_stream.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"
#include "VGPCore/kinds/transforms/transform_param_streams.h"
#include "VGPCore/kinds/transforms/transform_stream.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

namespace {

bool Read(int32_t result) { return result == kResultOk || result == kResultRecordLonger; }

// Writes a fixed record again and compares it with the front of the body.
template <class Encode>
void RequireSameBytes(std::span<const uint8_t> body, size_t size, Encode&& encode) {
  std::vector<uint8_t> again(size + 8, 0xEE);
  Require(encode(std::span<uint8_t>(again.data(), size)) == size);
  Require(std::memcmp(again.data(), body.data(), size) == 0);
  Require(encode(std::span<uint8_t>(again.data(), size - 1)) == 0);
}

void Geometry(uint8_t selector, std::span<const uint8_t> body) {
  switch (selector % 5) {
    case 0: {
      PointD p{1, 2};
      if (Read(Point_DecodeGeometry(body, p))) {
        RequireSameBytes(body, kPointGeometryBytes,
                         [&](std::span<uint8_t> out) { return Point_EncodeGeometry(p, out); });
      } else {
        Require(p.x == 1 && p.y == 2);
      }
      break;
    }
    case 1: {
      LineRecord line = MakeLineRecord({1, 2}, {3, 4});
      if (Read(Straight_DecodeGeometry(body, line))) {
        RequireSameBytes(body, kStraightGeometryBytes,
                         [&](std::span<uint8_t> out) { return Straight_EncodeGeometry(line, out); });
      }
      break;
    }
    case 2: {
      PointD centre{1, 2};
      double radius = 3;
      if (Read(Circle_DecodeGeometry(body, centre, radius))) {
        RequireSameBytes(body, kCircleGeometryBytes,
                         [&](std::span<uint8_t> out) { return Circle_EncodeGeometry(centre, radius, out); });
      }
      break;
    }
    case 3: {
      uint16_t count = 0;
      if (Polygon_GeometryVertexCount(body, count) != kResultOk) break;
      // The polygon's arrays are made for its own count, which the selector
      // makes differ from the body's now and then.
      const size_t own = (selector & 0x80) ? (count + (selector >> 5 & 3)) % 0x10000 : count;
      std::vector<PointD> vertices(own);
      if (Read(Polygon_DecodeGeometry(body, vertices))) {
        Require(own == count);
        const size_t size = Polygon_GeometryBytes(count);
        std::vector<uint8_t> again(size);
        Require(Polygon_EncodeGeometry(vertices, again) == size);
        // The count word's high half is not kept.
        Require(std::memcmp(again.data() + 4, body.data() + 4, size - 4) == 0);
      }
      break;
    }
    default: {
      ArcGeometry arc;
      Arc_DecodeGeometry(body, arc);
      uint8_t out[kArcGeometryBytes];
      Require(Arc_EncodeGeometry(arc, out) == kArcGeometryBytes);
      break;
    }
  }
}

void ClassData(uint8_t selector, std::span<const uint8_t> body) {
  size_t written = 0;
  uint8_t out[16];
  if (selector & 1) {
    CoordinateSystemParameters data;
    if (Read(CoordSystem_DecodeClassData(body, data))) {
      const int32_t version = (selector >> 1) % 6;
      Require(CoordSystem_EncodeClassData(data, version, out, written) == kResultOk);
      Require(written == CoordSystem_ClassDataSize(version));
    }
  } else {
    AxisParameters data;
    if (Read(Axis_DecodeClassData(body, data))) {
      Require(data.trigonometric == 0 || data.trigonometric == 1);
      Require(Read(Axis_EncodeClassData(data, out, written)) && written == 4);
    }
  }
}

void TransformRecord(uint8_t selector, std::span<const uint8_t> body) {
  const int32_t layout = static_cast<int32_t>(selector % 29) - 1;  // -1 and 27 lie outside the table
  const int32_t form = (selector & 0x80) ? kTransformStreamLegacy : kTransformStreamCurrent;
  TransformStreamContext context;
  context.angleUnit = selector % 3;
  context.distanceUnit = (selector >> 2) % 3;
  TransformBlock block;
  ConstraintRow row{};
  const int32_t result = TransformParams_ReadRecord(layout, form, body, context, block, row);
  if (!Read(result)) return;
  const size_t size = TransformParams_RecordSize(layout, form);
  Require(size != 0 && size <= body.size());
  std::vector<uint8_t> again(size);
  const size_t written = TransformParams_WriteRecord(layout, form, row, block, context, again);
  Require(written == 0 || written == size);
}

// A parameter stream's read from a stored record, then both passes of writing
// what it read.
template <class Stream>
void ParameterStream(int32_t recordVersion, std::span<const uint8_t> body, Stream&& stream) {
  std::vector<uint8_t> stored(body.begin(), body.end());
  ParameterBlockObject object;
  RecordTransfer read;
  read.a.form = kFormFile;
  read.a.data = stored.data();
  read.a.length = static_cast<int64_t>(stored.size());
  read.a.format.recordVersion = recordVersion;
  read.b.data = reinterpret_cast<uint8_t*>(&object);
  if (!Read(stream(read))) return;

  RecordTransfer write;
  write.mode = kTransferMeasure;
  write.a.data = reinterpret_cast<uint8_t*>(&object);
  write.b.form = kFormFile;
  write.b.format.recordVersion = recordVersion;
  if (stream(write) != kResultOk) return;
  Require(write.b.length >= 0 && write.b.length < (int64_t{1} << 20));
  std::vector<uint8_t> again(static_cast<size_t>(write.b.length) + 1, 0xEE);
  write.mode = kTransferMove;
  write.b.data = again.data();
  stream(write);
  Require(again.back() == 0xEE);  // nothing past the measured length
}

void ParameterStreams(uint8_t selector, std::span<const uint8_t> body) {
  const int32_t recordVersion = 1 + (selector >> 4) % 5;
  static const ParamStreamId kTransformStreams[] = {
      ParamStreamId::kTransform1,  ParamStreamId::kTransform2,  ParamStreamId::kTransform3, ParamStreamId::kTransform5,
      ParamStreamId::kTransform6,  ParamStreamId::kTransform8,  ParamStreamId::kTransform9, ParamStreamId::kTransform10,
      ParamStreamId::kTransform15, ParamStreamId::kTransform20,
  };
  switch (selector % 4) {
    case 0:
      ParameterStream(recordVersion, body, PointOnPath_StreamParameter);
      break;
    case 1:
      ParameterStream(recordVersion, body, ColorByValue_StreamParameter);
      break;
    default: {
      const ParamStreamId id = kTransformStreams[(selector >> 1) % 10];
      ParameterStream(recordVersion, body, [id](RecordTransfer& t) { return TransformParameterStream(id, t); });
      break;
    }
  }
}

}  // namespace

// Stored records name constructions and genera by their external codes, as
// the program reads them once it has started.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallParameterBlockCodeTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t family = data[0];
  const uint8_t selector = data[1];
  const std::span<const uint8_t> body(data + 2, size - 2);
  switch (family % 4) {
    case 0:
      Geometry(selector, body);
      break;
    case 1:
      ClassData(selector, body);
      break;
    case 2:
      TransformRecord(selector, body);
      break;
    default:
      ParameterStreams(selector, body);
      break;
  }
  return 0;
}
