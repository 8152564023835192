// The solver of a point's image under a custom transformation.

#include "VGPCore/kinds/loci/transformed_point.h"

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// Computes the image by borrowing the transformation's own pre-image point and chain, so the
// solver changes shared parents for a moment and has to undo that before it returns.
constexpr size_t kImageIndex = 0;
constexpr size_t kSourceIndex = 1;
constexpr size_t kPreImageIndex = kPathLocusDriverIndex;
constexpr size_t kFirstRecomputedIndex = kPreImageIndex + 1;

}  // namespace

void TransformedPoint_Solve(GObj* point, GObj* const* parents, size_t count) {
  // At least one chain object must follow the pre-image point; with a shorter list source stays
  // null and the result is undefined.
  const GObj* source = count > kFirstRecomputedIndex ? parents[kSourceIndex] : nullptr;
  GObj* preImage = source ? parents[kPreImageIndex] : nullptr;
  if (!source || !source->defined || !AsPoint(source) || !AsPoint(preImage) || !AsPoint(parents[kImageIndex])) {
    point->defined = 0;
    return;
  }
  const DriverState saved = Locus_SaveDriver(preImage);
  SamplingScope sampling;
  Locus_PlaceDriver(preImage, PointPosition(source), true);
  const size_t last = count - 1;
  Locus_RecomputeChain(parents, last, kFirstRecomputedIndex);
  const GObj* image = parents[last];
  point->defined = image->defined ? 1 : 0;
  if (point->defined) {
    // The position is copied into the point now, because the second recompute moves the chain
    // back.
    const PointD at = PointPosition(image);
    PointObject* record = AsPoint(point);
    record->x = at.x;
    record->y = at.y;
    Point_UpdateScreenBounds(point, at);
  }
  Locus_RestoreDriver(preImage, saved);
  // Restoring the driver is not enough, since the chain still holds values computed from the
  // source's place.
  Locus_RecomputeChain(parents, last, kFirstRecomputedIndex);
}

}  // namespace vgp
