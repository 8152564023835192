// Dirty areas: invalidated rectangles, object bounds and labels, the objects' extent, the content rectangle, clipping.

#include "VGPCore/construction/sketch/dirty_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/recording_sketch_view_services.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {
namespace {

class DirtyAreasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    savedPreferences_ = GlobalPreferences();
    SetObjectSizeSource(&testing::TestObjectSize);
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    view_.names[sketch_] = "S";
    SetCurrentSketch(sketch_);
    sketch_->visibleRect = {0, 0, 800, 600};
    sketch_->dirtyRect = kEmptyRect16;
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    SetObjectSizeSource(nullptr);
    GlobalPreferences() = savedPreferences_;
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  // A defined, shown object at the end of the construction order.
  GObj* Add(Rect16 bounds, int32_t kind = 1) {
    GObj prototype{};
    GObj* object = CreateObjectRecord(kind, prototype);
    EXPECT_NE(object, nullptr);
    object->bounds = bounds;
    object->defined = 1;
    object->previousInOrder = sketch_->lastObject;
    object->nextInOrder = nullptr;
    (sketch_->lastObject ? sketch_->lastObject->nextInOrder : sketch_->firstObject) = object;
    sketch_->lastObject = object;
    return object;
  }

  testing::ScopedRecordingSketchServices services_;
  testing::ScopedRecordingSketchViewServices view_;
  Sketch* sketch_ = nullptr;
  PreferencesRecord savedPreferences_;
  int64_t live_ = 0;
};

// Two areas made dirty far apart stay two parts of the dirty rectangle,
// which is still their union; a third joins the part it grows least, and
// parts that come near each other join.
TEST_F(DirtyAreasTest, AreasFarApartStayTwoPartsOfTheDirtyRectangle) {
  const Rect16 left{10, 10, 30, 30};
  const Rect16 right{700, 500, 720, 520};
  InvalidateSketchRect(&left);
  InvalidateSketchRect(&right);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{10, 10, 720, 520}));
  Rect16 first{};
  Rect16 second{};
  ASSERT_TRUE(DirtyAreaParts(sketch_, first, second));
  EXPECT_EQ(first, left);
  EXPECT_EQ(second, right);

  // Beside the right one: it grows that part, not the left.
  const Rect16 near{690, 495, 705, 510};
  InvalidateSketchRect(&near);
  ASSERT_TRUE(DirtyAreaParts(sketch_, first, second));
  EXPECT_EQ(first, left);
  EXPECT_EQ(second, (Rect16{690, 495, 720, 520}));

  // Something between them as large as the view: one part.
  const Rect16 between{20, 20, 700, 500};
  InvalidateSketchRect(&between);
  EXPECT_FALSE(DirtyAreaParts(sketch_, first, second));
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{10, 10, 720, 520}));
}

// Objects made dirty go into the parts by their bounds, and a rectangle
// united into the dirty rectangle past the parts (as code that does not know
// them would) makes the parts no longer describe it: it is repainted whole.
TEST_F(DirtyAreasTest, TheDirtyRectangleIsRepaintedWholeOnceTheyNoLongerDescribeIt) {
  GObj* a = Add({10, 10, 20, 20});
  GObj* b = Add({600, 400, 610, 410});
  InvalidateObject(a);
  InvalidateObject(b);
  Rect16 first{};
  Rect16 second{};
  ASSERT_TRUE(DirtyAreaParts(sketch_, first, second));
  RectUnion(sketch_->dirtyRect, Rect16{300, 590, 310, 600});
  EXPECT_FALSE(DirtyAreaParts(sketch_, first, second));

  // Emptied (the views repainted it), the parts start again.
  SetDirtyArea(sketch_, kEmptyRect16);
  InvalidateObject(b);
  EXPECT_FALSE(DirtyAreaParts(sketch_, first, second));
  EXPECT_EQ(sketch_->dirtyRect, b->bounds);
  sketch_->dirtyRect = kEmptyRect16;
  InvalidateObject(a);
  InvalidateObject(b);
  ASSERT_TRUE(DirtyAreaParts(sketch_, first, second));
  EXPECT_EQ(first, a->bounds);
  EXPECT_EQ(second, b->bounds);
}

