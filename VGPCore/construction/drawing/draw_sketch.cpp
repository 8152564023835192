// Drawing the current sketch layer by layer for the screen, printing, export and picture copies.

#include "VGPCore/construction/drawing/draw_sketch.h"

#include <vector>

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"

namespace vgp {

namespace {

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

template <class Visit>
void ForEachMember(const Sketch* sketch, int32_t category, const Members& members, Visit visit) {
  if (!members.indexed) {
    ForEachInCategory(sketch, category, visit);
    return;
  }
  for (size_t i = 0; i < members.count; ++i) visit(members.run[i].object);
}

void DrawSelectionOf(const Sketch* sketch, int32_t category, const Members& members, RenderContext& context,
                     const Rect16& region) {
  bool saved = false;
  ForEachMember(sketch, category, members, [&](GObj* object) {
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
};

void DrawCategoryOnScreen(PassState& state, int32_t category, const Members& members) {
  RenderContext& context = state.context;
  const HighlightMode mode = kCategoryHighlightModes[category];
  bool prepared = false;
  bool metSelected = false;
  GObj* heldBack[2] = {};
  int heldCount = 0;

  ForEachMember(state.sketch, category, members, [&](GObj* object) {
    if (!IsDefinedAndShown(object)) return;
    Rect16 area = DrawnArea(object);
    Rect16 label;
    const bool hasLabel = state.view.LabelRect(object, label);
    if (hasLabel) Unite(area, label);
    // The index keeps the content rectangle of what it holds.
    if (!members.indexed) {
      Rect16 content = ContentArea(state.view, object);
      if (hasLabel) Unite(content, label);
      Unite(state.contentTrack, content);
    }
    if (!RectsOverlap(state.region, area)) return;

    if (!prepared) {
      prepared = true;
      context.PrepareLayer(category);
      if (mode == kHighlightBeneath) DrawSelectionOf(state.sketch, category, members, context, state.region);
    }
    const ClassDescriptor* kind = KindDescriptorOf(object);
    const bool selected = IsSelected(object);
    if (selected) metSelected = true;
    // A kind without a highlight cannot stand for its object by one; it is
    // drawn as it is rather than not at all.
    const bool highlightOnly = mode == kHighlightInstead && selected && kind && kind->drawSelected;
    if (!highlightOnly && kind) {
      if ((object->flags & kObjectFlagDrawnLast) && heldCount < 2) {
        heldBack[heldCount++] = object;
      } else {
        Draw(kind->draw, object, context);
      }
    }
    if (object->traced && object->motionState) TraceObject(object, context, category);
    if (hasLabel) state.view.DrawLabelInSketch(object, context);
  });

  for (int i = heldCount - 1; i >= 0; --i) Draw(KindDescriptorOf(heldBack[i])->draw, heldBack[i], context);
  if (mode != kHighlightBeneath && metSelected) DrawSelectionOf(state.sketch, category, members, context, state.region);
}

void DrawCategoryForOutput(PassState& state, int32_t category) {
  RenderContext& context = state.context;
  ForEachInCategory(state.sketch, category, [&](GObj* object) {
    if (!IsDefinedAndShown(object)) return;
    if (state.pass == kDrawPassSelectionCopy && !IsSelected(object)) return;
    // The comment record names the object by the rectangle that defines it.
    const Rect16 rect = ContentArea(state.view, object);
    Rect16 area = DrawnArea(object);
    Rect16 label;
    const bool hasLabel = state.view.LabelRect(object, label);
    if (hasLabel) Unite(area, label);
    if (!RectsOverlap(state.region, area)) return;
    const ClassDescriptor* kind = KindDescriptorOf(object);
    if (!kind) return;
    // A context that keeps comments (a metafile's) finds each object's
    // drawing between its records; the others ignore them.
    context.WriteGdiCommentBegin(rect);
    Draw(state.pass == kDrawPassScaled ? kind->drawScaled : kind->draw, object, context);
    if (hasLabel) state.view.DrawLabelInSketch(object, context);
    context.WriteGdiCommentEnd();
  });
}

}  // namespace

void DrawSketch(RenderContext& context, const Rect16& region, int32_t pass, const ScaledOutputState* output) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || context.Mode() == DrawingMode::kNone) return;
  if (pass != kDrawPassScreen && pass != kDrawPassScaled && pass != kDrawPassSelectionCopy) return;
  if (pass != kDrawPassSelectionCopy && RectIsEmpty(region)) return;

  SketchViewServices& view = SketchViewServicesInUse();
  PassState state{sketch, context, view, pass, WidenByLineMargin(region), kEmptyRect16};
  DrawingPassScope scope(sketch, context, state.region, pass == kDrawPassScaled ? output : nullptr);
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
      if (indexed) {
        while (next < candidates.size() && candidates[next].category < category) ++next;
        members.run = candidates.data() + next;
        while (next < candidates.size() && candidates[next].category == category) ++next;
        members.count = static_cast<size_t>(candidates.data() + next - members.run);
        members.indexed = true;
      }
      DrawCategoryOnScreen(state, category, members);
    } else {
      DrawCategoryForOutput(state, category);
    }
  }

  if (context.keepsTraces && !RectIsEmpty(sketch->traceArea)) context.DrawTraceLayers(kLowestTraceLayer);

  if (pass == kDrawPassScreen) {
    Rect16 content;
    if (indexed && SpatialIndex_Content(sketch, content)) Unite(state.contentTrack, content);
    view.DispatchSketchOverlays(context);
    // The scroll range follows the paint: the walk measures every object on
    // its way, the index keeps the measure current.
    if (state.contentTrack != sketch->contentRect) {
      sketch->contentRect = state.contentTrack;
      if (sketch->view) view.ScheduleViewUpdate(sketch);
    }
  }
}

void DrawSketchRegion(const Rect16& region, RenderContext& context) {
  DrawSketch(context, region, kDrawPassScreen, nullptr);
}

void DrawSketchScaled(const ScaledOutputState& output, RenderContext& context, const Rect16& region) {
  DrawSketch(context, region, kDrawPassScaled, &output);
}

void DrawSelectionForCopy(RenderContext& context) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  DrawSketch(context, sketch->visibleRect, kDrawPassSelectionCopy, nullptr);
}

void DrawCategorySelection(int32_t category, RenderContext& context, const Rect16& region) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || category < 0 || category >= kCategoryCount || context.Mode() == DrawingMode::kNone) return;
  DrawSelectionOf(sketch, category, Members{}, context, region);
}

}  // namespace vgp
