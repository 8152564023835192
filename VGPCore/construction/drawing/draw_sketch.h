#pragma once
// Drawing the current sketch for the screen, printing, export and picture copies.
//
// Painting, printing, export and picture copies all draw the current sketch
// here. The category lists are the drawing layers, drawn from 1 (interiors
// and pictures, at the back) to 11 (points, in front); category 0 holds the
// iteration rules, which have no drawing. Each object is drawn through its
// kind's draw slots on the render context's port; only objects that meet the
// region are drawn.
//
// How a category shows its selected objects is its highlight mode: the
// highlight of a filled or boxed object can go beneath it, or on top of it,
// and for some layers the highlight alone stands for the object.

#include <cstdint>
#include <memory>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "platform/drawing/render_context.h"

namespace vgp {

enum HighlightMode : int32_t {
  // The category's highlights first, then all its objects over them.
  kHighlightBeneath = 0,
  // All objects, then the highlights of the selected ones over them.
  kHighlightOver = 1,
  // The unselected objects; a selected one is drawn by its highlight alone,
  // after the category.
  kHighlightInstead = 2,
};

inline constexpr HighlightMode kCategoryHighlightModes[kCategoryCount] = {
    kHighlightInstead, kHighlightOver,    kHighlightOver, kHighlightInstead, kHighlightBeneath, kHighlightBeneath,
    kHighlightBeneath, kHighlightInstead, kHighlightOver, kHighlightOver,    kHighlightBeneath, kHighlightBeneath,
};

enum DrawPass : int32_t {
  kDrawPassScreen = 0,         // a view's paint: highlights, traces, labels, overlays
  kDrawPassScaled = 1,         // printing and export, at the output scale
  kDrawPassSelectionCopy = 2,  // the selection as a picture, object by object
};

// Objects with this flag are drawn after the other objects of their category
// (the first two such objects; the second one first).
inline constexpr int32_t kObjectFlagDrawnLast = 0x1;

// Draws the current sketch's objects that meet the region onto the context.
// Pass 1 draws at the given output scale (null: the context's own), and so
// does pass 2 when it is given one (null: as the screen draws). An empty
// region draws nothing, except in pass 2; so does a context without a port,
// an unknown pass or no current sketch. While the pass runs, the sketch's
// drawing region is the region widened by the line margin and the port names
// the context as its current one.
void DrawSketch(RenderContext& context, const Rect16& region, int32_t pass, const ScaledOutputState* output);
// The selected objects that meet the region, as a copy's picture shows them:
// without highlights, at the output scale when one is given.
void DrawSelectionForCopy(RenderContext& context, const Rect16& region, const ScaledOutputState* output);

// --- a screen pass split at what moves ---------------------------------------------
// While objects move, what does not move is drawn once into layers and each
// step draws only the moving parts, with the layers laid between them where
// the pass would have drawn what they hold.

// A part of a screen pass that moves: a moving object with its label; the
// highlights of a category where a moving object is selected (with the
// category's selected objects, in drawing order); or, in a category where a
// moving object is drawn last, the end where the objects held back are
// drawn (every object so marked is a part there).
struct MovingPart {
  enum Kind : int32_t { kObject, kHighlights, kHeldBack };
  Kind kind = kObject;
  GObj* object = nullptr;
  int32_t category = 0;
  std::vector<GObj*> selected;
};

// Where the parts that do not move go, and the layers they make.
class ScreenPassLayers {
 public:
  // What is drawn next does not move and lies above `gap` moving parts.
  // False stops the pass.
  virtual bool DrawingAbove(int32_t gap) = 0;
  // What was drawn above `gap` moving parts goes over the picture now.
  virtual void LayOver(int32_t gap) = 0;

