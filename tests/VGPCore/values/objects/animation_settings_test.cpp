// Animation settings of animate-button targets: defaults, parameters' records, availability and write-back.

#include "VGPCore/values/objects/animation_settings.h"
#include "VGPCore/base/packed_float32.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

namespace aa = animation_available;
namespace af = animation_flag;

// Drives the animation settings from both ends: the stored record of each target, and the page
// model whose fields a user edits. A model holds one record per target in the same order;
// UpdateAnimationProperties takes edited fields into the current record, corrects them and
// refreshes the fields and their states. SyncParameterAnimationSettings adjusts the records of
// parameters, and some tests call it before the first update. Records hold packed 32-bit floats,
// so converted lengths are compared in float precision.
class AnimationSettingsTest : public ValueSketchTest {
 public:
  // A page model over the targets, each with the default record, showing the first.
  static AnimationPageModel Model(std::vector<GObj*> targets) {
    AnimationPageModel model;
    model.targets = std::move(targets);
    model.settings.resize(model.targets.size());
    for (AnimationSetting& s : model.settings) InitAnimationSetting(s);
    // The index counts from 1, so this is the first entry of targets and settings.
    model.currentIndex = 1;
    return model;
  }
};

TEST_F(AnimationSettingsTest, DefaultsAndSpeedClasses) {
  AnimationSetting s;
  // Filled with a stray value to show that the initialisation clears it.
  s.reserved[1] = 9;
  InitAnimationSetting(s);
  EXPECT_EQ(s.flags, 0u);
  EXPECT_EQ(SpeedClassOf(s.speed), 1);
  EXPECT_EQ(UnpackFloat32(s.high), 100);
  EXPECT_EQ(s.reserved[1], 0u);
  EXPECT_EQ(SpeedClassOf(PackFloat32(1.0)), 0);
  EXPECT_EQ(SpeedClassOf(PackFloat32(5.0)), 2);
  // Speeds 1, 3 and 5 have classes of their own; a speed such as 4 falls into class 3, the custom
  // one.
  EXPECT_EQ(SpeedClassOf(PackFloat32(4.0)), 3);
}

TEST_F(AnimationSettingsTest, AParameterRecordComesFromItsOwnSettingsAndFollowsItsUnitClass) {
  GObj* t = FreeValue({5});
  ClampParameterSettings(1, t, false, -3, 7, 2, 4, 1);
  AnimationSetting s;
  InitAnimationSetting(s);
  s.reserved[0] = 5;
  AnimationSettingFromParameter(t, s);
  EXPECT_EQ(AnimationModeOf(s), 1u);
  EXPECT_TRUE(s.flags & af::kDiscrete);
  EXPECT_FALSE(s.flags & (af::kAngle | af::kDistance | af::kOnce));
  EXPECT_EQ(UnpackFloat32(s.low), -3);
  EXPECT_EQ(UnpackFloat32(s.speed), 2);
  EXPECT_EQ(UnpackFloat32(s.period), 4);
  // Filling the record from a parameter keeps the reserved words, whereas initialising it clears
  // them.
  EXPECT_EQ(s.reserved[0], 5u);

  // Edited into an angle, the record is made afresh at the next synchronisation.
  GObj* targets[] = {t};
  s.low = PackFloat32(-50);
  SyncParameterAnimationSettings(targets, 1, &s);
  EXPECT_EQ(UnpackFloat32(s.low), -50) << "same unit class: the record stays";
  ASSERT_TRUE(SetParameterValue(t, 1));
  ValueObject* record = ValueObjectOf(t);
  // The edit dialog's unit choice makes it an angle parameter.
  record->units = ExpressionUnits{1, 0, 0};
  t->genus = kAngleParameterGenus;
  SyncParameterAnimationSettings(targets, 1, &s);
  EXPECT_TRUE(s.flags & af::kAngle);
  // The edited -50 is gone: the new record starts again from the parameter's own low end.
  EXPECT_EQ(UnpackFloat32(s.low), -3);
}

TEST_F(AnimationSettingsTest, BidirectionalClearsOnceAndShowsTheBoxGreyed) {
  GObj* t = FreeValue({5});
  AnimationPageModel model = Model({t});
  // Mode 2 together with once, a combination that synchronising must not leave in place.
  model.settings[0].flags = (2u << af::kModeShift) | af::kOnce;
  GObj* targets[] = {t};
  SyncParameterAnimationSettings(targets, 1, model.settings.data());
  EXPECT_FALSE(model.settings[0].flags & af::kOnce);
  // The first update is expected to return 1, as are the later ones in these tests that make a
  // field appear.
  ASSERT_EQ(UpdateAnimationProperties(model), 1);
  EXPECT_EQ(model.once.state, kFieldShown);
  EXPECT_EQ(model.once.value, 0);
  EXPECT_EQ(model.direction.state, kFieldEditable);
  EXPECT_EQ(model.rangeLow.state, kFieldEditable);
}

