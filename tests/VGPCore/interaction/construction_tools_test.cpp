// The construction tools driven by synthetic clicks: what each tool builds,
// what it reuses, how polygons close, and the one undo record of a tool's work.

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/points/point_object.h"
#include "pointer_fixture.h"

namespace vgp::testing {
namespace {

// Synthetic clicks go through the pointer handlers to the selected tool, and the tests then read
// the sketch: objects by kind, their constraint rows, the selection and the chain of undo records.
// The plain fixture starts from an empty sketch, so counts of points include those a test builds
// itself. Two further fixtures derive from it: one repeats several ways of making a point with the
// labelling option on and off, the other adds a marked square grid for snapping. A tool must be
// selected before the clicks, and a move away from a finished object arms it for the next one.
class ConstructionToolsTest : public PointerTest {
 protected:
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
  // on.
  static void Use(int32_t tool) { ASSERT_TRUE(SelectTool(tool)); }
  // Counts the steps that can be undone, from the newest record back along the older links.
  static int32_t UndoCount() {
    int32_t n = 0;
    for (UndoRecord* r = CurrentSketch()->undoHead; r; r = r->older) ++n;
    return n;
  }
  static PointD At2(const GObj* point) { return PointPosition(point); }
};

TEST_F(ConstructionToolsTest, ASegmentByTwoClicksMakesTwoPointsAndTheSelectedSegmentInOneUndoStep) {
  Use(kSegmentTool);
  Click(100, 100);
  Click(300, 150);
  const std::vector<GObj*> points = OfKind(kPointKind);
  const std::vector<GObj*> segments = OfKind(kStraightKind);
  ASSERT_EQ(points.size(), 2u);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->constraint, kSegmentRow);
  EXPECT_EQ(At2(points[0]).x, 100);
  EXPECT_EQ(At2(points[1]).y, 150);
  EXPECT_EQ(Selection_Count(), 1u);
  EXPECT_TRUE(Selected(segments[0]));
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(CurrentTool(), kSegmentTool);
  // A single undo empties the sketch, since both points and the segment belong to the same record.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Objects().empty());
}

TEST_F(ConstructionToolsTest, APressOnAnExistingPointReusesItAndASecondClickOnTheFirstIsRefused) {
  GObj* existing = Point(300, 100);
  Use(kSegmentTool);
  Click(100, 100);
  Click(300, 100);
  EXPECT_EQ(OfKind(kPointKind).size(), 2u);
  ASSERT_EQ(OfKind(kStraightKind).size(), 1u);
  size_t count = 0;
  GObj* const* parents = reinterpret_cast<GObj* const*>(PointerList_Items(OfKind(kStraightKind)[0]->parents, &count));
  ASSERT_EQ(count, 2u);
  // Parents keep the order of the clicks, so the reused point, clicked second, is at index 1.
  EXPECT_EQ(parents[1], existing);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Objects(), std::vector<GObj*>{existing});  // the reused point stays

  // The second click on the first point: the segment refuses two equal points.
  Move(500, 500);
  Click(500, 400);
  // The same place twice offers one point for both ends. The count of two below is the existing
  // point plus the one made by the first of these clicks.
  Click(500, 400);
  EXPECT_EQ(OfKind(kStraightKind).size(), 0u);
  EXPECT_EQ(OfKind(kPointKind).size(), 2u);  // the first point stays
  EXPECT_EQ(CurrentTool(), kSegmentTool);
}

TEST_F(ConstructionToolsTest, APressRightAfterAnObjectStartsTheNextOneAtOnce) {
  Use(kSegmentTool);
  Click(100, 100);
  Click(300, 100);
  // No move far enough to arm the tool again: the press arms it itself and
  // starts on the point under it.
  Down(302, 101);
  Up(302, 101);
  Click(500, 300);
  // The press at (302, 101) takes the end point at (300, 100) again, so two segments share three
  // points instead of having four.
  EXPECT_EQ(OfKind(kStraightKind).size(), 2u);
  EXPECT_EQ(OfKind(kPointKind).size(), 3u);
  EXPECT_EQ(UndoCount(), 2);
}

