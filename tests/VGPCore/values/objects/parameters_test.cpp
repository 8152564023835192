// Parameters: their settings with clamps and defaults, writing and stepping values, and series of steps.

#include <cmath>
#include <limits>

#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/objects/parameter_edit.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

using ParameterTest = ValueSketchTest;

constexpr double kCm = 96 / 2.54;

TEST_F(ParameterTest, ClampingOrdersTheRangeAndBoundsRatePeriodAndStep) {
  struct Case {
    int32_t mode;
    double low, high, rate, period, step;
    int32_t wantMode;
    double wantLow, wantHigh, wantRate, wantPeriod, wantStep;
  };
  // Equal limits are pulled apart by lowering the low one (5, 5 becomes 4, 5), and reversed ones
  // are exchanged. A negative rate turns positive and swaps modes 0 and 1, while mode 2 stays.
  // Zeros become rate 1, period 0.001 and step 1. The last row meets the upper bounds: limits at
  // 1e6 either way, rate 5e5, period 3600; its step just loses its sign.
  const Case cases[] = {
      {0, 5, 5, 1, 1, 1, 0, 4, 5, 1, 1, 1},
      {0, 7, 3, 1, 1, 1, 0, 3, 7, 1, 1, 1},
      {0, 0, 1, -2, 1, 1, 1, 0, 1, 2, 1, 1},
      {1, 0, 1, -2, 1, 1, 0, 0, 1, 2, 1, 1},
      {2, 0, 1, -2, 1, 1, 2, 0, 1, 2, 1, 1},
      {0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0.001, 1},
      {0, -2e6, 2e6, 9e5, 5000, -3, 0, -1e6, 1e6, 5e5, 3600, 3},
  };
  // One parameter serves all cases, so each call has to overwrite everything the case before it
  // stored.
  GObj* number = FreeValue({1});
  for (const Case& c : cases) {
    // The settings are written into the object as well as packed into the returned flags, which
    // hold the mode under a mask beside the discrete bit. The checks below therefore read both.
    const uint16_t flags = ClampParameterSettings(c.mode, number, false, c.low, c.high, c.rate, c.period, c.step);
    EXPECT_EQ(flags & kParameterModeMask, c.wantMode);
    EXPECT_TRUE(flags & kParameterDiscrete);
    const ParameterSettingsView view = GetParameterSettings(number, false);
    EXPECT_EQ(view.low, c.wantLow);
    EXPECT_EQ(view.high, c.wantHigh);
    EXPECT_EQ(view.rate, c.wantRate);
    EXPECT_EQ(view.period, c.wantPeriod);
    EXPECT_EQ(view.step, c.wantStep);
    EXPECT_FALSE(view.continuous);
  }
}

TEST_F(ParameterTest, SettingsAreStoredInPixelsAndRadiansAndShownInTheSketchUnits) {
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* angle = FreeValue({3, token::kAngleUnit + 1});
  GObj* distance = FreeValue({2, token::kDistanceUnit + 1});
  ASSERT_TRUE(IsParameter(angle) && IsParameter(distance));
  // The true here says that the limits, rate and step come in the sketch's units. The same
  // argument of GetParameterSettings asks for stored units when true and shown units when false.
  ClampParameterSettings(0, angle, true, 0, 90, 10, 2, 5);
  EXPECT_NEAR(GetParameterSettings(angle, true).high, kExpressionPi / 2, 1e-12);
  EXPECT_NEAR(GetParameterSettings(angle, false).high, 90, 1e-9);
  // The period is not an angle, so it is the same number in both views.
  EXPECT_EQ(GetParameterSettings(angle, false).period, 2);
  ClampParameterSettings(0, distance, true, 0, 3, 1, 1, 1);
  EXPECT_NEAR(GetParameterSettings(distance, true).high, 3 * kCm, 1e-9);
  EXPECT_NEAR(GetParameterSettings(distance, false).high, 3, 1e-12);
  // In radians the angle's settings are shown as stored.
  Units(kDistancePixels, kAngleRadians);
  EXPECT_NEAR(GetParameterSettings(angle, false).step, 5 * kDegreesToRadians, 1e-15);
}

