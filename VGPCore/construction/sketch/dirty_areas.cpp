// Growing the dirty rectangle, and measuring the extents and content rectangle of a sketch.

#include "VGPCore/construction/sketch/dirty_areas.h"

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/look_changes.h"
#include "VGPCore/construction/sketch/look_listeners.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// RectUnion is exact only for the empty marker; any other empty rectangle
// would stretch the union.
void Unite(Rect16& into, const Rect16& r) {
  if (!RectIsEmpty(r)) RectUnion(into, r);
}

bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

bool IsLargePointArray(const GObj* object) {
  if (object->kind != kPointArrayKind) return false;
  // Without a resolution there is no measure of large; the whole array counts.
  const int32_t resolution = GlobalPreferences().resolutionSetting;
  if (resolution <= 0) return false;
  const int64_t limit = int64_t{kLargePointArrayInches} * resolution;
  const Rect16& b = object->bounds;
  return int64_t{b.right} - b.left > limit || int64_t{b.bottom} - b.top > limit;
}

template <class Visit>
void ForEachObject(const Sketch* sketch, Visit visit) {
  for (GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder) visit(object);
}

int64_t Pixels(const Rect16& r) {
  if (RectIsEmpty(r)) return 0;
  return (int64_t{r.right} - r.left) * (int64_t{r.bottom} - r.top);
}

Rect16 United(Rect16 a, const Rect16& b) {
  Unite(a, b);
  return a;
}

// Two parts stay apart only while the rectangle between them would take in
// much more than the two do.
bool FarApart(const Rect16& a, const Rect16& b) { return Pixels(United(a, b)) > 4 * (Pixels(a) + Pixels(b)) + 4096; }

// The area as one more dirty piece: one inside a piece already kept adds
// nothing, and pieces inside it go.
void KeepDirtyPiece(Sketch* sketch, const Rect16& area) {
  int32_t& count = sketch->dirtyPieceCount;
  if (count < 0) return;
  Rect16* pieces = sketch->dirtyPieces;
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (Rect16_ContainsRect(pieces[i], area)) return;
    if (!Rect16_ContainsRect(area, pieces[i])) pieces[kept++] = pieces[i];
  }
  count = kept;
  if (count == kDirtyPieceRoom) {
    count = -1;
    return;
  }
  pieces[count++] = area;
}

// The rectangle and its two parts grow by the area; the pieces are the
// caller's.
void UniteDirtyRectangle(Sketch* sketch, const Rect16& area) {
  Rect16* parts = sketch->dirtyParts;
  // Whatever was there was repainted or reset without the parts.
  if (RectIsEmpty(sketch->dirtyRect)) {
    parts[0] = parts[1] = kEmptyRect16;
    sketch->dirtyPieceCount = 0;
  }
  Unite(sketch->dirtyRect, area);
  if (RectIsEmpty(parts[0])) {
    parts[0] = area;
  } else if (RectIsEmpty(parts[1])) {
    if (FarApart(parts[0], area)) {
      parts[1] = area;
    } else {
      Unite(parts[0], area);
    }
  } else {
    const int64_t growth0 = Pixels(United(parts[0], area)) - Pixels(parts[0]);
    const int64_t growth1 = Pixels(United(parts[1], area)) - Pixels(parts[1]);
    Unite(parts[growth0 <= growth1 ? 0 : 1], area);
  }
  if (!RectIsEmpty(parts[1]) && !FarApart(parts[0], parts[1])) {
    Unite(parts[0], parts[1]);
    parts[1] = kEmptyRect16;
  }
}

}  // namespace

void UniteDirtyArea(Sketch* sketch, const Rect16& area) {
  if (!sketch || RectIsEmpty(area)) return;
  UniteDirtyRectangle(sketch, area);
  KeepDirtyPiece(sketch, area);
}

void UniteObjectDirtyArea(Sketch* sketch, const GObj* object) {
  if (!sketch) return;
  Rect16 area = kEmptyRect16;
  SketchServicesInUse().UnionObjectBounds(object, area);
  if (RectIsEmpty(area)) return;
  // The label is a piece of its own; the rest is the bounds, or the pieces
  // the kind holds its shape in.
  Rect16 pieces[kObjectDirtyPieces + 1];
  const ClassDescriptor* kind = KindDescriptorOf(object);
  int32_t count = kind && kind->areaPieces ? kind->areaPieces(object, pieces, kObjectDirtyPieces) : 0;
  Rect16 label;
  if (count > 0 && SketchViewServicesInUse().LabelRect(object, label) && !RectIsEmpty(label)) pieces[count++] = label;
  Rect16 together = kEmptyRect16;
  for (int32_t i = 0; i < count; ++i) Unite(together, pieces[i]);
  // Services that measure an object otherwise than its bounds and label
  // are taken at their word.
  if (count == 0 || !(together == area)) {
    UniteDirtyArea(sketch, area);
    return;
  }
  UniteDirtyRectangle(sketch, area);
  for (int32_t i = 0; i < count; ++i) KeepDirtyPiece(sketch, pieces[i]);
}