// The areas united into the dirty rectangle are kept as they came, those
// inside another left out, while there is room and while they make up the
// rectangle; emptied, they start again.
TEST_F(DirtyAreasTest, TheAreasUnitedIntoTheDirtyRectangleAreKeptWhileTheyMakeItUp) {
  std::vector<Rect16> pieces;
  EXPECT_FALSE(DirtyAreaPieces(sketch_, pieces));
  const Rect16 a{10, 10, 40, 30};
  const Rect16 b{35, 25, 70, 60};
  const Rect16 inside{12, 12, 20, 20};
  InvalidateSketchRect(&a);
  InvalidateSketchRect(&b);
  InvalidateSketchRect(&inside);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(pieces, (std::vector<Rect16>{a, b}));
  // One that takes in both leaves only itself.
  const Rect16 wide{0, 0, 80, 80};
  InvalidateSketchRect(&wide);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(pieces, (std::vector<Rect16>{wide}));

  // Past the room kept, the rectangle alone.
  SetDirtyArea(sketch_, kEmptyRect16);
  for (int16_t i = 0; i < kDirtyPieceRoom; ++i) {
    const Rect16 r{static_cast<int16_t>(i * 20), 0, static_cast<int16_t>(i * 20 + 5), 5};
    InvalidateSketchRect(&r);
  }
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(pieces.size(), static_cast<size_t>(kDirtyPieceRoom));
  const Rect16 more{0, 100, 5, 105};
  InvalidateSketchRect(&more);
  EXPECT_FALSE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_TRUE(pieces.empty());

  // A rectangle set past them (by code that does not know them) leaves
  // them out; emptied, they start again.
  sketch_->dirtyRect = kEmptyRect16;
  InvalidateSketchRect(&a);
  RectUnion(sketch_->dirtyRect, b);
  EXPECT_FALSE(DirtyAreaPieces(sketch_, pieces));
  SetDirtyArea(sketch_, kEmptyRect16);
  InvalidateSketchRect(&b);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(pieces, (std::vector<Rect16>{b}));
  // An object of a kind with no pieces of its own: its bounds and label as one.
  GObj* o = Add({300, 300, 320, 310});
  view_.labels[o] = {318, 290, 340, 302};
  InvalidateObject(o);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(pieces, (std::vector<Rect16>{b, Rect16{300, 290, 340, 310}}));
}

TEST_F(DirtyAreasTest, InvalidatingARectangleUnitesItAndNullCoversTheWholeView) {
  const Rect16 a{10, 20, 30, 40};
  const Rect16 b{-5, 25, 12, 90};
  const Rect16 inverted{50, 50, 40, 40};  // empty, but not the empty marker
  InvalidateSketchRect(&a);
  InvalidateSketchRect(&b);
  InvalidateSketchRect(&inverted);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{-5, 20, 30, 90}));
  InvalidateSketchRect(nullptr);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{-20000, -20000, 20000, 20000}));

  SetCurrentSketch(nullptr);
  InvalidateSketchRect(nullptr);  // no current sketch: nothing to do
  InvalidateSketchRect(&a);
}

TEST_F(DirtyAreasTest, OnlyADefinedShownObjectAddsItsBoundsAndLabel) {
  GObj* shown = Add({100, 100, 120, 110});
  GObj* hidden = Add({-300, -300, -200, -200});
  hidden->visibility = kObjectHiddenByUser;
  GObj* undefined = Add({500, 500, 700, 700});
  undefined->defined = 0;
  view_.labels[shown] = {118, 90, 140, 102};
  view_.labels[hidden] = {-400, -400, -390, -390};

  InvalidateObject(hidden);
  InvalidateObject(undefined);
  EXPECT_EQ(sketch_->dirtyRect, kEmptyRect16);
  InvalidateObject(shown);
  EXPECT_EQ(sketch_->dirtyRect, (Rect16{100, 90, 140, 110}));
}