TEST_F(ConstructionToolsTest, TheCompassMakesACircleAndShiftTurnsItsPointToFifteenDegrees) {
  Use(kCompassTool);
  Click(200, 200);
  Click(300, 230, pointer_modifier::kShift);
  const std::vector<GObj*> circles = OfKind(kCircleKind);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->constraint, kCircleCentrePointRow);
  const std::vector<GObj*> points = OfKind(kPointKind);
  ASSERT_EQ(points.size(), 2u);
  const PointD c = At2(points[0]);
  const PointD p = At2(points[1]);
  const double degrees = std::atan2(c.y - p.y, p.x - c.x) * 180 / 3.14159265358979;
  // The pointer's own direction is about 16.7 degrees, which would give 2.2 here and fail; a turn
  // to 15 gives 0.5. Adding 0.5 before the remainder keeps an angle just under a multiple, such as
  // 14.8, from coming out near 15 instead of near 0.
  EXPECT_NEAR(std::fmod(std::fabs(degrees) + 0.5, 15.0), 0.5, 0.6);
  EXPECT_NE(p.y, 230);  // turned off the pointer's own direction
}

TEST_F(ConstructionToolsTest, ThePointToolPutsPointsOnPathsAndAtCrossings) {
  GObj* horizontal = Line(Point(0, 200), Point(800, 200));
  GObj* vertical = Line(Point(400, 0), Point(400, 600));
  Use(kPointTool);
  Click(150, 201);
  std::vector<GObj*> made = OfKind(kPointKind);
  // Four points carry the two lines, so the tool's point is the fifth, and back() takes it as the
  // last in the list.
  ASSERT_EQ(made.size(), 5u);
  GObj* onPath = made.back();
  EXPECT_EQ(onPath->constraint, kPointOnPathRow);
  EXPECT_NEAR(At2(onPath).y, 200, 1e-6);  // projected onto the line
  EXPECT_TRUE(Selected(onPath));
  Move(600, 500);
  // One pixel off both lines: the crossing must win over either path, and the point must land
  // exactly on (400, 200).
  Click(401, 199);
  made = OfKind(kPointKind);
  ASSERT_EQ(made.size(), 6u);
  GObj* crossing = made.back();
  EXPECT_EQ(crossing->constraint, kLineLineRow);
  EXPECT_NEAR(At2(crossing).x, 400, 1e-6);
  EXPECT_NEAR(At2(crossing).y, 200, 1e-6);
  (void)horizontal;
  (void)vertical;
  Move(600, 500);
  Click(600, 500);  // free
  made = OfKind(kPointKind);
  ASSERT_EQ(made.size(), 7u);
  EXPECT_EQ(made.back()->constraint, kFreeRow);
  // One step for each click of the tool; the lines and points built directly by the test leave no
  // record.
  EXPECT_EQ(UndoCount(), 3);
}

TEST_F(ConstructionToolsTest, AHiddenIntersectionIsShownAgainAndUndoHidesIt) {
  GObj* horizontal = Line(Point(0, 200), Point(800, 200));
  GObj* vertical = Line(Point(400, 0), Point(400, 600));
  GObj* hidden = Build(kLineLineRow, {horizontal, vertical});
  ASSERT_NE(hidden, nullptr);
  hidden->visibility = kObjectHiddenByUser;
  const size_t objects = Objects().size();
  Use(kPointTool);
  Click(401, 199);
  EXPECT_EQ(Objects().size(), objects);  // no new point: the hidden one is shown
  EXPECT_EQ(hidden->visibility, kObjectShown);
  EXPECT_TRUE(Selected(hidden));
  // Showing the hidden point is an undo step of its own although nothing was created, so undo
  // changes the visibility and leaves the number of objects alone.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_NE(hidden->visibility, kObjectShown);
  EXPECT_EQ(Objects().size(), objects);
}

TEST_F(ConstructionToolsTest, APolygonClosesOnItsFirstVertexOrByADoubleClick) {
  Use(kPolygonTool);
  Click(100, 100);
  Click(300, 100);
  Click(200, 300);
  EXPECT_TRUE(OfKind(kPolygonKind).empty());
  Click(100, 100);  // the first vertex closes it
  ASSERT_EQ(OfKind(kPolygonKind).size(), 1u);
  // The closing click reuses the first vertex, which keeps the count at three, not four.
  EXPECT_EQ(OfKind(kPointKind).size(), 3u);
  EXPECT_TRUE(Selected(OfKind(kPolygonKind)[0]));

  Move(600, 100);
  Click(500, 100);
  Click(700, 100);
  Move(600, 300);
  // A double-click is played as a full press and release followed by the double-click event and
  // its release. The first press places the third vertex at (600, 300); the double-click closes
  // the polygon without a further one, hence six points in all.
  Down(600, 300);
  Up(600, 300);
  HandlePointerDoubleClick(0, At(600, 300));
  Up(600, 300);
  ASSERT_EQ(OfKind(kPolygonKind).size(), 2u);
  EXPECT_EQ(OfKind(kPointKind).size(), 6u);
}

