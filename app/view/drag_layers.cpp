// The layers of what does not move during a drag: their build and the paint of a step over them.

#include "app/view/drag_layers.h"

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_shape_conversion.h"

namespace vgp {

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

void DragLayers::Drop() {
  built_ = false;
  tried_ = false;
  KeepImagesForNextBuild();
  moving_.clear();
  drawingInto_ = -1;
}

bool DragLayers::Build(const DragLayersKey& key, RenderContext& context, const Rect16& region) {
  Drop();
  key_ = key;
  whole_ = region;
  tried_ = true;
  refused_ = false;
  ++builds_;
  const bool split = DrawStaticParts(context, region, *this, moving_);
  // The last layer drawn must blend like the others.
  DrawingAbove(-1);
  port_.RedirectPass(nullptr);
  built_ = split && !refused_;
  if (!built_) {
    KeepImagesForNextBuild();
    moving_.clear();
  }
  return built_;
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
    // The layer under every moving part is the picture up to the first of
    // them, the background included; the others are clear where nothing lies.
    image->fill(gap == 0 ? QColorFromColorRef(port_.ColorScheme().background) : QColor(Qt::transparent));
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
}

}  // namespace vgp