bool DirtyAreaPieces(const Sketch* sketch, std::vector<Rect16>& pieces) {
  pieces.clear();
  if (!sketch || RectIsEmpty(sketch->dirtyRect) || sketch->dirtyPieceCount <= 0) return false;
  Rect16 together = kEmptyRect16;
  for (int32_t i = 0; i < sketch->dirtyPieceCount; ++i) Unite(together, sketch->dirtyPieces[i]);
  if (!(together == sketch->dirtyRect)) return false;
  pieces.assign(sketch->dirtyPieces, sketch->dirtyPieces + sketch->dirtyPieceCount);
  return true;
}

bool DirtyAreaParts(const Sketch* sketch, Rect16& first, Rect16& second) {
  if (!sketch || RectIsEmpty(sketch->dirtyParts[0]) || RectIsEmpty(sketch->dirtyParts[1])) return false;
  if (United(sketch->dirtyParts[0], sketch->dirtyParts[1]) != sketch->dirtyRect) return false;
  first = sketch->dirtyParts[0];
  second = sketch->dirtyParts[1];
  return true;
}

void SetDirtyArea(Sketch* sketch, const Rect16& area) {
  if (!sketch) return;
  sketch->dirtyRect = area;
  sketch->dirtyParts[0] = area;
  sketch->dirtyParts[1] = kEmptyRect16;
  sketch->dirtyPieces[0] = area;
  sketch->dirtyPieceCount = RectIsEmpty(area) ? 0 : 1;
}

void InvalidateSketchRect(const Rect16* rect) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  // While a set moves, what it makes dirty is its own; otherwise an area is
  // made dirty for something that does not move.
  const MovingSet& set = sketch->movingSet;
  CountLookChange(rect && set.stale == 0 && set.count > 0);
  TellUnnamedChange();
  if (rect) {
    UniteDirtyArea(sketch, *rect);
  } else {
    // A change too wide to name each object (a new scale, the end of
    // printing) repaints everything.
    NoteEveryObjectChanged();
    SetDirtyArea(sketch, kWholeViewArea);
  }
}

void RepaintSketchRect(const Rect16& rect) { UniteDirtyArea(CurrentSketch(), rect); }

void InvalidateRecomputedArea(const Rect16& area) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  const MovingSet& set = sketch->movingSet;
  CountLookChange(set.stale == 0 && set.count > 0);
  UniteDirtyArea(sketch, area);
}

void InvalidateObject(const GObj* object) {
  // Whoever changes what an object covers repaints it, before or after.
  NoteObjectAreaChanged(object);
  CountLookChange(object->motionState != 0);
  TellLookChanged(object);
  Sketch* sketch = CurrentSketch();
  if (!sketch || !IsDefinedAndShown(object)) return;
  UniteObjectDirtyArea(sketch, object);
}

bool ClipToVisible(Rect16& rect) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  return RectIntersect(sketch->visibleRect, rect);
}

Rect16 GetVisibleTraceArea() {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || RectIsEmpty(sketch->traceArea)) return kEmptyRect16;
  Rect16 area = sketch->traceArea;
  ClipToVisible(area);
  return area;
}

Rect16 ComputeObjectsExtent(bool selectedOnly, bool useExtent, bool clipLarge) {
  Rect16 extent = kEmptyRect16;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return extent;
  // The idle pass asks after every step that moved the content's edge.
  if (!selectedOnly && useExtent && SpatialIndex_ObjectsExtent(sketch, extent)) return extent;
  SketchViewServices& services = SketchViewServicesInUse();
  ForEachObject(sketch, [&](const GObj* object) {
    if (!IsDefinedAndShown(object) || (selectedOnly && !IsSelected(object))) return;
    Rect16 area = useExtent && services.IsUnbounded(object) ? object->extent : object->bounds;
    if (clipLarge && IsLargePointArray(object)) ClipToVisible(area);
    Unite(extent, area);
    Rect16 label;
    if (services.LabelRect(object, label)) Unite(extent, label);
  });
  return extent;
}

Rect16 ComputeSelectionExtent(bool useExtent) { return ComputeObjectsExtent(true, useExtent, true); }

Rect16 ComputeContentRect(bool clipLarge) {
  Rect16 content = ComputeObjectsExtent(false, true, clipLarge);
  Rect16 edited;
  if (SketchViewServicesInUse().EditedTextRect(edited)) Unite(content, edited);
  Unite(content, GetVisibleTraceArea());
  return content;
}

void RefreshContentRect() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  const Rect16 content = ComputeContentRect(true);
  if (content == sketch->contentRect) return;
  sketch->contentRect = content;
  if (sketch->view) SketchViewServicesInUse().ScheduleViewUpdate(sketch);
}

bool HasVisibleObjects() {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  for (const GObj* object = sketch->firstObject; object && object != kNoLink; object = object->nextInOrder) {
    if (IsDefinedAndShown(object)) return true;
  }
  return false;
}

}  // namespace vgp