// The steps of a built-in tool grow with the vertices given: a polygon of
// twenty vertices keeps every one, in the order given.
TEST_F(ConstructionToolsTest, APolygonOfManyVerticesKeepsEveryVertexInOrder) {
  Use(kPolygonTool);
  constexpr int kVertices = 20;
  std::vector<std::pair<int, int>> places;
  // The places lie 18 degrees apart on a circle of radius 250 around (400, 350), so neighbours are
  // about 78 pixels from each other and no click comes near an earlier vertex before the closing
  // one.
  for (int i = 0; i < kVertices; ++i) {
    const double turn = 2 * 3.14159265358979 * i / kVertices;
    places.emplace_back(400 + static_cast<int>(std::lround(250 * std::cos(turn))),
                        350 + static_cast<int>(std::lround(250 * std::sin(turn))));
  }
  for (const auto& [x, y] : places) Click(x, y);
  EXPECT_TRUE(OfKind(kPolygonKind).empty());
  Click(places[0].first, places[0].second);
  ASSERT_EQ(OfKind(kPolygonKind).size(), 1u);
  GObj* polygon = OfKind(kPolygonKind)[0];
  // Twenty parents for twenty-one clicks: the last click closes the polygon and must not add the
  // first vertex a second time.
  ASSERT_EQ(PointerList_Count(polygon->parents), static_cast<size_t>(kVertices));
  for (int i = 0; i < kVertices; ++i) {
    const PointD at = At2(static_cast<const GObj*>(PointerList_At(polygon->parents, static_cast<size_t>(i))));
    EXPECT_NEAR(at.x, places[i].first, 1.0) << i;
    EXPECT_NEAR(at.y, places[i].second, 1.0) << i;
  }
  EXPECT_EQ(UndoCount(), 1) << "the whole polygon is one step";
}

TEST_F(ConstructionToolsTest, TheProvisionalPointFollowsThePointerOntoWhatIsOffered) {
  GObj* existing = Point(100, 100);
  GObj* horizontal = Line(Point(0, 300), Point(800, 300));
  GObj* vertical = Line(Point(500, 0), Point(500, 600));
  Use(kPointTool);
  struct Case {
    int x, y;
    int32_t kind;
    GObj* highlighted;
    double px, py;
  };
  const Case cases[] = {
      {101, 101, kHoverObject, existing, 100, 100},
      {200, 301, kHoverPath, horizontal, 200, 300},
      {501, 299, kHoverIntersection, horizontal, 500, 300},
      {650, 450, kHoverNothing, nullptr, 650, 450},
  };
  // The cases run in order without a reset, so each move must also take back what the one before
  // it offered. The last goes to empty ground, which is why no highlight may remain after the
  // loop.
  for (const Case& c : cases) {
    Move(c.x, c.y);
    EXPECT_EQ(ToolHoverKindNow(), c.kind) << c.x;
    GObj* provisional = ToolProvisionalPoint();
    ASSERT_NE(provisional, nullptr);
    EXPECT_NEAR(PointPosition(provisional).x, c.px, 1e-6) << c.x;
    EXPECT_NEAR(PointPosition(provisional).y, c.py, 1e-6) << c.x;
    // Bit 0x01 of drawFlags carries the highlight. For the case without an object both sides are
    // false, so the line tests only the cases that name one.
    EXPECT_EQ(c.highlighted != nullptr && (c.highlighted->drawFlags & 0x01) != 0, c.highlighted != nullptr) << c.x;
    // The provisional point itself is never hit.
    EXPECT_NE(HitTest_AtPoint(SketchPoint{int16_t(c.x), int16_t(c.y)}, nullptr, false, nullptr, nullptr), provisional);
  }
  EXPECT_EQ(existing->drawFlags & 0x01, 0);  // the highlight left with the pointer
  EXPECT_EQ(vertical->drawFlags & 0x01, 0);
}

