// The menu states after a drag or under a running motion: over random
// constructions and random drags or animations of random selections, what a
// menu shows once the drag has ended, or while the motion runs and once it
// has stopped (its pending state refresh run, as the shell runs it before it
// shows a menu), is what a refresh of every row finds.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "drag_fixture.h"

namespace vgp::testing {
namespace {

int g_menu = 0;
constexpr int32_t kIntersectionRow = 2;

struct ShownState {
  uint32_t enabled;
  int16_t display;
  int16_t mode;
  uint16_t executeIndex;
  int32_t argument;
  bool operator==(const ShownState&) const = default;
};

class DragCommandStatesTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    ASSERT_TRUE(ReserveMenuItemBindings(kCommandRowCount));
    for (int32_t row = 0; row < kCommandRowCount; ++row) {
      const int32_t slot = BindMenuItem(MenuItemRef{kBoundMenuItem, &g_menu, static_cast<uint32_t>(row)}, row);
      if (slot >= 0) rows_.push_back({row, static_cast<uint16_t>(slot)});
    }
  }
  void TearDown() override {
    EndDragMove();
    StopAllMotions();
    FreeMenuItemBindings();
    DragTest::TearDown();
  }

  // What every bound item shows now.
  std::vector<ShownState> Shown() const {
    std::vector<ShownState> shown;
    for (const auto& [row, slot] : rows_) {
      const MenuItemBinding* b = BoundItem(slot);
      shown.push_back({b->enabled, b->display, b->mode, b->executeIndex, b->argument});
    }
    return shown;
  }
  // What a menu opened now shows.
  std::vector<ShownState> AsAMenuOpensNow() const {
    FlushCommandStates();
    return Shown();
  }
  // What a refresh of every row finds.
  std::vector<ShownState> Fresh() const {
    MarkCommandGroupsDirty(~0u);
    FlushCommandStates();
    return Shown();
  }
  std::string Differences(const std::vector<ShownState>& seen, const std::vector<ShownState>& fresh) const {
    std::string out;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i] == fresh[i]) continue;
      out += " row " + std::to_string(rows_[i].first) + ": enabled " + std::to_string(seen[i].enabled) + " for " +
             std::to_string(fresh[i].enabled) + ", display " + std::to_string(seen[i].display) + " for " +
             std::to_string(fresh[i].display) + ";";
    }
    return out;
  }

  // Drags the selection from the start through the offsets, one tick each,
  // calling beforeStep ahead of each step; false when no drag began.
  template <typename BeforeStep>
  bool DragSelection(SketchPoint start, const std::vector<PointD>& offsets, BeforeStep beforeStep) {
    DragRecordsPtr records = BuildDragRecords(kDragTranslate, SelectionToChain(nullptr));
    if (!records || BeginDragMove(sketch_->selectionHead, nullptr, std::move(records), start, UndoDescription{}) != 1)
      return false;
    for (const PointD& offset : offsets) {
      beforeStep();
      SetDragCurrentPosition(start.x + offset.x, start.y + offset.y, false);
      SketchTick(&sketch_->ticker);
    }
    EndDragMove();
    return true;
  }
  bool Enabled(int32_t row) const {
    for (const auto& [r, slot] : rows_) {
      if (r == row) return BoundItem(slot)->enabled != 0;
    }
    ADD_FAILURE() << "row " << row << " is not bound";
    return false;
  }

  // Rails that no drag of the selection moves, points held on them and
  // free ones, and paths through those points; then two of the paths or
  // three of the points are selected, as the rules that measure the
  // selection ask whether paths meet and whether points line up. Dragged
  // together, the paths' free ends follow the pointer while the held ones
  // slide, so the selection changes shape.
  void BuildAndSelect(std::mt19937& random) {
    Selection_Clear();
    const auto coordinate = [&] { return 50 + static_cast<double>(random() % 700); };
    const auto freePoint = [&] {
      const double x = coordinate();
      return Point(x, coordinate());
    };
    rails_.clear();
    held_.clear();
    for (int i = 0; i < 2; ++i) {
      GObj* a = freePoint();
      GObj* b = freePoint();
      rails_.push_back(random() % 2 ? Line(a, b) : Circle(a, b));
    }
    std::vector<GObj*> points;
    for (int i = 0; i < 3; ++i) points.push_back(freePoint());
    for (int i = 0; i < 3; ++i) {
      const size_t rail = random() % rails_.size();
      held_.push_back({OnPath(rails_[rail], 0.1 + 0.1 * (random() % 8)), rails_[rail]});
      points.push_back(held_.back().first);
    }
    std::vector<GObj*> paths;
    while (paths.size() < 4) {
      GObj* a = PickFrom(random, points);
      GObj* b = PickFrom(random, points);
      if (a == b) continue;
      static constexpr int32_t kPathRows[] = {2, 71, 72, 3};  // segment, line, ray, circle
      paths.push_back(Build(kPathRows[random() % 4], {a, b}));
    }
    const bool twoPaths = random() % 3 != 0;
    const std::vector<GObj*>& candidates = twoPaths ? paths : points;
    for (size_t i = 0; i < (twoPaths ? 2u : 3u); ++i) {
      GObj* o = PickFrom(random, candidates);
      if (o->nextSelected == kNoLink) Selection_Add(o);
    }
  }
  // One to four random steps from a random start.
  template <typename BeforeStep>
  bool DragRandomly(std::mt19937& random, BeforeStep beforeStep) {
    const SketchPoint start{static_cast<int16_t>(100 + random() % 400), static_cast<int16_t>(100 + random() % 300)};
    std::vector<PointD> offsets(1 + random() % 4);
    for (PointD& offset : offsets) {
      offset.x = static_cast<double>(random() % 400) - 200;
      offset.y = static_cast<double>(random() % 400) - 200;
    }
    return DragSelection(start, offsets, beforeStep);
  }

  // What a menu opened now shows is what a refresh of every row finds.
  void ExpectMenusAsAFullRefreshFinds() {
    const std::vector<ShownState> seen = AsAMenuOpensNow();
    const std::vector<ShownState> fresh = Fresh();
    EXPECT_TRUE(seen == fresh) << Differences(seen, fresh);
  }
  // The same, and Intersection is offered as meet says.
  void ExpectMenusShowIntersectionAs(bool meet) {
    const std::vector<ShownState> seen = AsAMenuOpensNow();
    const bool shown = Enabled(kIntersectionRow);
    const std::vector<ShownState> fresh = Fresh();
    ASSERT_EQ(Enabled(kIntersectionRow), meet) << "what a refresh of every row finds";
    EXPECT_EQ(shown, meet);
    EXPECT_TRUE(seen == fresh) << Differences(seen, fresh);
  }
  static void Animate(GObj* point, GObj* rail, int32_t mode, double speed) {
    Motion* m = Motion_Create(kMotionAlongPath, point, rail, mode, speed);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(StartMotion(m, nullptr, nullptr), 0);
  }
  // Two segments, selected: one fixed across x = 400, the other from
  // (200, 300) to a point on a circle about (350, 300) of radius 100 at the
  // angle, which answers; they meet while it is right of x = 400.
  GObj* SelectCrossingSegments(double angle, GObj** rail) {
    *rail = Circle(Point(350, 300), Point(450, 300));
    GObj* end = OnPath(*rail, angle);
    Select({Segment(Point(200, 300), end), Segment(Point(400, 200), Point(400, 400))});
    Fresh();
    return end;
  }

  // Animates one of the points held on a rail along it, sometimes two.
  void AnimateRandomly(std::mt19937& random) {
    for (int i = 0, n = 1 + static_cast<int>(random() % 2); i < n; ++i) {
      const auto& [point, rail] = held_[random() % held_.size()];
      const int32_t mode = static_cast<int32_t>(random() % 3);
      Animate(point, rail, mode, 5.0 + static_cast<double>(random() % 40));
    }
  }

  std::vector<std::pair<int32_t, uint16_t>> rows_;
  std::vector<GObj*> rails_;
  std::vector<std::pair<GObj*, GObj*>> held_;  // a point and the rail it is held on
};

