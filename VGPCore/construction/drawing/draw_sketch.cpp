// Drawing the current sketch layer by layer for the screen, printing, export and picture copies.

#include "VGPCore/construction/drawing/draw_sketch.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"

namespace vgp {

namespace {

// Whether the pass draws lifted objects: only their own overlay does.
bool g_drawLifted = false;

constexpr int32_t kFirstDrawnCategory = 1;
// The trace layers left after the last category are drawn down to this one.
constexpr int32_t kLowestTraceLayer = 1;

bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

// RectUnion is exact only for the empty marker; any other empty rectangle
// would stretch the union.
void Unite(Rect16& into, const Rect16& r) {
  if (!RectIsEmpty(r)) RectUnion(into, r);
}

// What an object adds to the content rectangle: an unbounded kind (a line,
// a grid, a plot) counts by its extent, the part that defines it, since its
// drawing runs to the edge of whatever is shown.
Rect16 ContentArea(SketchViewServices& view, const GObj* object) {
  return view.IsUnbounded(object) ? object->extent : object->bounds;
}

// What an object may cover when drawn: its bounds, for every kind. An
// unbounded kind's extent is only the part that defines it (a line's two
// points, a grid's origin); a repaint of some other part of the line would
// skip it and leave a gap in it.
Rect16 DrawnArea(const GObj* object) { return object->bounds; }

template <class Visit>
void ForEachInCategory(const Sketch* sketch, int32_t category, Visit visit) {
  GObj* const first = sketch->categoryLists[category];
  if (!first) return;
  GObj* object = first;
  do {
    // The next member is read first: nothing here unlinks, but a kind's draw
    // slot is foreign code.
    GObj* next = object->nextInCategory;
    visit(object);
    object = next;
  } while (object && object != first && object != kNoLink);
}

// The members of a category that the pass visits: every one, or only the
// index's candidates for the drawing region, in the list's order either way.
struct Members {
  const SpatialCandidate* run = nullptr;
  size_t count = 0;
  bool indexed = false;
};

// The run of the index's candidates (sorted by category) that belong to the
// category, from next on; next is left past them.
Members IndexedMembers(const std::vector<SpatialCandidate>& candidates, size_t& next, int32_t category) {
  Members members;
  while (next < candidates.size() && candidates[next].category < category) ++next;
  members.run = candidates.data() + next;
  while (next < candidates.size() && candidates[next].category == category) ++next;
  members.count = static_cast<size_t>(candidates.data() + next - members.run);
  members.indexed = true;
  return members;
}

template <class Visit>
void ForEachMember(const Sketch* sketch, int32_t category, const Members& members, Visit visit) {
  if (!members.indexed) {
    ForEachInCategory(sketch, category, visit);
    return;
  }
  for (size_t i = 0; i < members.count; ++i) visit(members.run[i].object);
}

// The highlights of the selected objects that forEach visits, with the port's
// drawing state saved around them.
template <class ForEach>
void DrawHighlights(ForEach forEach, RenderContext& context, const Rect16& region) {
  bool saved = false;
  forEach([&](GObj* object) {
    // Hiding deselects; a hidden object that is still selected must not show
    // through its highlight either.
    if (!IsSelected(object) || !IsDefinedAndShown(object)) return;
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (!kind || !kind->drawSelected || !RectsOverlap(region, DrawnArea(object))) return;
    if (!saved) {
      saved = true;
      SavePortDc(context, true);
    }
    kind->drawSelected(object, context.Port());
  });
  if (saved) SavePortDc(context, false);
}

void DrawSelectionOf(const Sketch* sketch, int32_t category, const Members& members, RenderContext& context,
                     const Rect16& region) {
  DrawHighlights([&](auto visit) { ForEachMember(sketch, category, members, visit); }, context, region);
}

void Draw(DrawRoutine routine, GObj* object, RenderContext& context) {
  if (routine) routine(object, context.Port());
}

// The drawing region, the port's current context and the context's output
// scale belong to the pass; what they were before comes back when it ends,
// so that a pass drawn from inside another (a picture of the selection made
// while painting) leaves the outer one as it was.
class DrawingPassScope {
 public:
  DrawingPassScope(Sketch* sketch, RenderContext& context, const Rect16& drawingRegion, const ScaledOutputState* output)
      : sketch_(sketch),
        context_(context),
        savedRegion_(sketch->drawingRegion),
        savedContext_(context.Port()->CurrentRenderContext()),
        savedOutput_(context.scaledOutput) {
    sketch->drawingRegion = drawingRegion;
    context.Port()->SetCurrentRenderContext(&context);
    if (output) {
      context.scaledOutput = *output;
      context.scaledOutput.active = true;
    }
  }
  ~DrawingPassScope() {
    context_.scaledOutput = savedOutput_;
    context_.Port()->SetCurrentRenderContext(savedContext_);
    sketch_->drawingRegion = savedRegion_;
  }
  DrawingPassScope(const DrawingPassScope&) = delete;
  DrawingPassScope& operator=(const DrawingPassScope&) = delete;

