// Drawing a sketch: categories and highlights in order, the region, labels, traces, painting, printing and copying.

#include "VGPCore/construction/drawing/draw_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/recording_sketch_view_services.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"

namespace vgp {
namespace {

using Calls = std::vector<std::string>;
using testing::RecordingPort;
using testing::RecordingRenderContext;

// Kind 1 has all three draw slots; kind 3 has no highlight (its objects are
// never meant to be selected). Every slot writes one line into the port's log.
struct DrawKind {
  // Log names by object address. Register clears them, since a later test's object may get the
  // same address.
  static inline std::map<const GObj*, std::string> names;
  // The sketch's drawing region as each Draw call found it, in call order; highlights and scaled
  // drawing do not add to it.
  static inline std::vector<Rect16> regionsSeen;

  static std::string Name(const GObj* object) {
    auto it = names.find(object);
    return it == names.end() ? "?" : it->second;
  }
  // The cast is unchecked, so every port given to these slots must be a RecordingPort.
  static RecordingPort& Log(GraphicsPort* port) { return *static_cast<RecordingPort*>(port); }

  static void Draw(GObj* object, GraphicsPort* port) {
    regionsSeen.push_back(CurrentSketch()->drawingRegion);
    // A draw whose flags are exactly 0x80 is logged as a trace, which sets it apart from the
    // object's ordinary draw in the same pass.
    Log(port).calls.push_back("draw " + Name(object) + (object->drawFlags == 0x80 ? " as trace" : ""));
  }
  static void DrawSelected(GObj* object, GraphicsPort* port) {
    // A highlight is expected between a saved and a restored graphics state; at depth 0 the line
    // gains "unsaved" and no longer matches the expected log.
    Log(port).calls.push_back("highlight " + Name(object) + (Log(port).stateDepth > 0 ? "" : " unsaved"));
  }
  static void DrawScaled(GObj* object, GraphicsPort* port) {
    const RenderContext* context = port->CurrentRenderContext();
    std::string line = "scaled " + Name(object);
    if (!context) {
      line += " without context";
    } else if (context->scaledOutput.active) {
      const ScaledOutputState& s = context->scaledOutput;
      // The scale is logged as a whole percentage: 6.25 with offsets -100 and 20 gives "x625%
      // -100,20".
      line += " x" + std::to_string(static_cast<int>(s.scale * 100)) + "% " + std::to_string(s.offsetX) + "," +
              std::to_string(s.offsetY);
    }
    Log(port).calls.push_back(line);
  }

  // Starts from an empty table, so kinds registered by a single test do not carry over. Kinds 1
  // and 2 have the same slots; the tests use 2 for lines, which reach beyond their defining
  // points.
  static void Register() {
    ResetKindTable();
    KindOperations full;
    full.draw = &Draw;
    full.drawSelected = &DrawSelected;
    full.drawScaled = &DrawScaled;
    RegisterKindOperations(KindId{1}, full);
    RegisterKindOperations(KindId{2}, full);
    KindOperations plain;
    plain.draw = &Draw;
    RegisterKindOperations(KindId{3}, plain);
    names.clear();
    regionsSeen.clear();
  }
};

// Labels and overlays go into the same log as the drawing.
class DrawViewServices : public testing::ScopedRecordingSketchViewServices {
 public:
  RecordingPort* port = nullptr;
  void DrawLabelInSketch(GObj* object, RenderContext&) override {
    port->calls.push_back("label " + DrawKind::Name(object));
  }
  void DispatchSketchOverlays(RenderContext&) override { port->calls.push_back("overlays"); }
};

// Builds figures by linking bare records into the sketch's lists, without constraints, solvers or
// undo, then compares the log of a pass with the calls expected.
class DrawSketchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    DrawKind::Register();
    SetLineMargin(kScreenLineMargin);
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    services_.names[sketch_] = "S";
    view_.names[sketch_] = "S";
    view_.port = &port_;
    context_.nameOf = &DrawKind::Name;
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    sketch_->visibleRect = kView;
    sketch_->contentRect = kEmptyRect16;
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    SetLineMargin(kScreenLineMargin);
    ResetKindTable();
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  static constexpr Rect16 kView{0, 0, 800, 600};

