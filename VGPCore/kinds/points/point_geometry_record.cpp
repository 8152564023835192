// Transferring a point's geometry record between the point and its stored form.

#include "VGPCore/kinds/points/point_geometry_record.h"

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/geometry_records.h"

namespace vgp {

namespace {

// Moves a point's position between the live object and its 16-byte record. The transfer's mode and
// the forms of its two sides choose the path: measure, exchange, store, load, or copy from object
// to object. Incoming bytes are decoded before the point changes, so a failed decode leaves it as
// it was, and Take refreshes the bounds with each new position.
GObj* PointOfSide(const TransferSide& side) {
  GObj* object = reinterpret_cast<GObj*>(RecordTransfer_SideAddress(side, nullptr));
  return AsPoint(object) ? object : nullptr;
}

bool IsRecordSide(const TransferSide& side) { return side.form != kFormObject; }

void Take(GObj* point, PointD p) {
  PointObject* record = AsPoint(point);
  record->x = p.x;
  record->y = p.y;
  Point_RefreshBounds(point);
}

int32_t Store(GObj* point, TransferSide& b, bool advance) {
  if (!b.data) return kResultInternal;
  // A negative length means no stated limit, and the room is then taken as exactly one record.
  const size_t room = b.length >= 0 ? static_cast<size_t>(b.length) : kPointGeometryBytes;
  if (Point_EncodeGeometry(PointPosition(point), {b.data, room}) == 0) return kResultInternal;
  if (advance) b.data += kPointGeometryBytes;
  return kResultOk;
}

int32_t Load(TransferSide& a, GObj* point, bool advance) {
  if (!a.data || a.length < 0) return kResultDamaged;
  PointD p;
  const int32_t result = Point_DecodeGeometry({a.data, static_cast<size_t>(a.length)}, p);
  if (IsFailure(result)) return result;
  Take(point, p);
  // Steps over the whole stored body, not just the part decoded: a 24-byte record advances the
  // pointer by 24, so the next read starts at the following record.
  if (advance) a.data += a.length;
  return result;
}

}  // namespace

int32_t Point_GeometryRecordTransfer(RecordTransfer& transfer) {
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  if (transfer.mode == kTransferMeasure) {
    b.length = static_cast<int64_t>(kPointGeometryBytes);
    return kResultOk;
  }
  if (transfer.mode == kTransferExchange) {
    // Side A holds the image the point takes; it receives the point's own.
    GObj* point = PointOfSide(b);
    if (!point || !IsRecordSide(a) || !a.data || a.length < static_cast<int64_t>(kPointGeometryBytes)) {
      return point ? kResultDamaged : kResultInternal;
    }
    PointD taken;
    // Decoding must precede the encoding below, which overwrites the same buffer; the point takes
    // the new position last, once its old one is in the buffer.
    const int32_t result = Point_DecodeGeometry({a.data, static_cast<size_t>(a.length)}, taken);
    if (IsFailure(result)) return result;
    Point_EncodeGeometry(PointPosition(point), {a.data, static_cast<size_t>(a.length)});
    Take(point, taken);
    return result;
  }
  if (!IsRecordSide(a) && IsRecordSide(b)) {
    GObj* point = PointOfSide(a);
    return point ? Store(point, b, transfer.advance) : kResultInternal;
  }
  if (IsRecordSide(a) && !IsRecordSide(b)) {
    GObj* point = PointOfSide(b);
    return point ? Load(a, point, transfer.advance) : kResultInternal;
  }
  if (!IsRecordSide(a) && !IsRecordSide(b)) {
    GObj* from = PointOfSide(a);
    GObj* to = PointOfSide(b);
    if (!from || !to) return kResultInternal;
    Take(to, PointPosition(from));
    return kResultOk;
  }
  // Reached when both sides are records, as no point is then involved.
  return kResultInternal;
}

}  // namespace vgp
