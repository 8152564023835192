#pragma once
// A view's picture of what does not move during a drag: layers of the back
// buffer's size, between and around the parts that move, so that each step
// draws only the moving objects over the layers (the layer under every
// moving part copied, the others laid over in their places). The pixels are
// those of a paint of the whole sketch.
//
// The layers are drawn where the steps need them: at the drag's first step
// over the area that step repaints and a margin around it, then over each
// area a later step reaches that they do not cover yet, so that what they
// cost follows what lies where the objects move rather than the whole view.
// While the drag runs they go as soon as anything they were drawn for
// changes. When it ends they are kept, and the next drag of the same objects
// takes them up again when nothing else changed how it looks in between: no
// other object recomputed, restyled or made dirty, no motion run, the same
// objects selected, no step recorded but the drags' own.
//
// The images outlive the layers for the next drag's build (until the view's
// size changes): a new image is mapped memory first touched page by page, so
// only the parts drawn are ever cleared.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/sketch/look_changes.h"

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

  bool Holds(const DragLayersKey& key) const { return built_ && !parked_ && key_ == key; }
  // Whether a build for the key was refused already: it is not tried again.
  bool Refused(const DragLayersKey& key) const { return !built_ && tried_ && key_ == key; }
  // Draws what does not move over the region into new layers; whole is the
  // client area, the port's pass open with its clip on device (the region
  // in back-buffer pixels), drawing nothing into the back buffer. moving is
  // the sketch's moving set. kNeedsWalk: nothing drawn, the layers may be
  // asked again with mayWalk.
  StaticParts Build(const DragLayersKey& key, RenderContext& context, const Rect16& whole, const Rect16& region,
                    const QRect& device, GObj* const* moving, int32_t movingCount, bool mayWalk);
  // Whether the layers hold every pixel of the device rectangle.
  bool Covers(const QRect& device) const;
  // The pixels of the device rectangle (within the back buffer) that they
  // do not hold yet.
  QRegion Uncovered(const QRegion& device) const;
  // Draws what does not move over one more region, the pass open as for a
  // build; false: the layers are gone.
  bool Extend(RenderContext& context, const Rect16& region, const QRect& device, GObj* const* moving,
              int32_t movingCount);
  // Draws what does not move over one more region a number of objects at a
  // time (most a call), so that ground where copies lie stacked deep is
  // drawn over several idle passes: the region counts as held once its last
  // object is drawn. Another region drawn over it meanwhile (a step's own)
  // lets it go, its pixels left to be drawn again; any other keeps it.
  enum class SliceProgress {
    kDone,       // the region is held
    kMore,       // drawn in part: DrawSliceOn goes on with it
    kGone,       // the layers are gone
    kNeedsWalk,  // only a walk of every list can draw it: nothing drawn
  };
  SliceProgress BeginSlice(RenderContext& context, const Rect16& region, const QRect& device, GObj* const* moving,
                           int32_t movingCount, int64_t most);
  // The port's pass open over SliceDevice() as for a build.
  SliceProgress DrawSliceOn(RenderContext& context, int64_t most);
  bool SliceUnderWay() const { return built_ && slice_.UnderWay(); }
  QRect SliceDevice() const { return sliceDevice_; }
  // Calls that left a region drawn in part, and regions let go so.
  int32_t SlicesCutShort() const { return slicesCutShort_; }
  int32_t SlicesLetGo() const { return slicesLetGo_; }
  // Regions drawn in part that a later call drew to their end.
  int32_t SlicesEndedInParts() const { return slicesEndedInParts_; }
  // A pass over the region of the port's open pass: the layers with the
  // moving parts between them. device is the region in back-buffer pixels,
  // which the layers cover.
  void Paint(RenderContext& context, const Rect16& region, const QRect& device);
  void Drop();

  // The drag ended (its last step is in): the layers wait for the next drag
  // of the same objects.
  void Park();
  bool Parked() const { return built_ && parked_; }
  // Lets parked layers go when anything changed how the sketch looks since
  // they were parked (a motion's steps included).
  void DropIfChangedSinceParked();
  // Takes parked layers up again for a drag of the key, when they hold what
  // it would draw: the same objects moving and selected, and nothing else
  // changed since (the only steps recorded since are the drags' own).
  bool Resume(const DragLayersKey& key, const Sketch* sketch);

  // Layers drawn at a press, before its drag begins: the sketch carries the
  // moving states and the selection the drag would begin with (moving is its
  // moving set), and the layers, once drawn, wait parked for that drag's
  // first step, which takes them up as it takes up a last drag's layers
  // when the drag moves and selects what was foreseen and nothing else
  // changed in between. False: none were made.
  bool BuildAhead(const DragLayersKey& key, RenderContext& context, const Rect16& whole, const Rect16& region,
                  const QRect& device, GObj* const* moving, int32_t movingCount, bool mayWalk);
  // Whether the parked layers are those a drag of the key would take up
  // now, its moving set moving (with the sketch's selection as the drag
  // would leave it).
  bool WaitFor(const DragLayersKey& key, GObj* const* moving, int32_t movingCount) const;
  // The same, with the first region drawn a number of objects at a time as
  // BeginSlice draws it. False: none were made (nor anything drawn where
  // only a walk of every list can draw the region).
  bool BuildAheadInSlices(const DragLayersKey& key, RenderContext& context, const Rect16& whole, const Rect16& region,
                          const QRect& device, GObj* const* moving, int32_t movingCount, int64_t most);
  int32_t BuildsAhead() const { return buildsAhead_; }
  // Drags whose first step took up layers made at their press.
  int32_t TakenUpAhead() const { return takenUpAhead_; }

  int32_t Builds() const { return builds_; }
  // Passes that drew what does not move into the layers: a build, an
  // extension, or a share of a slice.
  int32_t Drawings() const { return drawings_; }
  int32_t Extensions() const { return extensions_; }
  // Drags that took up the layers of a drag before them.
  int32_t Resumes() const { return resumes_; }
  // Images of the back buffer's size made so far, not those used again.
  int32_t ImagesMade() const { return imagesMade_; }
  int32_t Paints() const { return paints_; }
  // Layers that hold something, the one under everything among them.
  int32_t LayerCount() const;

  bool DrawingAbove(int32_t gap) override;
  void LayOver(int32_t gap) override;

 private:
  void KeepImagesForNextBuild();
  // Draws over the region into the layers there are, cleared there first.
  StaticParts DrawOver(RenderContext& context, const Rect16& region, const QRect& device, GObj* const* moving,
                       int32_t movingCount, bool mayWalk);
  void Clear(QImage& image, int32_t gap, const QRect& area) const;
  void LetSliceGo();
  // Draws on with the region under way; its end makes it held.
  SliceProgress DrawSlice(RenderContext& context, int64_t most);
  // Parked as layers made at a press are.
  void ParkAhead(const DragLayersKey& key);
  // Whether the layers hold what a drag of the key would draw under its
  // moving objects, every part of the key but those a drag's start changes
  // being the same; with stepSince, the drag's start may have recorded its
  // step.
  bool Serves(const DragLayersKey& key, const std::vector<const GObj*>& members, bool stepSince) const;

  QtGraphicsPort& port_;
  DragLayersKey key_;
  bool built_ = false;
  bool tried_ = false;
  bool refused_ = false;
  bool parked_ = false;
  // What the layers were drawn for beyond the key, for a later drag: the
  // moving objects and the selected ones, each sorted.
  std::vector<const GObj*> members_;
  std::vector<const GObj*> selected_;
  // Where the last step painted over them left the undo list and the count
  // of changes to what does not move, and the count of changes to what
  // moves once the drag had ended.
  const UndoRecord* undoAtStep_ = nullptr;
  uint64_t stillAtStep_ = 0;
  uint64_t movingAtPark_ = 0;
  // By the moving parts under them; null: nothing lies there. The painter
  // keeps the address of the image it draws on while others are added.
  std::vector<std::unique_ptr<QImage>> images_;
  // The last build's images, for the next one; all of one size.
  std::vector<std::unique_ptr<QImage>> spare_;
  std::vector<MovingPart> moving_;
  // What the layers hold, in back-buffer pixels, and the rectangles drawn
  // so far (a layer begun by a later one is cleared over all of them).
  QRegion covered_;
  std::vector<QRect> drawn_;
  QRect drawing_;
  int32_t drawingInto_ = -1;
  int32_t unblendedAtStart_ = 0;
  QRect device_;
  Rect16 whole_{};
  int32_t builds_ = 0;
  int32_t drawings_ = 0;
  int32_t extensions_ = 0;
  int32_t resumes_ = 0;
  int32_t buildsAhead_ = 0;
  int32_t takenUpAhead_ = 0;
  // The layers were made at a press and no drag has taken them up yet.
  bool ahead_ = false;
  int32_t imagesMade_ = 0;
  int32_t paints_ = 0;
  // The region drawn a number of objects at a time, while under way, with
  // the count of changes to what does not move at its start.
  StaticPartsInSteps slice_;
  QRect sliceDevice_;
  uint64_t stillAtSlice_ = 0;
  int32_t slicesCutShort_ = 0;
  int32_t slicesLetGo_ = 0;
  int32_t slicesEndedInParts_ = 0;
  bool sliceCutShort_ = false;
};

}  // namespace vgp