 private:
  Sketch* sketch_;
  RenderContext& context_;
  Rect16 savedRegion_;
  RenderContext* savedContext_;
  ScaledOutputState savedOutput_;
};

struct PassState {
  Sketch* sketch;
  RenderContext& context;
  SketchViewServices& view;
  int32_t pass;
  Rect16 region;        // the drawing region
  Rect16 contentTrack;  // pass 0: what the drawn objects cover
  bool scaled = false;  // drawn at an output scale
};

// What a shown object covers when drawn (its bounds with its label), and,
// while the pass measures the content itself, what it adds to the content.
bool MeasureObject(PassState& state, const GObj* object, bool measureContent, Rect16& area, Rect16& label) {
  area = DrawnArea(object);
  const bool hasLabel = state.view.LabelRect(object, label);
  if (hasLabel) Unite(area, label);
  if (measureContent) {
    Rect16 content = ContentArea(state.view, object);
    if (hasLabel) Unite(content, label);
    Unite(state.contentTrack, content);
  }
  return hasLabel;
}

// Whether a thin shape whose bounds meet the region passes beside it: a
// kind that keeps its shape in pieces along it tells by its drawn line
// whether that line meets the region (widened by the reach of strokes, as
// the bounds are), and then only its label may still reach in.
bool MissedByItsLine(const Rect16& region, const GObj* object, bool hasLabel, const Rect16& label) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!kind || !kind->areaPieces || !kind->intersectsRect) return false;
  if (hasLabel && RectsOverlap(region, label)) return false;
  return kind->intersectsRect(region, object) == 0;
}

bool MeasureObject(PassState& state, const GObj* object, bool measureContent, Rect16& area) {
  Rect16 label;
  return MeasureObject(state, object, measureContent, area, label);
}

// The objects with the drawn-last flag: the first two that a pass draws wait
// for their category's end, where the second is drawn first.
struct HeldBack {
  GObj* objects[2] = {};
  int count = 0;

  bool Hold(GObj* object) {
    if (!(object->flags & kObjectFlagDrawnLast) || count >= 2) return false;
    objects[count++] = object;
    return true;
  }
  void DrawAll(RenderContext& context) {
    for (int i = count - 1; i >= 0; --i) Draw(KindDescriptorOf(objects[i])->draw, objects[i], context);
    count = 0;
  }
};

// Whether the category shows a selected object by its highlight alone.
bool HighlightOnly(int32_t category, const GObj* object, const ClassDescriptor* kind) {
  // A kind without a highlight cannot stand for its object by one; it is
  // drawn as it is rather than not at all.
  return kCategoryHighlightModes[category] == kHighlightInstead && IsSelected(object) && kind && kind->drawSelected;
}