TEST_F(ParameterTest, NewParametersTakeTheDefaultsOfTheirUnits) {
  Units(kDistancePixels, kAngleDegrees);
  // The settings are read without any clamping call before, so these are what the object was given
  // on creation. They are shown in degrees, hence the tolerances: the stored radians go through a
  // conversion.
  const ParameterSettingsView degrees = GetParameterSettings(FreeValue({3, token::kAngleUnit + 1}), false);
  EXPECT_EQ(degrees.mode, 0);
  EXPECT_NEAR(degrees.high, 360, 1e-9);
  EXPECT_NEAR(degrees.rate, 45, 1e-9);
  EXPECT_NEAR(degrees.step, 5, 1e-9);
  Units(kDistancePixels, kAngleRadians);
  const ParameterSettingsView radians = GetParameterSettings(FreeValue({3, token::kAngleUnit}), false);
  // The comparison is exact. The default limit in radians is this rounded decimal and not the
  // double nearest to two pi, so computing it as 2 * pi would fail here.
  EXPECT_EQ(radians.high, 6.2831853071796);
  EXPECT_EQ(radians.step, 0.08726646259971667);
  const ParameterSettingsView number = GetParameterSettings(FreeValue({3}), false);
  // A number without a unit gets another mode than an angle, a range on both sides of zero and
  // continuous motion; a distance starts at 0 instead.
  EXPECT_EQ(number.mode, 2);
  EXPECT_EQ(number.low, -100);
  EXPECT_EQ(number.high, 100);
  EXPECT_EQ(number.step, 1);
  EXPECT_TRUE(number.continuous);
  const ParameterSettingsView distance = GetParameterSettings(FreeValue({3, token::kDistanceUnit}), false);
  EXPECT_EQ(distance.low, 0);
  EXPECT_EQ(distance.high, 100);
  // A precision within the object's own gives a step of that many decimals.
  GObj* fine = FreeValue({3});
  ValuePartOf(fine)->precision = 2;
  // The second argument is the number of decimals for the step. With an own precision of 2, asking
  // for 2 gives 0.01, but asking for 3 goes beyond it and falls back to a step of 1.
  DefaultParameterSettings(fine, 2);
  EXPECT_DOUBLE_EQ(GetParameterSettings(fine, false).step, 0.01);
  DefaultParameterSettings(fine, 3);
  EXPECT_EQ(GetParameterSettings(fine, false).step, 1);
}

TEST_F(ParameterTest, SettingAValueWritesItsTokensAndNeverAnInfiniteOrNaN) {
  GObj* number = FreeValue({1});
  ASSERT_TRUE(SetParameterValue(number, 0.000012));
  const ValueObject* record = ValueObjectOf(number);
  // A small value is written as mantissa and power of ten, here 1.2 * 10 ^ -5. Digits are their
  // own tokens, so the 10 takes two of them.
  const std::vector<ExpressionToken> want = {
      1, token::kPoint, 2, token::kMultiply, 1, 0, token::kPower, token::kSubtract, 5};
  EXPECT_EQ(std::vector<ExpressionToken>(record->tokens, record->tokens + record->tokenCount), want);
  EXPECT_TRUE(IsPlainNumberExpression(number));
  EXPECT_EQ(number->genus, kParameterGenus);
  // Evaluates the tokens just written, so the value read next shows that they give the number
  // back.
  RecomputeObject(number, nullptr, false);
  EXPECT_DOUBLE_EQ(Value(number), 0.000012);

  // None of these has digits to write. The refusal must come before the tokens are touched, or the
  // parameter would lose its last good value.
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(SetParameterValue(number, bad));
    EXPECT_EQ(std::vector<ExpressionToken>(record->tokens, record->tokens + record->tokenCount), want);
  }
}

