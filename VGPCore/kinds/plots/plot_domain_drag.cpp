// Dragging the free ends of curves of points, and the undo step of a domain.

#include "VGPCore/kinds/plots/plot_domain_drag.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/plots/curve_analysis.h"

namespace vgp {

namespace {

// Changes the parameter range of a curve of points while a continuing end is dragged, and makes
// the change undoable. A press finds the end, measures how much parameter one pixel is worth
// there, records the old range for undo and stores the drag in one static object. Each move starts
// again from the range saved at the press, then recomputes the dependents. An undo section holds a
// range that is swapped with the curve's, so applying it twice gives back the first state.
constexpr int32_t kEndReach = 4;

// The undo section of a domain.
struct PlotDomainSection {
  GObj* plot;
  int32_t reserved;
  double start;
  double end;
};

struct DomainDrag {
  GObj* plot = nullptr;
  double savedStart = 0;
  double savedEnd = 0;
  bool atStart = false;
  double unitsPerPixel = 0;
  PointD direction;  // of growing parameter, on the screen, at the dragged end
  SketchPoint press{};
  GObj** dependents = nullptr;  // null-terminated, a CoreAlloc block
};

std::unique_ptr<DomainDrag>& TheDrag() {
  static std::unique_ptr<DomainDrag> drag;
  return drag;
}

const PointLocusSample* EndSample(const PointArrayObject& array, bool atStart) {
  if (array.sampledKind != kPointKind || !array.samples || array.sampleCount < 1 ||
      array.stride < sizeof(PointLocusSample)) {
    return nullptr;
  }
  // The stride may exceed the size of a sample, so the index is scaled in bytes.
  const size_t index = atStart ? 0 : static_cast<size_t>(array.sampleCount - 1);
  return reinterpret_cast<const PointLocusSample*>(array.samples + index * array.stride);
}

// Evaluating a locus moves its chain: each evaluation is followed by
// putting the driver and the chain back.
bool EvaluateAndRestore(void* context, double t, PointD& point) {
  auto* curve = static_cast<GObj*>(context);
  GObj* driver = Locus_Driver(curve);
  DriverState saved;
  if (driver) saved = Locus_SaveDriver(driver);
  bool defined = false;
  PointArray_EvaluateAt(curve, t, point, defined);
  if (driver) Locus_RestoreChain(curve, saved);
  return defined;
}

void RecomputeCollected(GObj* plot, GObj** dependents) {
  // Without the collected list (memory was short at the press) the
  // dependents are collected again for each move.
  if (!dependents) {
    RecomputeDependents(plot);
    return;
  }
  for (GObj** o = dependents; *o; ++o) {
    // Invalidated before and after the recompute, because the object may cover a different area
    // once its curve has changed.
    InvalidateObject(*o);
    RecomputeObject(*o, nullptr, false);
    InvalidateObject(*o);
  }
}

// Stores the range only: the caller recomputes, and must pass a curve that has a point array.
void SetDomain(GObj* plot, double start, double end) {
  PointArrayObject* array = PointArrayOf(plot);
  array->rangeStart = start;
  array->rangeEnd = end;
}

}  // namespace

int32_t PlotDomain_HitTestEnd(const GObj* plot, SketchPoint point) {
  const PointArrayObject* array = PointArrayOf(plot);
  if (!array || array->sampledKind != kPointKind) return kPlotDomainNoEnd;
  auto near = [&](const PointLocusSample* s) {
    // The reach is a square around the rounded sample: an end at x = 100.4 rounds to 100 and
    // accepts 96 to 104. A missing sample is not near.
    return s && std::abs(std::lround(s->x) - point.x) <= kEndReach &&
           std::abs(std::lround(s->y) - point.y) <= kEndReach;
  };
  // The start is tested first, so it wins when both ends lie within reach.
  if (array->startEndState == kEndStateContinues && near(EndSample(*array, true))) return kPlotDomainStart;
  if (array->endEndState == kEndStateContinues && near(EndSample(*array, false))) return kPlotDomainEnd;
  return kPlotDomainNoEnd;
}

bool PlotDomain_BeginDrag(GObj* plot, SketchPoint point) {
  PlotDomainDrag_Free();
  const int32_t end = PlotDomain_HitTestEnd(plot, point);
  if (end == kPlotDomainNoEnd) return false;
  const PointArrayObject& array = *PointArrayOf(plot);
  auto drag = std::make_unique<DomainDrag>();
  drag->plot = plot;
  drag->savedStart = array.rangeStart;
  drag->savedEnd = array.rangeEnd;
  drag->atStart = end == kPlotDomainStart;
  drag->press = point;

  CurveInput curve;
  curve.start = array.rangeStart;
  curve.end = array.rangeEnd;
  curve.count = array.sampleCount;
  curve.endType = array.endType;
  curve.evaluate = &EvaluateAndRestore;
  curve.context = plot;
  // Half of the range's share per sample: 0 to 10 over 100 samples gives 0.05. Curve_NearbyPair
  // may halve it further, so the scale below uses the value it hands back.
  double h = (array.rangeEnd - array.rangeStart) / (2.0 * array.sampleCount);
  PointD before;
  PointD after;
  if (!Curve_NearbyPair(curve, EndSample(array, drag->atStart)->t, h, before, after)) return false;
  drag->direction = {after.x - before.x, after.y - before.y};
  const double length = std::hypot(drag->direction.x, drag->direction.y);
  // A range of zero length gives h = 0 and two coinciding points, so there is no direction to drag
  // along.
  if (!(length > 0)) return false;
  // The two points lie 2h apart in parameter: h = 0.05 and 4 pixels give 0.025 per pixel. A
  // negative h reverses the direction as well, so the signs cancel in the drag.
  drag->unitsPerPixel = 2 * h / length;
  if (drag->unitsPerPixel == 0 || !std::isfinite(drag->unitsPerPixel)) return false;
  // Recorded after the geometric checks, so that a press they refuse leaves no undo step.
  if (PlotDomain_RecordUndo(plot) != 0) return false;
  // Collected last, since DomainDrag does not free this block itself and a return after this point
  // would lose it.
  drag->dependents = CollectDependentsArray(plot);
  TheDrag() = std::move(drag);
  return true;
}

void PlotDomain_Drag(SketchPoint point) {
  DomainDrag* drag = TheDrag().get();
  if (!drag || (point.x == drag->press.x && point.y == drag->press.y)) return;
  const double dx = point.x - drag->press.x;
  const double dy = point.y - drag->press.y;
  double distance = std::hypot(dx, dy) * drag->unitsPerPixel;
  // The full length of the travel counts, not its projection; the direction gives only the sign. A
  // travel of (3, 4) is 5 pixels, or 0.125 at 0.025 per pixel, negative when it points against the
  // direction.
  if (drag->direction.x * dx + drag->direction.y * dy < 0) distance = -distance;
  double start = drag->savedStart;
  double end = drag->savedEnd;
  (drag->atStart ? start : end) += distance;
  if (end < start) {
    // A ray collapses to its start. Other curves exchange their ends: 0 to 10 with the start
    // dragged to 12 becomes 10 to 12.
    if (PointArrayOf(drag->plot)->endType == kPathEndRay) {
      end = start;
    } else {
      std::swap(start, end);
    }
  }
  SetDomain(drag->plot, start, end);
  RecomputeCollected(drag->plot, drag->dependents);
}

void PlotDomainDrag_Free() {
  std::unique_ptr<DomainDrag>& drag = TheDrag();
  // Must precede the reset, which destroys the drag but not the list it points to.
  if (drag && drag->dependents) CoreFree(drag->dependents);
  drag.reset();
}

bool PlotDomain_IsDragging() { return TheDrag() != nullptr; }

// Returns 0 when there is nothing to record and 100 when no record could be begun;
// PlotDomain_BeginDrag refuses the drag on any nonzero result.
int32_t PlotDomain_RecordUndo(GObj* plot) {
  const PointArrayObject* array = PointArrayOf(plot);
  if (!array) return 0;
  RegisterPlotDomainUndo();
  const PlotDomainSection section{plot, 0, array->rangeStart, array->rangeEnd};
  UndoCursor cursor;
  UndoRecord* undo =
      BeginUndoRecord(UndoDescription{kUndoPlotDomain, kNoDisplayCode, false, nullptr}, 1, sizeof section, cursor);
  if (!undo) return 100;
  WriteSectionHeader(sizeof section, cursor, kUndoPlotDomain);
  std::memcpy(cursor.at, &section, sizeof section);
  cursor.at += UndoPadded(sizeof section);
  return CommitUndoRecord(undo, false);
}

int32_t PlotDomain_SwapAndRecompute(uint8_t* data, size_t length, bool) {
  PlotDomainSection section;
  if (length < sizeof section) return 0;
  std::memcpy(&section, data, sizeof section);
  PointArrayObject* array = PointArrayOf(section.plot);
  if (!array) return 0;
  std::swap(section.start, array->rangeStart);
  std::swap(section.end, array->rangeEnd);
  // Writes the replaced range back into the section. With 0 to 10 stored and 2 to 8 on the curve,
  // the section now holds 2 to 8, ready for the opposite step.
  std::memcpy(data, &section, sizeof section);
  RecomputeDependents(section.plot);
  return 0;
}

void RegisterPlotDomainUndo() { RegisterUndoSectionHandler(kUndoPlotDomain, &PlotDomain_SwapAndRecompute, nullptr); }

// Without a cursor this only measures; with one it also writes the sections. Both ways add to
// `count`, so a caller making two passes must not sum them. The returned bytes cover the padded
// section data, not the headers.
size_t PlotDomain_SaveUndo(GObj* function, UndoCursor* cursor, int32_t form, size_t& count) {
  size_t children = 0;
  GObj* const* list = function ? ChildrenOf(function, &children) : nullptr;
  size_t bytes = 0;
  for (size_t i = 0; i < children; ++i) {
    GObj* plot = list[i];
    PointArrayObject* array = PointArrayOf(plot);
    if (!array || plot->constraint != kFunctionPlotRow || PointerList_At(plot->parents, 0) != function) continue;
    ++count;
    bytes += UndoPadded(sizeof(PlotDomainSection));
    if (!cursor) continue;
    RegisterPlotDomainUndo();
    const double start = array->rangeStart;
    const double end = array->rangeEnd;
    const int32_t plotForm = array->plotForm;
    // The default range is computed in the object itself, copied into the section, and the old
    // values are then put back. The curve is thus unchanged until the section is applied, when the
    // swap installs the default and keeps the old range for undo.
    DefaultPlotDomain(plot, form);
    const PlotDomainSection section{plot, 0, array->rangeStart, array->rangeEnd};
    array->rangeStart = start;
    array->rangeEnd = end;
    array->plotForm = plotForm;
    WriteSectionHeader(sizeof section, *cursor, kUndoPlotDomain);
    std::memcpy(cursor->at, &section, sizeof section);
    cursor->at += UndoPadded(sizeof section);
  }
  return bytes;
}

void PlotDomain_ApplySections(uint8_t* from, size_t count) {
  uint8_t* section = from;
  for (size_t i = 0; i < count && section; ++i) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(section, type, length, data);
    // Sections of other types are stepped over, but still use up `count`.
    if (type == kUndoPlotDomain) PlotDomain_SwapAndRecompute(data, length, false);
    section = NextSection(section);
  }
}

}  // namespace vgp
