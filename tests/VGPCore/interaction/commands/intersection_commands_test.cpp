// The intersection commands: meeting points with circles and arcs, made only
// where they exist when some do not, and the crossings of a path with a plot;
// each one undo step, run from the Intersection item of the menu.

#include "VGPCore/interaction/commands/intersection_commands.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"

namespace vgp::testing {
namespace {

// This is the menu item's row, not a handler index. The item runs handler 2 or handler 68,
// depending on what is selected.
constexpr int32_t kIntersectionRow = 2;

class IntersectCommandTest : public CommandTest {
 protected:
  // Runs the Intersection item as the menu would: its state decides the
  // handler and the argument.
  void ChooseIntersection(int32_t wantedExecute) {
    int32_t enabled = 0;
    const CommandState state = StateOf(kIntersectionRow, &enabled);
    // A failed ASSERT returns from this helper alone, so the handler is not run in a wrong state;
    // the caller goes on and its object count then fails too.
    ASSERT_EQ(enabled, 1);
    ASSERT_EQ(state.executeIndex, wantedExecute);
    Execute(state.executeIndex, state.argument);
  }
  static std::vector<GObj*> Parents(const GObj* o) {
    std::vector<GObj*> out;
    for (size_t i = 0; i < PointerList_Count(o->parents); ++i) {
      out.push_back(static_cast<GObj*>(PointerList_At(o->parents, i)));
    }
    return out;
  }
  // The second point lies r to the right of the centre, so the radius is exactly r. The call adds
  // two points as well as the circle.
  GObj* CircleAbout(double cx, double cy, double r) { return Circle(Point(cx, cy), Point(cx + r, cy)); }
};

// The using lines make the protected helpers public, because the case builders are free lambdas
// that reach them through a reference to this class.
class IntersectCasesTest : public IntersectCommandTest, public ::testing::WithParamInterface<size_t> {
 public:
  using IntersectCommandTest::Arc;
  using IntersectCommandTest::CircleAbout;
  using IntersectCommandTest::Line;
  using IntersectCommandTest::Point;
  using IntersectCommandTest::Segment;
};

// The size of rows is the number of points the command must make, and defined needs an entry for
// each of them. The list at may be shorter: points past its end are not checked for position.
struct MeetingCase {
  std::string name;
  // Builds the two objects, in the order they are selected.
  std::function<std::pair<GObj*, GObj*>(IntersectCasesTest&)> build;
  std::vector<int32_t> rows;  // -1: either side
  std::vector<int> defined;
  std::vector<PointD> at;  // where the points lie, in row order
};

// The list holds builders and not objects because it is also read to count and name the tests,
// when no fixture has a sketch to build in. Being a local static, it is filled at the first call.
const std::vector<MeetingCase>& MeetingCases() {
  static const std::vector<MeetingCase> cases = {
      {"SegmentThroughCircle",
       [](IntersectCasesTest& c) {
         // The segment runs through the centre at y = 300, so it meets the circle at x = 300 - 100
         // and x = 300 + 100.
         return std::pair{c.Segment(c.Point(100, 300), c.Point(500, 300)), c.CircleAbout(300, 300, 100)};
       },
       {11, 12},
       {1, 1},
       {{200, 300}, {400, 300}}},
      {"CircleSelectedBeforeTheSegment",
       [](IntersectCasesTest& c) {
         // Same geometry as the case before but with the circle first; rows and places must not
         // depend on the order of selection.
         GObj* circle = c.CircleAbout(300, 300, 100);
         return std::pair{circle, c.Segment(c.Point(100, 300), c.Point(500, 300))};
       },
       {11, 12},
       {1, 1},
       {{200, 300}, {400, 300}}},
      {"SegmentMissingTheCircleMakesBothUndefined",
       [](IntersectCasesTest& c) {
         // The segment passes 200 from the centre of a circle of radius 100. Both points are still
         // made, undefined, so there are no places to check.
         return std::pair{c.Segment(c.Point(100, 500), c.Point(500, 500)), c.CircleAbout(300, 300, 100)};
       },
       {11, 12},
       {0, 0},
       {}},
      {"SegmentFromInsideMeetsOnce",
       [](IntersectCasesTest& c) {
         // The segment starts at the centre. Its line would also cross the circle at x = 200, but
         // that lies behind the start, so one point is made, at x = 400.
         return std::pair{c.Segment(c.Point(300, 300), c.Point(500, 300)), c.CircleAbout(300, 300, 100)};
       },
       {-1},  // whichever side it is
       {1},
       {{400, 300}}},
      {"TwoCirclesCrossing",
       [](IntersectCasesTest& c) {
         // With centres 100 apart and both radii 100, the circles cross at x = 350, y = 300 ±
         // 86.6. Rows and defined state are checked here, not the places.
         return std::pair{c.CircleAbout(300, 300, 100), c.CircleAbout(400, 300, 100)};
       },
       {13, 14},
       {1, 1},
       {}},
      {"LineMeetsAnUpperArcOnce",
       [](IntersectCasesTest& c) {
         // The arc has centre (300, 300) and radius 100. At x = 250 the full circle has y = 213.4
         // and y = 386.6, and the arc through (300, 200) holds just the first.
         GObj* arc = c.Arc(c.Point(200, 300), c.Point(300, 200), c.Point(400, 300));
         return std::pair{c.Line(c.Point(250, 100), c.Point(250, 500)), arc};
       },
       {-1},
       {1},
       {{250, 300 - std::sqrt(100.0 * 100.0 - 50.0 * 50.0)}}},
      {"LineMeetsAnArcOfTheOtherOrientationOnce",
       [](IntersectCasesTest& c) {
         // The same three points in reverse order. The meeting point is the same, while the row
         // that names its side is left open.
         GObj* arc = c.Arc(c.Point(400, 300), c.Point(300, 200), c.Point(200, 300));
         return std::pair{c.Line(c.Point(250, 100), c.Point(250, 500)), arc};
       },
       {-1},
       {1},
       {{250, 300 - std::sqrt(100.0 * 100.0 - 50.0 * 50.0)}}},
      {"TwoSegmentsMakeTheirMeetingPoint",
       [](IntersectCasesTest& c) {
         // The diagonals of a square from 100 to 300 cross at its middle. The same handler serves
         // two straight objects, with a row of its own and a single point.
         return std::pair{c.Segment(c.Point(100, 100), c.Point(300, 300)),
                          c.Segment(c.Point(100, 300), c.Point(300, 100))};
       },
       {kLineLineRow},
       {1},
       {{200, 200}}},
  };
  return cases;
}

TEST_P(IntersectCasesTest, MakesThePointsThatTheObjectsCallForAsOneStep) {
  const MeetingCase& c = MeetingCases()[GetParam()];
  auto [a, b] = c.build(*this);
  Select({a, b});
  // Taken after the case is built and selected, so that what is new afterwards comes from the
  // command and undo can be held against this very selection.
  const SketchPicture before = Picture();
  Execute(2, 0);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), c.rows.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    if (c.rows[i] >= 0) {
      EXPECT_EQ(made[i]->constraint, c.rows[i]);
    } else {
      EXPECT_TRUE(made[i]->constraint == kLineCircleFirstRow || made[i]->constraint == kLineCircleSecondRow ||
                  made[i]->constraint == kCircleCircleFirstRow || made[i]->constraint == kCircleCircleSecondRow);
    }
    EXPECT_EQ(made[i]->defined, c.defined[i]);
    if (i < c.at.size()) {
      EXPECT_NEAR(X(made[i]), c.at[i].x, 1e-6);
      EXPECT_NEAR(Y(made[i]), c.at[i].y, 1e-6);
    }
    // A straight object always comes first.
    const std::vector<GObj*> parents = Parents(made[i]);
    ASSERT_EQ(parents.size(), 2u);
    // Two circles pass without a further check; the rule is broken only when a straight object
    // stands behind one that is not straight.
    if (parents[1]->kind == kStraightKind) {
      EXPECT_EQ(parents[0]->kind, kStraightKind);
    }
  }
  // The new points are the selection, and the whole command is one step.
  const SketchPicture after = Picture();
  std::vector<GObj*> shown;
  for (GObj* o : made) {
    // Undefined points are left out of the selection, so for the segment that misses the circle
    // the expected selection is empty.
    if (o->defined) shown.push_back(o);
  }
  EXPECT_EQ(after.selection, shown);
  ExpectUndoAndRedo(before, after);
}

