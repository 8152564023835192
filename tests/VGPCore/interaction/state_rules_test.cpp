// The rule programs against small constructions selected in a known order.

#include <functional>
#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rules.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

// Checks what StateOf answers for a command row under a given selection: whether it is enabled,
// and its display, mode, executeIndex and argument. Expected lists those five in that order, and
// StateRuleCase::Expect compares them. The two table tests each build one construction and ask
// many rows about different selections of it; the later tests change other state that the rules
// read, such as activity flags, Shift, line styles, layer order and tracing. Point positions
// matter, since several rules turn on points being collinear, coincident or on a circle.
struct Expected {
  int32_t enabled;
  int16_t display;
  int16_t mode;
  int16_t execute;
  uint32_t argument;
};

class StateRuleCase : public InteractionTest {
 protected:
  // Display and mode are compared for a refused command too, but executeIndex and argument only
  // for an enabled one, so whatever a refused case lists for those two has no effect.
  void Expect(const char* name, int32_t row, const Expected& e) {
    // Starts at -1, which no case expects, so an answer that was never written fails the
    // comparison.
    int32_t enabled = -1;
    const CommandState s = StateOf(row, &enabled);
    EXPECT_EQ(enabled, e.enabled) << name;
    EXPECT_EQ(s.display, e.display) << name;
    EXPECT_EQ(s.mode, e.mode) << name;
    if (e.enabled) {
      EXPECT_EQ(s.executeIndex, e.execute) << name;
      // Compared as unsigned because some arguments have bit 31 set, such as 0x80000000u.
      EXPECT_EQ(static_cast<uint32_t>(s.argument), e.argument) << name;
    }
  }
};

// One table entry: select sets up the selection, then the command row is asked for its state. The
// lambdas ignore their parameter and call Select on the fixture they capture; they also refer to
// the test's local pointers, so they must run before the test returns.
struct Case {
  const char* name;
  int32_t row;
  std::function<void(StateRuleCase&)> select;
  Expected expected;
};

