// The layers of what does not move during a drag: their build, their growth, their keeping between drags and the paint
// of a step over them.

#include "app/view/drag_layers.h"

#include <algorithm>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_shape_conversion.h"

namespace vgp {

namespace {

std::vector<const GObj*> SortedMembers(GObj* const* objects, int32_t count) {
  std::vector<const GObj*> sorted(objects, objects + std::max(count, 0));
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

std::vector<const GObj*> SortedSelection(const Sketch* sketch) {
  std::vector<const GObj*> sorted;
  for (const GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
    sorted.push_back(object);
  }
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

int32_t DragLayers::LayerCount() const {
  int32_t count = 0;
  for (const auto& image : images_) count += image ? 1 : 0;
  return count;
}

void DragLayers::KeepImagesForNextBuild() {
  for (auto& image : images_) {
    if (image) spare_.push_back(std::move(image));
  }
  images_.clear();
}

void DragLayers::LetSliceGo() {
  if (!slice_.UnderWay()) return;
  slice_.Reset();
  ++slicesLetGo_;
}

void DragLayers::Drop() {
  slice_.Reset();
  built_ = false;
  tried_ = false;
  parked_ = false;
  ahead_ = false;
  KeepImagesForNextBuild();
  moving_.clear();
  members_.clear();
  selected_.clear();
  covered_ = QRegion();
  drawn_.clear();
  drawingInto_ = -1;
}

void DragLayers::Clear(QImage& image, int32_t gap, const QRect& area) const {
  // The layer under every moving part is the picture up to the first of
  // them, the background included; the others are clear where nothing lies.
  const QColor fill = gap == 0 ? QColorFromColorRef(port_.ColorScheme().background) : QColor(Qt::transparent);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, fill);
}

StaticParts DragLayers::DrawOver(RenderContext& context, const Rect16& region, const QRect& device, GObj* const* moving,
                                 int32_t movingCount, bool mayWalk) {
  drawing_ = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  // Cleared below, a region under way would be drawn in part twice over.
  if (drawing_.intersects(sliceDevice_)) LetSliceGo();
  for (size_t gap = 0; gap < images_.size(); ++gap) {
    if (images_[gap]) Clear(*images_[gap], static_cast<int32_t>(gap), drawing_);
  }
  drawingInto_ = -1;
  ++drawings_;
  const StaticParts made = DrawStaticParts(context, region, whole_, moving, movingCount, mayWalk, *this, moving_);
  // The last layer drawn must blend like the others.
  DrawingAbove(-1);
  port_.RedirectPass(nullptr);
  if (made == StaticParts::kSplit && refused_) return StaticParts::kNotSplit;
  if (made == StaticParts::kSplit) {
    covered_ += drawing_;
    drawn_.push_back(drawing_);
  }
  return made;
}

StaticParts DragLayers::Build(const DragLayersKey& key, RenderContext& context, const Rect16& whole,
                              const Rect16& region, const QRect& device, GObj* const* moving, int32_t movingCount,
                              bool mayWalk) {
  Drop();
  key_ = key;
  whole_ = whole;
  refused_ = false;
  const StaticParts made = DrawOver(context, region, device, moving, movingCount, mayWalk);
  if (made == StaticParts::kNeedsWalk) {
    Drop();
    return made;
  }
  tried_ = true;
  ++builds_;
  built_ = made == StaticParts::kSplit;
  if (!built_) {
    KeepImagesForNextBuild();
    moving_.clear();
    covered_ = QRegion();
    drawn_.clear();
    return made;
  }
  members_ = SortedMembers(moving, movingCount);
  selected_ = SortedSelection(key.sketch);
  return made;
}

bool DragLayers::Covers(const QRect& device) const {
  const QRect area = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  return built_ && (area.isEmpty() || (QRegion(area) - covered_).isEmpty());
}

QRegion DragLayers::Uncovered(const QRegion& device) const {
  const QRegion area = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  return built_ ? area - covered_ : area;
}

bool DragLayers::Extend(RenderContext& context, const Rect16& region, const QRect& device, GObj* const* moving,
                        int32_t movingCount) {
  if (!built_) return false;
  ++extensions_;
  if (DrawOver(context, region, device, moving, movingCount, true) != StaticParts::kSplit) {
    Drop();
    tried_ = true;
    return false;
  }
  return true;
}

void DragLayers::Park() {
  if (!built_ || parked_) return;
  parked_ = true;
  movingAtPark_ = LookChanges().moving;
}

void DragLayers::DropIfChangedSinceParked() {
  if (!parked_) return;
  const LookChangeCounts& now = LookChanges();
  if (now.still != stillAtStep_ || now.moving != movingAtPark_) Drop();
}

bool DragLayers::Serves(const DragLayersKey& key, const std::vector<const GObj*>& members, bool stepSince) const {
  if (!built_ || !parked_) return false;
  // The moving objects move again and the drag records a step of its own;
  // every other part of the key must be as it was.
  DragLayersKey same = key;
  same.movingObjects = key_.movingObjects;
  same.selectionCounter = key_.selectionCounter;
  same.undoHead = key_.undoHead;
  if (!(same == key_)) return false;
  // Nothing but the drags' own steps was recorded since the layers were
  // parked: an undo, a redo or any other edit leaves another head.
  const UndoRecord* head = key.undoHead;
  if (head != undoAtStep_ && (!stepSince || head == nullptr || head->older != undoAtStep_)) return false;
  if (LookChanges().still != stillAtStep_) return false;
  return members == members_ && SortedSelection(key.sketch) == selected_;
}

bool DragLayers::Resume(const DragLayersKey& key, const Sketch* sketch) {
  if (!Serves(key, SortedMembers(sketch->movingSet.objects, sketch->movingSet.count), true)) return false;
  key_ = key;
  parked_ = false;
  ++(ahead_ ? takenUpAhead_ : resumes_);
  ahead_ = false;
  return true;
}

bool DragLayers::BuildAhead(const DragLayersKey& key, RenderContext& context, const Rect16& whole, const Rect16& region,
                            const QRect& device, GObj* const* moving, int32_t movingCount, bool mayWalk) {
  if (Build(key, context, whole, region, device, moving, movingCount, mayWalk) != StaticParts::kSplit) {
    // Made for a drag that has not begun, a refusal would only stand in the
    // way of the drag's own build.
    Drop();
    return false;
  }
  ParkAhead(key);
  return true;
}

void DragLayers::ParkAhead(const DragLayersKey& key) {
  ++buildsAhead_;
  ahead_ = true;
  parked_ = true;
  stillAtStep_ = LookChanges().still;
  undoAtStep_ = key.undoHead;
  movingAtPark_ = LookChanges().moving;
}

DragLayers::SliceProgress DragLayers::DrawSlice(RenderContext& context, int64_t most) {
  drawing_ = sliceDevice_;
  drawingInto_ = -1;
  ++drawings_;
  const StaticPartsInSteps::Progress progress = slice_.DrawOn(context, most, *this);
  // The last layer drawn must blend like the others.
  DrawingAbove(-1);
  port_.RedirectPass(nullptr);
  if (progress == StaticPartsInSteps::Progress::kStopped || refused_) {
    Drop();
    tried_ = true;
    return SliceProgress::kGone;
  }
  if (progress == StaticPartsInSteps::Progress::kMore) {
    ++slicesCutShort_;
    sliceCutShort_ = true;
    return SliceProgress::kMore;
  }
  if (sliceCutShort_) ++slicesEndedInParts_;
  sliceCutShort_ = false;
  covered_ += drawing_;
  drawn_.push_back(drawing_);
  return SliceProgress::kDone;
}

DragLayers::SliceProgress DragLayers::BeginSlice(RenderContext& context, const Rect16& region, const QRect& device,
                                                 GObj* const* moving, int32_t movingCount, int64_t most) {
  if (!built_) return SliceProgress::kGone;
  LetSliceGo();
  const QRect area = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  if (area.isEmpty()) return SliceProgress::kDone;
  std::vector<MovingPart> parts;
  const StaticParts planned = slice_.Begin(region, moving, movingCount, parts);
  if (planned == StaticParts::kNeedsWalk) return SliceProgress::kNeedsWalk;
  if (planned == StaticParts::kSplit) moving_ = std::move(parts);
  ++extensions_;
  if (planned != StaticParts::kSplit) {
    Drop();
    tried_ = true;
    return SliceProgress::kGone;
  }
  sliceDevice_ = area;
  sliceCutShort_ = false;
  stillAtSlice_ = LookChanges().still;
  for (size_t gap = 0; gap < images_.size(); ++gap) {
    if (images_[gap]) Clear(*images_[gap], static_cast<int32_t>(gap), sliceDevice_);
  }
  return DrawSlice(context, most);
}

DragLayers::SliceProgress DragLayers::DrawSliceOn(RenderContext& context, int64_t most) {
  if (!SliceUnderWay()) return SliceProgress::kGone;
  // What the region's pass found at its start no longer holds: it is drawn
  // again from its start, later.
  if (LookChanges().still != stillAtSlice_) {
    LetSliceGo();
    return SliceProgress::kGone;
  }
  return DrawSlice(context, most);
}

bool DragLayers::BuildAheadInSlices(const DragLayersKey& key, RenderContext& context, const Rect16& whole,
                                    const Rect16& region, const QRect& device, GObj* const* moving, int32_t movingCount,
                                    int64_t most) {
  Drop();
  key_ = key;
  whole_ = whole;
  refused_ = false;
  built_ = true;
  const SliceProgress progress = BeginSlice(context, region, device, moving, movingCount, most);
  if (progress == SliceProgress::kNeedsWalk || progress == SliceProgress::kGone) {
    Drop();
    return false;
  }
  tried_ = true;
  ++builds_;
  members_ = SortedMembers(moving, movingCount);
  selected_ = SortedSelection(key.sketch);
  ParkAhead(key);
  return true;
}

bool DragLayers::WaitFor(const DragLayersKey& key, GObj* const* moving, int32_t movingCount) const {
  return Serves(key, SortedMembers(moving, movingCount), false);
}

bool DragLayers::DrawingAbove(int32_t gap) {
  if (refused_) return false;
  if (gap == drawingInto_) return true;
  // What went into a layer laid over others must have blended over what lay
  // under it; a source copy or an inversion would come out otherwise.
  if (drawingInto_ > 0 && port_.UnblendedDrawCount() != unblendedAtStart_) refused_ = true;
  drawingInto_ = gap;
  if (refused_ || gap < 0) return !refused_;
  if (static_cast<size_t>(gap) >= images_.size()) images_.resize(static_cast<size_t>(gap) + 1);
  std::unique_ptr<QImage>& image = images_[static_cast<size_t>(gap)];
  if (!image) {
    if (LayerCount() > kMostLayers) {
      refused_ = true;
      return false;
    }
    const QImage& back = port_.BackBuffer();
    if (!spare_.empty() && spare_.back()->size() != back.size()) spare_.clear();
    if (spare_.empty()) {
      image = std::make_unique<QImage>(back.size(), QImage::Format_ARGB32_Premultiplied);
      ++imagesMade_;
    } else {
      image = std::move(spare_.back());
      spare_.pop_back();
    }
    // Nothing lay in this gap where the layers were drawn before, nor in
    // the region under way.
    for (const QRect& area : drawn_) Clear(*image, gap, area);
    Clear(*image, gap, drawing_);
    if (slice_.UnderWay() && sliceDevice_ != drawing_) Clear(*image, gap, sliceDevice_);
  }
  unblendedAtStart_ = port_.UnblendedDrawCount();
  if (!port_.RedirectPass(image.get())) refused_ = true;
  return !refused_;
}

void DragLayers::LayOver(int32_t gap) {
  if (gap < 0 || static_cast<size_t>(gap) >= images_.size()) return;
  const std::unique_ptr<QImage>& image = images_[static_cast<size_t>(gap)];
  if (image) port_.LayImageOver(*image, device_, gap == 0);
}

void DragLayers::Paint(RenderContext& context, const Rect16& region, const QRect& device) {
  device_ = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  ++paints_;
  DrawMovingParts(context, region, whole_, moving_, *this);
  // What the next drag of the same objects must find unchanged: nothing
  // else counted since this step, and no step recorded but its own.
  stillAtStep_ = LookChanges().still;
  undoAtStep_ = key_.undoHead;
}

}  // namespace vgp
