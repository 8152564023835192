// The kind table's rows, sizes, solvers and categories; font steps, point bounds, transform boxes, interior colours.

#include "VGPCore/construction/sketch/kind_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp {
namespace {

// The kind table is global and several tests register routines or sizes in it, so it is reset on
// both sides of each test to keep them independent of their order.
class KindTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetKindTable(); }
  void TearDown() override { ResetKindTable(); }
};

// Which shared routine each kind starts with, per slot: the columns whose
// entry is "default" (or a named shared routine) must be filled, and every
// other routine slot must stay empty until the kind brings its own.
TEST_F(KindTableTest, RowsStartWithTheSharedRoutinesOfTheirColumns) {
  // One row of expectations. A false for a routine means that the slot must not hold the shared
  // routine, and the letter o, like hasLabel -1, means that the slot must still be null.
  struct Expect {
    bool hit, rect, geometry, clone, transform;
    int hasLabel;  // 1 yes, 0 no, -1 the kind's own (empty now)
    char opacity;  // 'f' full, 'i' interior, 'o' own
    char anchor;   // 'd' default, 'c' centre, 'o' own
    int colorClass;
  };
  // Indexed by kind number, so the rows have to stay in the order of the kinds; the names at the
  // end of the lines are there for reading only.
  const Expect expect[kKindCount] = {
      {false, true, true, false, true, 0, 'f', 'd', 9},                  // text
      {false, false, false, true, false, 1, 'f', 'c', kNoColorClass},    // point
      {false, false, false, true, false, 1, 'f', 'o', kNoColorClass},    // straight object
      {false, false, false, true, false, 1, 'f', 'o', 2},                // circle
      {false, false, false, false, false, 1, 'i', 'o', 3},               // polygon
      {false, false, false, false, false, 1, 'i', 'o', 3},               // circle interior
      {false, false, false, false, false, -1, 'o', 'o', kNoColorClass},  // point array
      {true, true, true, false, true, 0, 'f', 'd', 9},                   // measurement
      {false, false, false, false, false, 0, 'f', 'd', kNoColorClass},   // grid
      {false, false, false, false, false, 1, 'f', 'o', kNoColorClass},   // axis
      {true, true, true, false, true, 0, 'f', 'd', 10},                  // button
      {true, true, true, false, true, 0, 'f', 'd', 9},                   // value
      {false, false, false, false, false, 1, 'f', 'o', 2},               // arc
      {false, false, false, false, false, 1, 'i', 'o', 3},               // arc interior
      {false, false, false, false, false, 0, 'f', 'c', 6},               // iteration rule
      {false, false, false, false, false, 0, 'o', 'c', kNoColorClass},   // iterated image
      {false, false, false, false, false, 0, 'f', 'd', kNoColorClass},   // picture
      {true, true, true, false, true, 0, 'f', 'd', 9},                   // table
      {false, false, false, true, false, 1, 'o', 'o', kNoColorClass},    // angle mark
      {false, false, false, true, false, 0, 'f', 'd', kNoColorClass},    // tick mark
  };
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const ClassDescriptor* row = KindDescriptor(KindId{kind});
    ASSERT_NE(row, nullptr);
    const Expect& e = expect[kind];
    EXPECT_EQ(RawValue(row->kind), kind);
    // Comparing two truth values checks both directions: the shared routine must be there where it
    // is expected and must be absent where it is not.
    EXPECT_EQ(row->hitTest == &GObj_HitTestBounds, e.hit);
    EXPECT_EQ(row->intersectsRect == &GObj_IntersectsBounds, e.rect);
    EXPECT_EQ(row->transferGeometry == &GObj_TransferBounds, e.geometry);
    EXPECT_EQ(row->clone == &GObj_Clone, e.clone);
    EXPECT_EQ(row->transform == &GObj_TransformBox, e.transform);
    const ObjectPredicate label = e.hasLabel == 1 ? &GObj_HasLabelYes : e.hasLabel == 0 ? &GObj_HasLabelNo : nullptr;
    EXPECT_EQ(row->hasLabel, label);
    const DefaultOpacityRoutine opacity = e.opacity == 'f'   ? &GObj_FullOpacity
                                          : e.opacity == 'i' ? &GObj_InteriorOpacity
                                                             : nullptr;
    EXPECT_EQ(row->defaultOpacity, opacity);
    const AnchorPointRoutine anchor = e.anchor == 'd'   ? &GObj_AnchorPoint
                                      : e.anchor == 'c' ? &GObj_AnchorCentre
                                                        : nullptr;
    EXPECT_EQ(row->anchorPoint, anchor);
    EXPECT_EQ(KindColorClass(KindId{kind}), e.colorClass);
    // Nothing a kind owns is there before the kind registers it.
    EXPECT_EQ(row->draw, nullptr);
    EXPECT_EQ(row->init, nullptr);
    EXPECT_EQ(row->destroy, nullptr);
    // Until a kind registers its own size, each row reports the bare size, which is enough for a
    // record to be created.
    EXPECT_EQ(row->instanceSize, kBareObjectSize);
    // The data columns are the fill's.
    const ClassDescriptorFill* fill = &ClassDescriptorFillTable()[static_cast<size_t>(kind)];
    EXPECT_EQ(row->category, fill->category);
    EXPECT_EQ(row->appearanceClass, fill->appearanceClass);
    EXPECT_EQ(row->positionClass, fill->positionClass);
    EXPECT_EQ(row->creationFlags, fill->creationFlags);
    EXPECT_EQ(row->constructionKind, fill->constructionKind);
  }
  // Both the no-kind marker and a negative number must give null and not index outside the table.
  EXPECT_EQ(KindDescriptor(kNoKind), nullptr);
  EXPECT_EQ(KindDescriptor(KindId{-1}), nullptr);
}