// An object in its place: the object (unless its highlight stands for it, or
// it waits for its category's end), the trace it leaves while it moves, then
// its label. With inRegion false only its place among the held back is taken.
void DrawObjectInPlace(PassState& state, GObj* object, int32_t category, bool hasLabel, HeldBack& held,
                       bool inRegion = true) {
  if (HasDrawFlag(object, kDrawFlagLifted) && !g_drawLifted) return;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!HighlightOnly(category, object, kind) && kind && !held.Hold(object) && inRegion) {
    Draw(kind->draw, object, state.context);
  }
  if (!inRegion) return;
  if (object->traced && object->motionState) TraceObject(object, state.context, category);
  if (hasLabel) state.view.DrawLabelInSketch(object, state.context);
}

void DrawCategoryOnScreen(PassState& state, int32_t category, const Members& members) {
  RenderContext& context = state.context;
  const HighlightMode mode = kCategoryHighlightModes[category];
  bool prepared = false;
  bool metSelected = false;
  HeldBack held;

  ForEachMember(state.sketch, category, members, [&](GObj* object) {
    if (!IsDefinedAndShown(object)) return;
    Rect16 area, label;
    // The index keeps the content rectangle of what it holds.
    const bool hasLabel = MeasureObject(state, object, !members.indexed, area, label);
    if (!RectsOverlap(state.region, area)) return;
    if (MissedByItsLine(state.region, object, hasLabel, label)) return;

    if (!prepared) {
      prepared = true;
      context.PrepareLayer(category);
      if (mode == kHighlightBeneath) DrawSelectionOf(state.sketch, category, members, context, state.region);
    }
    if (IsSelected(object)) metSelected = true;
    DrawObjectInPlace(state, object, category, hasLabel, held);
  });

  held.DrawAll(context);
  if (mode != kHighlightBeneath && metSelected) DrawSelectionOf(state.sketch, category, members, context, state.region);
}

void DrawCategoryForOutput(PassState& state, int32_t category) {
  RenderContext& context = state.context;
  ForEachInCategory(state.sketch, category, [&](GObj* object) {
    if (!IsDefinedAndShown(object)) return;
    if (state.pass == kDrawPassSelectionCopy && !IsSelected(object)) return;
    // The comment record names the object by the rectangle that defines it.
    const Rect16 rect = ContentArea(state.view, object);
    Rect16 area;
    const bool hasLabel = MeasureObject(state, object, false, area);
    if (!RectsOverlap(state.region, area)) return;
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (!kind) return;
    // A context that keeps comments (a metafile's) finds each object's
    // drawing between its records; the others ignore them.
    context.WriteGdiCommentBegin(rect);
    Draw(state.scaled ? kind->drawScaled : kind->draw, object, context);
    if (hasLabel) state.view.DrawLabelInSketch(object, context);
    context.WriteGdiCommentEnd();
  });
}

// The scroll range follows the paint: the walk measures every object on its
// way, the index keeps the measure current.
void KeepScrollRange(PassState& state) {
  if (state.contentTrack != state.sketch->contentRect) {
    state.sketch->contentRect = state.contentTrack;
    if (state.sketch->view) state.view.ScheduleViewUpdate(state.sketch);
  }
}

// The screen pass's end: the overlays, and the scroll range from what the
// pass measured.
void FinishScreenPass(PassState& state) {
  state.view.DispatchSketchOverlays(state.context);
  KeepScrollRange(state);
}

bool IsMoving(const GObj* object) { return object->motionState != 0; }

// The selected objects of the category in drawing order.
std::vector<GObj*> SelectedIn(const Sketch* sketch, int32_t category) {
  std::vector<GObj*> selected;
  ForEachInCategory(sketch, category, [&](GObj* object) {
    if (IsSelected(object)) selected.push_back(object);
  });
  return selected;
}

}  // namespace