  // A defined, shown object at the end of the construction order and of the
  // category's list.
  GObj* Add(const std::string& name, int32_t category, Rect16 bounds, int32_t kind = 1) {
    GObj prototype{};
    GObj* object = CreateObjectRecord(kind, prototype);
    EXPECT_NE(object, nullptr);
    object->bounds = bounds;
    // The caller's bounds serve as the extent too; tests of unbounded objects change the extent
    // afterwards.
    object->extent = bounds;
    object->defined = 1;
    // The construction order is an open list with first and last pointers: the new object goes
    // behind the old last one, or becomes the first in an empty sketch.
    object->previousInOrder = sketch_->lastObject;
    object->nextInOrder = nullptr;
    (sketch_->lastObject ? sketch_->lastObject->nextInOrder : sketch_->firstObject) = object;
    sketch_->lastObject = object;
    GObj*& first = sketch_->categoryLists[category];
    if (!first) {
      // A category list is a ring: a lone object is its own neighbour on both sides, and the last
      // object is reached as the first one's previousInCategory.
      first = object->previousInCategory = object->nextInCategory = object;
    } else {
      GObj* last = first->previousInCategory;
      last->nextInCategory = object;
      object->previousInCategory = last;
      object->nextInCategory = first;
      first->previousInCategory = object;
    }
    DrawKind::names[object] = name;
    return object;
  }
  GObj* AddSelected(const std::string& name, int32_t category, Rect16 bounds, int32_t kind = 1) {
    GObj* object = Add(name, category, bounds, kind);
    Selection_Add(object);
    return object;
  }

  // Clears only the port's log. The content rectangle, the trace area and regionsSeen carry over
  // from one Paint to the next, which tests with several paints rely on.
  Calls Paint(Rect16 region = kView) {
    port_.calls.clear();
    DrawSketch(context_, region, kDrawPassScreen, nullptr);
    return port_.calls;
  }

  testing::ScopedRecordingSketchServices services_;
  DrawViewServices view_;
  RecordingPort port_;
  RecordingRenderContext context_{&port_};
  Sketch* sketch_ = nullptr;
  int64_t live_ = 0;
};

// Lies within the default view, so an object here is drawn there unless something other than its
// place keeps it out.
constexpr Rect16 kSomewhere{100, 100, 120, 120};

TEST_F(DrawSketchTest, CategoriesAreDrawnFromOneToElevenAndCategoryZeroNever) {
  Add("point", 11, kSomewhere);
  Add("rule", 0, kSomewhere);
  Add("line", 5, kSomewhere);
  Add("interior", 1, kSomewhere);
  Add("circle", 5, kSomewhere);
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 1", "draw interior", "prepare-layer 5", "draw line", "draw circle",
                            "prepare-layer 11", "draw point", "overlays"}));
}

// Per category an unselected object U and a selected object S, in that order.
TEST_F(DrawSketchTest, EachCategoryShowsItsSelectedObjectsByItsHighlightMode) {
  // Indexed by category; the entry for category 0 is not read, as both loops start at 1. Mode 0
  // puts the highlights under the whole category, mode 1 puts them over it, and mode 2 shows a
  // selected object by its highlight alone.
  const int kModes[kCategoryCount] = {2, 1, 1, 2, 0, 0, 0, 2, 1, 1, 0, 0};
  for (int32_t category = 1; category < kCategoryCount; ++category) {
    Add("U" + std::to_string(category), category, kSomewhere);
    AddSelected("S" + std::to_string(category), category, kSomewhere);
  }
  Calls expected;
  for (int32_t category = 1; category < kCategoryCount; ++category) {
    const std::string u = "U" + std::to_string(category);
    const std::string s = "S" + std::to_string(category);
    expected.push_back("prepare-layer " + std::to_string(category));
    switch (kModes[category]) {
      case 0:
        expected.insert(expected.end(), {"highlight " + s, "draw " + u, "draw " + s});
        break;
      case 1:
        expected.insert(expected.end(), {"draw " + u, "draw " + s, "highlight " + s});
        break;
      case 2:
        expected.insert(expected.end(), {"draw " + u, "highlight " + s});
        break;
    }
  }
  expected.push_back("overlays");
  EXPECT_EQ(Paint(), expected);
  EXPECT_EQ(port_.stateDepth, 0);
}