TEST_F(ConstructionToolsTest, TheStatusPromptSaysWhatThePressWouldDo) {
  Line(Point(0, 300), Point(800, 300));
  Point(100, 100);
  struct Case {
    int32_t tool;
    int x, y;
    const char16_t* text;
  };
  const Case cases[] = {
      {kPointTool, 200, 301, u"…在直线上构造一点。"},
      {kPointTool, 101, 100, u"…此点与要构造的点正好重合保留先前的点标签…"},
      {kPointTool, 600, 500, u"构造点…"},
      {kSegmentTool, 600, 500, u"构造线段…"},
      {kSegmentTool, 200, 301, u"…构造当前对象起点在直线上…"},
      {kCompassTool, 101, 100, u"…以此点为起点构造当前的对象…"},
  };
  for (const Case& c : cases) {
    Use(c.tool);
    Move(c.x, c.y);
    std::u16string text;
    ASSERT_TRUE(GetDeferredStatusText(text)) << c.tool << " " << c.x;
    EXPECT_EQ(text, c.text) << c.tool << " " << c.x;
    // Leaves the line and the point before the next tool is chosen, so that its prompt comes from
    // its own move.
    Move(700, 50);
  }
}

TEST_F(ConstructionToolsTest, ADoubleClickBeforeTwoVerticesEndsThePolygonWithoutOne) {
  Use(kPolygonTool);
  Click(100, 100);
  // Only one vertex has been given, too few for a polygon. The interaction must end all the same,
  // while the tool itself stays selected.
  HandlePointerDoubleClick(0, At(100, 100));
  Up(100, 100);
  EXPECT_TRUE(OfKind(kPolygonKind).empty());
  EXPECT_FALSE(IsToolInteractionActive());
  EXPECT_EQ(CurrentTool(), kPolygonTool);
}

TEST_F(ConstructionToolsTest, ThePolygonEdgesToolBuildsSegmentsOnlyAndSelectsThem) {
  Use(kPolygonEdgesTool);
  Click(100, 100);
  Click(300, 100);
  Click(200, 300);
  Click(100, 100);
  EXPECT_TRUE(OfKind(kPolygonKind).empty());
  const std::vector<GObj*> edges = OfKind(kStraightKind);
  // Four clicks give three edges, because the fourth returns to the first vertex and draws the
  // closing edge.
  ASSERT_EQ(edges.size(), 3u);
  for (GObj* e : edges) EXPECT_TRUE(Selected(e));
  EXPECT_EQ(Selection_Count(), 3u);
  EXPECT_EQ(UndoCount(), 1);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Objects().empty());
}

TEST_F(ConstructionToolsTest, EveryToolOfTheToolboxBuildsItsObjectByClicks) {
  struct Case {
    int32_t tool;
    int32_t kind;
    int32_t row;
    int clicks;
  };
  const Case cases[] = {
      {kPointTool, kPointKind, kFreeRow, 1},
      {kCompassTool, kCircleKind, kCircleCentrePointRow, 2},
      {kSegmentTool, kStraightKind, kSegmentRow, 2},
      {kRayTool, kStraightKind, kRayRow, 2},
      {kLineTool, kStraightKind, kLineRow, 2},
      {kPolygonEdgesTool, kStraightKind, kSegmentRow, 4},
      {kPolygonWithEdgesTool, kPolygonKind, kPolygonRow, 4},
      {kPolygonTool, kPolygonKind, kPolygonRow, 4},
  };
  // The fourth place repeats the first, which closes the polygons; tools that need fewer clicks
  // use only the beginning of the lists.
  const int xs[] = {100, 300, 200, 100};
  const int ys[] = {100, 100, 300, 100};
  int offset = 0;
  for (const Case& c : cases) {
    Use(c.tool);
    const size_t before = OfKind(c.kind).size();
    Move(700, 550);
    // The offset grows by 23 for each tool so that a figure starts at a fresh place: the compass,
    // second in the list, begins at (123, 123) instead of on the point made at (100, 100).
    for (int i = 0; i < c.clicks; ++i) Click(xs[i] + offset, ys[i] + offset % 200);
    const std::vector<GObj*> made = OfKind(c.kind);
    ASSERT_GT(made.size(), before) << c.tool;
    EXPECT_EQ(made.back()->constraint, c.row) << c.tool;
    EXPECT_TRUE(Selected(made.back())) << c.tool;
    if (c.tool == kPolygonWithEdgesTool) {
      // Three from the segment, ray and line tools, three from the polygon edges tool before this
      // one, and three from this polygon's own sides.
      EXPECT_EQ(OfKind(kStraightKind).size(), 3u + 3u + 3u);
    }
    offset += 23;
  }
}