void DrawSketch(RenderContext& context, const Rect16& region, int32_t pass, const ScaledOutputState* output) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone) return;
  if (pass != kDrawPassScreen && pass != kDrawPassScaled && pass != kDrawPassSelectionCopy) return;
  if (pass != kDrawPassSelectionCopy && RectIsEmpty(region)) return;

  SketchViewServices& view = SketchViewServicesInUse();
  // The selection's picture is drawn at an output scale when it is given one,
  // as a copy's bitmap and vector picture are.
  const bool scaled = pass == kDrawPassScaled || (pass == kDrawPassSelectionCopy && output);
  PassState state{sketch, context, view, pass, WidenByLineMargin(region), kEmptyRect16, scaled};
  DrawingPassScope scope(sketch, context, state.region, scaled ? output : nullptr);
  Rect16 edited;
  if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);

  // A screen pass visits only what the index finds near the region; the
  // output passes are rare and walk every list.
  std::vector<SpatialCandidate> candidates;
  const bool indexed = pass == kDrawPassScreen && SpatialIndex_Collect(sketch, state.region, candidates);
  size_t next = 0;
  for (int32_t category = kFirstDrawnCategory; category < kCategoryCount; ++category) {
    if (pass == kDrawPassScreen) {
      Members members;
      if (indexed) members = IndexedMembers(candidates, next, category);
      DrawCategoryOnScreen(state, category, members);
    } else {
      DrawCategoryForOutput(state, category);
    }
  }

  if (context.keepsTraces && !RectIsEmpty(sketch->traceArea)) context.DrawTraceLayers(kLowestTraceLayer);

  if (pass == kDrawPassScreen) {
    Rect16 content;
    if (indexed && SpatialIndex_Content(sketch, content)) Unite(state.contentTrack, content);
    FinishScreenPass(state);
  }
}

namespace {

// Where an object stands in a pass: its category, then its place along the
// category's list.
struct PassOrder {
  GObj* object = nullptr;
  int32_t category = 0;
  int64_t place = 0;
  bool operator<(const PassOrder& other) const {
    return category != other.category ? category < other.category : place < other.place;
  }
};

}  // namespace

// The split pass of a region whose parts the index can tell: the moving
// parts in drawing order from the moving objects and the selection placed
// by the index, the parts that stay from the index's candidates of the
// region. Where only a walk of every list can tell, nothing is planned: the
// index does not answer or does not hold an object, a moving object is drawn
// last, or an object drawn last lies in the region (which of those wait for
// their category's end depends on the whole area).
struct StaticPartsInSteps::State {
  Sketch* sketch = nullptr;
  Rect16 region{};  // the drawing region
  std::vector<SpatialCandidate> candidates;
  std::vector<PassOrder> movers;
  bool highlightsMove[kCategoryCount] = {};
  bool highlightsStay[kCategoryCount] = {};
  // Where the pass stands: the category, whether its highlights beneath
  // were drawn, the run of its candidates and the next one of them, the
  // next candidate past the run, the next mover and the gap.
  int32_t category = kFirstDrawnCategory;
  bool categoryBegun = false;
  Members members;
  size_t member = 0;
  size_t next = 0;
  size_t nextMover = 0;
  int32_t gap = 0;
};

StaticPartsInSteps::StaticPartsInSteps() = default;
StaticPartsInSteps::~StaticPartsInSteps() = default;

bool StaticPartsInSteps::UnderWay() const { return state_ != nullptr; }

void StaticPartsInSteps::Reset() { state_.reset(); }