// The end of the range is exclusive, so the indices fit the list. The case name becomes part of
// the test name and must therefore be unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, IntersectCasesTest, ::testing::Range<size_t>(0, MeetingCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return MeetingCases()[info.param].name; });

TEST_F(IntersectCommandTest, PointsMadeWhileApartAppearWhenTheObjectsMeet) {
  GObj* low = Point(100, 500);
  GObj* segment = Segment(low, Point(500, 500));
  GObj* circle = CircleAbout(300, 300, 100);
  Select({segment, circle});
  const SketchPicture before = Picture();
  Execute(2, 0);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), 2u);
  Drag(low, 100, 100);  // the segment now runs from (100, 100) to (500, 500) through the centre
  for (GObj* p : made) EXPECT_EQ(p->defined, 1);
  // On the diagonal the points lie at x = 300 ± 70.7, which is 141.4 apart. A limit of 100 shows
  // that they took opposite sides and did not fall together.
  EXPECT_GT(std::fabs(X(made[0]) - X(made[1])), 100.0);
}

TEST_F(IntersectCommandTest, TheMenuItemRunsItForASegmentAndACircle) {
  GObj* segment = Segment(Point(100, 300), Point(500, 300));
  GObj* circle = CircleAbout(300, 300, 100);
  Select({segment, circle});
  const size_t count = ObjectCount();
  ChooseIntersection(2);
  EXPECT_EQ(ObjectCount(), count + 2);
}

