// The property group of angle marks and tick marks: how the angle is marked,
// how many strokes, and the shape and direction of a tick mark's arrow. A
// change is one undo step.

#include <algorithm>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_sweep.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"

namespace vgp {

namespace {

// "Redefine": the mark's form, strokes or arrow changed.
constexpr uint16_t kRedefineUndoName = 6;
constexpr int32_t kLastAngleForm = kAngleMarkPositiveRow - kAngleMarkSmallerRow;
constexpr int32_t kLastTickStyle = kTickMarkFilledArrow;

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

PropertyField Field(uint16_t state, int64_t value, int32_t upper = 0, int32_t lower = 0) {
  return {0, state, 0, {.integer = value}, upper, lower};
}

// The count the field asks for, or the mark's own when the field holds none
// of the counts a mark can have (a damaged count the page could not show).
int32_t WantedStrokes(const PropertyField& field, int32_t own) {
  const int64_t count = field.value.integer + 1;
  return count >= 1 && count <= kAngleMarkMaxStrokes ? static_cast<int32_t>(count) : own;
}

void GatherAngle(const AngleMarkObject& mark, int32_t row, PropertyField* f) {
  const int32_t form = std::clamp(row - kAngleMarkSmallerRow, 0, kLastAngleForm);
  f[kMarkerAngleForm] = Field(kPropFieldEnabled, form, kLastAngleForm);
  f[kMarkerStrokes] = Field(kPropFieldEnabled, mark.strokeCount - 1, kAngleMarkMaxStrokes - 1, 0);
  f[kMarkerAngleArrow] = Field(kPropFieldEnabled, (mark.flags & kAngleMarkArrowFlag) ? 1 : 0);
}

void GatherTick(const TickMarkParameters& p, PropertyField* f) {
  f[kMarkerStrokes] = Field(kPropFieldEnabled, p.strokeCount - 1, kTickMarkMaxStrokes - 1, 0);
  f[kMarkerTickStyle] = Field(kPropFieldEnabled, std::clamp(p.style, 0, kLastTickStyle), kLastTickStyle);
  // Stored the other way round: the first radio is the arrow pointing ahead.
  f[kMarkerTickPointsBack] =
      Field(p.style != kTickMarkStrokes ? kPropFieldEnabled : kPropFieldDisabled, p.direction != 0 ? 0 : 1, 1);
}

struct AngleMarkForm {
  int32_t row = 0;
  int32_t strokes = 0;
  int32_t flags = 0;
};

struct AngleMarkStep {
  GObj* mark;
  AngleMarkForm before;
  AngleMarkForm after;
};

void PutForm(GObj* object, const AngleMarkForm& form) {
  AngleMarkObject* mark = AngleMarkOf(object);
  if (!mark) return;
  InvalidateObject(object);
  object->constraint = form.row;
  mark->strokeCount = form.strokes;
  mark->flags = form.flags;
  if (!InToolScriptMode()) RecomputeDependents(object);
  InvalidateObject(object);
}

void AngleMarkUndo(void* data, int32_t undo) {
  const auto* step = static_cast<const AngleMarkStep*>(data);
  PutForm(step->mark, undo ? step->before : step->after);
}

void ApplyAngle(GObj* object, AngleMarkObject& mark, const PropertyField* f) {
  const auto form = static_cast<int32_t>(std::clamp<int64_t>(f[kMarkerAngleForm].value.integer, 0, kLastAngleForm));
  const int32_t row = kAngleMarkSmallerRow + form;
  const int32_t strokes = WantedStrokes(f[kMarkerStrokes], mark.strokeCount);
  const int32_t flags =
      (mark.flags & ~kAngleMarkArrowFlag) | (f[kMarkerAngleArrow].value.integer ? kAngleMarkArrowFlag : 0);
  if (row == object->constraint && strokes == mark.strokeCount && flags == mark.flags) return;
  const AngleMarkStep step{object, {object->constraint, mark.strokeCount, mark.flags}, {row, strokes, flags}};
  PutForm(object, step.after);
  // New marks take what the user chose last.
  AngleMarkDefaults() = {strokes, flags};
  if (!InToolScriptMode()) RecordDataUndo(sizeof step, &step, &AngleMarkUndo, kRedefineUndoName);
}

void ApplyTick(GObj* object, TickMarkObject& mark, const PropertyField* f) {
  TickMarkParameters block = mark.parameters;
  block.strokeCount = WantedStrokes(f[kMarkerStrokes], block.strokeCount);
  block.style = static_cast<int32_t>(std::clamp<int64_t>(f[kMarkerTickStyle].value.integer, 0, kLastTickStyle));
  block.direction = f[kMarkerTickPointsBack].value.integer != 0 ? 0 : 1;
  const TickMarkParameters& now = mark.parameters;
  if (block.strokeCount == now.strokeCount && block.style == now.style && block.direction == now.direction) return;
  if (InToolScriptMode()) {
    mark.parameters = block;
    return;
  }
  TickMark_RecordUndo(object, &block, kTickMarkChangeStep, true);
}

}  // namespace

int32_t MarkerGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  AngleMarkObject* angle = object->kind == kAngleMarkKind ? AngleMarkOf(object) : nullptr;
  TickMarkObject* tick = object->kind == kTickMarkKind ? TickMarkOf(object) : nullptr;
  if (mode == kPropGather) {
    if (angle) GatherAngle(*angle, object->constraint, f);
    if (tick) GatherTick(tick->parameters, f);
    return 0;
  }
  if (mode != kPropApply) return 0;
  if (angle) ApplyAngle(object, *angle, f);
  if (tick) ApplyTick(object, *tick, f);
  return 0;
}

}  // namespace vgp