TEST_F(StateRuleCase, ProgramsAnswerForCannedSelections) {
  // a, b and c lie on y = 0 with b halfway between the others, which gives the collinear cases; d
  // and e lie off that line. Moving one of them can change which answer a rule picks.
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(200, 0);
  GObj* d = Point(50, 80);
  GObj* e = Point(150, 90);
  GObj* f = Point(20, 160);
  GObj* g = Point(300, 40);
  // A separate object at the position of a, for the case where two points are selected but no
  // segment can join them.
  GObj* same = Point(0, 0);
  GObj* ab = Segment(a, b);
  GObj* bd = Segment(b, d);
  GObj* lineAD = Line(a, d);
  GObj* lineBE = Line(b, e);
  GObj* lineAB = Line(a, b);
  // Runs along y = 80, from (50, 80) to (150, 80), so it never meets lineAB on y = 0.
  GObj* parallel = Line(d, Point(150, 80));
  // The radius is the distance from a to d, sqrt(50 * 50 + 80 * 80) = sqrt(8900), about 94.3.
  GObj* circle = Circle(a, d);
  GObj* rayAD = Ray(a, d);
  GObj* rayAB = Ray(a, b);
  GObj* square = Polygon({a, b, e, d});

  const Case cases[] = {
      {"perpendicular, nothing selected", 5, [&](auto&) { Select({}); }, {0, 0, 0, 0, 0}},
      {"perpendicular, a point and a line",
       5,
       [&](auto&) {
         Select({a, lineBE});
       },
       {1, 0, 0, 0, 0}},
      {"perpendicular, a point and three lines",
       5,
       [&](auto&) {
         // One point with several lines moves the display from 0 to 1 but keeps argument 0;
         // several points with one line, the next case, give argument 5.
         Select({e, lineAD, lineBE, ab});
       },
       {1, 1, 0, 0, 0}},
      {"perpendicular, three points and a line",
       5,
       [&](auto&) {
         Select({c, e, f, lineAD});
       },
       {1, 1, 0, 0, 5}},
      {"perpendicular, two points only",
       5,
       [&](auto&) {
         Select({a, b});
       },
       {0, 0, 0, 0, 0}},
      {"parallel, three points and a line",
       4,
       [&](auto&) {
         Select({c, e, f, lineAD});
       },
       {1, 3, 0, 0, 30}},
      {"midpoint of one segment", 1, [&](auto&) { Select({ab}); }, {1, 4, 0, 0, 10}},
      {"midpoints of two segments",
       1,
       [&](auto&) {
         Select({ab, bd});
       },
       {1, 5, 0, 0, 10}},
      {"segment, two coincident points",
       3,
       [&](auto&) {
         // Two points are selected, as the rule wants, yet the command is refused because both are
         // at (0, 0).
         Select({a, same});
       },
       {0, 11, 0, 0, 0}},
      {"segment, two points",
       3,
       [&](auto&) {
         Select({a, d});
       },
       {1, 11, 0, 1, 2}},
      {"segment, three points",
       3,
       [&](auto&) {
         // A third point changes only the display, from 11 to 12; the execute index and the
         // argument are those of two points.
         Select({a, d, e});
       },
       {1, 12, 0, 1, 2}},
      {"line, two points",
       69,
       [&](auto&) {
         Select({a, d});
       },
       {1, 153, 0, 1, 71}},
      {"ray, three points",
       70,
       [&](auto&) {
         Select({a, d, e});
       },
       {1, 156, 0, 1, 72}},
      {"circle by centre and point",
       7,
       [&](auto&) {
         Select({a, d});
       },
       {1, 6, 0, 0, 13}},
      {"circle by centre and segment",
       8,
       [&](auto&) {
         Select({e, ab});
       },
       {1, 7, 0, 0, 15}},
      {"circles by centres and a segment",
       8,
       [&](auto&) {
         // Two centres with one segment change the argument as well as the display: 20 and 8,
         // against 15 and 7 for a single centre.
         Select({e, f, ab});
       },
       {1, 8, 0, 0, 20}},
      {"interior of a quadrilateral",
       9,
       [&](auto&) {
         // Four points share argument 37 with the seven points of the next case, but have a
         // display of their own, 161, and mode 9.
         Select({a, b, e, d});
       },
       {1, 161, 9, 0, 37}},
      {"interior of seven points",
       9,
       [&](auto&) {
         Select({a, b, c, d, e, f, g});
       },
       {1, 14, 0, 0, 37}},
      {"interior of a circle", 9, [&](auto&) { Select({circle}); }, {1, 15, 0, 0, 41}},
      {"intersection of two lines",
       2,
       [&](auto&) {
         // The slopes are 80 / 50 = 1.6 and 90 / 50 = 1.8, so the lines do meet, though far away
         // at (900, 1440).
         Select({lineAD, lineBE});
       },
       {1, 19, 0, 0, 39}},
      {"intersection of two parallel lines",
       2,
       [&](auto&) {
         // The count and the kinds fit, so the display stays 19; only the geometry refuses the
         // command.
         Select({lineAB, parallel});
       },
       {0, 19, 0, 0, 0}},
      {"intersection of a line through a circle",
       2,
       [&](auto&) {
         // lineAB passes through the centre a and so cuts the circle twice, near x = -94.3 and x =
         // 94.3. This case answers with execute index 2 and argument 0, unlike the other
         // intersections here.
         Select({lineAB, circle});
       },
       {1, 20, 0, 2, 0}},
      {"intersection of a ray and a polygon",
       2,
       [&](auto&) {
         Select({rayAD, square});
       },
       {1, 21, 0, 0, 148}},
      {"mark, three collinear points: ratio",
       14,
       [&](auto&) {
         // Row 14 picks its answer by geometry as well as by count: three points on one line give
         // the ratio, argument 19, while the next case swaps c for d, off the line, and gets the
         // angle, argument 6.
         Select({a, b, c});
       },
       {1, 36, 0, 5, 19}},
      {"mark, three points: angle",
       14,
       [&](auto&) {
         Select({a, b, d});
       },
       {1, 38, 0, 5, 6}},
      {"mark, two points: vector",
       14,
       [&](auto&) {
         Select({a, d});
       },
       {1, 40, 0, 5, 3}},
      {"mark, one line: mirror", 14, [&](auto&) { Select({lineAD}); }, {1, 34, 0, 5, 1}},
      {"bisector, three points",
       6,
       [&](auto&) {
         // The order of selection counts: the second point, d, is the vertex of the angle.
         Select({a, d, b});
       },
       {1, 10, 0, 0, 35}},
      {"bisector, middle point between the others",
       6,
       [&](auto&) {
         // With b as the vertex between a and c the angle is a straight one, and the command is
         // refused.
         Select({a, b, c});
       },
       {0, 10, 0, 0, 0}},
      {"bisector, two rays from one point",
       6,
       [&](auto&) {
         // Both rays start at a, which serves as the vertex; the argument is 171 where three
         // points gave 35.
         Select({rayAD, rayAB});
       },
       {1, 10, 0, 0, 171}},
      {"angle, two rays from one point",
       38,
       [&](auto&) {
         Select({rayAD, rayAB});
       },
       {1, 96, 0, 0, 167}},
      {"ratio of three collinear points",
       44,
       [&](auto&) {
         Select({a, b, c});
       },
       {1, 107, 0, 0, 88}},
      {"arc through three points",
       116,
       [&](auto&) {
         // These three points are not on one line, so a circle passes through them; a, b and c in
         // the next case are collinear and have none, so that case is refused.
         Select({a, d, e});
       },
       {1, 221, 0, 0, 128}},
      {"arc through three collinear points",
       116,
       [&](auto&) {
         Select({a, b, c});
       },
       {0, 221, 0, 0, 0}},
      {"distance, point and line",
       35,
       [&](auto&) {
         Select({e, lineAD});
       },
       {1, 90, 0, 0, 47}},
      {"distance, two points",
       35,
       [&](auto&) {
         // The display is 90 as for a point and a line, but the argument tells the two apart: 102
         // here, 47 there.
         Select({a, e});
       },
       {1, 90, 0, 0, 102}},
      {"length of two segments",
       34,
       [&](auto&) {
         Select({ab, bd});
       },
       {1, 89, 0, 0, 44}},
      {"slope of a line", 42, [&](auto&) { Select({lineAD}); }, {1, 104, 0, 0, 82}},
      {"radius of a circle", 43, [&](auto&) { Select({circle}); }, {1, 105, 0, 0, 85}},
      {"area of a polygon", 39, [&](auto&) { Select({square}); }, {1, 98, 0, 0, 65}},
      {"perimeter of a polygon", 36, [&](auto&) { Select({square}); }, {1, 92, 0, 0, 57}},
      {"circumference of a circle", 37, [&](auto&) { Select({circle}); }, {1, 94, 0, 0, 60}},
      {"equation of a circle", 47, [&](auto&) { Select({circle}); }, {1, 114, 0, 41, 0}},
      {"hide two objects",
       22,
       [&](auto&) {
         // Mode 1 and display 65 go with a selection; with nothing selected the same row answers
         // 64 and mode 0.
         Select({a, ab});
       },
       {1, 65, 1, 11, 0}},
      {"hide nothing", 22, [&](auto&) { Select({}); }, {0, 64, 0, 0, 0}},
      {"delete one object", 32, [&](auto&) { Select({circle}); }, {1, 86, 1, 21, 0}},
      {"properties of two objects",
       81,
       [&](auto&) {
         Select({a, b});
       },
       {0, 176, 0, 0, 0}},
      {"select parents of a segment", 49, [&](auto&) { Select({ab}); }, {1, 125, 0, 24, 0}},
      {"select children of a free point", 50, [&](auto&) { Select({g}); }, {0, 126, 0, 0, 0}},
      {"translate points and a segment",
       10,
       [&](auto&) {
         Select({a, ab});
       },
       {1, 29, 0, 4, 0}},
      {"translate nothing", 10, [&](auto&) { Select({}); }, {0, 29, 0, 0, 0}},
      {"movement button for two points",
       53,
       [&](auto&) {
         Select({a, d});
       },
       {1, 130, 0, 25, 3}},
      {"movement button for three points",
       53,
       [&](auto&) {
         // The row takes a pair of points but not three, though the pair a, d is among them.
         Select({a, d, e});
       },
       {0, 130, 0, 0, 0}},
      {"calculate: the blank-area mark", 45, [&](auto&) { Select({}); }, {1, 108, 0, 40, 0x80000000u}},
      {"define the origin", 57, [&](auto&) { Select({a}); }, {1, 149, 0, 26, 1}},
      {"define a coordinate system", 57, [&](auto&) { Select({}); }, {1, 132, 0, 26, 0}},
      {"define a unit circle", 57, [&](auto&) { Select({circle}); }, {1, 150, 0, 26, 8}},
      {"coordinates of a point", 46, [&](auto&) { Select({a}); }, {1, 109, 0, 0, 104}},
      {"abscissa of two points",
       83,
       [&](auto&) {
         Select({a, b});
       },
       {1, 169, 0, 0, 90}},
      {"plot points without values", 61, [&](auto&) { Select({}); }, {1, 139, 0, 29, 0x80000000u}},
      {"plot point on a path, one path", 63, [&](auto&) { Select({circle}); }, {1, 261, 1, 30, 0x40000000u}},
      {"custom transformations submenu", 138, [&](auto&) { Select({a, circle}); }, {1, 0, 15, 0, 0}},
      {"custom transformations submenu, nothing", 138, [&](auto&) { Select({}); }, {0, 0, 15, 0, 0}},
      {"create custom transformation, one free point", 136, [&](auto&) { Select({a}); }, {1, 280, 0, 73, 1}},
      {"animate nothing", 28, [&](auto&) { Select({}); }, {0, 79, 0, 0, 0}},
      {"stop with nothing running", 72, [&](auto&) { Select({}); }, {0, 158, 0, 0, 0}},
      {"cut a selection", 111, [&](auto&) { Select({a}); }, {1, 217, 0, 53, 0}},
      {"clear a selection", 114, [&](auto&) { Select({a}); }, {1, 230, 1, 21, 0}},
  };
  // All cases share one construction and change only the selection, so their order does not matter
  // as long as Select replaces the former selection.
  for (const Case& c : cases) {
    c.select(*this);
    Expect(c.name, c.row, c.expected);
  }
}