TEST_F(DrawSketchTest, HighlightsAfterACategoryNeedASelectedObjectInTheRegion) {
  const Rect16 region{0, 0, 200, 200};
  const Rect16 far{500, 500, 520, 520};
  Add("U1", 1, kSomewhere);  // mode 1
  AddSelected("S1", 1, far);
  Add("U3", 3, kSomewhere);  // mode 2
  AddSelected("S3", 3, far);
  Add("U5", 5, kSomewhere);  // mode 0: the highlight step runs, but finds nothing to draw
  AddSelected("S5", 5, far);
  EXPECT_EQ(Paint(region), (Calls{"prepare-layer 1", "draw U1", "prepare-layer 3", "draw U3", "prepare-layer 5",
                                  "draw U5", "overlays"}));
  EXPECT_EQ(port_.stateDepth, 0);
}

TEST_F(DrawSketchTest, ASelectedObjectWithoutAHighlightIsStillDrawnInAHighlightOnlyCategory) {
  // Category 3 leaves out a selected object's own drawing in favour of its highlight. Kind 3 has
  // none, so it must fall back on the draw slot or the object would vanish.
  AddSelected("plain", 3, kSomewhere, 3);
  AddSelected("full", 3, kSomewhere, 1);
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 3", "draw plain", "highlight full", "overlays"}));
}

TEST_F(DrawSketchTest, HiddenAndUndefinedObjectsAreNeitherDrawnNorHighlightedNorMeasured) {
  GObj* hidden = AddSelected("hidden", 11, {300, 300, 310, 310});
  hidden->visibility = kObjectHiddenByUser;
  GObj* undefined = AddSelected("undefined", 11, {400, 400, 410, 410});
  undefined->defined = 0;
  GObj* system = Add("system", 9, kSomewhere);
  system->visibility = kObjectHiddenBySystem;
  Add("shown", 11, kSomewhere);
  // Category 9 has nothing to draw, so its layer is not prepared either.
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 11", "draw shown", "overlays"}));
  EXPECT_EQ(sketch_->contentRect, kSomewhere);
}

TEST_F(DrawSketchTest, OnlyObjectsThatMeetTheRegionWidenedByTheLineMarginAreDrawn) {
  // With a margin of 5 the region's 100 to 200 becomes 95 to 205. An object starting at 205 just
  // touches it and is drawn; one starting at 206 is not.
  SetLineMargin(5);
  const Rect16 region{100, 100, 200, 200};
  Add("inside", 11, {150, 150, 160, 160});
  Add("inMargin", 11, {205, 150, 210, 160});
  Add("beyond", 11, {206, 150, 210, 160});
  GObj* labelled = Add("labelled", 11, {300, 300, 310, 310});
  // The object itself is far outside, but its label starts at 190, within the region, and that
  // brings in both.
  view_.labels[labelled] = {190, 190, 230, 210};
  // A line is drawn where it crosses the region, wherever its defining
  // points (its extent) lie.
  GObj* line = Add("line", 5, {0, 150, 800, 160}, 2);
  line->extent = {600, 150, 700, 160};
  view_.unbounded.insert(line);
  // Being unbounded does not exempt an object from the region test: these bounds start at 500, so
  // it is left out.
  GObj* offscreen = Add("offscreen", 5, {500, 500, 900, 600}, 2);
  offscreen->extent = {550, 550, 560, 560};
  view_.unbounded.insert(offscreen);

  const Rect16 before{1, 2, 3, 4};
  sketch_->drawingRegion = before;
  EXPECT_EQ(Paint(region), (Calls{"prepare-layer 5", "draw line", "prepare-layer 11", "draw inside", "draw inMargin",
                                  "draw labelled", "label labelled", "overlays"}));
  EXPECT_EQ(DrawKind::regionsSeen, std::vector<Rect16>(4, Rect16{95, 95, 205, 205}));
  EXPECT_EQ(sketch_->drawingRegion, before) << "the drawing region is put back after the pass";
}

