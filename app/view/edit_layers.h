#pragma once
// A view's picture of its sketch kept from one edit to the next, a layer of
// the back buffer's size for each category of objects, so that a repaint
// after a paste or its undo costs what the edit changed rather than what
// lies under it.
//
// A category draws its list in order, so an object that joins either end of
// it goes over or under everything its layer holds: it is drawn once into
// that layer, and what lay there is kept for when it leaves again (an undo
// takes the newest first). A repaint lays the layers over the background in
// category order with each category's highlights beneath or over its layer,
// so that a change of the selection draws no object again. Any other change
// of what a layer holds (an object recomputed, restyled or gone from the
// middle of a list, an area made dirty without naming an object, another
// scale or scroll position) lets the layers go; the view then paints as
// before, and draws them again where that was costly.
//
// The pixels are those of a paint of the whole sketch, within the smoothing
// of edges that laying one image over another gives.

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/look_listeners.h"

namespace vgp {

class QtGraphicsPort;
struct Sketch;
struct GObj;

// What the layers were drawn for besides the objects.
struct EditLayersKey {
  const Sketch* sketch = nullptr;
  int32_t originX = 0;
  int32_t originY = 0;
  double zoomX = 0;
  double zoomY = 0;
  QSize size;
  SketchColorScheme scheme;
  int32_t hiddenCount = 0;
  bool operator==(const EditLayersKey&) const = default;
};

class EditLayers final : public ScreenPassLayers, private LookListener {
 public:
  // Layers that hold something: each is as large as the back buffer.
  static constexpr int32_t kMostLayers = 8;
  // What is kept for undoing the objects drawn into the layers, at most;
  // beyond it the oldest is let go, and an undo that reaches it lets the
  // layers go.
  static constexpr int64_t kMostKeptBytes = int64_t{64} << 20;

  explicit EditLayers(QtGraphicsPort& port) : port_(port) {}
  ~EditLayers();
  EditLayers(const EditLayers&) = delete;
  EditLayers& operator=(const EditLayers&) = delete;

  bool Holds(const EditLayersKey& key) const { return built_ && key_ == key; }
  // Whether the layers hold every pixel of the device rectangle.
  bool Covers(const QRect& device) const;
  // Draws the sketch over the region into new layers, letting any others
  // go; the port's pass open with its clip on device (the region in
  // back-buffer pixels), drawing nothing into the back buffer. False: none
  // are kept.
  bool Build(const EditLayersKey& key, RenderContext& context, const Rect16& region, const QRect& device);
  // Draws the objects that joined an end of their category since the last
  // paint into their layers, the pass open as for a build over the layers'
  // area; false: the layers are gone.
  bool TakeInJoined(RenderContext& context, const Rect16& region);
  // A pass over the region of the port's open pass: the layers with the
  // highlights of the selected objects (by category, in drawing order).
  void Paint(RenderContext& context, const Rect16& region, const QRect& device,
             const std::vector<GObj*> (&selected)[kCategoryCount]);
  void Drop();

  int32_t Builds() const { return builds_; }
  int32_t Paints() const { return paints_; }
  // Objects drawn into the layers after their build, and those taken out
  // again by putting back what lay under them.
  int32_t Joined() const { return joined_; }
  int32_t TakenOut() const { return takenOut_; }
  int32_t LayerCount() const;
  // What the layers' area is, in back-buffer pixels (empty: none kept).
  QRect Area() const { return built_ ? area_ : QRect(); }

  bool DrawingAbove(int32_t category) override;
  void LayOver(int32_t category) override;

 private:
  // What one paint drew into one category's layer, and what lay there.
  struct Kept {
    std::vector<const GObj*> objects;
    std::vector<QRect> rects;
    std::vector<QImage> under;
    int32_t left = 0;
    int64_t bytes = 0;
  };
  struct Joining {
    const GObj* object;
    int32_t category;
    bool atHead;
  };

  void LookChanged(const GObj* object) override;
  void Linked(const Sketch* sketch, const GObj* object) override;
  void Unlinking(const Sketch* sketch, const GObj* object) override;
  void UnnamedChange() override;

  bool Watching(const Sketch* sketch) const;
  void Clear(QImage& image, const QRect& area) const;
  QImage* LayerOf(int32_t category);
  // Puts back what lay under the newest objects of the category while
  // every one of them has gone.
  void TakeOutGone(int32_t category);
  void LetGoOfOldestKept();

  QtGraphicsPort& port_;
  EditLayersKey key_;
  bool built_ = false;
  bool refused_ = false;
  // By category; null: nothing of it lies in the area.
  std::unique_ptr<QImage> images_[kCategoryCount];
  // A spare image for an object drawn under its category's layer.
  std::unique_ptr<QImage> scratch_;
  QRect area_;
  QRect device_;
  int32_t drawingInto_ = -1;
  int32_t unblendedAtStart_ = 0;
  // The lowest category the build drew, whose layer holds the background
  // too and replaces what lies under it; -1: none yet.
  int32_t bottom_ = -1;
  bool bottomChosen_ = false;
  // The objects that joined since the last paint, in order.
  std::vector<Joining> joining_;
  std::unordered_set<const GObj*> joiningSet_;
  // What each category's newest objects covered before they were drawn, the
  // newest last; the members of all of them.
  std::vector<Kept> kept_[kCategoryCount];
  std::unordered_set<const GObj*> keptSet_;
  // Kept objects whose look changed: unless they go before the next paint,
  // the layers are stale.
  std::vector<const GObj*> touched_;
  int64_t keptBytes_ = 0;
  int32_t builds_ = 0;
  int32_t paints_ = 0;
  int32_t joined_ = 0;
  int32_t takenOut_ = 0;
};

}  // namespace vgp
