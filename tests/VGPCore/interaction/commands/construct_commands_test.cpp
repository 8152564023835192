// The construction commands: recipes over the selection, straights through
// points, and coordinate measurements, each one undo step or nothing.

#include "VGPCore/interaction/commands/construct_commands.h"

#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/commands/construction_recipes.h"
#include "VGPCore/interaction/heap_failure_for_interaction.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

class ConstructCommandTest : public CommandTest {
 protected:
  void TearDown() override {
    SetRecipeDomainTest(nullptr);
    CommandTest::TearDown();
  }
  static std::vector<int32_t> Rows(const std::vector<GObj*>& objects) {
    std::vector<int32_t> rows;
    for (GObj* o : objects) rows.push_back(o->constraint);
    return rows;
  }
  GObj* BuildWith(int32_t row, std::initializer_list<GObj*> parents, void* data) {
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), data, 0, true, false, &flags);
    EXPECT_NE(object, nullptr);
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  // A rectangular system whose axes go by two lengths, marked as the one to use.
  GObj* MarkedSystem() {
    GObj* origin = Point(200, 200);
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* x = BuildWith(67, {origin, Segment(Point(0, 0), Point(40, 0))}, &horizontal);
    GObj* y = BuildWith(67, {origin, Segment(Point(0, 50), Point(40, 50))}, &vertical);
    CoordinateSystemParameters parameters{0, kGridLines};
    GObj* system = BuildWith(kCoordinateSystemRow, {x, y}, &parameters);
    EXPECT_TRUE(Marks_Set(kMarkCoordinateSystem, system, nullptr, false));
    return system;
  }
  static std::vector<GObj*> ParentsOf(const GObj* o) {
    std::vector<GObj*> out;
    for (size_t i = 0; i < PointerList_Count(o->parents); ++i) {
      out.push_back(static_cast<GObj*>(PointerList_At(o->parents, i)));
    }
    return out;
  }
};

// The recipes the rule programs name: every one, followed from its offset
// without any objects, must end in a make opcode with a construction row of
// the table, and never run into another recipe or off the area.
TEST(RecipeAreaTest, EveryNamedRecipeEndsInARowOfTheTable) {
  constexpr size_t kNamed[] = {0,   5,   10,  13,  15,  20,  25,  30,  35,  37,  39,  41,  44,  47,  52,  57,  60,  63,
                               65,  68,  71,  75,  78,  82,  85,  88,  90,  96,  102, 104, 108, 111, 114, 118, 122, 126,
                               128, 130, 133, 136, 139, 143, 146, 148, 152, 157, 162, 167, 171, 175, 178, 184};
  const std::span<const uint8_t> area = RecipeArea();
  constexpr size_t kOperands[] = {1, 1, 2, 2, 0, 0, 1, 1, 1, 2};
  for (size_t start : kNamed) {
    size_t at = start;
    int32_t row = -1;
    for (int guard = 0; guard < 10 && row < 0; ++guard) {
      ASSERT_LT(at, area.size()) << "recipe " << start;
      const uint8_t op = area[at];
      ASSERT_LE(op, 9) << "recipe " << start << " reaches a filler byte at " << at;
      if (op == kRecipeMake) {
        row = area[at + 1];
      } else if (op == kRecipeKindEach || op == kRecipeGenusEach || op == kRecipeDomainEach) {
        row = area[at + 2];
      } else if (op == kRecipeAnglePoints) {
        at = area[at + 1];
      } else {
        at += 1 + kOperands[op];
      }
    }
    EXPECT_GT(row, 0) << "recipe " << start;
    EXPECT_LT(row, kConstraintRowCount) << "recipe " << start;
  }
}

TEST_F(ConstructCommandTest, APerObjectRecipePutsEachMatchTurnAboutAtTheGroupsPlace) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* s = Segment(a, b);
  GObj* p = Point(50, 50);
  GObj* q = Point(70, 80);
  ListHandle list = List({s, p, q});
  RecipePlan plan;
  RunConstructionRecipe(5, list, plan, SystemRequest{});  // perpendiculars through each point
  EXPECT_EQ(plan.row, 5);
  ASSERT_EQ(RecipePlan_ObjectCount(plan), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ListHandle parents = 0;
    ASSERT_TRUE(RecipePlan_Parents(plan, i, &parents));
    EXPECT_EQ(PointerList_At(parents, 0), i == 0 ? p : q);
    EXPECT_EQ(PointerList_At(parents, 1), s);
    PointerList_Free(&parents);
  }
  RecipePlan_Free(plan);
  // One point alone: one object from the whole list, the point moved first.
  RunConstructionRecipe(5, List({s, p}), plan, SystemRequest{});
  ASSERT_EQ(RecipePlan_ObjectCount(plan), 1u);
  ListHandle parents = 0;
  ASSERT_TRUE(RecipePlan_Parents(plan, 0, &parents));
  EXPECT_EQ(PointerList_At(parents, 0), p);
  EXPECT_EQ(PointerList_At(parents, 1), s);
  PointerList_Free(&parents);
  RecipePlan_Free(plan);
}