StaticParts StaticPartsInSteps::Begin(const Rect16& region, GObj* const* movingObjects, int32_t movingCount,
                                      std::vector<MovingPart>& moving) {
  state_.reset();
  moving.clear();
  Sketch* sketch = CurrentSketch();
  if (!sketch || RectIsEmpty(region)) return StaticParts::kNotSplit;
  auto state = std::make_unique<State>();
  state->sketch = sketch;
  state->region = WidenByLineMargin(region);
  std::vector<SpatialCandidate>& candidates = state->candidates;
  if (!SpatialIndex_Collect(sketch, state->region, candidates)) return StaticParts::kNeedsWalk;
  for (const SpatialCandidate& candidate : candidates) {
    if ((candidate.object->flags & kObjectFlagDrawnLast) && IsDefinedAndShown(candidate.object)) {
      return StaticParts::kNeedsWalk;
    }
  }
  std::vector<PassOrder>& movers = state->movers;
  movers.reserve(static_cast<size_t>(std::max(movingCount, 0)));
  for (int32_t i = 0; i < movingCount; ++i) {
    GObj* object = movingObjects[i];
    if (!IsMoving(object)) continue;
    if (object->flags & kObjectFlagDrawnLast) return StaticParts::kNeedsWalk;
    if (object->traced) return StaticParts::kNotSplit;
    PassOrder order{object};
    if (!SpatialIndex_OrderOf(sketch, object, order.category, order.place)) return StaticParts::kNeedsWalk;
    movers.push_back(order);
  }
  std::sort(movers.begin(), movers.end());
  std::vector<PassOrder> selected;
  for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
    PassOrder order{object};
    if (!SpatialIndex_OrderOf(sketch, object, order.category, order.place)) return StaticParts::kNeedsWalk;
    selected.push_back(order);
  }
  std::sort(selected.begin(), selected.end());

  for (const PassOrder& order : selected) {
    if (IsMoving(order.object)) {
      state->highlightsMove[order.category] = true;
    } else if (IsDefinedAndShown(order.object) && RectsOverlap(state->region, DrawnArea(order.object))) {
      state->highlightsStay[order.category] = true;
    }
  }
  auto highlightPart = [&](int32_t category) {
    MovingPart part{MovingPart::kHighlights, nullptr, category, {}};
    for (const PassOrder& order : selected) {
      if (order.category == category) part.selected.push_back(order.object);
    }
    moving.push_back(std::move(part));
  };
  for (int32_t category = kFirstDrawnCategory; category < kCategoryCount; ++category) {
    const bool beneath = kCategoryHighlightModes[category] == kHighlightBeneath;
    if (beneath && state->highlightsMove[category]) highlightPart(category);
    for (const PassOrder& order : movers) {
      if (order.category == category) moving.push_back(MovingPart{MovingPart::kObject, order.object, category, {}});
    }
    if (!beneath && state->highlightsMove[category]) highlightPart(category);
  }
  state_ = std::move(state);
  return StaticParts::kSplit;
}

StaticPartsInSteps::Progress StaticPartsInSteps::DrawOn(RenderContext& context, int64_t most,
                                                        ScreenPassLayers& layers) {
  if (!state_) return Progress::kDone;
  State& s = *state_;
  Sketch* sketch = s.sketch;
  if (sketch != CurrentSketch() || context.Mode() == DrawingMode::kNone) return Progress::kStopped;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, s.region, kEmptyRect16};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  bool split = true;
  int64_t drawn = 0;
  auto drawingAbove = [&] {
    if (split && !layers.DrawingAbove(s.gap)) split = false;
    return split;
  };
  auto highlights = [&](int32_t category) {
    if (s.highlightsMove[category]) {
      ++s.gap;
    } else if (s.highlightsStay[category] && drawingAbove()) {
      DrawSelectionOf(sketch, category, s.members, state.context, state.region);
    }
  };
  const std::vector<PassOrder>& movers = s.movers;
  for (; split && s.category < kCategoryCount; ++s.category, s.categoryBegun = false) {
    const int32_t category = s.category;
    const HighlightMode mode = kCategoryHighlightModes[category];
    if (!s.categoryBegun) {
      s.categoryBegun = true;
      s.members = IndexedMembers(s.candidates, s.next, category);
      s.member = 0;
      while (s.nextMover < movers.size() && movers[s.nextMover].category < category) ++s.nextMover;
      if (mode == kHighlightBeneath) highlights(category);
    }
    HeldBack held;
    for (; split && s.member < s.members.count; ++s.member) {
      const SpatialCandidate& candidate = s.members.run[s.member];
      if (IsMoving(candidate.object)) continue;
      // The moving objects before it in the list lie under it.
      while (s.nextMover < movers.size() && movers[s.nextMover].category == category &&
             movers[s.nextMover].place < candidate.place) {
        ++s.nextMover;
        ++s.gap;
      }
      if (!IsDefinedAndShown(candidate.object)) continue;
      Rect16 area;
      const bool hasLabel = MeasureObject(state, candidate.object, false, area);
      if (!RectsOverlap(state.region, area)) continue;
      // The next call begins with this object.
      if (most >= 0 && drawn >= most) return Progress::kMore;
      if (!drawingAbove()) continue;
      DrawObjectInPlace(state, candidate.object, category, hasLabel, held);
      ++drawn;
    }
    if (!split) break;
    while (s.nextMover < movers.size() && movers[s.nextMover].category == category) {
      ++s.nextMover;
      ++s.gap;
    }
    if (mode != kHighlightBeneath) highlights(category);
  }
  if (!split) {
    state_.reset();
    return Progress::kStopped;
  }
  Rect16 content;
  if (SpatialIndex_Content(sketch, content)) {
    Rect16 edited;
    if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);
    Unite(state.contentTrack, content);
    KeepScrollRange(state);
  }
  state_.reset();
  return Progress::kDone;
}