// The handlers are called without the menu's check, so they have to turn down an empty or too
// small selection themselves.
TEST_F(IntersectCommandTest, NothingSelectedOrOneObjectMakesNothing) {
  GObj* circle = CircleAbout(300, 300, 100);
  const size_t count = ObjectCount();
  Selection_Clear();
  Execute(2, 0);
  Select({circle});
  Execute(2, 0);
  Execute(68, 0);
  EXPECT_EQ(ObjectCount(), count);
}

// --- crossings of a path with a plot --------------------------------------------------

// A stand-in plot: x = 100 + t, y = 300 - 50 sin(t / 25) for t in [10, 400],
// so that the horizontal line y = 300 crosses it five times.
struct SineCurve {
  std::vector<PointLocusSample> samples;
  static PointD At(double t) { return {100 + t, 300 - 50 * std::sin(t / 25)}; }
  SineCurve() {
    constexpr int32_t kCount = 400;
    samples.resize(kCount);
    for (int32_t i = 0; i < kCount; ++i) {
      // Dividing by kCount - 1 puts the first sample at t = 10 and the last at exactly t = 400,
      // the ends that ReadSine reports.
      const double t = 10 + 390.0 * i / (kCount - 1);
      const PointD p = At(t);
      // The first sample has nothing before it to join; the others are joined, which makes one
      // unbroken curve.
      samples[static_cast<size_t>(i)] = {p.x, p.y, t, i == 0 ? kSampleDefined : kSampleJoined};
    }
  }
};

// A std::map keeps its elements in place as others are added, so sample pointers already handed
// out stay valid until the map is cleared.
std::map<const GObj*, SineCurve>& Curves() {
  static std::map<const GObj*, SineCurve> curves;
  return curves;
}

// The view borrows the samples from the map and does not own them. An object without an entry is
// reported as not readable.
bool ReadSine(const GObj* object, SampledCurveView& view) {
  auto found = Curves().find(object);
  if (found == Curves().end()) return false;
  view.samples = found->second.samples.data();
  view.count = static_cast<int32_t>(found->second.samples.size());
  view.endType = kPathEndLine;
  view.start = 10;
  view.end = 400;
  view.plotForm = 0;
  // Gives the exact position at any t, also between samples, which are almost 1 apart in t. The
  // object can be ignored because the curves are all alike.
  view.pointAt = [](const GObj*, double t, PointD& p) {
    p = SineCurve::At(t);
    return true;
  };
  return true;
}