TEST_F(KindTableTest, TheTableIsTheObjectSizeSourceAndKindsRegisterTheirSizes) {
  // Clears the source first, so that the sizes read below can come only from InstallKindTable.
  SetObjectSizeSource(nullptr);
  InstallKindTable();
  EXPECT_EQ(ObjectRecordSize(1), kBareObjectSize);
  KindOperations ops;
  ops.instanceSize = kBareObjectSize + 16;
  ASSERT_TRUE(RegisterKindOperations(KindId{1}, ops));
  EXPECT_EQ(ObjectRecordSize(1), kBareObjectSize + 16);
  EXPECT_EQ(ObjectRecordSize(2), kBareObjectSize);
  // A size smaller than the header is not a record size.
  ops.instanceSize = 8;
  RegisterKindOperations(KindId{1}, ops);
  // The size of 8 is dropped and the one registered before stays in force, so a bad registration
  // cannot shrink a record below its header.
  EXPECT_EQ(ObjectRecordSize(1), kBareObjectSize + 16);
  EXPECT_FALSE(RegisterKindOperations(kNoKind, ops));
  ResetKindTable();
  // The reset takes back the registered size but leaves the table installed as the size source.
  EXPECT_EQ(ObjectRecordSize(1), kBareObjectSize);
}

int g_solverCalls = 0;
// Leaves two traces, the number of calls and the parent count in reservedWord0, so a test can see
// that the routine was reached and that its arguments arrived.
void Average(GObj* object, GObj* const* parents, size_t count) {
  ++g_solverCalls;
  object->reservedWord0 = static_cast<int32_t>(count);
  (void)parents;
}

TEST_F(KindTableTest, OnlyTheSolversOfKindsBuiltSoFarHaveARoutine) {
  for (int32_t id = 0; id < static_cast<int32_t>(SolverId::kSolverCount); ++id) {
    const auto solver = static_cast<SolverId>(id);
    SCOPED_TRACE(id);
    // These two have a routine from the start; the next test but one line of kinds covers how they
    // behave.
    if (solver == SolverId::Button_Solve || solver == SolverId::ValueObject_Solve) continue;
    EXPECT_EQ(SolverRoutineOf(solver), nullptr);
  }
  g_solverCalls = 0;
  ASSERT_TRUE(RegisterSolver(SolverId::Point_SolveMidpoint, &Average));
  ASSERT_EQ(SolverRoutineOf(SolverId::Point_SolveMidpoint), &Average);
  GObj object{};
  GObj* parents[2] = {&object, &object};
  SolverRoutineOf(SolverId::Point_SolveMidpoint)(&object, parents, 2);
  EXPECT_EQ(object.reservedWord0, 2);
  EXPECT_EQ(g_solverCalls, 1);
  // The count is one past the last solver and must be refused both when registering and when
  // looking up.
  EXPECT_FALSE(RegisterSolver(SolverId::kSolverCount, &Average));
  EXPECT_EQ(SolverRoutineOf(SolverId::kSolverCount), nullptr);
}

