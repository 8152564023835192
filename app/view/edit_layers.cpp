// The category layers kept between edits: their build, the objects that join an end of a category drawn into them,
// what those covered put back when they go, and the paint over them.

#include "app/view/edit_layers.h"

#include <QPainter>
#include <algorithm>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "app/view/view_coordinates.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_shape_conversion.h"

namespace vgp {

namespace {

// How far beyond what an object covers its drawing may reach: the smoothing
// of its edges and its line's width, as the repaint of its dirty area allows.
constexpr int kReach = 12;

}  // namespace

EditLayers::~EditLayers() { RemoveLookListener(this); }

int32_t EditLayers::LayerCount() const {
  int32_t count = 0;
  for (const auto& image : images_) count += image ? 1 : 0;
  return count;
}

void EditLayers::Drop() {
  if (built_) RemoveLookListener(this);
  built_ = false;
  refused_ = false;
  for (auto& image : images_) image.reset();
  scratch_.reset();
  area_ = QRect();
  drawingInto_ = -1;
  bottom_ = -1;
  bottomChosen_ = false;
  joining_.clear();
  joiningSet_.clear();
  for (auto& kept : kept_) kept.clear();
  keptSet_.clear();
  touched_.clear();
  keptBytes_ = 0;
}

bool EditLayers::Covers(const QRect& device) const {
  const QRect area = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  return built_ && (area.isEmpty() || area_.contains(area));
}

void EditLayers::Clear(QImage& image, const QRect& area) const {
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, Qt::transparent);
}

QImage* EditLayers::LayerOf(int32_t category) {
  if (category < 0 || category >= kCategoryCount) return nullptr;
  std::unique_ptr<QImage>& image = images_[category];
  if (!image) {
    if (LayerCount() >= kMostLayers) return nullptr;
    image = std::make_unique<QImage>(port_.BackBuffer().size(), QImage::Format_ARGB32_Premultiplied);
    if (image->isNull()) {
      image.reset();
      return nullptr;
    }
    // A new image is mapped memory: only the layers' area is ever touched.
    // The lowest layer holds the background as a paint has it under its
    // objects: a pile drawn onto it blends as it does there.
    if (category == bottom_) {
      QPainter painter(image.get());
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(area_, QColorFromColorRef(port_.ColorScheme().background));
    } else {
      Clear(*image, area_);
    }
  }
  return image.get();
}

bool EditLayers::Build(const EditLayersKey& key, RenderContext& context, const Rect16& region, const QRect& device) {
  Drop();
  key_ = key;
  area_ = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  if (area_.isEmpty()) return false;
  drawingInto_ = -1;
  const StaticParts made = DrawCategoriesApart(context, region, *this);
  port_.RedirectPass(nullptr);
  if (made != StaticParts::kSplit || refused_) {
    Drop();
    return false;
  }
  built_ = true;
  ++builds_;
  AddLookListener(this);
  return true;
}

bool EditLayers::DrawingAbove(int32_t category) {
  if (refused_) return false;
  if (category == drawingInto_) return true;
  // Every layer is laid over others: what went into it must have blended
  // over what lay under it, as a source copy or an inversion would not.
  if (drawingInto_ >= 0 && drawingInto_ != bottom_ && port_.UnblendedDrawCount() != unblendedAtStart_) {
    refused_ = true;
  }
  drawingInto_ = category;
  if (refused_) return false;
  if (category < 0) return port_.RedirectPass(nullptr) || true;
  // A category whose highlights go beneath its objects cannot hold the
  // background: they would lie under it.
  if (!bottomChosen_) {
    bottomChosen_ = true;
    if (kCategoryHighlightModes[category] != kHighlightBeneath) bottom_ = category;
  }
  QImage* image = LayerOf(category);
  if (!image || !port_.RedirectPass(image)) {
    refused_ = true;
    return false;
  }
  unblendedAtStart_ = port_.UnblendedDrawCount();
  return true;
}

