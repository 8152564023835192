#pragma once
// The point kind's own routines in the kind table: hit and rectangle tests,
// the geometry record, value-state copies, transformation and style.

#include <cstdint>

#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp {

int Point_HitTest(SketchPoint q, const GObj* point);
int Point_IntersectsRect(const Rect16& rect, const GObj* point);
// The 16-byte record of x and y (2201): a shorter stored body answers 39 and
// changes nothing, a longer one is read with 4; the bounds follow the
// coordinates that were taken in. An exchange leaves the present position in
// the buffer.
int32_t Point_TransferGeometry(GObj* point, GeometryTransfer& transfer);
// The defined flag, and the position of a defined source.
void Point_CopyValueState(GObj* to, const GObj* from);
// Maps the source point through the transform into the destination (a plain
// copy without parameters); a point with a free parameter then brings its
// parameter in line.
void Point_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                     PointTransform transform);
uint32_t Point_StyleTraits(const GObj* point);
int32_t Point_ColorClass(const GObj* point);

}  // namespace vgp