TEST_F(ParameterTest, ADistanceParameterKeepsItsUnitBehindTheMantissa) {
  Units(kDistanceCentimetres, kAngleRadians);
  GObj* distance = FreeValue({2, token::kDistanceUnit + 1});
  ASSERT_TRUE(SetParameterValue(distance, 4.5));
  const ValueObject* record = ValueObjectOf(distance);
  // The unit token has to stay last, after the digits, because it is what keeps this a distance
  // and not a plain number.
  const std::vector<ExpressionToken> want = {4, token::kPoint, 5, token::kDistanceUnit + 1};
  EXPECT_EQ(std::vector<ExpressionToken>(record->tokens, record->tokens + record->tokenCount), want);
  EXPECT_EQ(distance->genus, kDistanceParameterGenus);
  RecomputeObject(distance, nullptr, false);
  // The value comes back in the sketch's centimetres, not in pixels.
  EXPECT_NEAR(Value(distance), 4.5, 1e-12);
}

TEST_F(ParameterTest, AStepInDegreesAddsTheShownStep) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* angle = FreeValue({3, 0, token::kAngleUnit + 1});
  ASSERT_NEAR(Value(angle), 30, 1e-9);
  // The first argument counts steps and its sign gives the direction. With the default step of 5
  // degrees, 1 takes 30 to 35 and -3 then takes 35 to 20.
  ASSERT_TRUE(StepParameter(1, angle));
  RecomputeObject(angle, nullptr, false);
  EXPECT_NEAR(Value(angle), 35, 1e-9);
  ASSERT_TRUE(StepParameter(-3, angle));
  RecomputeObject(angle, nullptr, false);
  EXPECT_NEAR(Value(angle), 20, 1e-9);
}

TEST_F(ParameterTest, QuickPressesMakeOneUndoStepAndTheDependentsFollow) {
  GObj* t = FreeValue({2});
  GObj* doubled = Calculation({t}, {P(0), token::kMultiply, 2});
  Selection_Add(t);
  // The test sets the clock by hand. Presses at 1000, 1500 and 2200 are 500 and 700 ticks apart
  // and merge into one undo step, while the press at 5000 comes 2800 ticks after the last and does
  // not.
  platform_.tickCount = 1000;
  EXPECT_EQ(StepSelectedParameters(true), 1);
  platform_.tickCount = 1500;
  StepSelectedParameters(true);
  platform_.tickCount = 2200;
  StepSelectedParameters(true);
  EXPECT_DOUBLE_EQ(Value(t), 5);
  EXPECT_DOUBLE_EQ(Value(doubled), 10);
  // True undoes and false redoes; 0 means that it was done. One undo takes back all three presses,
  // from 5 to 2, and the calculation is brought along without a separate recompute.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 2);
  EXPECT_DOUBLE_EQ(Value(doubled), 4);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_DOUBLE_EQ(Value(t), 5);

  // A pause, or the other direction, starts another step.
  platform_.tickCount = 5000;
  StepSelectedParameters(true);
  platform_.tickCount = 5100;
  // This press comes only 100 ticks after the last, so the change of direction alone must start
  // the new step. The value goes 5, 6, 5.
  StepSelectedParameters(false);
  EXPECT_DOUBLE_EQ(Value(t), 5);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 6);
  ASSERT_EQ(UndoOrRedo(true), 0);
  // Back at 5 and not at 2: the press after the pause was not merged into the first three.
  EXPECT_DOUBLE_EQ(Value(t), 5);
  Selection_Clear();
}

// A drag leaves the moving-object set's routines installed and its set built
// for what it moved; stepping a parameter afterwards must still record the
// parameter's value, whatever that set lists. The same for a nudge.
TEST_F(ParameterTest, StepsAfterADragStillUndoToTheValueBefore) {
  GObj* t = FreeValue({1});
  GObj* doubled = Calculation({t}, {P(0), token::kMultiply, 2});
  GObj* a = Point(100, 100);
  Selection_Add(a);
  ASSERT_EQ(BeginDragMove(a, nullptr, BuildDragRecords(kDragTranslate, SelectionToChain(nullptr)),
                          SketchPoint{100, 100}, UndoDescription{}),
            1);
  // The position is only handed over here; the tick that follows is run before the drag ends, so
  // the drag has really moved its set.
  SetDragCurrentPosition(130, 140, false);
  SketchTick(&sketch_->ticker);
  EndDragMove();
  // The point must leave the selection, or the steps below would be asked of it together with the
  // parameter.
  Selection_Clear();
  Selection_Add(t);
  platform_.tickCount = 1000;
  ASSERT_EQ(StepSelectedParameters(true), 1);
  platform_.tickCount = 1100;
  StepSelectedParameters(true);
  EXPECT_DOUBLE_EQ(Value(t), 3);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 1);
  EXPECT_DOUBLE_EQ(Value(doubled), 2);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_DOUBLE_EQ(Value(t), 3);
  Selection_Clear();

  // Two steps of 1 downward, from 3 to 1. The nudge names its parameter, so it does not depend on
  // the selection, which is empty here.
  ASSERT_TRUE(NudgeParameter(true, t, -2));
  EXPECT_DOUBLE_EQ(Value(t), 1);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 3);
  EXPECT_DOUBLE_EQ(Value(doubled), 6);
  // Takes out the routines the drag left installed, so that they do not carry over into other
  // tests in the same process.
  SetMovingSetRoutines({});
  Selection_Clear();
}

