// The point kind's table routines: hit and rectangle tests, geometry record, value state, transform, style.

#include "VGPCore/kinds/points/point_kind_routines.h"

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

// The point kind's entries for the kind table: hit tests, geometry transfer, value copies,
// transformation and style. The two tests take their size from the same style word, so clicking
// and rectangle selection follow the point's drawn size. Loading and transforming also bring the
// bounds in line, while copying the value state writes just the flag and coordinates.
void SetCoordinates(GObj* point, PointD p) {
  PointObject* record = AsPoint(point);
  record->x = p.x;
  record->y = p.y;
}

}  // namespace

int Point_HitTest(SketchPoint q, const GObj* point) {
  const PointStyleSize size = PointStyleSizeOf(point->style[2]);
  return Point_HitTestAt(PointPosition(point), size.radius, size.penWidth, q) ? 1 : 0;
}

// Just the radius counts here; the pen width, which the click test does use, is left out.
int Point_IntersectsRect(const Rect16& rect, const GObj* point) {
  return Point_IntersectsRectGeometry(PointPosition(point), PointStyleSizeOf(point->style[2]).radius, rect) ? 1 : 0;
}

int32_t Point_TransferGeometry(GObj* point, GeometryTransfer& transfer) {
  if (!AsPoint(point)) return kResultInternal;
  // Answered before the buffer check, since a caller measures to learn how much to allocate.
  if (transfer.mode == GeometryTransferMode::kMeasure) {
    transfer.length = kPointGeometryBytes;
    return kGeometryRecordOk;
  }
  if (!transfer.buffer) return kResultInternal;
  const PointD held = PointPosition(point);
  switch (transfer.mode) {
    case GeometryTransferMode::kMeasure:
      break;
    case GeometryTransferMode::kStore:
      transfer.length = Point_EncodeGeometry(held, {transfer.buffer, transfer.capacity});
      return transfer.length == 0 ? kGeometryRecordMalformed : kGeometryRecordOk;
    case GeometryTransferMode::kLoad:
    case GeometryTransferMode::kExchange: {
      PointD taken;
      // Load and exchange both decode first. In an exchange the capacity is checked next, then the
      // buffer is overwritten, then the point; a failure at either check leaves the point
      // untouched.
      const int32_t result = Point_DecodeGeometry({transfer.buffer, transfer.length}, taken);
      if (IsFailure(result)) return result;
      if (transfer.mode == GeometryTransferMode::kExchange) {
        // The buffer takes the present position for the way back.
        if (transfer.capacity < kPointGeometryBytes) return kGeometryRecordMalformed;
        transfer.length = Point_EncodeGeometry(held, {transfer.buffer, transfer.capacity});
      }
      SetCoordinates(point, taken);
      Point_RefreshBounds(point);
      // Passes on the decoder's own result, so the notice about a longer record reaches the caller
      // although the point was loaded.
      return result;
    }
  }
  return kResultInternal;
}

// An undefined source passes on its flag alone, and the destination keeps its old coordinates.
void Point_CopyValueState(GObj* to, const GObj* from) {
  to->defined = from->defined;
  if (from->defined == 1 && AsPoint(to) && AsPoint(from)) SetCoordinates(to, PointPosition(from));
}

void Point_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                     PointTransform transform) {
  if (!AsPoint(source) || !AsPoint(destination)) return;
  PointD p = PointPosition(source);
  if (parameters && transform) p = Point_TransformGeometry(p, *parameters, transform);
  // The mapped position is a local copy, so source and destination may be the same object. The
  // source's defined flag is not carried over.
  Point_TakeMappedPosition(destination, p);
}

uint32_t Point_StyleTraits(const GObj* point) {
  // A copy coloured by values does not take the user's colour.
  return point->constraint == kColorByValueRow ? 0x11u : 0x13u;
}

int32_t Point_ColorClass(const GObj*) { return 0; }

}  // namespace vgp