// A circle and a segment whose one end slides on a line: dragged together,
// the circle moves onto that end, and the pair that did not meet meets.
TEST_F(DragCommandStatesTest, IntersectionFollowsADragThatMakesTheSelectedPathsMeet) {
  GObj* line = Line(Point(600, 100), Point(600, 500));
  GObj* slider = OnPath(line, 0.5);
  const double y = Y(slider);
  GObj* centre = Point(300, y);
  GObj* circle = Circle(centre, Point(400, y));
  GObj* far = Point(900, y + 10);
  GObj* segment = Segment(slider, far);
  Select({circle, segment});
  FlushCommandStates();
  ASSERT_FALSE(Enabled(kIntersectionRow));

  ASSERT_TRUE(DragSelection(SketchPoint{300, 300}, {{450, 0}}, [] {}));
  ASSERT_DOUBLE_EQ(X(centre), 750);
  ASSERT_DOUBLE_EQ(X(slider), 600);     // kept on its line
  ExpectMenusShowIntersectionAs(true);  // they do meet now
}

TEST_F(DragCommandStatesTest, AfterRandomDragsTheMenusShowWhatAFullRefreshFinds) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    BuildAndSelect(random);
    Fresh();
    if (!DragRandomly(random, [] {})) continue;
    ExpectMenusAsAFullRefreshFinds();
  }
}

// What the steps cost is the recompute and the paint: none of them asks for
// the states again, which the drag's end does once.
TEST_F(DragCommandStatesTest, TheStepsOfADragAskForNoStateRefreshAndItsEndDoes) {
  std::mt19937 random(7);
  int dragged = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    BuildAndSelect(random);
    int steps = 0;
    const bool ran = DragRandomly(random, [&] {
      if (steps++ == 0) FlushCommandStates();  // what the press and the start asked for
      EXPECT_EQ(DirtyCommandGroups(), 0u) << "before step " << steps;
    });
    if (!ran) continue;
    ++dragged;
    EXPECT_NE(DirtyCommandGroups() & (1u << kSelectionCommandGroup), 0u);
    FlushCommandStates();
  }
  EXPECT_GT(dragged, 40);
}