TEST_F(ParameterTest, ANudgeStepsOneParameterWithItsOwnUndoStep) {
  GObj* t = FreeValue({2});
  GObj* doubled = Calculation({t}, {P(0), token::kMultiply, 2});
  ASSERT_TRUE(NudgeParameter(true, t, 3));
  EXPECT_DOUBLE_EQ(Value(t), 5);
  EXPECT_DOUBLE_EQ(Value(doubled), 10);
  // With false the value and its dependents still change, from 5 to 4 and from 10 to 8, but no
  // undo record is made.
  ASSERT_TRUE(NudgeParameter(false, t, -1));
  EXPECT_DOUBLE_EQ(Value(doubled), 8);
  // The nudge without undo records nothing: undo returns to the value before the first.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 2);
  EXPECT_DOUBLE_EQ(Value(doubled), 4);
  // The code 101 means that there is nothing left to undo, which shows that the first nudge made
  // the only record.
  EXPECT_EQ(UndoOrRedo(true), 101);

  EXPECT_FALSE(NudgeParameter(true, doubled, 1)) << "a calculation is no parameter";
  EXPECT_DOUBLE_EQ(Value(doubled), 4);
  EXPECT_FALSE(NudgeParameter(true, nullptr, 1));
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(ParameterTest, AnEditedTextSetsTheValueOnceAndOnlyWhenItChanged) {
  GObj* t = FreeValue({2});
  ValuePartOf(t)->precision = 2;
  GObj* doubled = Calculation({t}, {P(0), token::kMultiply, 2});
  EXPECT_EQ(BuildParameterEditText(t), u"2.00");
  // An unchanged text still counts as accepted and returns 1; only the undo check after it tells
  // that nothing was written.
  EXPECT_EQ(CommitParameterEditText(t, u"2.00"), 1);
  EXPECT_EQ(UndoOrRedo(true), 101) << "an unchanged value records nothing";
  // The text is evaluated as an expression, 3 * 1.5 = 4.5, and not just read as a number.
  EXPECT_EQ(CommitParameterEditText(t, u"(1+2)*1.5"), 1);
  EXPECT_DOUBLE_EQ(Value(t), 4.5);
  EXPECT_DOUBLE_EQ(Value(doubled), 9);
  // Text that gives no number returns 0 and leaves the value alone. The single undo below goes
  // straight from 4.5 to 2, so these attempts recorded nothing either.
  EXPECT_EQ(CommitParameterEditText(t, u"abc"), 0);
  EXPECT_EQ(CommitParameterEditText(t, u""), 0);
  EXPECT_DOUBLE_EQ(Value(t), 4.5);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 2);
  EXPECT_DOUBLE_EQ(Value(doubled), 4);
  // A calculation is not edited as a number.
  EXPECT_EQ(CommitParameterEditText(doubled, u"3"), 0);
}