// More rows over points, paths, an arc and a point on a circle.
TEST_F(StateRuleCase, MoreProgramsAnswerForCannedSelections) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(200, 0);
  GObj* d = Point(50, 80);
  GObj* e = Point(150, 90);
  // On the circle around a through d: 80 * 80 + 50 * 50 = 8900, the square of its radius. The next
  // point, (-50, 80), gives the same sum.
  GObj* onCircle1 = Point(80, 50);
  GObj* onCircle2 = Point(-50, 80);
  GObj* ab = Segment(a, b);
  GObj* bc = Segment(b, c);
  GObj* lineAD = Line(a, d);
  GObj* circle = Circle(a, d);
  GObj* square = Polygon({a, b, e, d});
  GObj* arc = Arc(a, d, e);
  // A point bound to segment ab and so not free: the locus and path value rows accept it, while
  // row 136, which takes the free point a in the other table, refuses it.
  GObj* glider = OnPath(ab, 0.25);

  const Case cases[] = {
      {"point on a circle", 0, [&](auto&) { Select({circle}); }, {1, 23, 1, 3, 0}},
      {"point on a polygon's boundary", 0, [&](auto&) { Select({square}); }, {1, 25, 0, 3, 0}},
      {"points on two segments",
       0,
       [&](auto&) {
         Select({ab, bc});
       },
       {1, 24, 1, 3, 0}},
      {"point on nothing", 0, [&](auto&) { Select({a}); }, {0, 22, 0, 0, 0}},
      {"locus of a point on a path driven by it",
       21,
       [&](auto&) {
         // With d selected as well the argument is 0; the point on the path alone gives 1.
         Select({glider, d});
       },
       {1, 54, 0, 10, 0}},
      {"locus of a point on a path alone", 21, [&](auto&) { Select({glider}); }, {1, 54, 0, 10, 1}},
      {"arc angle of an arc", 40, [&](auto&) { Select({arc}); }, {1, 100, 0, 0, 68}},
      {"arc length of an arc", 41, [&](auto&) { Select({arc}); }, {1, 102, 0, 0, 75}},
      {"radius of an arc", 43, [&](auto&) { Select({arc}); }, {1, 105, 0, 0, 85}},
      {"hide/show button for a point", 51, [&](auto&) { Select({a}); }, {1, 127, 0, 25, 0}},
      {"scroll button for a point", 55, [&](auto&) { Select({a}); }, {1, 196, 0, 25, 4}},
      {"mark coordinate system, nothing", 58, [&](auto&) { Select({}); }, {0, 133, 0, 0, 0}},
      {"plot table data, no table", 62, [&](auto&) { Select({a}); }, {0, 254, 0, 0, 0}},
      {"plot a new function", 64, [&](auto&) { Select({}); }, {1, 143, 0, 40, 0x80000005u}},
      {"mark centre", 74, [&](auto&) { Select({a}); }, {1, 37, 0, 5, 0}},
      {"mark mirror", 75, [&](auto&) { Select({lineAD}); }, {1, 34, 0, 5, 1}},
      {"mark angle of three points",
       76,
       [&](auto&) {
         // The same answer as row 14 gives for these points, but row 76 is asked for the angle
         // alone.
         Select({a, b, d});
       },
       {1, 38, 0, 5, 6}},
      {"mark ratio of two segments",
       77,
       [&](auto&) {
         Select({ab, bc});
       },
       {1, 35, 0, 5, 16}},
      {"mark ratio of three collinear points",
       77,
       [&](auto&) {
         Select({a, b, c});
       },
       {1, 36, 0, 5, 19}},
      {"mark ratio of three points",
       77,
       [&](auto&) {
         // Row 77 knows only ratios, so points off one line are refused with display 41, where row
         // 14 would turn to the angle.
         Select({a, b, d});
       },
       {0, 41, 0, 0, 0}},
      {"mark vector",
       79,
       [&](auto&) {
         Select({a, d});
       },
       {1, 40, 0, 5, 3}},
      {"ordinate of a point", 84, [&](auto&) { Select({a}); }, {1, 170, 0, 0, 96}},
      {"length/distance of a segment", 85, [&](auto&) { Select({ab}); }, {1, 88, 0, 0, 44}},
      {"length/distance of a circle", 85, [&](auto&) { Select({circle}); }, {1, 105, 0, 0, 85}},
      {"perimeter/circumference of a polygon", 86, [&](auto&) { Select({square}); }, {1, 92, 0, 0, 57}},
      {"perimeter/circumference of a circle", 86, [&](auto&) { Select({circle}); }, {1, 94, 0, 0, 60}},
      {"angle/arc angle of three points",
       100,
       [&](auto&) {
         Select({a, d, e});
       },
       {1, 96, 0, 0, 63}},
      {"presentation button, no buttons", 102, [&](auto&) { Select({a}); }, {0, 202, 0, 0, 0}},
      {"parameter, nothing fits", 103, [&](auto&) { Select({a}); }, {0, 205, 0, 0, 0}},
      {"other colour of a point", 104, [&](auto&) { Select({a}); }, {1, 206, 0, 48, 0}},
      {"new function", 106, [&](auto&) { Select({}); }, {1, 209, 0, 40, 0x80000001u}},
      {"copy a point", 112, [&](auto&) { Select({a}); }, {1, 218, 0, 54, 0}},
      {"copy nothing", 112, [&](auto&) { Select({}); }, {0, 218, 0, 0, 0}},
      {"arc on a circle through two of its points",
       115,
       [&](auto&) {
         // Both points satisfy the circle's equation exactly, so the arc can be made.
         Select({circle, onCircle1, onCircle2});
       },
       {1, 220, 0, 0, 122}},
      {"arc on a circle, a point off it",
       115,
       [&](auto&) {
         // e is at 150 * 150 + 90 * 90 = 30600 from the centre, squared, well outside 8900, and
         // one point off the circle is enough to refuse the arc.
         Select({circle, onCircle1, e});
       },
       {0, 220, 0, 0, 0}},
      {"derivative, no function", 117, [&](auto&) { Select({}); }, {0, 222, 0, 0, 0}},
      {"iterate a free point", 118, [&](auto&) { Select({a}); }, {1, 224, 0, 61, 0}},
      {"iterate nothing", 118, [&](auto&) { Select({}); }, {0, 224, 0, 0, 0}},
      {"edit definition of a point", 119, [&](auto&) { Select({a}); }, {0, 236, 0, 0, 0}},
      {"coordinate distance",
       120,
       [&](auto&) {
         // The points that row 35 measured with argument 102 give argument 136 here.
         Select({a, e});
       },
       {1, 247, 0, 0, 136}},
      {"slope of a line in coordinates", 121, [&](auto&) { Select({lineAD}); }, {1, 248, 0, 0, 139}},
      {"tabulate points", 124, [&](auto&) { Select({a}); }, {0, 251, 0, 0, 0}},
      {"value of a point on a path", 127, [&](auto&) { Select({glider}); }, {1, 258, 0, 67, 0x4000}},
      {"increase parameter, none", 130, [&](auto&) { Select({a}); }, {0, 265, 0, 0, 0}},
      {"increase resolution, no point array", 132, [&](auto&) { Select({}); }, {0, 267, 0, 0, 0}},
      {"increase iterations, none", 134, [&](auto&) { Select({}); }, {0, 228, 0, 0, 0}},
      {"crop, no picture", 139, [&](auto&) { Select({square}); }, {0, 240, 0, 0, 0}},
      {"drawing function, no picture", 146, [&](auto&) { Select({a}); }, {0, 275, 0, 0, 0}},
      {"create custom transformation of a point on a path", 136, [&](auto&) { Select({glider}); }, {0, 279, 0, 0, 0}},
  };
  // Named k because c is already one of the points here.
  for (const Case& k : cases) {
    k.select(*this);
    Expect(k.name, k.row, k.expected);
  }
}

