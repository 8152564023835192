// Paste placement: reading the pasted stream, the placement target and the copy loop.

#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <algorithm>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/parent_genera_report.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp {

namespace {

constexpr uint32_t kFixedPositionFlag = 0x4;  // the construction places the object itself
constexpr int32_t kFirstFailure = 20;
constexpr int32_t kToolStreamKind = 2;
constexpr int32_t kToolRecordVersion = 4;

// Held relative to the view's top-left corner rather than in sketch coordinates, so it follows the
// view when that moves. An x of kNoPasteCoordinate means that none is remembered.
SketchPoint g_dropOffset{kNoPasteCoordinate, kNoPasteCoordinate};

bool Overlaps(const Rect16& a, const Rect16& b) {
  // The comparisons are strict, so rectangles that share just an edge do not overlap. Bounds of no
  // width or height, such as those of a single point, still count when they lie strictly inside
  // the other rectangle.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An object without a constraint record counts as not fixed, so Paste_Place moves it.
bool FixesItsPosition(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row && (row->flags & kFixedPositionFlag);
}

void Translate(GObj* object, double dx, double dy) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  if (!row || !row->transform) return;
  TransformParams params;
  params.dx = dx;
  params.dy = dy;
  // The object is both source and destination, so it is moved in place. Kinds without a transform
  // routine were passed over above and stay where they were copied.
  row->transform(object, object, &params, &PointTransform_Translate);
}

}  // namespace

void SetPasteOffset(SketchPoint point) {
  const Sketch* sketch = CurrentSketch();
  if (point.x == kNoPasteCoordinate || !sketch) {
    g_dropOffset = SketchPoint{kNoPasteCoordinate, kNoPasteCoordinate};
    return;
  }
  // With the view's left edge at 200, a drop at x 250 is kept as 50. If the view has moved to 600
  // by the time of the paste, GetPasteOffset gives back 650, the same spot on the screen.
  g_dropOffset = SketchPoint{static_cast<int16_t>(point.x - sketch->visibleRect.left),
                             static_cast<int16_t>(point.y - sketch->visibleRect.top)};
}

bool GetPasteOffset(SketchPoint& out) {
  const Sketch* sketch = CurrentSketch();
  if (g_dropOffset.x == kNoPasteCoordinate || !sketch) return false;
  out = SketchPoint{static_cast<int16_t>(g_dropOffset.x + sketch->visibleRect.left),
                    static_cast<int16_t>(g_dropOffset.y + sketch->visibleRect.top)};
  return true;
}

