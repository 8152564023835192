// Validating a custom transformation: kinds, the chain, and the sampling of
// the map over the sketch's window.

#include "VGPCore/interaction/custom_transforms/transformation_validation.h"

#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// Finds the chain of constructions that leads from a pre-image to an image, then tries out whether
// the image follows when the pre-image moves. ValidateCustomTransformation collects the chain, in
// the opposite direction too if the caller allows it, and passes it to SampleImageMotion, which
// places the driver at grid positions and recomputes the chain after each placement. Sampling
// moves the sketch's real objects, so a DriverRestore guard holds the driver's saved state and
// puts it back on return. An image that stays put or is never defined leads to a question, not to
// an outright refusal.
constexpr double kMovedBy = 0.1;
constexpr double kNudge = 0.5;
constexpr int32_t kPointsGenusRow = 3;
constexpr int32_t kPathObjectsGenusRow = 6;
constexpr int32_t kPicturesGenusRow = 62;
constexpr int32_t kFirstCombinedGenusRow = 77;

// Follows workLink from the head and copies the objects into a vector. A list that does not end at
// the image is refused, because callers take chain.back() as the image.
bool CollectInOrder(GObj* driver, GObj* image, std::vector<GObj*>& chain) {
  GObj* head = nullptr;
  if (!Locus_CollectChain(nullptr, driver, image, false, &head) || head == nullptr) return false;
  chain.clear();
  for (GObj* o = head; o; o = o->workLink) chain.push_back(o);
  return !chain.empty() && chain.back() == image;
}

// Puts the driver back and recomputes the chain whatever way the sampling
// is left.
class DriverRestore {
 public:
  explicit DriverRestore(const std::vector<GObj*>& chain) : chain_(chain), saved_(Locus_SaveDriver(chain.front())) {}
  ~DriverRestore() {
    Locus_RestoreDriver(chain_.front(), saved_);
    Recompute();
  }
  DriverRestore(const DriverRestore&) = delete;
  DriverRestore& operator=(const DriverRestore&) = delete;
  void Recompute() const {
    // A chain holding just the driver has nothing after it to recompute, so the call is skipped.
    if (chain_.size() > 1) Locus_RecomputeChain(chain_.data(), chain_.size() - 1, 1);
  }

 private:
  // A reference, not a copy: the vector must outlive the guard and keep its front element.
  const std::vector<GObj*>& chain_;
  DriverState saved_;
};

bool Moved(PointD a, PointD b) { return std::fabs(a.x - b.x) > kMovedBy || std::fabs(a.y - b.y) > kMovedBy; }

// Grid coordinate i of 0..20 across [low, high]; a span of 0 has one.
int32_t GridCount(int32_t span) { return span > 0 ? kSamplingGridSide : 1; }
// Works in double so that small windows still get distinct steps: low 10 and span 30 give 11.5 for
// i = 1 and 40 for i = 20.
double GridAt(int32_t low, int32_t span, int32_t i) {
  return low + static_cast<double>(span) * i / (kSamplingGridSide - 1);
}

}  // namespace

ImageMotion SampleImageMotion(const std::vector<GObj*>& chain) {
  Sketch* sketch = CurrentSketch();
  if (chain.empty() || !sketch) return ImageMotion::kNeverDefined;
  GObj* driver = chain.front();
  GObj* image = chain.back();
  // Only points are followed; another image counts as moving.
  if (image->kind != kPointKind) return ImageMotion::kMoves;
  const Rect16 window = sketch->visibleRect;
  const int32_t width = std::max(0, window.right - window.left);
  const int32_t height = std::max(0, window.bottom - window.top);
  SamplingScope sampling;
  // Declared after the sampling scope and therefore destroyed before it, so the restoring
  // recompute still runs inside that scope.
  DriverRestore restore(chain);
  bool everDefined = false;
  bool haveReference = false;
  PointD reference;
  for (int32_t i = 0; i < GridCount(width); ++i) {
    const double x = GridAt(window.left, width, i);
    for (int32_t j = 0; j < GridCount(height); ++j) {
      const double y = GridAt(window.top, height, j);
      Locus_PlaceDriver(driver, PointD{x, y}, true);
      restore.Recompute();
      if (!image->defined) continue;
      everDefined = true;
      // Later positions are compared with the first defined one, not with their neighbour, so
      // small steps that add up are noticed.
      if (haveReference) {
        if (Moved(PointPosition(image), reference)) return ImageMotion::kMoves;
        continue;
      }
      reference = PointPosition(image);
      haveReference = true;
      // Tries half a unit away from the first defined position. In a window without width and
      // height the grid has a single position, and this is the sole comparison made.
      Locus_PlaceDriver(driver, PointD{x + kNudge, y + kNudge}, true);
      restore.Recompute();
      if (image->defined && Moved(PointPosition(image), reference)) return ImageMotion::kMoves;
    }
  }
  return everDefined ? ImageMotion::kFixed : ImageMotion::kNeverDefined;
}

bool ValidateCustomTransformation(bool* reversed, GObj* preImage, GObj* image, int32_t mode,
                                  std::vector<GObj*>* chain) {
  // Cleared before the first check. It can be true on a false return, when the user declines the
  // question below, so it means something only after success.
  if (reversed) *reversed = false;
  if (!preImage || !image || preImage->kind != image->kind) return false;
  if (!IsLinked(preImage) || !IsLinked(image)) {
    if (mode == kCheckApply) Error_Show(kTransformationPointsGone, false);
    return false;
  }
  std::vector<GObj*> collected;
  bool ok = CollectInOrder(preImage, image, collected);
  // The opposite direction is tried only for a caller that passed `reversed` and can therefore
  // learn that the roles are swapped.
  if (!ok && reversed) {
    ok = CollectInOrder(image, preImage, collected);
    if (ok) *reversed = true;
  }
  if (!ok) {
    if (mode == kCheckApply) Error_Show(kTransformationUnrelated, false);
    return false;
  }
  if (collected.front()->kind != kPointKind) return false;
  if (mode != kCheckRead) {
    const ImageMotion motion = SampleImageMotion(collected);
    if (motion != ImageMotion::kMoves) {
      int32_t question = 0;
      if (motion == ImageMotion::kNeverDefined)
        question = mode == kCheckDefine ? kTransformationNeverDefinedDefine : kTransformationNeverDefinedApply;
      else
        question = mode == kCheckDefine ? kTransformationFixedDefine : kTransformationFixedApply;
      if (!Error_Confirm(0, question, false)) return false;
    }
  }
  // Handed over last, so a failed validation leaves the caller's vector untouched.
  if (chain) *chain = std::move(collected);
  return true;
}

bool CustomTransformation_CanTransform(const GObj* object) {
  // Rows 0 to 76 pass; the range is tested before the value is used as a genus row.
  if (!object || object->genus < 0 || object->genus >= kFirstCombinedGenusRow) return false;
  const GenusRow genus{object->genus};
  return GenusIsA(genus, GenusRow{kPathObjectsGenusRow}) || GenusIsA(genus, GenusRow{kPointsGenusRow}) ||
         GenusIsA(genus, GenusRow{kPicturesGenusRow});
}

}  // namespace vgp