// Nothing is selected, so the answers come from the activity flags alone: with both flags set row
// 28 offers resume, and with only the running flag it offers pause.
TEST_F(StateRuleCase, AnimateReadsResumeWhilePausedAndPauseWhileRunning) {
  Select({});
  SetActivity(activity::kMotionsRunning | activity::kMotionsPaused);
  // Resume, with the blank-area mark moved to bit 31 and the low bits left.
  Expect("paused", 28, {1, 160, 0, 34, 0x80000001u});
  // Only the paused flag goes; the running flag has to stay set for the three checks that follow.
  ClearActivity(activity::kMotionsPaused);
  Expect("running", 28, {1, 159, 0, 34, 0x80000000u});
  Expect("faster, all motions", 30, {1, 210, 0, 20, 0x80000002u});
  // With nothing running this row is refused with display 158, as the first table shows.
  Expect("stop all motions", 72, {1, 212, 0, 33, 0x80000000u});
  ClearActivity(activity::kMotionsRunning);
}

TEST_F(StateRuleCase, LineStyleItemsMarkThePresentEntries) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* dotted = Segment(a, b);
  GObj* dashed = Line(a, b);
  // The dash entry is written straight into the style: 0 is the one row 87 stands for, 1 the one
  // for row 88.
  dotted->style[1] = 0;
  dashed->style[1] = 1;
  Select({dotted, dashed});
  // Mode 11 marks an entry that only part of the selection has, and 0 one that none has. The
  // argument is 0x80 plus the entry, so rows 87 to 89 give 0x80, 0x81 and 0x82.
  Expect("dotted", 87, {1, 180, 11, 39, 0x80});
  Expect("dashed", 88, {1, 181, 11, 39, 0x81});
  Expect("solid", 89, {1, 182, 0, 39, 0x82});
  Select({dashed});
  // Now the whole selection is dashed, and the mode turns from 11 to 10.
  Expect("only dashed", 88, {1, 181, 10, 39, 0x81});
  StoreCommandShiftState(true);
  // Shift adds 0x100 to the argument, 0x81 becoming 0x181, and leaves display and mode alone.
  Expect("dashed with Shift", 88, {1, 181, 10, 39, 0x181});
  StoreCommandShiftState(false);
  // Points have no dash style: the family is absent and the items are grey.
  Select({a});
  Expect("no dash in the selection", 89, {0, 182, 0, 39, 0x82});
}