 protected:
  ~ScreenPassLayers() = default;
};

// What a split pass came to.
enum class StaticParts {
  kSplit,      // drawn, every moving part listed
  kNotSplit,   // the pass cannot be split (a moving object that leaves a trace, or the layers refused)
  kNeedsWalk,  // only a walk of every list can split it, and none was allowed: nothing drawn
};

// Draws every part of a screen pass over the region that does not move,
// telling the layers before each which moving parts lie under it, and lists
// every moving part of the sketch in drawing order (in the region or not).
// whole is the area shown: which objects wait for their category's end is
// what a pass over all of it finds. Moving objects are those with a moving
// state, every one of them among movingObjects (the sketch's moving set).
// With the spatial index the parts are found from the moving objects and the
// index's candidates of the region, so that what it costs follows the
// region rather than the sketch; otherwise (or with an object drawn last in
// the region) every list is walked, when mayWalk allows. No overlays are
// drawn.
StaticParts DrawStaticParts(RenderContext& context, const Rect16& region, const Rect16& whole,
                            GObj* const* movingObjects, int32_t movingCount, bool mayWalk, ScreenPassLayers& layers,
                            std::vector<MovingPart>& moving);
// The split pass over a region with the index, drawn a number of objects at
// a time, so that a region too full for one idle pass (copies stacked deep)
// is drawn over several: what the pass found at its start (the index's
// candidates, the moving parts, the gap each part goes to) is kept between
// the calls. Between them nothing may change but the moving objects' places
// (the layers it draws into are dropped otherwise), and the pass is drawn on
// with the same moving states lent.
class StaticPartsInSteps {
 public:
  enum class Progress { kDone, kMore, kStopped };
  StaticPartsInSteps();
  ~StaticPartsInSteps();
  StaticPartsInSteps(const StaticPartsInSteps&) = delete;
  StaticPartsInSteps& operator=(const StaticPartsInSteps&) = delete;
  // Finds the parts of the region and lists every moving part of the sketch
  // in drawing order, drawing nothing: kSplit, ready to draw; kNotSplit, a
  // moving object leaves a trace; kNeedsWalk, only a walk of every list can
  // tell (as DrawStaticParts).
  StaticParts Begin(const Rect16& region, GObj* const* movingObjects, int32_t movingCount,
                    std::vector<MovingPart>& moving);
  // Draws on from where the last call stopped until most more objects are
  // drawn (negative: to the end). kStopped: the layers stopped the pass.
  Progress DrawOn(RenderContext& context, int64_t most, ScreenPassLayers& layers);
  bool UnderWay() const;
  void Reset();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
// A screen pass over the region made of the layers and the moving parts:
// layer 0, then each moving part that meets the region followed by the layer
// above it, then the overlays; the scroll range is kept as the pass keeps it.
// whole is the region the layers were drawn for.
void DrawMovingParts(RenderContext& context, const Rect16& region, const Rect16& whole,
                     const std::vector<MovingPart>& moving, ScreenPassLayers& layers);

// --- a screen pass kept by category between edits ----------------------------------
// A view may keep each category's objects drawn in a layer of its own, so
// that an object joining either end of its category is drawn once into that
// layer, and a repaint lays the layers over each other with the highlights
// between them, drawing no object again. Here the layers are numbered by
// category.

// What an object covers when drawn: its bounds with its label.
Rect16 ObjectDrawnArea(const GObj* object);
// Draws every shown object of the screen pass that meets the region, each
// into its category's layer (DrawingAbove(category) before the first of
// each), without the highlights or the overlays; the scroll range is kept as
// the pass keeps it. kNotSplit, with the layers half drawn, where the pass
// cannot be kept so: an object in the region waits for its category's end,
// is shown by its highlight alone, leaves a trace, or the layers refused.
StaticParts DrawCategoriesApart(RenderContext& context, const Rect16& region, ScreenPassLayers& layers);
// A draw flag (see draw_flags.h): the object is drawn over the screen by an
// overlay of its own while it blinks, so that a step of the blink draws the
// object alone; the sketch's passes leave it out.
inline constexpr uint8_t kDrawFlagLifted = 0x10;
// Whether an object can be drawn alone, as DrawObjectApart draws it.
bool DrawsObjectApart(const GObj* object);
// While it lives, the passes draw lifted objects (kDrawFlagLifted) too: the
// overlay that shows them draws them so.
class LiftedObjectsDrawScope {
 public:
  LiftedObjectsDrawScope();
  ~LiftedObjectsDrawScope();
  LiftedObjectsDrawScope(const LiftedObjectsDrawScope&) = delete;
  LiftedObjectsDrawScope& operator=(const LiftedObjectsDrawScope&) = delete;

 private:
  bool previous_;
};
// Draws one object with its label as its category's pass draws it, onto
// whatever the port draws into now, where it meets the region; false, with
// nothing drawn, where it cannot be drawn apart (as above).
bool DrawObjectApart(RenderContext& context, GObj* object, int32_t category, const Rect16& region);
// A screen pass over the region made of the category layers: each layer
// laid over (LayOver(category)) with its category's highlights beneath or
// over it as the category draws them, then the overlays. selected holds each
// category's selected objects in drawing order; the scroll range is kept.
void DrawOverCategoryLayers(RenderContext& context, const Rect16& region,
                            const std::vector<GObj*> (&selected)[kCategoryCount], ScreenPassLayers& layers);

}  // namespace vgp