class IntersectPathsTest : public IntersectCommandTest {
 protected:
  void SetUp() override {
    IntersectCommandTest::SetUp();
    // A stand-in of the kind with a point array's record (the kind's other
    // routines read it) and no samples.
    KindOperations ops;
    ops.instanceSize = sizeof(PointArrayObject);
    ops.init = [](GObj*, void*) { return 1; };
    ops.destroy = [](GObj*) {};
    RegisterKindOperations(KindId{kPointArrayKind}, ops);
    SetSampledCurveReader(&ReadSine);
  }
  // The reader and the curves are kept until the base TearDown is done, so anything it still reads
  // of a plot finds its samples.
  void TearDown() override {
    IntersectCommandTest::TearDown();
    SetSampledCurveReader(nullptr);
    Curves().clear();
  }
  GObj* Plot() {
    GObj prototype{};
    prototype.kind = kPointArrayKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* plot = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(plot, nullptr);
    plot->genus = kFunctionPlotGenus;
    plot->defined = 1;
    plot->bounds = {100, 200, 500, 400};
    // The index operator alone inserts the entry, and the SineCurve constructor fills in its
    // samples.
    Curves()[plot];
    // Raised by hand, since the samples were attached after creation without a recompute.
    ++plot->recomputeCount;
    return plot;
  }
};

TEST_F(IntersectPathsTest, APointAtEachCrossingInOrderAlongThePathAsOneStep) {
  GObj* segment = Segment(Point(0, 300), Point(600, 300));
  GObj* plot = Plot();
  for (bool plotFirst : {false, true}) {
    SCOPED_TRACE(plotFirst);
    plotFirst ? Select({plot, segment}) : Select({segment, plot});
    const SketchPicture before = Picture();
    Execute(68, 0);
    const std::vector<GObj*> made = NewObjects(before);
    // The sine is zero at t = 78.5, 157.1, 235.6, 314.2 and 392.7; the zero at t = 0 comes before
    // the curve's start at 10.
    ASSERT_EQ(made.size(), 5u);
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->constraint, kPathIntersectionRow);
      // The segment comes first among the parents in both rounds, whichever was selected first.
      EXPECT_EQ(Parents(made[i]), (std::vector<GObj*>{segment, plot}));
      ASSERT_EQ(made[i]->defined, 1);
      // The k-th crossing of the sine with its axis lies at t = 25 pi k.
      EXPECT_NEAR(X(made[i]), 100 + 25 * std::numbers::pi * static_cast<double>(i + 1), 1e-6);
      EXPECT_NEAR(Y(made[i]), 300, 1e-6);
    }
    EXPECT_EQ(Picture().selection, made);
    // Besides testing the single step, this clears the points away, so the second round starts
    // from the same objects.
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Picture().objects, before.objects);
  }
}

TEST_F(IntersectPathsTest, PathsThatDoNotCrossMakeNothingAndRecordNothing) {
  // The curve stays between y = 250 and y = 350, well away from this segment at y = 50. The
  // refused undo further down also relies on the fixture's own object making leaving no undo step.
  GObj* segment = Segment(Point(0, 50), Point(600, 50));
  GObj* plot = Plot();
  Select({segment, plot});
  const size_t count = ObjectCount();
  Execute(68, 0);
  EXPECT_EQ(ObjectCount(), count);
  // No empty step was recorded either: there is nothing to undo.
  EXPECT_NE(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), count);
}

TEST_F(IntersectPathsTest, TheMenuItemRunsItForASegmentAndAPlot) {
  GObj* segment = Segment(Point(0, 300), Point(600, 300));
  GObj* plot = Plot();
  Select({segment, plot});
  const size_t count = ObjectCount();
  // The same menu row now has to choose handler 68, because one of the two objects is a plot.
  ChooseIntersection(68);
  EXPECT_EQ(ObjectCount(), count + 5);
}

}  // namespace
}  // namespace vgp::testing