void EditLayers::LayOver(int32_t category) {
  if (category < 0 || category >= kCategoryCount || !images_[category]) return;
  port_.LayImageOver(*images_[category], device_, category == bottom_);
}

bool EditLayers::TakeInJoined(RenderContext& context, const Rect16& region) {
  if (!built_) return false;
  if (!touched_.empty()) {
    Drop();
    return false;
  }
  const QRect whole(QPoint(0, 0), port_.BackBuffer().size());
  const ViewMapping mapping{key_.originX, key_.originY, key_.zoomX, key_.zoomY};
  std::vector<Joining> joining;
  joining.swap(joining_);
  joiningSet_.clear();
  // What this paint draws into each category, kept for when it goes.
  Kept drawn[kCategoryCount];
  bool ok = true;
  for (const Joining& join : joining) {
    GObj* object = const_cast<GObj*>(join.object);
    const Rect16 covers = ObjectDrawnArea(object);
    QRect rect;
    if (!RectIsEmpty(covers) && IsDefinedAndShown(object)) {
      int32_t left = 0, top = 0, right = 0, bottom = 0;
      SketchToClientPoint(mapping, {covers.left, covers.top}, left, top);
      SketchToClientPoint(mapping, {covers.right, covers.bottom}, right, bottom);
      rect = QRect(QPoint(left - kReach, top - kReach), QPoint(right + kReach, bottom + kReach)) & area_;
    }
    // Nothing goes under the lowest layer, which holds the background.
    if (bottom_ >= 0 && (join.category < bottom_ || (join.atHead && join.category == bottom_))) {
      ok = false;
      break;
    }
    Kept& kept = drawn[join.category];
    kept.objects.push_back(join.object);
    ++kept.left;
    if (rect.isEmpty()) {
      kept.rects.emplace_back();
      kept.under.emplace_back();
      continue;
    }
    QImage* layer = LayerOf(join.category);
    if (!layer) {
      ok = false;
      break;
    }
    // What the object is drawn over is read once the one before it is in
    // the layer, shapes held back by the port included.
    port_.RedirectPass(nullptr);
    kept.rects.push_back(rect);
    kept.under.push_back(layer->copy(rect));
    kept.bytes += kept.under.back().sizeInBytes();
    // Drawn within the layers' area, the object changes nothing beyond its
    // reach: all it changes was kept.
    Rect16 within = ClientToSketchRect(mapping, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    if (!RectIntersect(region, within)) continue;
    // Over everything of its category it is drawn into the layer; under
    // everything, alone, and the layer laid over it. Either way it must
    // blend over what lies under it.
    if (join.atHead) {
      if (!scratch_) scratch_ = std::make_unique<QImage>(whole.size(), QImage::Format_ARGB32_Premultiplied);
      Clear(*scratch_, rect);
    }
    const int32_t unblended = port_.UnblendedDrawCount();
    const bool drawn = port_.RedirectPass(join.atHead ? scratch_.get() : layer) &&
                       DrawObjectApart(context, object, join.category, within);
    port_.RedirectPass(nullptr);
    if (!drawn || port_.UnblendedDrawCount() != unblended) {
      ok = false;
      break;
    }
    if (join.atHead) {
      QPainter painter(layer);
      painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
      painter.drawImage(rect.topLeft(), *scratch_, rect);
    }
  }
  port_.RedirectPass(nullptr);
  if (!ok || refused_) {
    Drop();
    return false;
  }
  for (int32_t category = 0; category < kCategoryCount; ++category) {
    Kept& kept = drawn[category];
    if (kept.objects.empty()) continue;
    for (const GObj* object : kept.objects) keptSet_.insert(object);
    keptBytes_ += kept.bytes;
    joined_ += static_cast<int32_t>(kept.objects.size());
    kept_[category].push_back(std::move(kept));
  }
  while (keptBytes_ > kMostKeptBytes) LetGoOfOldestKept();
  return true;
}

void EditLayers::LetGoOfOldestKept() {
  // The category whose oldest kept drawing is largest gives it up: its
  // objects then belong to the layer as if it had been drawn with them.
  int32_t from = -1;
  for (int32_t category = 0; category < kCategoryCount; ++category) {
    if (!kept_[category].empty() && (from < 0 || kept_[category].front().bytes > kept_[from].front().bytes)) {
      from = category;
    }
  }
  if (from < 0) {
    keptBytes_ = 0;
    return;
  }
  Kept& oldest = kept_[from].front();
  for (const GObj* object : oldest.objects) keptSet_.erase(object);
  keptBytes_ -= oldest.bytes;
  kept_[from].erase(kept_[from].begin());
}

void EditLayers::Paint(RenderContext& context, const Rect16& region, const QRect& device,
                       const std::vector<GObj*> (&selected)[kCategoryCount]) {
  device_ = device & QRect(QPoint(0, 0), port_.BackBuffer().size());
  ++paints_;
  DrawOverCategoryLayers(context, region, selected, *this);
}

bool EditLayers::Watching(const Sketch* sketch) const { return built_ && sketch == key_.sketch; }

void EditLayers::LookChanged(const GObj* object) {
  if (!Watching(CurrentSketch())) return;
  // Not in a list (being made, or gone): nothing of it is drawn; an object
  // of no category draws nothing.
  if (object->nextInCategory == kNoLink || GetObjectCategory(object) <= 0) return;
  if (joiningSet_.count(object)) return;
  if (keptSet_.count(object)) {
    touched_.push_back(object);
    return;
  }
  Drop();
}

void EditLayers::Linked(const Sketch* sketch, const GObj* object) {
  if (!Watching(sketch)) return;
  const int32_t category = GetObjectCategory(object);
  if (category <= 0 || category >= kCategoryCount) return;
  const GObj* first = sketch->categoryLists[category];
  // The head of its list goes under everything of its category, the last
  // one over it; one that joins between others changes what the layer holds.
  const bool atHead = object == first;
  if (!atHead && object->nextInCategory != first) {
    Drop();
    return;
  }
  joining_.push_back(Joining{object, category, atHead});
  joiningSet_.insert(object);
}

void EditLayers::Unlinking(const Sketch* sketch, const GObj* object) {
  if (!Watching(sketch)) return;
  const int32_t category = GetObjectCategory(object);
  if (category <= 0 || category >= kCategoryCount) return;
  if (joiningSet_.erase(object)) {
    joining_.erase(
        std::remove_if(joining_.begin(), joining_.end(), [&](const Joining& join) { return join.object == object; }),
        joining_.end());
    return;
  }
  touched_.erase(std::remove(touched_.begin(), touched_.end(), object), touched_.end());
  std::vector<Kept>& kept = kept_[category];
  // Only the newest objects of a category go without changing what lies
  // over them in its layer.
  if (kept.empty() || !keptSet_.count(object)) {
    Drop();
    return;
  }
  Kept& newest = kept.back();
  const auto at = std::find(newest.objects.begin(), newest.objects.end(), object);
  if (at == newest.objects.end()) {
    Drop();
    return;
  }
  keptSet_.erase(object);
  *at = nullptr;
  --newest.left;
  TakeOutGone(category);
}

void EditLayers::TakeOutGone(int32_t category) {
  std::vector<Kept>& kept = kept_[category];
  while (!kept.empty() && kept.back().left == 0) {
    Kept& newest = kept.back();
    QImage* layer = images_[category].get();
    if (layer) {
      QPainter painter(layer);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      // The newest drawn last comes out first.
      for (size_t i = newest.rects.size(); i-- > 0;) {
        if (!newest.rects[i].isEmpty()) painter.drawImage(newest.rects[i].topLeft(), newest.under[i]);
      }
    }
    takenOut_ += static_cast<int32_t>(newest.objects.size());
    keptBytes_ -= newest.bytes;
    kept.pop_back();
  }
}

void EditLayers::UnnamedChange() {
  if (Watching(CurrentSketch())) Drop();
}

}  // namespace vgp