TEST_F(DrawSketchTest, TheDrawingRegionIsHeldToTheSixteenBitRange) {
  Add("edge", 11, {32700, -32768, 32767, -32700});
  // With the screen margin of 12, 32760 becomes 32748 and -32760 becomes -32748, while -32768 and
  // 32767 have no room left and stay; wrapping round would turn the region inside out.
  EXPECT_EQ(Paint({32760, -32768, 32767, -32760}), (Calls{"prepare-layer 11", "draw edge", "overlays"}));
  EXPECT_EQ(DrawKind::regionsSeen, (std::vector<Rect16>{{32748, -32768, 32767, -32748}}));
}

TEST_F(DrawSketchTest, AnEmptyRegionOrAContextWithoutAPortDrawsNothingAndMeasuresNothing) {
  // Lets a needless content update show up in view_.calls, because updates are scheduled only for
  // a sketch with a view.
  sketch_->view = sketch_;  // any non-null view
  Add("point", 11, kSomewhere);
  EXPECT_EQ(Paint(kEmptyRect16), Calls{});
  // The right edge lies left of the left edge, which counts as empty.
  EXPECT_EQ(Paint({50, 50, 40, 60}), Calls{});
  RenderContext portless(nullptr);
  EXPECT_EQ(portless.Mode(), DrawingMode::kNone);
  DrawSketch(portless, kView, kDrawPassScreen, nullptr);
  DrawSketch(context_, kView, 3, nullptr);
  EXPECT_EQ(port_.calls, Calls{});
  EXPECT_EQ(sketch_->contentRect, kEmptyRect16);
  EXPECT_EQ(view_.calls, Calls{});

  SetCurrentSketch(nullptr);
  DrawSketch(context_, kView, kDrawPassScreen, nullptr);
  DrawSelectionForCopy(context_, kView, nullptr);
  SetCurrentSketch(sketch_);
  EXPECT_EQ(port_.calls, Calls{});
}

TEST_F(DrawSketchTest, ObjectsFlaggedToBeDrawnLastWaitForTheRestOfTheirCategory) {
  // Two objects per category can be held back. A and C take the places, E and G are drawn in turn,
  // and the held ones follow in reverse, C before A.
  Add("A", 11, kSomewhere)->flags = kObjectFlagDrawnLast;
  Add("B", 11, kSomewhere);
  // The flag is tested as a bit, so other bits beside it do not matter; F shows that another bit
  // alone does not hold an object back.
  Add("C", 11, kSomewhere)->flags = kObjectFlagDrawnLast | 0x10;
  Add("D", 11, kSomewhere);
  Add("E", 11, kSomewhere)->flags = kObjectFlagDrawnLast;  // a third one is drawn at once
  Add("F", 11, kSomewhere)->flags = 0x2;
  AddSelected("G", 11, kSomewhere)->flags = kObjectFlagDrawnLast;  // a fourth one too
  Add("H", 10, kSomewhere)->flags = kObjectFlagDrawnLast;          // counted per category
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 10", "draw H", "prepare-layer 11", "highlight G", "draw B", "draw D",
                            "draw E", "draw F", "draw G", "draw C", "draw A", "overlays"}));
}

TEST_F(DrawSketchTest, ShownLabelsFollowTheirObjectsAndSelectedOnesInHighlightOnlyCategories) {
  GObj* a = Add("A", 3, kSomewhere);
  GObj* s = AddSelected("S", 3, kSomewhere);
  view_.labels[a] = {130, 100, 150, 110};
  view_.labels[s] = {130, 120, 150, 130};
  // The label of S is drawn with the objects although S's own drawing is left out; its highlight
  // follows after the whole category.
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 3", "draw A", "label A", "label S", "highlight S", "overlays"}));
}