TEST_F(DirtyAreasTest, ObjectsExtentCountsWhatTheFlagsAsk) {
  EXPECT_EQ(ComputeObjectsExtent(false, true, true), kEmptyRect16);
  GlobalPreferences().resolutionSetting = 96;  // large: wider or taller than 672 pixels

  GObj* box = Add({0, 0, 10, 10});
  box->nextSelected = nullptr;  // selected
  view_.labels[box] = {5, -50, 15, -40};
  GObj* line = Add({20, 20, 30, 30});
  line->extent = {-900, -700, 900, 700};
  view_.unbounded.insert(line);
  GObj* largeArray = Add({-5000, 100, 5000, 200}, 6);
  largeArray->nextSelected = nullptr;
  Add({300, 300, 400, 400}, 6);  // a point array, but not a large one
  GObj* hidden = Add({-20000, -20000, 20000, 20000});
  hidden->visibility = kObjectHiddenBySystem;
  hidden->nextSelected = nullptr;

  struct Case {
    bool selectedOnly, useExtent, clipLarge;
    Rect16 expected;
  };
  const Case cases[] = {
      {false, false, false, {-5000, -50, 5000, 400}}, {false, true, false, {-5000, -700, 5000, 700}},
      {false, false, true, {0, -50, 800, 400}},  // the large array cut to the visible rectangle
      {false, true, true, {-900, -700, 900, 700}},    {true, false, false, {-5000, -50, 5000, 200}},
      {true, true, true, {0, -50, 800, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeObjectsExtent(c.selectedOnly, c.useExtent, c.clipLarge), c.expected)
        << c.selectedOnly << c.useExtent << c.clipLarge;
  }
  EXPECT_EQ(ComputeSelectionExtent(false), (Rect16{0, -50, 800, 200}));

  // Without a resolution nothing counts as large.
  GlobalPreferences().resolutionSetting = 0;
  EXPECT_EQ(ComputeObjectsExtent(false, false, true), (Rect16{-5000, -50, 5000, 400}));
}

TEST_F(DirtyAreasTest, ContentRectHoldsObjectsEditedTextAndTheVisibleTrace) {
  GObj* line = Add({0, 0, 10, 10});
  line->extent = {-30, 0, 40, 10};
  view_.unbounded.insert(line);
  EXPECT_EQ(ComputeContentRect(false), (Rect16{-30, 0, 40, 10}));
  sketch_->traceArea = {-100, -100, 50, 50};
  EXPECT_EQ(GetVisibleTraceArea(), (Rect16{0, 0, 50, 50}));
  EXPECT_EQ(ComputeContentRect(false), (Rect16{-30, 0, 50, 50}));
  view_.editing = true;
  view_.editedText = {700, 500, 900, 650};
  EXPECT_EQ(ComputeContentRect(false), (Rect16{-30, 0, 900, 650}));
}

TEST_F(DirtyAreasTest, RefreshingTheContentRectSchedulesTheViewUpdateOnlyOnAChange) {
  Add({0, 0, 10, 10});
  RefreshContentRect();  // no view yet
  EXPECT_EQ(sketch_->contentRect, (Rect16{0, 0, 10, 10}));
  int viewRecord = 0;
  sketch_->view = &viewRecord;
  RefreshContentRect();
  EXPECT_EQ(view_.calls, std::vector<std::string>{});
  Add({-5, 0, 0, 3});
  RefreshContentRect();
  EXPECT_EQ(sketch_->contentRect, (Rect16{-5, 0, 10, 10}));
  EXPECT_EQ(view_.calls, std::vector<std::string>{"ScheduleViewUpdate S"});
  sketch_->view = nullptr;
}

TEST_F(DirtyAreasTest, ClippingToTheVisibleRectangle) {
  Rect16 partly{-10, -10, 5, 5};
  EXPECT_TRUE(ClipToVisible(partly));
  EXPECT_EQ(partly, (Rect16{0, 0, 5, 5}));
  Rect16 outside{900, 900, 1000, 1000};
  EXPECT_FALSE(ClipToVisible(outside));
  EXPECT_EQ(outside, kEmptyRect16);
  EXPECT_EQ(GetVisibleTraceArea(), kEmptyRect16);
  sketch_->traceArea = {810, 0, 900, 10};
  EXPECT_EQ(GetVisibleTraceArea(), kEmptyRect16);
}

TEST_F(DirtyAreasTest, VisibleObjectsAreDefinedAndShownOnes) {
  EXPECT_FALSE(HasVisibleObjects());
  GObj* hidden = Add({0, 0, 1, 1});
  hidden->visibility = kObjectHiddenByUser;
  GObj* undefined = Add({0, 0, 1, 1});
  undefined->defined = 0;
  EXPECT_FALSE(HasVisibleObjects());
  Add({0, 0, 1, 1});
  EXPECT_TRUE(HasVisibleObjects());
}

}  // namespace
}  // namespace vgp