// Follows one object through the routine for free objects, changing its kind between calls. Kind 1
// keeps its defined state, while kind 11 becomes undefined as long as no routine for values is
// registered.
TEST_F(KindTableTest, FreeObjectsKeepTheirStateAndFreeValuesNeedTheirKind) {
  const SolverRoutine free = SolverRoutineOf(SolverId::ValueObject_Solve);
  ASSERT_NE(free, nullptr);
  GObj object{};
  object.kind = 1;
  object.defined = 1;
  g_solverCalls = 0;
  free(&object, nullptr, 0);
  EXPECT_EQ(object.defined, 1);
  object.kind = 11;
  free(&object, nullptr, 0);
  EXPECT_EQ(object.defined, 0);
  // A value's own routine comes in behind the free objects' one.
  RegisterSolver(SolverId::ValueObject_Solve, &Average);
  // Registering does not replace what the lookup returns. The shared routine stays in front and
  // passes on objects of kind 11, so pointers fetched earlier remain usable.
  EXPECT_EQ(SolverRoutineOf(SolverId::ValueObject_Solve), free);
  object.defined = 1;
  free(&object, nullptr, 0);
  EXPECT_EQ(g_solverCalls, 1);
  // Average does not touch defined, so a 1 here shows that the shared routine stopped clearing it
  // once a value routine exists.
  EXPECT_EQ(object.defined, 1);
  object.kind = 1;
  free(&object, nullptr, 0);
  // The count is still 1: an object of kind 1 does not reach the routine registered for values.
  EXPECT_EQ(g_solverCalls, 1);
  // Buttons have nothing to recompute, and need nothing registered.
  object.kind = 10;
  const SolverRoutine button = SolverRoutineOf(SolverId::Button_Solve);
  ASSERT_NE(button, nullptr);
  button(&object, nullptr, 0);
  EXPECT_EQ(object.defined, 1);
  EXPECT_EQ(g_solverCalls, 1);
}

// A solver writes the record of the kind it was written for: every row that
// shares a solver must build objects of one kind. Free objects of any kind
// share theirs, and calculations are values computed by the measurements'
// formula code.
TEST_F(KindTableTest, RowsThatShareASolverBuildObjectsOfOneKind) {
  std::map<SolverId, std::set<int32_t>> kinds;
  for (const ConstraintRecord& row : ConstraintTable()) {
    if (row.solver == SolverId::ValueObject_Solve) continue;
    // Rows whose result kind is not fixed give no value here and are skipped, since there is no
    // single kind to compare.
    const std::optional<KindId> kind = FixedResultKind(row.resultKind);
    if (!kind) continue;
    kinds[row.solver].insert(RawValue(*kind));
  }
  // Guards against an empty check: if the table or the filter gave almost no rows, the loop below
  // would pass without testing anything.
  ASSERT_GT(kinds.size(), 20u);
  for (const auto& [solver, built] : kinds) {
    if (solver == SolverId::ComputeMeasurement) {
      // The one shared exception is pinned to exactly these two kinds, so a third kind cannot slip
      // in unnoticed.
      EXPECT_EQ(built, (std::set<int32_t>{7, 11}));
      continue;
    }
    EXPECT_EQ(built.size(), 1u) << "solver " << static_cast<int>(solver);
  }
}

