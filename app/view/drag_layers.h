#pragma once
// A view's picture of what does not move during a drag: drawn once into
// layers of the back buffer's size when the drag's first step is painted,
// between and around the parts that move, so that each step draws only the
// moving objects over the layers (the layer under every moving part copied,
// the others laid over in their places). The pixels are those of a paint of
// the whole sketch; the layers go as soon as anything they were drawn for
// changes. The images outlive the layers for the next drag's build: a new
// image of the view's size costs far more than a paint of a view with little
// in it (the memory is mapped and first touched page by page), so a view
// keeps at most as many as its largest build used, until its size changes.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"

namespace vgp {

class QtGraphicsPort;
struct Sketch;
struct GObj;
struct UndoRecord;

// What the layers were drawn for: while every part of it stays the same,
// only the moving set's objects change how the sketch looks.
struct DragLayersKey {
  const Sketch* sketch = nullptr;
  GObj* const* movingObjects = nullptr;
  int32_t movingCount = 0;
  int32_t selectionCounter = 0;
  int32_t structureCounter = 0;
  const UndoRecord* undoHead = nullptr;
  int32_t hiddenCount = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  double zoomX = 0;
  double zoomY = 0;
  QSize size;
  QRgb background = 0;
  bool operator==(const DragLayersKey&) const = default;
};

class DragLayers final : public ScreenPassLayers {
 public:
  // Layers beyond the one under everything: each is as large as the back
  // buffer, and a drag of a few objects needs two or three.
  static constexpr int32_t kMostLayers = 6;

  explicit DragLayers(QtGraphicsPort& port) : port_(port) {}

  bool Holds(const DragLayersKey& key) const { return built_ && key_ == key; }
  // Whether a build for the key was refused already: it is not tried again.
  bool Refused(const DragLayersKey& key) const { return !built_ && tried_ && key_ == key; }
  // Draws what does not move over the region (the client area) into the
  // layers; the port's pass must be open on the whole client area and draw
  // nothing into the back buffer. False: no layers (the pass cannot be
  // split, or would need too many).
  bool Build(const DragLayersKey& key, RenderContext& context, const Rect16& region);
  // A pass over the region of the port's open pass: the layers with the
  // moving parts between them. device is the region in back-buffer pixels.
  void Paint(RenderContext& context, const Rect16& region, const QRect& device);
  void Drop();

  int32_t Builds() const { return builds_; }
  // Images of the back buffer's size made so far, not those used again.
  int32_t ImagesMade() const { return imagesMade_; }
  int32_t Paints() const { return paints_; }
  // Layers that hold something, the one under everything among them.
  int32_t LayerCount() const;

  bool DrawingAbove(int32_t gap) override;
  void LayOver(int32_t gap) override;

 private:
  void KeepImagesForNextBuild();

  QtGraphicsPort& port_;
  DragLayersKey key_;
  bool built_ = false;
  bool tried_ = false;
  bool refused_ = false;
  // By the moving parts under them; null: nothing lies there. The painter
  // keeps the address of the image it draws on while others are added.
  std::vector<std::unique_ptr<QImage>> images_;
  // The last build's images, for the next one; all of one size.
  std::vector<std::unique_ptr<QImage>> spare_;
  std::vector<MovingPart> moving_;
  int32_t drawingInto_ = -1;
  int32_t unblendedAtStart_ = 0;
  QRect device_;
  Rect16 whole_{};
  int32_t builds_ = 0;
  int32_t imagesMade_ = 0;
  int32_t paints_ = 0;
};

}  // namespace vgp