SketchPoint PastePlacementTarget(Sketch* sketch, const Rect16& bounds) {
  const Rect16& view = sketch->visibleRect;
  int32_t x = 0;
  int32_t y = 0;
  bool placed = false;
  SketchPoint drop;
  // The previous paste takes precedence over a drop offset, so repeated pastes keep stepping from
  // one another.
  if (sketch->lastPastePosition.x != kNoPasteCoordinate) {
    x = sketch->lastPastePosition.x + kPasteStep;
    y = sketch->lastPastePosition.y + kPasteStep;
    placed = true;
  } else if (GetPasteOffset(drop)) {
    x = drop.x;
    y = drop.y;
    placed = true;
  }
  if (placed) {
    const Rect16 moved{static_cast<int16_t>(x), static_cast<int16_t>(y),
                       static_cast<int16_t>(x + bounds.right - bounds.left),
                       static_cast<int16_t>(y + bounds.bottom - bounds.top)};
    // A place that would leave the bounds wholly outside the view is given up. A run of pastes
    // that steps off the edge therefore starts again from the centre.
    placed = Overlaps(moved, view);
  }
  if (!placed) {
    // Half of the view's extent less the size of the bounds. A view from 0 to 600 and bounds from
    // 100 to 200 give (0 + 600 - 200 + 100) / 2 = 250, so the paste covers 250 to 350.
    x = (view.left + view.right - bounds.right + bounds.left) / 2;
    y = (view.top + view.bottom - bounds.bottom + bounds.top) / 2;
  }
  const SketchPoint target{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  // Stored before anything is copied, so each call moves the position on. Ask once per paste.
  sketch->lastPastePosition = target;
  return target;
}

int32_t Paste_Place(Sketch* source, const Rect16& bounds) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !source) return kErrOutOfMemory;
  ToolApplication context;
  if (!ToolApplication_Init(context, source, false, false)) return kErrOutOfMemory;
  std::vector<GObj*> copied;
  copied.reserve(static_cast<size_t>(context.objectCount));
  const SketchPoint target = PastePlacementTarget(sketch, bounds);
  // The move is taken from the copied bounds' corner, so one shift serves the whole block and the
  // objects keep their places relative to each other.
  const double dx = static_cast<double>(target.x) - bounds.left;
  const double dy = static_cast<double>(target.y) - bounds.top;

  // The loop below has no return in it, so the saved mode is put back after an error too.
  const int32_t savedMode = sketch->creationContext;
  sketch->creationContext = kCopyPasting;
  int32_t result = 0;
  for (int32_t i = 0; i < context.objectCount && result == 0; ++i) {
    GObj* original = ToolObjectAt(source, i);
    GObj* made = nullptr;
    const bool given = i < context.givenCount;
    result = given ? Tool_CopyObjectAsFree(context, original, &made) : Tool_CopyObject(context, original, &made, false);
    // A copy that gives no object ends the loop even when it reports no error; what was made
    // before it is still recorded and selected.
    if (result != 0 || !made) break;
    const ToolMapping& entry = context.mapping[i];
    // An existing object that the copy reused stays where it is and is no
    // part of the paste's undo step.
    if (entry.flags & kMappedSupplied) continue;
    // Given objects are copied as free ones and always need the shift. The others are shifted
    // unless their construction places them, since that position follows from their parents.
    if (given || !FixesItsPosition(made)) Translate(made, dx, dy);
    copied.push_back(made);
  }
  sketch->creationContext = savedMode;
  ToolApplication_Free(context, false);

  // Without repeats: a copy may hand back an object an earlier copy made.
  const int32_t stamp = ++sketch->visitStamp;
  std::vector<GObj*> unique;
  unique.reserve(copied.size());
  // The raised stamp marks objects already met. Copies A, B, A become A, B, in the order of their
  // first appearance, so no object is linked into the chain twice.
  for (GObj* o : copied) {
    if (o->visitStamp == stamp) continue;
    o->visitStamp = stamp;
    unique.push_back(o);
  }
  // Nothing new was made, so no undo step is opened and the present selection stays.
  if (unique.empty()) return result;
  GObj* chain = nullptr;
  for (GObj* o : unique) {
    // Each object is put in front, so A, B, C are chained as C, B, A. The vector keeps the copying
    // order for the later steps.
    o->workLink = chain;
    chain = o;
  }
  const size_t count = unique.size();
  const UndoDescription description{kPasteUndoName, DisplayCodeOfChain(chain), false, nullptr};
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(description, 1, UndoObjectBytes(count), cursor);
  if (!record) {
    // The step cannot be recorded: the paste does not happen.
    for (size_t i = count; i-- > 0;) {
      // The object's area has to be marked while the object still exists. The loop runs backwards
      // so that later copies go before the earlier ones they may be built on.
      SketchServicesInUse().InvalidateObject(unique[i]);
      DestroyObject(unique[i], true, true);
    }
    return kErrOutOfMemory;
  }
  // The section must be written before the record is committed. It lists the objects as created,
  // which lets one undo take back the whole paste.
  AppendChainSection(chain, kUndoCreated, cursor, count);
  CommitUndoRecord(record, false);

  Selection_Clear();
  // Recomputed in copying order rather than along the reversed chain, so a parent copied earlier
  // is up to date before its child.
  for (GObj* o : unique) {
    Rect16 area = kEmptyRect16;
    RecomputeObject(o, &area, true);
    // A pasted object was drawn nowhere before: what its recompute covers
    // within its own area, InvalidateObject adds, a sloped line as the
    // pieces along it rather than its whole box.
    Rect16 own = kEmptyRect16;
    UnionObjectBounds(o, own);
    const bool within = !RectIsEmpty(own) && Rect16_ContainsRect(own, area);
    if (!within) UniteDirtyArea(sketch, area);
    SketchServicesInUse().InvalidateObject(o);
    const ClassDescriptor* row = KindDescriptorOf(o);
    // Objects that are undefined, hidden or without a selected drawing are pasted but left out of
    // the new selection.
    if (IsDefinedAndShown(o) && row && row->drawSelected) Selection_Add(o);
  }
  return result;
}

int32_t PasteFromBuffer(std::span<const uint8_t> stream, const Rect16& bounds, bool older) {
  // Objects whose parents do not fit are reported once for the whole block.
  const ParentGeneraReportScope mismatches;
  StreamHandle handle = 0;
  // The stream gets its own copy of the bytes, so it does not depend on the caller's block.
  int32_t result = Stream_OpenReadBuffer(std::vector<uint8_t>(stream.begin(), stream.end()), handle);
  if (result != 0) return result;
  FormatDescriptor format = InitFileVersionInfo(older ? kSaveVersion4 : kSaveCurrent, 0);
  format.streamKind = kToolStreamKind;
  format.recordVersion = kToolRecordVersion;
  Sketch* temporary = nullptr;
  Sketch* previous = CurrentSketch();
  result = SketchFile_LoadCopiedSelection(handle, format, &temporary);
  Stream_CloseMemory(handle);
  // Reading a sketch may leave another one current.
  SetCurrentSketch(previous);
  // A load result below 20 does not stop the paste, and the larger code is returned: 5 from
  // loading and 0 from placing give 5, while 5 and 100 give 100. The current sketch must already
  // be restored here, because Paste_Place pastes into it.
  if (result < kFirstFailure && temporary) result = std::max(result, Paste_Place(temporary, bounds));
  // Also done when loading failed but left a sketch behind. The current sketch is set once more
  // afterwards, in case destroying this one changed it.
  if (temporary) Sketch_Destroy(temporary);
  SetCurrentSketch(previous);
  return result;
}

}  // namespace vgp