TEST_F(AnimationSettingsTest, EditedValuesAreCorrectedAndStoredInInternalUnits) {
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* length = FreeValue({2, token::kDistanceUnit + 1});
  AnimationPageModel model = Model({length});
  GObj* targets[] = {length};
  SyncParameterAnimationSettings(targets, 1, model.settings.data());
  ASSERT_TRUE(model.settings[0].flags & af::kDistance);
  ASSERT_EQ(UpdateAnimationProperties(model), 1);
  // Equal ends would leave no range, so the high end becomes 5; a rate or period of 0 becomes 1.
  model.rangeLow.value = 4;
  model.rangeHigh.value = 4;
  model.rate.value = 0;
  model.period.value = 0;
  UpdateAnimationProperties(model);
  // Lengths are stored at 96 units to the inch, about 37.8 to the centimetre, so 4 cm is stored as
  // about 151.2.
  const double cm = 96 / 2.54;
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].low)), static_cast<float>(4 * cm));
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].high)), static_cast<float>(5 * cm));
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].speed)), static_cast<float>(cm));
  // A period is not a length, so it is stored without conversion.
  EXPECT_EQ(UnpackFloat32(model.settings[0].period), 1);
  // The page's fields read what was stored, not what was typed.
  EXPECT_DOUBLE_EQ(model.rangeLow.value, 4);
  EXPECT_DOUBLE_EQ(model.rangeHigh.value, 5);
  EXPECT_DOUBLE_EQ(model.rate.value, 1);
  EXPECT_DOUBLE_EQ(model.period.value, 1);
  // Reversed ends are swapped to 2 and 9, and a negative rate loses its sign.
  model.rangeLow.value = 9;
  model.rangeHigh.value = 2;
  model.rate.value = -3;
  UpdateAnimationProperties(model);
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].low)), static_cast<float>(2 * cm));
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].high)), static_cast<float>(9 * cm));
  EXPECT_FLOAT_EQ(static_cast<float>(UnpackFloat32(model.settings[0].speed)), static_cast<float>(3 * cm));
  EXPECT_DOUBLE_EQ(model.rangeLow.value, 2);
  EXPECT_DOUBLE_EQ(model.rangeHigh.value, 9);
  EXPECT_DOUBLE_EQ(model.rate.value, 3);
}

TEST_F(AnimationSettingsTest, PointsOfferTheirDirectionsAndACustomSpeedOfOneIsStoredAsThree) {
  GObj* free = Point(1, 1);
  AnimationPageModel model = Model({free});
  ASSERT_EQ(UpdateAnimationProperties(model), 1);
  EXPECT_EQ(model.availability, aa::kFreeInPlane | aa::kSpeedClass);
  EXPECT_EQ(model.speedClass.value, 1);
  EXPECT_EQ(model.direction.state, kFieldHidden);
  // Other: a custom speed shown as 1 is stored as 3, which is the medium class.
  model.speedClass.value = 3;
  EXPECT_EQ(UpdateAnimationProperties(model), 1) << "the custom speed field appears";
  EXPECT_TRUE(model.availability & aa::kCustomSpeed);
  model.customSpeed.value = 1;
  UpdateAnimationProperties(model);
  EXPECT_EQ(UnpackFloat32(model.settings[0].speed), 3);
  EXPECT_EQ(SpeedClassOf(model.settings[0].speed), 1);
  // The flag stays set although the stored speed belongs to the medium class, so the class alone
  // does not tell whether the speed was custom.
  EXPECT_TRUE(model.settings[0].flags & af::kCustomSpeed);

  // A midpoint is fixed by its two ends, so it can move only with its parents and offers neither a
  // direction nor a speed.
  GObj* midpoint = Make(kMidpointRow, {Point(0, 0), Point(4, 0)});
  AnimationPageModel driven = Model({midpoint});
  UpdateAnimationProperties(driven);
  EXPECT_EQ(driven.availability, aa::kWithParents);
}

TEST_F(AnimationSettingsTest, ARandomParameterThatMovesOnceHasNoRate) {
  GObj* t = FreeValue({5});
  AnimationPageModel model = Model({t});
  // Mode 3 together with once: the parameter takes a single random value, so neither a rate nor a
  // period applies.
  model.settings[0].flags = (3u << af::kModeShift) | af::kOnce;
  UpdateAnimationProperties(model);
  EXPECT_EQ(model.availability,
            aa::kValueDirection | aa::kRange | aa::kRandomInRange | aa::kOnceShown | aa::kOnceChangeable);
  EXPECT_EQ(model.rate.state, kFieldHidden);
  EXPECT_EQ(model.period.state, kFieldHidden);
  // Turning once off brings a new value every period.
  model.once.value = 0;
  EXPECT_EQ(UpdateAnimationProperties(model), 1);
  EXPECT_TRUE(model.availability & aa::kRandomEachPeriod);
  EXPECT_EQ(model.period.state, kFieldEditable);
}

}  // namespace
}  // namespace vgp::testing
