// The rule programs against small constructions selected in a known order.

#include <functional>
#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rules.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

struct Expected {
  int32_t enabled;
  int16_t display;
  int16_t mode;
  int16_t execute;
  uint32_t argument;
};

class StateRuleCase : public InteractionTest {
 protected:
  void Expect(const char* name, int32_t row, const Expected& e) {
    int32_t enabled = -1;
    const CommandState s = StateOf(row, &enabled);
    EXPECT_EQ(enabled, e.enabled) << name;
    EXPECT_EQ(s.display, e.display) << name;
    EXPECT_EQ(s.mode, e.mode) << name;
    if (e.enabled) {
      EXPECT_EQ(s.executeIndex, e.execute) << name;
      EXPECT_EQ(static_cast<uint32_t>(s.argument), e.argument) << name;
    }
  }
};

struct Case {
  const char* name;
  int32_t row;
  std::function<void(StateRuleCase&)> select;
  Expected expected;
};

TEST_F(StateRuleCase, ProgramsAnswerForCannedSelections) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(200, 0);
  GObj* d = Point(50, 80);
  GObj* e = Point(150, 90);
  GObj* f = Point(20, 160);
  GObj* g = Point(300, 40);
  GObj* same = Point(0, 0);
  GObj* ab = Segment(a, b);
  GObj* bd = Segment(b, d);
  GObj* lineAD = Line(a, d);
  GObj* lineBE = Line(b, e);
  GObj* lineAB = Line(a, b);
  GObj* parallel = Line(d, Point(150, 80));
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
         Select({e, f, ab});
       },
       {1, 8, 0, 0, 20}},
      {"interior of a quadrilateral",
       9,
       [&](auto&) {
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
         Select({lineAD, lineBE});
       },
       {1, 19, 0, 0, 39}},
      {"intersection of two parallel lines",
       2,
       [&](auto&) {
         Select({lineAB, parallel});
       },
       {0, 19, 0, 0, 0}},
      {"intersection of a line through a circle",
       2,
       [&](auto&) {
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
         Select({a, d, b});
       },
       {1, 10, 0, 0, 35}},
      {"bisector, middle point between the others",
       6,
       [&](auto&) {
         Select({a, b, c});
       },
       {0, 10, 0, 0, 0}},
      {"bisector, two rays from one point",
       6,
       [&](auto&) {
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
  for (const Case& c : cases) {
    c.select(*this);
    Expect(c.name, c.row, c.expected);
  }
}

TEST_F(StateRuleCase, AnimateReadsResumeWhilePausedAndPauseWhileRunning) {
  Select({});
  SetActivity(activity::kMotionsRunning | activity::kMotionsPaused);
  // Resume, with the blank-area mark moved to bit 31 and the low bits left.
  Expect("paused", 28, {1, 160, 0, 34, 0x80000001u});
  ClearActivity(activity::kMotionsPaused);
  Expect("running", 28, {1, 159, 0, 34, 0x80000000u});
  Expect("faster, all motions", 30, {1, 210, 0, 20, 0x80000002u});
  Expect("stop all motions", 72, {1, 212, 0, 33, 0x80000000u});
  ClearActivity(activity::kMotionsRunning);
}

TEST_F(StateRuleCase, LineStyleItemsMarkThePresentEntries) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* dotted = Segment(a, b);
  GObj* dashed = Line(a, b);
  dotted->style[1] = 0;
  dashed->style[1] = 1;
  Select({dotted, dashed});
  Expect("dotted", 87, {1, 180, 11, 39, 0x80});
  Expect("dashed", 88, {1, 181, 11, 39, 0x81});
  Expect("solid", 89, {1, 182, 0, 39, 0x82});
  Select({dashed});
  Expect("only dashed", 88, {1, 181, 10, 39, 0x81});
  StoreCommandShiftState(true);
  Expect("dashed with Shift", 88, {1, 181, 10, 39, 0x181});
  StoreCommandShiftState(false);
  // Points have no dash style: the family is absent and the items are grey.
  Select({a});
  Expect("no dash in the selection", 89, {0, 182, 0, 39, 0x82});
}

TEST_F(StateRuleCase, CoordinatesNeedAMarkedSystemThatIsNotPolar) {
  GObj* a = Point(10, 10);
  Select({a});
  StoreCommandShiftState(true);
  Expect("x and y of one point", 46, {1, 110, 0, 66, 0x4000});
  StoreCommandShiftState(false);
}

TEST_F(StateRuleCase, TraceTellsTracedFromUntracedObjects) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* ab = Segment(a, b);
  Select({a, ab});
  Expect("nothing traced", 29, {1, 82, 1, 19, 0});
  a->traced = 1;
  Expect("some traced", 29, {1, 82, 4, 19, 0});
  ab->traced = 1;
  Expect("all traced", 29, {1, 82, 3, 19, 0});
}

}  // namespace
}  // namespace vgp::testing
