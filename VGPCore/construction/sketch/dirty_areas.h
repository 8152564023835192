#pragma once
// The dirty rectangle of the current sketch, and the extents and content rectangle of its objects.
//
// The core never draws in response to a change. A change adds rectangles to
// the current sketch's dirty rectangle; the idle work flushes that rectangle
// to the views, whose paint then draws the sketch. The same rectangle
// arithmetic measures the sketch: the extents of its objects, and the content
// rectangle that sets the views' scroll range.
//
// Everything here works on the current sketch and does nothing without one.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

struct GObj;
struct Sketch;

// What a null rectangle makes dirty: all that a view can show.
inline constexpr Rect16 kWholeViewArea{-20000, -20000, 20000, 20000};
// The size, in inches of the display resolution, beyond which a point array
// counts as large when extents clip to the visible rectangle.
inline constexpr int32_t kLargePointArrayInches = 7;

// Unites a rectangle into the sketch's dirty rectangle, and into the one of
// its two parts that grows least; the parts join when they come near each
// other. Every change of the dirty rectangle goes through here.
void UniteDirtyArea(Sketch* sketch, const Rect16& area);
// The dirty rectangle's two parts, when it is made of two rectangles apart
// that its union describes; false: it is one rectangle (or the parts no
// longer describe it), to be repainted whole.
bool DirtyAreaParts(const Sketch* sketch, Rect16& first, Rect16& second);
// Unites a defined, shown object's area (bounds and label) as
// UniteDirtyArea would, but kept as pieces: its label, and its bounds or the
// boxes its kind holds its shape in (a sloped line, in up to
// kObjectDirtyPieces boxes along it).
void UniteObjectDirtyArea(Sketch* sketch, const GObj* object);
inline constexpr int32_t kObjectDirtyPieces = 8;
// The areas united into the dirty rectangle, each as it came (those inside
// another left out); false (and none) when more came than the sketch keeps,
// or they no longer make up the dirty rectangle: it is repainted whole, or
// as its parts.
bool DirtyAreaPieces(const Sketch* sketch, std::vector<Rect16>& pieces);
// Makes the dirty rectangle the rectangle (empty or whole), as one part.
void SetDirtyArea(Sketch* sketch, const Rect16& area);

// Unites the rectangle into the dirty rectangle; null makes the dirty
// rectangle kWholeViewArea.
void InvalidateSketchRect(const Rect16* rect);
// Unites the rectangle into the dirty rectangle as a repaint that nothing
// changed asks for (a view exposed again, a picture compared): no change of
// any object's look is counted (look_changes.h).
void RepaintSketchRect(const Rect16& rect);
// Unites the area of objects each told by name to the look listeners (a
// recompute pass's, look_listeners.h) into the dirty rectangle: counted as
// InvalidateSketchRect counts it, but no listener hears of a change that
// names no object.
void InvalidateRecomputedArea(const Rect16& area);
// Adds the area of a defined, shown object (bounds and label).
void InvalidateObject(const GObj* object);

// Cuts the rectangle to the visible rectangle; true when something is left
// (otherwise it becomes the empty marker).
bool ClipToVisible(Rect16& rect);
// The trace area cut to the visible rectangle.
Rect16 GetVisibleTraceArea();

// The union of the defined, shown objects (the selected ones only, with the
// first flag) with their labels: an unbounded kind counts by its drawn extent
// with useExtent, else by its bounds; with clipLarge a large point array
// counts only by its part inside the visible rectangle. Empty when none.
Rect16 ComputeObjectsExtent(bool selectedOnly, bool useExtent, bool clipLarge);
Rect16 ComputeSelectionExtent(bool useExtent);
// Every object by its extent, the text being edited and the visible trace.
Rect16 ComputeContentRect(bool clipLarge);
// Stores a new content rectangle; when it changed, the view's delayed update
// is scheduled so that the scroll range follows.
void RefreshContentRect();
// Whether some object is defined and shown.
bool HasVisibleObjects();

}  // namespace vgp