TEST_F(DrawSketchTest, MovingTracedObjectsLeaveTracesAndTheTraceLayersComeLast) {
  context_.keepsTraces = true;
  GObj* moving = Add("moving", 5, {100, 100, 200, 150});
  // A trace needs all three: a context that keeps traces, a traced object and motion. The object
  // still lacks the motion, and dragged lacks the tracing.
  moving->traced = 1;
  moving->motionState = 1;
  moving->drawFlags = 0x01;  // highlighted: the trace is not
  GObj* still = Add("still", 5, {300, 300, 310, 310});
  still->traced = 1;
  GObj* dragged = Add("dragged", 11, {400, 400, 410, 410});
  dragged->motionState = 1;
  services_.calls.clear();

  // moving is drawn twice, first as itself and then into the trace layer. The layer call gets its
  // bounds widened by 12: 100,100,200,150 becomes 88,88,212,162.
  EXPECT_EQ(Paint(),
            (Calls{"prepare-layer 5", "draw moving", "trace moving layer 5 88,88,212,162", "draw moving as trace",
                   "draw still", "prepare-layer 11", "draw dragged", "trace-layers 1", "overlays"}));
  EXPECT_EQ(sketch_->traceArea, (Rect16{88, 88, 212, 162}));
  EXPECT_EQ(moving->drawFlags, 0x01) << "the object's own look comes back after its trace";
  EXPECT_EQ(std::count(services_.calls.begin(), services_.calls.end(), "MarkCommandGroupDirty 13"), 1);
  Paint();
  EXPECT_EQ(std::count(services_.calls.begin(), services_.calls.end(), "MarkCommandGroupDirty 13"), 1)
      << "only the first trace wakes the trace commands";
}

TEST_F(DrawSketchTest, TheTraceAreaTakesOnlyWhatTheTraceLayerCanHold) {
  context_.keepsTraces = true;
  // The widened bounds start at 88, but the layer starts at 150, so only the left edge is cut;
  // top, right and bottom fit.
  const Rect16 layer{150, 0, 1000, 1000};
  context_.traceLayerHolds = &layer;
  GObj* moving = Add("moving", 5, {100, 100, 200, 150});
  moving->traced = 1;
  moving->motionState = 1;
  Paint();
  EXPECT_EQ(sketch_->traceArea, (Rect16{150, 88, 212, 162}));
}

TEST_F(DrawSketchTest, TraceLayersAreDrawnOnlyByAContextThatKeepsTracesAndOnlyWhenThereAreTraces) {
  Add("point", 11, kSomewhere);
  context_.keepsTraces = true;
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 11", "draw point", "overlays"}));
  // A trace area that is not empty is what marks traces as present; no moving object is needed in
  // this pass.
  sketch_->traceArea = {10, 10, 20, 20};
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 11", "draw point", "trace-layers 1", "overlays"}));
  context_.keepsTraces = false;
  EXPECT_EQ(Paint(), (Calls{"prepare-layer 11", "draw point", "overlays"}));
}

TEST_F(DrawSketchTest, PaintingMeasuresEveryDrawnObjectIntoTheContentRectangle) {
  sketch_->view = sketch_;
  Add("near", 11, kSomewhere);
  GObj* far = Add("far", 5, {2000, 2000, 2100, 2010});  // outside the region, still measured
  view_.labels[far] = {2100, 1990, 2150, 2000};
  Add("rule", 0, {-500, -500, -400, -400});  // never drawn, not measured
  GObj* line = Add("line", 5, {0, 0, 10, 10}, 2);
  // Measured by its extent, not its bounds: the bounds would put the top of the content rectangle
  // at 0, the extent gives 5.
  line->extent = {-50, 5, 60, 6};
  view_.unbounded.insert(line);
  view_.editing = true;
  view_.editedText = {700, 700, 800, 720};

  Paint({0, 0, 200, 200});
  // Left and top come from the line's extent, right from the label of far and bottom from far
  // itself. The edited text lies inside and changes nothing.
  EXPECT_EQ(sketch_->contentRect, (Rect16{-50, 5, 2150, 2010}));
  EXPECT_EQ(view_.calls, Calls{"ScheduleViewUpdate S"});
  Paint({0, 0, 200, 200});
  EXPECT_EQ(view_.calls, Calls{"ScheduleViewUpdate S"}) << "unchanged: no second update";

  sketch_->view = nullptr;
  // Grows the rectangle to -100, -100, so the silence that follows is due to the missing view and
  // not to an unchanged result.
  view_.editedText = {-100, -100, 0, 0};
  Paint({0, 0, 200, 200});
  EXPECT_EQ(sketch_->contentRect, (Rect16{-100, -100, 2150, 2010}));
  EXPECT_EQ(view_.calls, Calls{"ScheduleViewUpdate S"}) << "without a view nothing is scheduled";
}