StaticParts DrawStaticParts(RenderContext& context, const Rect16& region, const Rect16& whole,
                            GObj* const* movingObjects, int32_t movingCount, bool mayWalk, ScreenPassLayers& layers,
                            std::vector<MovingPart>& moving) {
  moving.clear();
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone || RectIsEmpty(region)) return StaticParts::kNotSplit;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, WidenByLineMargin(region), kEmptyRect16};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  // Which objects wait for their category's end is what a pass over the
  // whole area finds; what is drawn, only what meets the region.
  const Rect16 wholeRegion = WidenByLineMargin(whole);

  bool split = true;
  {
    StaticPartsInSteps inSteps;
    const StaticParts planned = inSteps.Begin(region, movingObjects, movingCount, moving);
    if (planned == StaticParts::kNotSplit) return planned;
    if (planned == StaticParts::kSplit) {
      return inSteps.DrawOn(context, -1, layers) == StaticPartsInSteps::Progress::kDone ? StaticParts::kSplit
                                                                                        : StaticParts::kNotSplit;
    }
  }
  moving.clear();
  if (!mayWalk) return StaticParts::kNeedsWalk;

  // A category's highlights are drawn together: where a moving object is
  // selected they move as one part, the others' among them. Where a moving
  // object is drawn last, which objects wait for the category's end depends
  // on where it is: every object so marked is a moving part there.
  bool highlightsMove[kCategoryCount] = {};
  bool highlightsStay[kCategoryCount] = {};
  bool heldBackMoves[kCategoryCount] = {};
  for (int32_t category = kFirstDrawnCategory; category < kCategoryCount; ++category) {
    ForEachInCategory(sketch, category, [&](GObj* object) {
      if (IsMoving(object) && (object->flags & kObjectFlagDrawnLast)) heldBackMoves[category] = true;
      if (!IsSelected(object)) return;
      if (IsMoving(object)) {
        highlightsMove[category] = true;
      } else if (IsDefinedAndShown(object) && RectsOverlap(state.region, DrawnArea(object))) {
        highlightsStay[category] = true;
      }
    });
  }
  // Every moving part is listed, wherever it lies: it may move into the
  // region. So the pass walks the lists rather than asking the index.
  int32_t gap = 0;
  auto movingPart = [&](MovingPart::Kind kind, GObj* object, int32_t category) {
    moving.push_back(MovingPart{kind, object, category, {}});
    if (kind == MovingPart::kHighlights) moving.back().selected = SelectedIn(sketch, category);
    ++gap;
  };
  auto drawingAbove = [&] {
    if (split && !layers.DrawingAbove(gap)) split = false;
    return split;
  };
  auto highlights = [&](int32_t category) {
    if (highlightsMove[category]) {
      movingPart(MovingPart::kHighlights, nullptr, category);
    } else if (highlightsStay[category] && drawingAbove()) {
      DrawSelectionOf(sketch, category, Members{}, context, state.region);
    }
  };
  for (int32_t category = kFirstDrawnCategory; split && category < kCategoryCount; ++category) {
    const HighlightMode mode = kCategoryHighlightModes[category];
    if (mode == kHighlightBeneath) highlights(category);
    HeldBack held;
    ForEachInCategory(sketch, category, [&](GObj* object) {
      if (!split) return;
      // A moving object is listed even while it is undefined: it may come
      // back on a later step.
      const bool shown = IsDefinedAndShown(object);
      if (!shown && !IsMoving(object)) return;
      Rect16 area;
      const bool hasLabel = shown && MeasureObject(state, object, true, area);
      if (IsMoving(object) && object->traced) {
        split = false;
        return;
      }
      if (IsMoving(object) || (heldBackMoves[category] && (object->flags & kObjectFlagDrawnLast))) {
        movingPart(MovingPart::kObject, object, category);
        return;
      }
      if (!RectsOverlap(wholeRegion, area)) return;
      // Outside the region an object drawn last still takes its place among
      // those that wait; what it draws there falls outside the port's clip.
      const bool inRegion = RectsOverlap(state.region, area);
      if (inRegion ? !drawingAbove() : !(object->flags & kObjectFlagDrawnLast)) return;
      DrawObjectInPlace(state, object, category, hasLabel, held, inRegion);
    });
    if (heldBackMoves[category]) {
      movingPart(MovingPart::kHeldBack, nullptr, category);
    } else if (held.count > 0 && drawingAbove()) {
      held.DrawAll(context);
    }
    if (split && mode != kHighlightBeneath) highlights(category);
  }
  if (!split) return StaticParts::kNotSplit;
  Rect16 edited;
  if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);
  KeepScrollRange(state);
  return StaticParts::kSplit;
}