struct RecipeCase {
  const char* name;
  int32_t argument;
  int32_t row;
  size_t made;
};

class RecipeCommandTest : public ConstructCommandTest, public ::testing::WithParamInterface<RecipeCase> {};

// A sketch of three segments and a point: each recipe over the part of it
// that its menu item wants.
TEST_P(RecipeCommandTest, MakesItsObjectsAsOneStepSelectsThemAndUndoesExactly) {
  const RecipeCase& c = GetParam();
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* d = Point(100, 100);
  GObj* ab = Segment(a, b);
  GObj* bd = Segment(b, d);
  GObj* da = Segment(d, a);
  GObj* p = Point(40, 60);
  switch (c.argument) {
    case 0:  // one point, each straight
      Select({ab, p, bd, da});
      break;
    case 10:  // each straight
      Select({ab, bd, da});
      break;
    case 13:  // centre and point
    case 20:
      Select({p, a});
      break;
    case 37:  // polygon interior
      Select({a, b, d});
      break;
    default:
      FAIL();
  }
  const SketchPicture before = Picture();
  Execute(0, c.argument);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), c.made) << c.name;
  EXPECT_EQ(Rows(made), std::vector<int32_t>(c.made, c.row)) << c.name;
  for (GObj* o : made) EXPECT_NE(o->nextSelected, kNoLink) << c.name << ": the new objects are the selection";
  EXPECT_EQ(Picture().selection.size(), c.made);
  ExpectUndoAndRedo(before, Picture());
  // One step: a second undo takes nothing more of this command away.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), before.objects.size());
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeCommandTest,
                         ::testing::Values(RecipeCase{"perpendiculars", 0, 5, 3}, RecipeCase{"midpoints", 10, 1, 3},
                                           RecipeCase{"circle", 13, 3, 1}, RecipeCase{"interior", 37, 8, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A measurement names what it measures by their labels: the sketch that
// labels measured objects shows them; one that does not leaves them hidden.
TEST_F(ConstructCommandTest, MeasuringShowsTheLabelsOfWhatIsMeasuredWhenTheSketchAsksForIt) {
  for (int32_t option : {1, 0}) {
    SCOPED_TRACE(option);
    sketch_->preferences.textOptions[0] = option;
    GObj* a = Point(0, 0);
    GObj* b = Point(100, 0);
    GObj* ab = Segment(a, b);
    Select({ab});
    const SketchPicture before = Picture();
    Execute(0, 44);
    const std::vector<GObj*> made = NewObjects(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->constraint, 43);
    const bool named = (a->label.shown && b->label.shown) || ab->label.shown;
    EXPECT_EQ(named, option == 1);
  }
}

TEST_F(ConstructCommandTest, ContextMenuMarksOfTheArgumentAreIgnored) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  Select({Segment(a, b)});
  Execute(0, static_cast<int32_t>(0xC0000000u | 10u));
  ASSERT_EQ(sketch_->lastObject->constraint, kMidpointRow);
  EXPECT_NEAR(X(sketch_->lastObject), 50.0, 1e-9);
}

TEST_F(ConstructCommandTest, ATwoPointSelectionMakesOneStraightAndFourPointsCloseAQuadrilateral) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(100, 100);
  GObj* d = Point(0, 100);
  Select({a, b});
  Execute(1, kRayRow);
  EXPECT_EQ(sketch_->lastObject->constraint, kRayRow);
  EXPECT_EQ(ParentsOf(sketch_->lastObject), (std::vector<GObj*>{a, b}));
  Select({a, b, c, d});
  const SketchPicture before = Picture();
  Execute(1, kSegmentRow);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(ParentsOf(made[0]), (std::vector<GObj*>{a, b}));
  EXPECT_EQ(ParentsOf(made[1]), (std::vector<GObj*>{b, c}));
  EXPECT_EQ(ParentsOf(made[2]), (std::vector<GObj*>{c, d}));
  EXPECT_EQ(ParentsOf(made[3]), (std::vector<GObj*>{d, a}));
  ExpectUndoAndRedo(before, Picture());
}

TEST_F(ConstructCommandTest, AStepThatCannotBeMadeLeavesTheSketchAsItWas) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(100, 100);
  Select({Segment(a, b), Segment(b, c)});
  const SketchPicture before = Picture();
  UndoRecord* const newest = sketch_->undoHead;
  {
    RefuseEveryAllocation refuse;
    Execute(0, 10);
  }
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(sketch_->undoHead, newest);
}