TEST_F(StateRuleCase, CoordinatesNeedAMarkedSystemThatIsNotPolar) {
  GObj* a = Point(10, 10);
  Select({a});
  // Shift is what sets this apart from the same selection in the first table: row 46 now answers
  // display 110, execute index 66 and argument 0x4000 instead of 109, 0 and 104.
  StoreCommandShiftState(true);
  Expect("x and y of one point", 46, {1, 110, 0, 66, 0x4000});
  StoreCommandShiftState(false);
}

TEST_F(StateRuleCase, FrontAndBackNeedRoomInTheLayerOrder) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(50, 80);
  GObj* d = Point(150, 80);
  GObj* lower = Polygon({a, b, c});
  GObj* upper = Polygon({b, d, c});
  // The orders are set by hand so that it is certain which polygon is on top: 2 lies above 1.
  lower->layerOrder = 1;
  upper->layerOrder = 2;
  Select({lower});
  Expect("front, the selection below", 128, {1, 263, 0, 69, 0});
  // Already the lowest, so there is nothing to go behind. When enabled, front and back share
  // execute index 69 and differ in the argument, 0 and 1.
  Expect("back, the selection below", 129, {0, 264, 0, 0, 0});
  Select({upper});
  Expect("front, the selection on top", 128, {0, 263, 0, 0, 0});
  Expect("back, the selection on top", 129, {1, 264, 0, 69, 1});
  // With both polygons selected, no unselected one is left to pass.
  Select({lower, upper});
  Expect("front, nothing else layered", 128, {0, 263, 0, 0, 0});
  Select({a});
  Expect("back, no layered object selected", 129, {0, 264, 0, 0, 0});
}

TEST_F(StateRuleCase, TraceTellsTracedFromUntracedObjects) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* ab = Segment(a, b);
  Select({a, ab});
  Expect("nothing traced", 29, {1, 82, 1, 19, 0});
  // The flag is set directly on the objects, and the mode follows how many of the selected ones
  // have it: 1 for none, 4 for some, 3 for all. Everything else in the answer stays the same.
  a->traced = 1;
  Expect("some traced", 29, {1, 82, 4, 19, 0});
  ab->traced = 1;
  Expect("all traced", 29, {1, 82, 3, 19, 0});
}

}  // namespace
}  // namespace vgp::testing