TEST_F(ConstructionToolsTest, AnotherToolOrCommandStopsTheToolKeepingWhatWasMade) {
  Use(kPolygonWithEdgesTool);
  Click(100, 100);
  Click(300, 100);
  Click(200, 300);
  ASSERT_TRUE(IsToolInteractionActive());
  Use(kMoveArrowTool);
  EXPECT_FALSE(IsToolInteractionActive());
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_TRUE(OfKind(kPolygonKind).empty());
  // The completed edges and their vertices stay, recorded for undo together.
  EXPECT_EQ(OfKind(kPointKind).size(), 3u);
  // Three vertices complete two edges; the third edge was still following the pointer when the
  // tool was changed, so it is not kept.
  EXPECT_EQ(OfKind(kStraightKind).size(), 2u);
  // No kept object may still carry the mark of a tool step once the tool has stopped.
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) EXPECT_EQ(o->toolStepMark, 0);
  EXPECT_EQ(UndoCount(), 1);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// A coordinate system with its origin at (100, 200) and nodes every 30 pixels,
// marked as the sketch's current one.
// With the preference that labels new points, every point a user makes shows
// its name at once, whichever tool or command made it; without it none does.
// The sketch holds a horizontal line on y = 200 from (0, 200) to (800, 200)
// and a vertical one on x = 400; the action is handed the horizontal
// line's segment.
// The text option that labels new points.
constexpr size_t kLabelNewPointsTextOption = 1;

// The action is a plain function pointer, so its lambda cannot capture the fixture and receives
// the segment as an argument.
struct NewPointWay {
  const char* way;
  size_t points;  // made by the action
  void (*act)(GObj* segment);
};

class NewPointLabelTest : public ConstructionToolsTest,
                          public ::testing::WithParamInterface<std::tuple<NewPointWay, bool>> {};

// Stands outside the fixture because the actions have no access to it. Each place gets a move, a
// press and a release, as a real click would.
void Clicks(int32_t tool, std::initializer_list<std::pair<int, int>> at) {
  ASSERT_TRUE(SelectTool(tool));
  for (const auto& [x, y] : at) {
    HandlePointerMove(0, PackPoint(SketchPoint{int16_t(x), int16_t(y)}));
    HandlePointerDown(0, PackPoint(SketchPoint{int16_t(x), int16_t(y)}));
    HandlePointerUp(0, PackPoint(SketchPoint{int16_t(x), int16_t(y)}));
  }
}

const NewPointWay kNewPointWays[] = {
    {"PointToolFree", 1,
     [](GObj*) {
       Clicks(kPointTool, {{600, 500}});
     }},
    {"PointToolOnAPath", 1,
     [](GObj*) {
       Clicks(kPointTool, {{150, 201}});
     }},
    {"PointToolAtACrossing", 1,
     [](GObj*) {
       Clicks(kPointTool, {{401, 199}});
     }},
    {"SegmentTool", 2,
     [](GObj*) {
       Clicks(kSegmentTool, {{600, 450}, {700, 480}});
     }},
    {"Compass", 2,
     [](GObj*) {
       Clicks(kCompassTool, {{600, 450}, {650, 470}});
     }},
    {"PolygonTool", 3,
     [](GObj*) {
       Clicks(kPolygonTool, {{600, 420}, {700, 420}, {650, 520}, {600, 420}});
     }},
    {"ArrowOnACrossing", 1,
     [](GObj*) {
       Clicks(kMoveArrowTool, {{401, 199}});
     }},
    {"MidpointCommand", 1,
     [](GObj* segment) {
       // The command takes its input from the selection, so the segment must be the only object in
       // it.
       Selection_Clear();
       Selection_Add(segment);
       CommandExecuteHandlerAt(0)(static_cast<int32_t>(0xC0000000u | 10u));
     }},
};