TEST_F(DrawSketchTest, PrintingDrawsEveryObjectScaledWithoutLayersOrHighlights) {
  context_.keepsTraces = true;
  sketch_->traceArea = {0, 0, 10, 10};
  GObj* selected = AddSelected("S", 3, kSomewhere);
  view_.labels[selected] = {130, 100, 150, 110};
  Add("P", 11, kSomewhere);
  Add("plain", 11, kSomewhere, 3);  // no scaled drawing: nothing
  Add("far", 11, {700, 700, 710, 710});

  const ScaledOutputState output{-100, 20, 6.25, false};
  port_.calls.clear();
  // Printing keeps the region test, so far gets no comment pair at all, while selection has no
  // effect: S is drawn once, scaled, in category order.
  DrawSketch(context_, {0, 0, 300, 300}, kDrawPassScaled, &output);
  // The comment records bracket each object for a metafile's context; a
  // kind without a scaled drawing leaves an empty pair.
  const std::string begin = "comment-begin 100,100,120,120";
  EXPECT_EQ(port_.calls, (Calls{begin, "scaled S x625% -100,20", "label S", "comment-end", begin,
                                "scaled P x625% -100,20", "comment-end", begin, "comment-end", "trace-layers 1"}));
  EXPECT_FALSE(context_.scaledOutput.active) << "the output scale belongs to the pass";
  // The pass attaches the context to the port for its own duration; scaled drawing reads it from
  // there.
  EXPECT_EQ(port_.CurrentRenderContext(), nullptr);
  EXPECT_EQ(view_.calls, Calls{}) << "printing leaves the content rectangle alone";
  EXPECT_EQ(sketch_->contentRect, kEmptyRect16);
}

TEST_F(DrawSketchTest, ACopiedSelectionBracketsEachSelectedObjectInTheRegion) {
  Add("U", 11, kSomewhere);
  GObj* s = AddSelected("S", 11, {200, 200, 210, 210});
  view_.labels[s] = {210, 190, 230, 200};
  // Added after S but drawn before it, since the copy also goes through the categories from the
  // lowest.
  AddSelected("L", 1, {10, 10, 50, 50});
  AddSelected("away", 11, {900, 900, 910, 910});
  port_.calls.clear();
  DrawSelectionForCopy(context_, kView, nullptr);
  EXPECT_EQ(port_.calls, (Calls{"comment-begin 10,10,50,50", "draw L", "comment-end", "comment-begin 200,200,210,210",
                                "draw S", "label S", "comment-end"}));
}

// A copy's bitmap is drawn larger than the screen: the selection's pass then
// draws each selected object as printing does, at the output scale, and
// still leaves out the objects that are not selected.
TEST_F(DrawSketchTest, ACopiedSelectionGivenAnOutputScaleDrawsOnlyTheSelectedObjectsScaled) {
  Add("U", 11, kSomewhere);
  GObj* selected = AddSelected("S", 11, kSomewhere);
  view_.labels[selected] = {130, 100, 150, 110};
  AddSelected("far", 11, {700, 700, 710, 710});
  const ScaledOutputState output{-100, 20, 2, false};
  port_.calls.clear();
  DrawSelectionForCopy(context_, {0, 0, 300, 300}, &output);
  EXPECT_EQ(port_.calls, (Calls{"comment-begin 100,100,120,120", "scaled S x200% -100,20", "label S", "comment-end"}));
  EXPECT_FALSE(context_.scaledOutput.active) << "the output scale belongs to the pass";
}