// The crossing segments, the end animated from the angle on: the menu is
// looked at while the motion runs or once it has stopped, after the end has
// crossed x = 400 (a third of the turn about angle 0 lies right of it).
struct CrossingCase {
  const char* name;
  double start;
  bool stopFirst;
};

TEST_F(DragCommandStatesTest, IntersectionFollowsAMotionThatMakesTheSelectedPathsMeetOrPart) {
  static constexpr CrossingCase kCases[] = {
      {"parting, looked at while running", 0.0, false},
      {"parting, looked at once stopped", 0.0, true},
      {"meeting, looked at while running", M_PI, false},
      {"meeting, looked at once stopped", M_PI, true},
  };
  for (const CrossingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GObj* rail = nullptr;
    GObj* end = SelectCrossingSegments(c.start, &rail);
    const auto meet = [&] { return X(end) >= 400; };
    const bool metAtFirst = meet();
    ASSERT_EQ(metAtFirst, c.start == 0.0);
    ASSERT_EQ(Enabled(kIntersectionRow), metAtFirst);

    Animate(end, rail, kWrap, 10.0);
    // Past the crossing by a step, so that the end is well clear of it.
    int ticks = 0;
    while (meet() == metAtFirst && ticks < 200) {
      StepMotions();
      ++ticks;
    }
    StepMotions();
    ASSERT_NE(meet(), metAtFirst) << "the end never crossed";
    if (c.stopFirst) {
      Command_StopMotions(0);
      ASSERT_EQ(MotionList(), nullptr);
    }
    ExpectMenusShowIntersectionAs(!metAtFirst);
    StopAllMotions();
  }
}

// Once around in two steps of 200 degrees: the first parts the segments, the
// second, cut at the start, brings them together again and is also the one
// that stops the motion.
TEST_F(DragCommandStatesTest, IntersectionFollowsTheStepThatEndsAMotion) {
  GObj* rail = nullptr;
  GObj* end = SelectCrossingSegments(0.0, &rail);
  ASSERT_TRUE(Enabled(kIntersectionRow));

  Animate(end, rail, kOnceAround, 100 * 200 * M_PI / 180);
  StepMotions();
  ASSERT_LT(X(end), 400);
  AsAMenuOpensNow();
  EXPECT_FALSE(Enabled(kIntersectionRow)) << "parted after the first step";
  StepMotions();
  ASSERT_EQ(MotionList(), nullptr);
  ASSERT_NEAR(X(end), 450, 1e-6);
  ExpectMenusShowIntersectionAs(true);
}

TEST_F(DragCommandStatesTest, UnderRandomMotionsTheMenusShowWhatAFullRefreshFinds) {
  std::mt19937 random(161226);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    BuildAndSelect(random);
    Fresh();
    AnimateRandomly(random);
    for (int i = 0, n = 1 + static_cast<int>(random() % 20); i < n; ++i) StepMotions();
    const bool stopped = random() % 2 == 0;
    if (stopped) Command_StopMotions(0);
    SCOPED_TRACE(stopped ? "stopped" : "running");
    ExpectMenusAsAFullRefreshFinds();
    StopAllMotions();
  }
}

// A motion's step asks for the selection's states again only when what it
// moves reaches the selection: an animation beside an unrelated selection
// leaves the state task idle.
TEST_F(DragCommandStatesTest, AMotionStepAsksForTheSelectionsStatesOnlyWhenItMovesTheSelection) {
  GObj* rail = Circle(Point(300, 300), Point(400, 300));
  GObj* end = OnPath(rail, 0.0);
  GObj* follower = Segment(Point(100, 100), end);
  GObj* apart = Segment(Point(600, 100), Point(700, 200));
  GObj* other = Circle(Point(600, 400), Point(650, 400));
  Animate(end, rail, kWrap, 10.0);
  StepMotions();

  Select({apart, other});
  FlushCommandStates();
  for (int i = 0; i < 3; ++i) {
    StepMotions();
    EXPECT_EQ(DirtyCommandGroups(), 0u) << "step " << i << " beside an unmoved selection";
  }
  Select({follower, apart});
  FlushCommandStates();
  for (int i = 0; i < 3; ++i) {
    StepMotions();
    EXPECT_NE(DirtyCommandGroups() & (1u << kSelectionCommandGroup), 0u) << "step " << i << " of a selected follower";
    FlushCommandStates();
  }
  Command_PauseMotions();
  FlushCommandStates();
  StepMotions();
  EXPECT_EQ(DirtyCommandGroups(), 0u) << "a paused step moves nothing";
  Command_PauseMotions();
}

}  // namespace
}  // namespace vgp::testing