TEST_P(NewPointLabelTest, ANewPointShowsItsNameExactlyWhenTheSketchAsks) {
  const auto& [way, option] = GetParam();
  // Set before the action, since the option is looked at when a point is made. The test's own
  // points do not matter, because only those missing from the list taken beforehand are checked.
  sketch_->preferences.textOptions[kLabelNewPointsTextOption] = option ? 1 : 0;
  GObj* left = Point(0, 200);
  GObj* right = Point(800, 200);
  Line(left, right);
  Line(Point(400, 0), Point(400, 600));
  GObj* segment = Segment(left, right);
  const std::vector<GObj*> before = OfKind(kPointKind);
  way.act(segment);
  std::vector<GObj*> made;
  for (GObj* o : OfKind(kPointKind)) {
    if (std::find(before.begin(), before.end(), o) == before.end()) made.push_back(o);
  }
  ASSERT_EQ(made.size(), way.points) << way.way;
  for (GObj* point : made) {
    EXPECT_EQ(point->label.shown != 0, option) << way.way;
    if (option) {
      EXPECT_EQ(point->label.level, kLabelLevelAutomatic) << way.way;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, NewPointLabelTest,
                         ::testing::Combine(::testing::ValuesIn(kNewPointWays), ::testing::Bool()),
                         [](const auto& info) {
                           // Joins the way and the option into a name such as
                           // SegmentTool_Labelled. Test names must be unique and may hold only
                           // letters, digits and underscores, so the way strings have to keep to
                           // that too.
                           return std::string(std::get<0>(info.param).way) +
                                  (std::get<1>(info.param) ? "_Labelled" : "_Unlabelled");
                         });

class ConstructionToolsOnAGridTest : public ConstructionToolsTest {
 protected:
  void SetUp() override {
    ConstructionToolsTest::SetUp();
    SetDefaultViewMetrics();
    GObj* origin = Point(100, 200);
    // The unit point sits 30 pixels from the origin, which sets the spacing of the grid; the tied
    // point takes its distance from it and serves the vertical axis.
    GObj* unit = Build(kUnitPointXRow, {origin}, MakeParameterBlockList(MakeSingleParameterBlock(30), 2));
    GObj* tied = Build(kUnitPointTiedRow, {unit});
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* x = Constrained(kAxisByUnitPointRow, {origin, unit}, &horizontal);
    GObj* y = Constrained(kAxisByUnitPointRow, {origin, tied}, &vertical);
    CoordinateSystemParameters square{kGridSquare, kGridLines};
    system_ = Constrained(kCoordinateSystemRow, {x, y}, &square);
    ASSERT_EQ(system_->defined, 1);
    ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, system_, nullptr, false));
    CurrentSketch()->snapToGrid = 1;
    // Taken last, so that the origin and the unit points are not counted as made by the tool.
    before_ = Objects();
  }
  GObj* Constrained(int32_t row, std::initializer_list<GObj*> parents, void* data) {
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), data, 0, true, false, &flags);
    EXPECT_NE(object, nullptr);
    // Computed at once, because the next object is built on this one and SetUp checks that the
    // system is defined.
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  // The free points the tool made.
  std::vector<GObj*> NewPoints() const {
    std::vector<GObj*> out;
    for (GObj* o : OfKind(kPointKind)) {
      // A point pulled to a node is still a free point; one that was put on an axis or a crossing
      // has another row and is left out.
      if (o->constraint == kFreeRow && std::find(before_.begin(), before_.end(), o) == before_.end()) out.push_back(o);
    }
    return out;
  }
  GObj* system_ = nullptr;
  std::vector<GObj*> before_;
};

TEST_F(ConstructionToolsOnAGridTest, PointsComeToANodeOnlyFromWithinFourteenPixels) {
  struct Case {
    int x, y;
    double atX, atY;
  };
  // Nodes lie at 100 + 30i, 200 + 30j; these are away from the axes, which
  // would offer themselves as paths.
  for (const Case c :
       {Case{172, 248, 160, 260}, Case{174, 247, 160, 260}, Case{175, 260, 175, 260}, Case{160, 245, 160, 245}}) {
    Use(kPointTool);
    Click(c.x, c.y);
    const std::vector<GObj*> points = NewPoints();
    ASSERT_EQ(points.size(), 1u) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(At2(points[0]).x, c.atX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(At2(points[0]).y, c.atY) << c.x << "," << c.y;
    // Takes the point away again, so that the next case finds exactly one new point.
    ASSERT_EQ(UndoOrRedo(true), 0);
  }
}

TEST_F(ConstructionToolsOnAGridTest, NothingIsPulledWhenTheSketchDoesNotSnap) {
  CurrentSketch()->snapToGrid = 0;
  Use(kPointTool);
  // The same place is pulled to (160, 260) when snapping is on, so only the sketch's setting makes
  // the difference.
  Click(172, 248);
  const std::vector<GObj*> points = NewPoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_DOUBLE_EQ(At2(points[0]).x, 172);
  EXPECT_DOUBLE_EQ(At2(points[0]).y, 248);
}

}  // namespace
}  // namespace vgp::testing