TEST_F(DrawSketchTest, ACategorysHighlightsCoverItsSelectedDefinedObjectsInTheRegionWithTheStateSaved) {
  AddSelected("A", 7, kSomewhere);
  Add("unselected", 7, kSomewhere);
  AddSelected("undefined", 7, kSomewhere)->defined = 0;
  AddSelected("far", 7, {500, 500, 510, 510});
  // Its left edge at 190 meets the region only on the border; with the margin the region runs to
  // 202, so B is highlighted.
  AddSelected("B", 7, {190, 190, 195, 195});
  AddSelected("other", 8, kSomewhere);
  // Category 7 shows selected objects by highlight alone, category 8 draws them first and
  // highlights them after.
  EXPECT_EQ(Paint({0, 0, 190, 190}), (Calls{"prepare-layer 7", "draw unselected", "highlight A", "highlight B",
                                            "prepare-layer 8", "draw other", "highlight other", "overlays"}));
  EXPECT_EQ(port_.stateDepth, 0);
  EXPECT_EQ(context_.Mode(), DrawingMode::kGdiPlus);
}

TEST_F(DrawSketchTest, WithoutInstalledServicesTheKindTableTellsUnboundedKinds) {
  // Without services there are no labels and no overlays, so the expected log ends with the last
  // object.
  InstallSketchViewServices(nullptr);
  const Rect16 bounds{0, 150, 800, 160};
  Add("point", 11, {100, 100, 110, 110})->extent = {-900, -900, -800, -800};
  // Drawn for its bounds, which cross the region, though its extent starts at 300, past the
  // widened edge at 212.
  Add("line", 5, bounds, 2)->extent = {300, 150, 310, 160};
  port_.calls.clear();
  DrawSketch(context_, {0, 0, 200, 200}, kDrawPassScreen, nullptr);
  InstallSketchViewServices(&view_);
  EXPECT_EQ(port_.calls, (Calls{"prepare-layer 5", "draw line", "prepare-layer 11", "draw point"}));
  // The line counts by its extent, the point by its bounds.
  EXPECT_EQ(sketch_->contentRect, (Rect16{100, 100, 310, 160}));
}

// A kind whose drawing copies the selection as a picture once, from inside
// the pass that draws it.
struct NestingKind {
  static inline RenderContext* inner = nullptr;
  static void Draw(GObj* object, GraphicsPort* port) {
    DrawKind::Draw(object, port);
    if (inner) {
      RenderContext* copyContext = inner;
      // Cleared before the nested pass starts, so the copy is made once and cannot start another
      // from within itself.
      inner = nullptr;
      DrawSelectionForCopy(*copyContext, CurrentSketch()->visibleRect, nullptr);
    }
  }
};

TEST_F(DrawSketchTest, APassDrawnInsideAnotherLeavesTheOuterPassAsItWas) {
  RecordingPort copyPort;
  RecordingRenderContext copy(&copyPort);
  KindOperations ops;
  ops.draw = &NestingKind::Draw;
  RegisterKindOperations(KindId{4}, ops);
  NestingKind::inner = &copy;
  Add("outer", 1, kSomewhere, 4);
  AddSelected("S", 11, {10, 10, 20, 20});

  EXPECT_EQ(Paint({0, 0, 200, 200}),
            (Calls{"prepare-layer 1", "draw outer", "prepare-layer 11", "highlight S", "draw S", "overlays"}));
  // The inner pass uses the sketch's visible rectangle, so S sees -12,-12,812,612 there and
  // -12,-12,212,212 in the outer pass. Highlights record no region, which leaves three entries.
  EXPECT_EQ(copyPort.calls, (Calls{"comment-begin 10,10,20,20", "draw S", "comment-end"}));
  // The outer pass kept its region after the inner one ended.
  EXPECT_EQ(DrawKind::regionsSeen,
            (std::vector<Rect16>{{-12, -12, 212, 212}, {-12, -12, 812, 612}, {-12, -12, 212, 212}}));
  EXPECT_EQ(port_.CurrentRenderContext(), nullptr);
  EXPECT_EQ(copyPort.CurrentRenderContext(), nullptr);
}

}  // namespace
}  // namespace vgp