TEST_F(ConstructCommandTest, PlottingOutsideEveryDomainAsksAndNoKeepsTheSketch) {
  SetRecipeDomainTest([](const GObj*, const GObj*) { return false; });
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* ab = Segment(a, b);
  GObj* length = Build(43, {ab});
  ASSERT_NE(length, nullptr);
  Select({length, ab});
  const SketchPicture before = Picture();
  host_.messageAnswers.push_back(false);
  Execute(0, 157);
  EXPECT_EQ(Picture().objects, before.objects);
  ASSERT_FALSE(host_.calls.empty());
  // One value outside its path's domain: the question of 152.
  const std::string asked = host_.calls.back();
  EXPECT_EQ(asked.rfind("ShowMessageBox", 0), 0u) << asked;
  EXPECT_NE(asked.find(Utf8(LoadString(4317))), std::string::npos) << asked;
  // Yes plots all the same.
  host_.messageAnswers.push_back(true);
  Execute(0, 157);
  EXPECT_EQ(NewObjects(before).size(), 1u);
}

TEST_F(ConstructCommandTest, CoordinatePairsAreTwoMeasurementsPerPointInOneStep) {
  GObj* a = Point(10, 20);
  GObj* b = Point(30, 40);
  Select({a, b});
  // No system to use: one is made for the pairs, and measured against.
  const SketchPicture bare = Picture();
  Execute(66, 0);
  const std::vector<GObj*> withNewSystem = NewObjects(bare);
  ASSERT_GE(withNewSystem.size(), 5u);
  const std::vector<GObj*> pairs(withNewSystem.end() - 4, withNewSystem.end());
  EXPECT_EQ(Rows(pairs), (std::vector<int32_t>{73, 74, 73, 74}));
  EXPECT_EQ(ParentsOf(pairs[0])[1]->constraint, kCoordinateSystemRow);
  for (int steps = 0; steps < 4 && Picture().objects != bare.objects; ++steps) ASSERT_EQ(UndoOrRedo(true), 0);
  ASSERT_EQ(Picture().objects, bare.objects);
  GObj* system = MarkedSystem();
  Select({a, b});
  const SketchPicture before = Picture();
  Execute(66, 0);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(Rows(made), (std::vector<int32_t>{73, 74, 73, 74}));
  EXPECT_EQ(ParentsOf(made[0]), (std::vector<GObj*>{a, system}));
  EXPECT_EQ(ParentsOf(made[3]), (std::vector<GObj*>{b, system}));
  ExpectUndoAndRedo(before, Picture());
  Select({a});
  const SketchPicture beforePolar = Picture();
  Execute(66, 1);
  EXPECT_EQ(Rows(NewObjects(beforePolar)), (std::vector<int32_t>{75, 76}));
}

// Measuring coordinates in a sketch without a coordinate system makes one with
// a square grid and plain axes, whichever way the command comes (the pairs
// command, polar or not, and the recipes of the Measure menu), and the
// measurement's one undo step takes the system away with it.
TEST_F(ConstructCommandTest, MeasuringWithoutASystemMakesASquareOneThatItsUndoTakesAway) {
  struct Case {
    int32_t execute;
    int32_t argument;
  };
  for (const Case c : {Case{66, 0}, Case{66, 1}, Case{0, 104}, Case{0, 90}, Case{0, 114}}) {
    SCOPED_TRACE(::testing::Message() << "execute " << c.execute << " argument " << c.argument);
    GObj* a = Point(10, 20);
    Select({a});
    const SketchPicture before = Picture();
    Execute(c.execute, c.argument);
    GObj* system = nullptr;
    for (GObj* o : NewObjects(before)) {
      if (o->kind == kCoordinateSystemKind) system = o;
    }
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridSquare);
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(ObjectKindServicesInUse().AxisSettings(system, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Picture().objects, before.objects);
    ASSERT_EQ(UndoOrRedo(false), 0);
    ASSERT_EQ(UndoOrRedo(true), 0);
    Marks_Unset(kMarkCoordinateSystem);
  }
}

TEST_F(ConstructCommandTest, APointGoesOnEachSelectedPathInView) {
  GObj* a = Point(0, 0);
  GObj* b = Point(300, 200);
  GObj* ab = Segment(a, b);
  GObj* circle = Circle(Point(400, 300), Point(450, 300));
  Select({ab, circle, a});
  const SketchPicture before = Picture();
  Execute(3, 0);
  const std::vector<GObj*> made = NewObjects(before);
  ASSERT_EQ(made.size(), 2u);
  for (GObj* p : made) {
    EXPECT_EQ(p->constraint, kPointOnPathRow);
    EXPECT_EQ(p->defined, 1);
    EXPECT_GE(X(p), 0.0);
    EXPECT_LE(X(p), 800.0);
  }
  EXPECT_EQ(ParentsOf(made[0]), std::vector<GObj*>{ab});
  EXPECT_EQ(ParentsOf(made[1]), std::vector<GObj*>{circle});
  // On the segment: between its ends, on its line.
  EXPECT_NEAR(Y(made[0]), X(made[0]) * 200.0 / 300.0, 1e-6);
  ExpectUndoAndRedo(before, Picture());
}

}  // namespace
}  // namespace vgp::testing