void DrawMovingParts(RenderContext& context, const Rect16& region, const Rect16& whole,
                     const std::vector<MovingPart>& moving, ScreenPassLayers& layers) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone || RectIsEmpty(region)) return;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, WidenByLineMargin(region), sketch->contentRect};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  // Which objects wait for their category's end is what a pass over the
  // whole area finds.
  const Rect16 wholeRegion = WidenByLineMargin(whole);
  HeldBack held;
  layers.LayOver(0);
  int32_t gap = 0;
  for (const MovingPart& part : moving) {
    if (part.kind == MovingPart::kHighlights) {
      DrawHighlights(
          [&](auto visit) {
            for (GObj* object : part.selected) visit(object);
          },
          context, state.region);
    } else if (part.kind == MovingPart::kHeldBack) {
      held.DrawAll(context);
    } else if (IsDefinedAndShown(part.object)) {
      Rect16 area;
      const bool hasLabel = MeasureObject(state, part.object, false, area);
      if (RectsOverlap(wholeRegion, area)) {
        DrawObjectInPlace(state, part.object, part.category, hasLabel, held, RectsOverlap(state.region, area));
      }
    }
    layers.LayOver(++gap);
  }
  // The moving objects change the scroll range; the index follows them.
  Rect16 content;
  if (SpatialIndex_Content(sketch, content)) {
    state.contentTrack = kEmptyRect16;
    Rect16 edited;
    if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);
    Unite(state.contentTrack, content);
  }
  FinishScreenPass(state);
}

Rect16 ObjectDrawnArea(const GObj* object) {
  Rect16 area = DrawnArea(object);
  Rect16 label;
  if (SketchViewServicesInUse().LabelRect(object, label)) Unite(area, label);
  return area;
}

namespace {

// Whether the object can be drawn in its category's layer alone: one that
// waits for its category's end, stands for itself by its highlight or leaves
// a trace depends on what else the pass draws.
bool DrawsApart(const GObj* object, int32_t category) {
  return !(object->flags & kObjectFlagDrawnLast) && !HighlightOnly(category, object, KindDescriptorOf(object)) &&
         !(object->traced && object->motionState);
}

}  // namespace