TEST(FontSizeStepTest, StepsThroughTheSizeList) {
  struct Case {
    int32_t size, step, expected;
  };
  // A size between two entries moves to its neighbour in the direction of the step: 11 gives 12
  // going up and 10 going down. Outside the list a step further out changes nothing, so 5 stays 5
  // and 200 stays 200, while 200 going down gives 128. Going up ends at 72. Step 0 can move a size
  // too: 9 gives 8.
  const Case cases[] = {
      {72, 1, 72},   {100, -1, 72}, {200, -1, 128}, {5, 1, 8},    {8, 1, 9},  {9, 0, 8},
      {12, -1, 10},  {11, 1, 12},   {11, -1, 10},   {8, -1, 8},   {5, -1, 5}, {200, 1, 200},
      {128, -1, 72}, {130, 0, 128}, {64, 1, 72},    {36, -3, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(FontSize_Step(c.size, c.step), c.expected) << c.size << " step " << c.step;
}

TEST(PointBoundsTest, CoordinatesAreRoundedAndKeptInRange) {
  GObj point{};
  Point_UpdateScreenBounds(&point, PointD{40000.0, -40000.0});
  // A point's box has no extent: x fills the first and third edge, y the second and fourth. Both
  // are limited to 30000 either way, which keeps them inside 16 bits.
  EXPECT_EQ(point.bounds, (Rect16{30000, -30000, 30000, -30000}));
  Point_UpdateScreenBounds(&point, PointD{10.5, -10.5});
  // Halves round upwards on both sides of zero: 10.5 gives floor(11.0) = 11, and -10.5 gives
  // floor(-10.0) = -10.
  EXPECT_EQ(point.bounds, (Rect16{11, -10, 11, -10}));
}

// Rounding is floor(v + 0.5), then the limits; the edges of both.
TEST(PointBoundsTest, RoundingHalvesAndLimitsAreExact) {
  const double inf = std::numeric_limits<double>::infinity();
  // Among the negative cases, -2.5 gives floor(-2.0) = -2, and -29999.6 gives floor(-29999.1) =
  // -30000 before any limit applies. Infinities end at the limits, and a value that is not a
  // number gives 0, since it has no integer to convert to.
  const struct {
    double v;
    int16_t expected;
  } cases[] = {
      {0.0, 0},           {-0.0, 0},          {0.49999999999999994, 1} /* v + 0.5 rounds up to 1 */,
      {0.5, 1},           {-0.5, 0},          {-0.5000001, -1},
      {-1.5, -1},         {-1.2, -1},         {-2.5, -2},
      {2.5, 3},           {29999.4, 29999},   {29999.5, 30000},
      {30000.4, 30000},   {30000.6, 30000},   {1e300, 30000},
      {inf, 30000},       {-29999.6, -30000}, {-30000.5, -30000},
      {-30000.6, -30000}, {-1e300, -30000},   {-inf, -30000},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    GObj point{};
    // y gets the opposite sign, so mixing up the two axes would show in left and right for nearly
    // all of the cases.
    Point_UpdateScreenBounds(&point, PointD{c.v, -c.v});
    EXPECT_EQ(point.bounds.left, c.expected) << c.v;
    EXPECT_EQ(point.bounds.right, c.expected) << c.v;
  }
  // Every quarter step across the whole range, against the plain formula.
  for (double v = -30002.0; v <= 30002.0; v += 0.25) {
    // A quarter is exact in binary, so the loop adds up no error and meets the halves exactly. The
    // range runs 2 past each limit to cover the change from rounding to clamping.
    GObj point{};
    Point_UpdateScreenBounds(&point, PointD{v, 0.0});
    const double r = std::floor(v + 0.5);
    const auto expected = static_cast<int16_t>(r < -30000 ? -30000 : r > 30000 ? 30000 : r);
    // Stops at the first mismatch; with about 240000 steps, one fault could otherwise flood the
    // output.
    ASSERT_EQ(point.bounds.left, expected) << v;
  }
}

TEST(GeometryRecordTest, BoundsRecordsCheckTheirLength) {
  GObj object{};
  object.bounds = Rect16{1, 2, 3, 4};
  uint8_t buffer[12] = {};
  GeometryTransfer store{GeometryTransferMode::kStore, buffer, sizeof(buffer), 0};
  EXPECT_EQ(GObj_TransferBounds(&object, store), 0);
  // Four edges of 16 bits each make 8 bytes; the buffer is larger, so the length has to be set by
  // the transfer.
  EXPECT_EQ(store.length, 8u);
  // Cleared so that the loads below can be told apart from the values that were stored.
  object.bounds = Rect16{};
  GeometryTransfer shortLoad{GeometryTransferMode::kLoad, buffer, sizeof(buffer), 7};
  // One byte short: the load answers 39 and must leave the object's bounds as they were.
  EXPECT_EQ(GObj_TransferBounds(&object, shortLoad), 39);
  EXPECT_EQ(object.bounds, Rect16{});
  GeometryTransfer longLoad{GeometryTransferMode::kLoad, buffer, sizeof(buffer), 10};
  // Two bytes too many also gives a nonzero result, 4, but here the bounds are taken. Callers
  // cannot read each nonzero result as nothing loaded.
  EXPECT_EQ(GObj_TransferBounds(&object, longLoad), 4);
  EXPECT_EQ(object.bounds, (Rect16{1, 2, 3, 4}));
}

TEST(TransformBoxTest, MovesTheBoundsByTheirCentreAndKeepsThemInRange) {
  GObj object{};
  object.bounds = Rect16{0, 0, 10, 20};
  TransformParams by;
  by.dx = 5.4;
  by.dy = -3.6;
  GObj_TransformBox(&object, &object, &by, &PointTransform_Translate);
  // The centre moves from (5, 10) to (10.4, 6.4). The shift of (5.4, -3.6) rounds to (5, -4) and
  // is added to each edge, so the box keeps its size of 10 by 20.
  EXPECT_EQ(object.bounds, (Rect16{5, -4, 15, 16}));
  TransformParams far;
  far.dx = 40000.0;
  GObj_TransformBox(&object, &object, &far, &PointTransform_Translate);
  EXPECT_EQ(object.bounds.left, 30000);
  // Left and right would land near 40000 and are limited one by one, so the box loses its width
  // here.
  EXPECT_EQ(object.bounds.right, 30000);
}

TEST(TransformBoxTest, AnImageTakesItsSourcesBoundsAndNoParametersCopyThem) {
  GObj source{};
  source.bounds = Rect16{10, 10, 30, 20};
  GObj image{};
  TransformParams turn;  // a half turn about the origin moves the centre (20, 15) to (-20, -15)
  turn.cos = -1;
  turn.sin = 0;
  GObj_TransformBox(&source, &image, &turn, &PointTransform_Rotate);
  // The box is moved and not turned itself: half its size, 10 by 5, is laid around the new centre,
  // which gives -30 to -10 across and -20 to -10 down.
  EXPECT_EQ(image.bounds, (Rect16{-30, -20, -10, -10}));
  EXPECT_EQ(source.bounds, (Rect16{10, 10, 30, 20}));
  // Without parameters the image takes the source's bounds as they are, and the bounds left by the
  // previous call do not matter.
  GObj_TransformBox(&source, &image, nullptr, &PointTransform_Copy);
  EXPECT_EQ(image.bounds, source.bounds);
}

TEST(StyleTraitsTest, OutlinesAndInteriors) {
  GObj object{};
  object.constraint = 2;
  EXPECT_EQ(GObj_OutlineStyleTraits(&object), 15u);
  object.constraint = 89;
  EXPECT_EQ(GObj_OutlineStyleTraits(&object), 13u);
  object.genus = 16;  // circle interior
  EXPECT_EQ(GObj_InteriorStyleTraits(&object), 0x41u);
  // The remaining checks build on the same object, so their order matters. Constraint 10 adds 2 to
  // 0x41, flag 1 then adds 8 to reach 0x4b, and genus 15 adds 0x20 to reach 0x6b.
  object.constraint = 10;
  EXPECT_EQ(GObj_InteriorStyleTraits(&object), 0x43u);
  object.flags = 1;
  EXPECT_EQ(GObj_InteriorStyleTraits(&object), 0x4bu);
  object.genus = 15;  // polygon
  EXPECT_EQ(GObj_InteriorStyleTraits(&object), 0x6bu);
}

// The box kinds a user colours from the colour menu take a colour and
// nothing else; a tick mark takes a colour and a thickness.
TEST_F(KindTableTest, BoxKindsTakeAColourAndTickMarksAThicknessToo) {
  const std::pair<int32_t, uint32_t> rows[] = {
      {kTextKind, style_trait::kColor},   {kMeasurementKind, style_trait::kColor},
      {kValueKind, style_trait::kColor},  {kTableKind, style_trait::kColor},
      {kButtonKind, style_trait::kColor}, {kTickMarkKind, style_trait::kColor | style_trait::kThickness},
  };
  for (const auto& [kind, traits] : rows) {
    SCOPED_TRACE(kind);
    // Just the kind is filled in; constraint, genus and flags stay 0, so the expected traits
    // follow from the kind alone.
    GObj object{};
    object.kind = static_cast<int8_t>(kind);
    EXPECT_EQ(ObjectStyleTraits(&object), traits);
  }
}

TEST(InteriorColourTest, DrawsUntilTheIndexIsInRange) {
  int calls = 0;
  // Draws of 32767 give the count itself: out of range.
  const auto outThenIn = [&calls] { return ++calls <= 3 ? 32767u : 16384u; };
  // With 4 colours a draw of 32767 gives 4 x 32767 / 32767 = 4, one past the last index, and is
  // thrown away three times. The fourth draw gives 4 x 16384 / 32767 = 2.
  EXPECT_EQ(DrawInteriorColorIndex(4, outThenIn), 2);
  EXPECT_EQ(calls, 4);
}

TEST(InteriorColourTest, TenFailedDrawsAreClampedIntoRange) {
  int calls = 0;
  const auto alwaysOut = [&calls] {
    ++calls;
    return 32767u;
  };
  // Each draw gives 5, one past the last of five colours. After ten attempts the index is limited
  // to 4, so a generator stuck at its maximum cannot hang the caller.
  EXPECT_EQ(DrawInteriorColorIndex(5, alwaysOut), 4);
  EXPECT_EQ(calls, 10);
  // With no colours there is no valid index to limit to, so the answer is -1.
  EXPECT_EQ(DrawInteriorColorIndex(0, alwaysOut), -1);
}

TEST(InteriorColourTest, PicksFromTheCustomColoursWithTheSharedGenerator) {
  SetCurrentSketch(nullptr);
  Sketch* sketch = Sketch_Create(nullptr);
  ASSERT_NE(sketch, nullptr);
  SetCustomColors(MakeDefaultCustomColors());
  // The generator is shared by the whole program, so its seed is kept and put back at the end for
  // the tests that follow.
  const uint32_t savedSeed = Random_GetSeed();
  Random_SetSeed(1);
  // seed 1 x 1103515245 + 12345 = 1103527590; bits 16..30 = 16838; 16 x 16838 / 32767 = 8.
  EXPECT_EQ(PickRandomInteriorColor(sketch), 8);
  EXPECT_EQ(Random_GetSeed(), 1103527590u);
  // The next draw goes on from there: interiors and paths share one sequence.
  Random_SetSeed(1);
  // Starting from seed 1 again gives the very number that the pick worked with, which shows that
  // picking a colour takes a draw from this same generator.
  EXPECT_EQ(Random_Next(), 16838);
  // Picking also stores the colour in the sketch's scheme, so the call changes the preferences
  // besides returning an index.
  EXPECT_EQ(sketch->preferences.colorScheme[3], kDefaultCustomColors[8]);
  // One colour is no choice: nothing changes.
  auto single = std::make_unique<CustomColorList>();
  single->colors = {0x123456};
  // Ownership of the list moves to the setter, so single must not be used afterwards.
  SetCustomColors(std::move(single));
  EXPECT_EQ(PickRandomInteriorColor(sketch), -1);
  EXPECT_EQ(sketch->preferences.colorScheme[3], kDefaultCustomColors[8]);
  // The custom colours are global and are cleared so that the next test does not inherit the list
  // with one colour.
  SetCustomColors(nullptr);
  Sketch_Destroy(sketch);
  Random_SetSeed(savedSeed);
}

TEST_F(KindTableTest, CategoriesAndPathQuestionsGoThroughTheTable) {
  GObj point{};
  point.kind = 1;
  EXPECT_EQ(GetObjectCategory(&point), 11);
  EXPECT_FALSE(IsPathObject(&point));
  GObj line{};
  line.kind = 2;
  EXPECT_TRUE(IsPathObject(&line));
  GObj interior{};
  interior.kind = 5;
  EXPECT_TRUE(IsLayerOrderedCategory(&interior));
  // A point array decides per object; without its kind it has no category.
  GObj array{};
  array.kind = 6;
  // The row's own value says that the object has to be asked. With no routine registered that
  // marker is returned as it is, so callers must be ready for it.
  EXPECT_EQ(GetObjectCategory(&array), kCategoryPerObject);
  EXPECT_FALSE(IsPathObject(&array));
  KindOperations ops;
  // Registering just these two routines is enough: category and path question then answer for the
  // array without any change to the object itself.
  ops.objectCategory = [](const GObj*) { return int32_t{5}; };
  ops.holdsPointPredicate = [](const GObj*) { return 1; };
  RegisterKindOperations(KindId{6}, ops);
  EXPECT_EQ(GetObjectCategory(&array), 5);
  EXPECT_TRUE(IsPathObject(&array));
  EXPECT_TRUE(IsTextRow(ConstraintRow{87}));
  EXPECT_TRUE(IsTextRow(ConstraintRow{104}));
  // 90 lies between the two text rows 87 and 104, so the answer cannot come from a simple range
  // check.
  EXPECT_FALSE(IsTextRow(ConstraintRow{90}));
}

TEST_F(KindTableTest, AnIteratedImageOfPointsIsDrawnOneLayerBelow) {
  SetCurrentSketch(nullptr);
  Sketch* sketch = Sketch_Create(nullptr);
  ASSERT_NE(sketch, nullptr);
  SetCurrentSketch(sketch);
  GObj point{};
  point.kind = 1;
  GObj circle{};
  circle.kind = 3;
  GObj image{};
  image.kind = 15;
  ASSERT_TRUE(PointerList_Append(&image.parents, &point));
  // The category follows the image's parent: a point by itself has category 11, and an image of
  // points gets 10.
  EXPECT_EQ(GetObjectCategory(&image), 10);
  // Dropping the handle makes the next append start a new list, so the circle becomes the first
  // parent and not the second.
  image.parents = 0;
  ASSERT_TRUE(PointerList_Append(&image.parents, &circle));
  EXPECT_EQ(GetObjectCategory(&image), 2);
  // The sketch is no longer current when it is destroyed, so the global does not keep a pointer to
  // freed memory.
  SetCurrentSketch(nullptr);
  Sketch_Destroy(sketch);
}

TEST_F(KindTableTest, CloneSharesTheParameterBlockAndFailsCleanly) {
  SetCurrentSketch(nullptr);
  Sketch* sketch = Sketch_Create(nullptr);
  ASSERT_NE(sketch, nullptr);
  SetCurrentSketch(sketch);
  GObj prototype{};
  GObj* parent = CreateObjectRecord(1, prototype);
  GObj* object = CreateObjectRecord(1, prototype);
  ASSERT_TRUE(parent && object);
  object->genus = 11;
  ASSERT_TRUE(PointerList_Append(&object->parents, parent));
  ASSERT_TRUE(PointerList_Alloc(2, &object->parameterBlock, false));
  GObj* copy = GObj_Clone(object);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->detachedCopy, 1);
  EXPECT_EQ(copy->genus, 11);
  // The two records share one parameter block but have separate parent lists, although both lists
  // name the same parent. Changing the parents of one leaves the other alone, while a change to
  // the block is seen by both.
  EXPECT_EQ(copy->parameterBlock, object->parameterBlock);
  EXPECT_NE(copy->parents, object->parents);
  EXPECT_EQ(PointerList_At(copy->parents, 0), parent);
  // Relies on the detachedCopy mark: the block must survive, because the original is cloned again
  // in the sweep below.
  ReleaseObjectRecord(copy);

  // Taken after the copy is gone, so the baseline holds just what the sketch, the parent and the
  // original use.
  const int64_t live = CoreLiveBlocks();
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    GObj* attempt = GObj_Clone(object);
    if (attempt) {
      ReleaseObjectRecord(attempt);
    } else {
      // A clone that fails halfway has to give back whatever it had already allocated before it
      // returns null.
      EXPECT_EQ(CoreLiveBlocks(), live);
    }
  });
  // Shows that the sweep really made a clone fail; the exact number of allocations is left open.
  EXPECT_GE(failures, 1);
  AllocateMemoryReserves();
  ReleaseObjectRecord(object);
  ReleaseObjectRecord(parent);
  SetCurrentSketch(nullptr);
  Sketch_Destroy(sketch);
}

}  // namespace
}  // namespace vgp
