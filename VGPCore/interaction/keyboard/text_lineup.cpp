// Lining up texts with Shift+Enter: the chain, the targets, the glide and its undo step.

#include "VGPCore/interaction/keyboard/text_lineup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/graph/moved_objects_undo.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/kinds/transforms/transform_params.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

bool LinesUp(const GObj* object) {
  switch (object->kind) {
    case kTextKind:
    case kMeasurementKind:
    case kValueKind:
    case kButtonKind:
      break;
    default:
      return false;
  }
  if (object->constraint == 0) return true;
  const int32_t response = DragResponse(object, kDragTranslate, 0);
  return response == kDragNever || response == kDragUnrelated;
}

// Earliest selected first.
std::vector<GObj*> ChainOfSelection(Sketch* sketch) {
  std::vector<GObj*> chain;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (LinesUp(o)) chain.push_back(o);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

int32_t Height(const Rect16& r) { return r.bottom - r.top; }

bool AlreadyStacked(const std::vector<GObj*>& chain, int32_t& gap) {
  gap = chain[1]->bounds.top - chain[0]->bounds.bottom;
  for (size_t i = 1; i < chain.size(); ++i) {
    if (chain[i]->bounds.left != chain[0]->bounds.left) return false;
    if (chain[i]->bounds.top != chain[i - 1]->bounds.bottom + gap) return false;
  }
  return true;
}

// One record: the objects (21), their geometry (22) and the selection to
// restore (26), written before anything moves.
UndoRecord* BeginLineUpUndo(const std::vector<GObj*>& chain) {
  size_t geometry = 0;
  for (GObj* o : chain) geometry += MovedGeometryEntryBytes(o);
  const size_t objects = UndoPadded(UndoObjectBytes(chain.size()));
  UndoCursor cursor;
  const UndoDescription description{kLineUpUndoName, kDisplayCodeFromSelection, false, nullptr};
  UndoRecord* record = BeginUndoRecord(description, 3, 2 * objects + UndoPadded(geometry), cursor);
  if (!record) return nullptr;
  AppendObjectSection(chain.data(), chain.size(), kUndoMovedAlso, cursor);
  WriteSectionHeader(geometry, cursor, kUndoMovedGeometry);
  for (GObj* o : chain) WriteMovedGeometryEntry(o, cursor);
  AppendObjectSection(chain.data(), chain.size(), kUndoSelectAfter, cursor);
  return record;
}

// Moves the object so that its top-left lies at the point.
void MoveTopLeftTo(GObj* object, int32_t x, int32_t y) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!kind || !kind->transform) return;
  TransformParams params;
  params.dx = x - object->bounds.left;
  params.dy = y - object->bounds.top;
  if (params.dx == 0 && params.dy == 0) return;
  SketchServicesInUse().InvalidateObject(object);
  kind->transform(object, object, &params, &PointTransform_Translate);
  SketchServicesInUse().InvalidateObject(object);
}

int32_t Between(int32_t from, int32_t to, double t) {
  return std::clamp(static_cast<int32_t>(std::lround(from + (to - from) * t)), -kSketchCoordinateLimit,
                    kSketchCoordinateLimit);
}

struct LineUpMove {
  GObj* object;
  int32_t fromX, fromY, toX, toY;
};

void MoveAlong(const std::vector<LineUpMove>& moves, double t) {
  for (const LineUpMove& m : moves) MoveTopLeftTo(m.object, Between(m.fromX, m.toX, t), Between(m.fromY, m.toY, t));
}

// The glide's later steps, each painted before the next. A key or a click
// ends it at the column (the shell finishes running animations before it
// hands input on); the undo step is recorded when it ends, so that an undo
// pressed meanwhile takes back the whole line-up.
class LineUpGlide final : public StepAnimation {
 public:
  LineUpGlide(Sketch* on, UndoRecord* record, std::vector<LineUpMove> moves)
      : record_(record), moves_(std::move(moves)), start_(GetClockTicks()) {
    sketch = on;
  }
  ~LineUpGlide() override { AbandonUndoRecord(record_); }

  int32_t Step() override {
    CurrentSketchScope scope(sketch);
    ++step_;
    MoveAlong(moves_, static_cast<double>(step_) / kLineUpGlideSteps);
    Host().FlushDirtyRegion(true);
    if (step_ >= kLineUpGlideSteps) return -1;
    return MillisecondsUntil(start_ + MillisecondsToTicks(kLineUpGlideMs / kLineUpGlideSteps * step_));
  }

  void End(bool finished) override {
    // A sketch going away takes its history with it: the step is dropped.
    if (!finished) return;
    CurrentSketchScope scope(sketch);
    MoveAlong(moves_, 1.0);
    CommitUndoRecord(record_, false);
    record_ = nullptr;
    Host().FlushDirtyRegion(true);
  }

 private:
  UndoRecord* record_;
  std::vector<LineUpMove> moves_;
  int64_t start_;
  int32_t step_ = 1;
};

}  // namespace

int32_t LineUpSelectedTexts() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return 0;
  const std::vector<GObj*> chain = ChainOfSelection(sketch);
  if (chain.size() < 2) return 0;
  int32_t gap = 0;
  int32_t steps = kLineUpGlideSteps;
  if (AlreadyStacked(chain, gap) && gap < kLineUpWidestRestack) {
    gap += 1;
    steps = 1;
  } else {
    gap = kLineUpGap;
  }
  UndoRecord* record = BeginLineUpUndo(chain);
  if (!record) return 0;
  Selection_Clear();
  for (GObj* o : chain) Selection_Add(o);

  std::vector<LineUpMove> moves;
  int32_t bottom = chain[0]->bounds.bottom;
  for (size_t i = 1; i < chain.size(); ++i) {
    const Rect16& b = chain[i]->bounds;
    const int32_t top = bottom + gap;
    moves.push_back({chain[i], b.left, b.top, chain[0]->bounds.left, top});
    bottom = top + Height(b);
  }
  if (steps == 1) {
    MoveAlong(moves, 1.0);
    CommitUndoRecord(record, false);
    return static_cast<int32_t>(chain.size());
  }
  // The first step shows at once; the glide runs on in the idle passes.
  MoveAlong(moves, 1.0 / steps);
  Host().FlushDirtyRegion(true);
  StartStepAnimation(std::make_unique<LineUpGlide>(sketch, record, std::move(moves)), kLineUpGlideMs / steps);
  return static_cast<int32_t>(chain.size());
}

}  // namespace vgp