bool DrawsObjectApart(const GObj* object) {
  const int32_t category = GetObjectCategory(object);
  return category > 0 && category < kCategoryCount && DrawsApart(object, category);
}

LiftedObjectsDrawScope::LiftedObjectsDrawScope() : previous_(g_drawLifted) { g_drawLifted = true; }
LiftedObjectsDrawScope::~LiftedObjectsDrawScope() { g_drawLifted = previous_; }

StaticParts DrawCategoriesApart(RenderContext& context, const Rect16& region, ScreenPassLayers& layers) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone || RectIsEmpty(region)) return StaticParts::kNotSplit;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, WidenByLineMargin(region), kEmptyRect16};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  Rect16 edited;
  if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);
  std::vector<SpatialCandidate> candidates;
  const bool indexed = SpatialIndex_Collect(sketch, state.region, candidates);
  size_t next = 0;
  bool split = true;
  for (int32_t category = kFirstDrawnCategory; split && category < kCategoryCount; ++category) {
    Members members;
    if (indexed) members = IndexedMembers(candidates, next, category);
    bool into = false;
    HeldBack held;
    ForEachMember(sketch, category, members, [&](GObj* object) {
      if (!split || !IsDefinedAndShown(object)) return;
      Rect16 area;
      const bool hasLabel = MeasureObject(state, object, !indexed, area);
      if (!RectsOverlap(state.region, area)) return;
      if (!DrawsApart(object, category) || (!into && !layers.DrawingAbove(category))) {
        split = false;
        return;
      }
      into = true;
      DrawObjectInPlace(state, object, category, hasLabel, held);
    });
  }
  // The last layer drawn must blend like the others.
  if (split && !layers.DrawingAbove(-1)) split = false;
  if (!split) return StaticParts::kNotSplit;
  Rect16 content;
  if (indexed && SpatialIndex_Content(sketch, content)) Unite(state.contentTrack, content);
  KeepScrollRange(state);
  return StaticParts::kSplit;
}

bool DrawObjectApart(RenderContext& context, GObj* object, int32_t category, const Rect16& region) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone) return false;
  if (!IsDefinedAndShown(object) || RectIsEmpty(region)) return true;
  if (!DrawsApart(object, category)) return false;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, WidenByLineMargin(region), kEmptyRect16};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  Rect16 area;
  const bool hasLabel = MeasureObject(state, object, false, area);
  if (!RectsOverlap(state.region, area)) return true;
  HeldBack held;
  DrawObjectInPlace(state, object, category, hasLabel, held);
  return true;
}

void DrawOverCategoryLayers(RenderContext& context, const Rect16& region,
                            const std::vector<GObj*> (&selected)[kCategoryCount], ScreenPassLayers& layers) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone || RectIsEmpty(region)) return;
  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, kDrawPassScreen, WidenByLineMargin(region), sketch->contentRect};
  DrawingPassScope scope(sketch, context, state.region, nullptr);
  auto highlights = [&](int32_t category) {
    DrawHighlights(
        [&](auto visit) {
          for (GObj* object : selected[category]) visit(object);
        },
        context, state.region);
  };
  for (int32_t category = kFirstDrawnCategory; category < kCategoryCount; ++category) {
    const bool beneath = kCategoryHighlightModes[category] == kHighlightBeneath;
    if (beneath) highlights(category);
    layers.LayOver(category);
    if (!beneath) highlights(category);
  }
  Rect16 content;
  if (SpatialIndex_Content(sketch, content)) {
    state.contentTrack = kEmptyRect16;
    Rect16 edited;
    if (view.EditedTextRect(edited)) Unite(state.contentTrack, edited);
    Unite(state.contentTrack, content);
  }
  FinishScreenPass(state);
}

void DrawSelectionForCopy(RenderContext& context, const Rect16& region, const ScaledOutputState* output) {
  DrawSketch(context, region, kDrawPassSelectionCopy, output);
}

}  // namespace vgp