TEST_F(ParameterTest, AnOlderDocumentsValueBecomesANumberParameter) {
  // A negative value is used because its sign must still pass as part of a plain number, or the
  // object would not count as a parameter.
  GObj* legacy = LoadLegacyParameter(-2.5);
  ASSERT_NE(legacy, nullptr);
  EXPECT_EQ(legacy->genus, kParameterGenus);
  EXPECT_TRUE(IsPlainNumberExpression(legacy));
  EXPECT_DOUBLE_EQ(Value(legacy), -2.5);
  EXPECT_EQ(GetParameterSettings(legacy, false).low, -100);
  // An infinite value cannot be written as tokens, so no object is made at all.
  EXPECT_EQ(LoadLegacyParameter(std::numeric_limits<double>::infinity()), nullptr);
}

TEST_F(ParameterTest, KindUpdateFollowsTheNumberClassAndDefaultsOnlyWhenAsked) {
  struct Case {
    const char* name;
    std::vector<ExpressionToken> tokens;
    int32_t staleGenus;
    bool isNew, force;
    int32_t wantGenus;
    bool wantDefaults;
  };
  // The tokens decide the genus, whatever the object held before. The defaults are written when
  // the genus changes, or when the parameter is new or the update is forced; the fourth row has
  // none of these and keeps its settings.
  const Case cases[] = {
      {"angle read as a number", {3, token::kAngleUnit + 1}, kParameterGenus, false, false, kAngleParameterGenus, true},
      {"distance read as a number",
       {2, token::kDistanceUnit + 1},
       kParameterGenus,
       false,
       false,
       kDistanceParameterGenus,
       true},
      {"number read as an angle", {4}, kAngleParameterGenus, false, false, kParameterGenus, true},
      {"unchanged genus", {4}, kParameterGenus, false, false, kParameterGenus, false},
      {"unchanged but forced", {4}, kParameterGenus, false, true, kParameterGenus, true},
      {"unchanged but new", {4}, kParameterGenus, true, false, kParameterGenus, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GObj* parameter = FreeValue(c.tokens);
    ASSERT_NE(parameter, nullptr);
    ValueObject* value = ValueObjectOf(parameter);
    // Settings no default produces, so that a rewrite shows.
    value->settings = {};
    value->settings.high = 7777;
    parameter->genus = c.staleGenus;
    // A precision of -1 asks for no change of precision, so this call is about genus and settings
    // alone.
    UpdateParameterKind(parameter, -1, c.isNew, c.force);
    EXPECT_EQ(parameter->genus, c.wantGenus);
    EXPECT_EQ(value->settings.high != 7777, c.wantDefaults);
  }
}

TEST_F(ParameterTest, KindUpdateStoresBoundedPrecisionAndShowsTheLabel) {
  struct Case {
    int32_t precision, displayMode;
    int32_t wantPrecision, wantDisplayMode;
  };
  // Starting from precision 4, a 2 is stored as it is, 9 is cut to 5 and -1 keeps the 4. Display
  // mode 0 becomes 3 so that the label shows; 1, 2 and 3 stay.
  const Case cases[] = {
      {2, 0, 2, 3},
      {9, 1, 5, 1},
      {-1, 2, 4, 2},
      {0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    GObj* parameter = FreeValue({1});
    ASSERT_NE(parameter, nullptr);
    ValuePart* part = ValuePartOf(parameter);
    part->precision = 4;
    part->displayMode = c.displayMode;
    UpdateParameterKind(parameter, c.precision, false, false);
    EXPECT_EQ(part->precision, c.wantPrecision) << c.precision;
    EXPECT_EQ(part->displayMode, c.wantDisplayMode) << c.displayMode;
    EXPECT_EQ(parameter->kind, kValueKind);
  }
}

TEST_F(ParameterTest, ANewParameterIsNamedOnceAndKeepsItsName) {
  GObj* parameter = FreeValue({1});
  ASSERT_NE(parameter, nullptr);
  UpdateParameterKind(parameter, 2, true, false);
  // Copied into a string of its own, since the second update could otherwise change the text it is
  // compared with.
  const std::u16string name(LabelTextOf(parameter));
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(parameter->kind, kValueKind);
  // Forcing rewrites the settings but must not name the parameter again; only the new flag does
  // that.
  UpdateParameterKind(parameter, 2, false, true);
  EXPECT_EQ(std::u16string(LabelTextOf(parameter)), name);
}

}  // namespace
}  // namespace vgp::testing
