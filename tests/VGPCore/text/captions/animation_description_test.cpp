// Descriptions of animation targets: the template by target and mode, and the
// words and numbers of the record in the sketch's units.

#include "VGPCore/text/captions/animation_description.h"

#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/values/objects/animation_settings.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

using AnimationDescriptionTest = ValueSketchTest;
namespace af = animation_flag;

// The number is shifted without a mask, so it must fit the bits from kModeShift up. Modes above 3
// are legal input here: Mode(5) is used below and reads like mode 3.
constexpr uint32_t Mode(uint32_t mode) { return mode << af::kModeShift; }

// Passes the target and its setting as lists of one entry and asks for entry 1, since the index
// counts from 1. The returned length leaves out the terminator, which is why out[length] is
// checked to be 0 before the string is built.
std::u16string Describe(GObj* target, const AnimationSetting& setting) {
  char16_t out[kAnimationDescriptionCapacity];
  GObj* const targets[] = {target};
  const size_t length = DescribeAnimationSetting(1, out, targets, std::span(&setting, 1));
  EXPECT_EQ(out[length], 0);
  return std::u16string(out, length);
}

struct Case {
  const char* name;
  uint32_t flags;
  double low, high, speed;
  std::u16string want;
};

// Mode 0 reads from low to high, mode 1 swaps the two numbers (100 to 0), mode 2 reads as between,
// and mode 3 or more as free movement. The once flag adds its suffix in modes 1 and 3 but changes
// nothing in mode 2.
TEST_F(AnimationDescriptionTest, ParametersReadTheirDirectionContinuityAndRange) {
  GObj* t = FreeValue({5});
  ASSERT_NE(t, nullptr);
  SetObjectLabel(t, u"t", false);
  const Case cases[] = {
      {"increasing", Mode(0), 0, 100, 3, u"t 把连续地 从0 增加到100。"},
      {"decreasing in jumps, once", Mode(1) | af::kDiscrete | af::kOnce, 0, 100, 3,
       u"t 把离散的 从100 增加到0（仅一次）。"},
      {"both ways ignore once", Mode(2) | af::kOnce, -5, 2.5, 3, u"t 连续地 在-5 和2.5 之间。"},
      {"random once", Mode(3) | af::kOnce, 0, 100, 3, u"t 在0 和100（仅一次） 之间自由运动。"},
      {"random beyond mode 3", Mode(5), 0, 1, 3, u"t 在0 和1 之间自由运动。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationSetting s;
    s.flags = c.flags;
    s.low = PackFloat32(c.low);
    s.high = PackFloat32(c.high);
    s.speed = PackFloat32(c.speed);
    EXPECT_EQ(Describe(t, s), c.want);
  }
}

TEST_F(AnimationDescriptionTest, RangesAreShownInTheSketchUnits) {
  GObj* t = FreeValue({5});
  ASSERT_NE(t, nullptr);
  SetObjectLabel(t, u"t", false);
  AnimationSetting angle;
  angle.flags = Mode(3) | af::kAngle;
  // Angles are stored in radians whatever unit is shown, so one record reads as 90 and 180 first
  // and as π/2 and π after the unit changes.
  angle.low = PackFloat32(std::numbers::pi / 2);
  angle.high = PackFloat32(std::numbers::pi);
  Units(kDistancePixels, 1);
  EXPECT_EQ(Describe(t, angle), u"t 在90 和180 之间自由运动。");
  Units(kDistancePixels, kAngleRadians);
  EXPECT_EQ(Describe(t, angle), u"t 在π/2 和π 之间自由运动。");

  AnimationSetting distance;
  distance.flags = Mode(3) | af::kDistance;
  // Distances are stored in pixels at 96 to the inch: 96 / 2.54 is about 37.8 pixels, one
  // centimetre, and reads as 1 in distance unit 1.
  distance.low = PackFloat32(96 / 2.54);
  distance.high = PackFloat32(2 * 96 / 2.54);
  Units(1, kAngleRadians);
  EXPECT_EQ(Describe(t, distance), u"t 在1 和2 之间自由运动。");
}

// A speed of 3 or 1 is shown as a word, others as a number divided by 3: 6 reads as 2 and 4.5 as
// 1.5. Random movement combined with once drops the speed, even a custom one.
TEST_F(AnimationDescriptionTest, FreePointsReadTheirSpeedUnlessOneRandomJump) {
  GObj* a = Point(10, 20);
  ASSERT_NE(a, nullptr);
  SetObjectLabel(a, u"A", false);
  const Case cases[] = {
      {"medium", Mode(0), 0, 100, 3, u"点 A 自由地在平面上以以中速 运动。"},
      {"slow", Mode(0), 0, 100, 1, u"点 A 自由地在平面上以以慢速 运动。"},
      {"custom", Mode(0) | af::kCustomSpeed, 0, 100, 6, u"点 A 自由地在平面上以以速度 2 运动。"},
      {"unclassed speed", Mode(0), 0, 100, 4.5, u"点 A 自由地在平面上以以速度 1.5 运动。"},
      {"one random jump", Mode(3) | af::kOnce | af::kCustomSpeed, 0, 100, 6, u"点 A 自由地在平面上以（仅一次） 运动。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationSetting s;
    s.flags = c.flags;
    // The bounds of the case are not copied, because the text of a free point shows no range.
    s.speed = PackFloat32(c.speed);
    EXPECT_EQ(Describe(a, s), c.want);
  }
}

// The list draws no subscript lowered: names stand in subscript characters.
TEST_F(AnimationDescriptionTest, NamesWithSubscriptsAreWrittenInSubscriptCharacters) {
  GObj* t = FreeValue({5});
  ASSERT_NE(t, nullptr);
  SetObjectLabel(t, u"t[1]", false);
  GObj* a = Point(10, 20);
  ASSERT_NE(a, nullptr);
  SetObjectLabel(a, u"A[2]", false);
  AnimationSetting s;
  s.flags = Mode(3);
  s.low = PackFloat32(0);
  s.high = PackFloat32(1);
  s.speed = PackFloat32(3);
  EXPECT_EQ(Describe(t, s), u"t\u2081 在0 和1 之间自由运动。");
  AnimationSetting free;
  free.flags = Mode(0);
  free.speed = PackFloat32(3);
  EXPECT_EQ(Describe(a, free), u"点 A\u2082 自由地在平面上以以中速 运动。");
}

TEST_F(AnimationDescriptionTest, AnIndexWithoutATargetGivesTheEmptyText) {
  GObj* a = Point(10, 20);
  ASSERT_NE(a, nullptr);
  std::vector<GObj*> targets = {a};
  std::vector<AnimationSetting> settings(1);
  char16_t out[kAnimationDescriptionCapacity] = {u'x'};
  for (const int32_t index : {0, 2, -1}) {
    // The marker is put back on each pass, so a 0 found afterwards must have been written by that
    // call.
    out[0] = u'x';
    EXPECT_EQ(DescribeAnimationSetting(index, out, targets, settings), 0u) << index;
    EXPECT_EQ(out[0], 0);
  }
  // The target stays while its setting goes: index 1 needs an entry in both lists.
  settings.clear();
  EXPECT_EQ(DescribeAnimationSetting(1, out, targets, settings), 0u);
}

}  // namespace
}  // namespace vgp::testing
