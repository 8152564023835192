// Constructions that take a value, built on real measurements and parameters, and the colours of values.

#include <array>
#include <cmath>
#include <cstdlib>

#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

using ValueConstructionTest = ValueSketchTest;

PointD At(const GObj* point) { return ParentPointPosition(point); }

TEST_F(ValueConstructionTest, ACircleByAMeasuredLengthFollowsTheDrag) {
  GObj* a = Point(0, 0);
  GObj* b = Point(30, 40);
  GObj* length = Make(43, {Make(kSegmentRow, {a, b})});
  GObj* circle = Make(kCircleCentreRadiusRow, {Point(100, 100), length});
  ASSERT_TRUE(circle->defined);
  EXPECT_DOUBLE_EQ(CircleOf(circle)->radius, 50);
  Drag(b, 0, 20);
  EXPECT_DOUBLE_EQ(CircleOf(circle)->radius, 20);
  // A length of 0 makes no circle.
  Drag(b, 0, 0);
  EXPECT_FALSE(circle->defined);
}

TEST_F(ValueConstructionTest, APointAtAValueAndTransformationsByValuesReadTheValue) {
  GObj* t = FreeValue({0, token::kPoint, 2, 5});
  GObj* on = Make(kPointAtValueRow, {t, Make(kSegmentRow, {Point(0, 0), Point(100, 0)})});
  ASSERT_TRUE(on->defined);
  EXPECT_NEAR(At(on).x, 25, 1e-9);
  EXPECT_NEAR(At(on).y, 0, 1e-9);

  GObj* centre = Point(10, 10);
  GObj* source = Point(20, 10);
  GObj* factor = FreeValue({3});
  GObj* dilated = Make(40, {source, centre, factor});
  ASSERT_TRUE(dilated->defined);
  EXPECT_NEAR(At(dilated).x, 40, 1e-9);
  EXPECT_NEAR(At(dilated).y, 10, 1e-9);

  Units(kDistancePixels, kAngleDegrees);
  GObj* quarter = FreeValue({9, 0, token::kAngleUnit + 1});
  GObj* rotated = Make(35, {source, centre, quarter});
  ASSERT_TRUE(rotated->defined);
  // Counter-clockwise on the screen: up from the centre.
  EXPECT_NEAR(At(rotated).x, 10, 1e-9);
  EXPECT_NEAR(At(rotated).y, 0, 1e-9);

  // Setting the parameter moves what is built on it.
  ASSERT_TRUE(SetParameterValue(factor, -1));
  RecomputeObject(factor, nullptr, false);
  RecomputeDependents(factor);
  EXPECT_NEAR(At(dilated).x, 0, 1e-9);
}

TEST_F(ValueConstructionTest, AnAxisByAValueTakesItsScale) {
  GObj* o = Point(50, 50);
  GObj* value = FreeValue({2, token::kDistanceUnit + 1});  // 2 cm
  AxisParameters parameters{1, 0};
  GObj* axis = Make(67, {o, value}, &parameters);
  ASSERT_TRUE(axis->defined);
  EXPECT_NEAR(AxisOf(axis)->scale, 2 * 96 / 2.54, 1e-9);
}

TEST_F(ValueConstructionTest, AnUndefinedValueLeavesTheConstructionUndefined) {
  GObj* a = Point(0, 0);
  GObj* b = Point(0, 0);
  GObj* slope = Make(53, {Make(kLineRow, {a, Point(0, 10)})});  // vertical: no slope
  ASSERT_FALSE(Valid(slope));
  GObj* dilated = Make(40, {Point(5, 5), b, slope});
  EXPECT_FALSE(dilated->defined);
}

TEST_F(ValueConstructionTest, ColourByValueFollowsTheSpectrumOrAGreyRamp) {
  GObj* value = FreeValue({0, token::kPoint, 5});
  struct Case {
    uint32_t mode;
    uint32_t colour;
  };
  // Half way along the range: wavelength 5300, just past green on the way to
  // yellow (green nearly full, red rising), and grey level 127.
  const double w = 5300;
  const auto r = static_cast<uint32_t>(255 * (1 - ((6450 - w) / 1350) * ((6450 - w) / 1350)));
  const auto g = static_cast<uint32_t>(255 * (1 - ((w - 5100) / 1350) * ((w - 5100) / 1350)));
  const Case cases[] = {{0x20, r | (g << 8)}, {0x10, 127 | (127 << 8) | (127 << 16)}};
  for (const Case& c : cases) {
    ListHandle block = 0;
    ASSERT_TRUE(ColorByValue_MakeList(ColorByValueBlock{c.mode, 0, 1}, &block));
    // A point of its own each time: colouring the same point again reuses the first.
    GObj* point = Point(3, 3);
    uint16_t flags = 0;
    GObj* coloured = CreateConstrainedObject(0, ConstraintRow{kColorByValueRow}, ParentList({point, value}), nullptr,
                                             block, true, false, &flags);
    ASSERT_NE(coloured, nullptr);
    RecomputeObject(coloured, nullptr, false);
    ASSERT_TRUE(coloured->defined) << c.mode;
    EXPECT_EQ(coloured->color, c.colour) << c.mode;
  }
}

TEST(ValueColorTest, FractionsClampWrapAndBounce) {
  struct Case {
    double value;
    int32_t form;
    double fraction;
  };
  const Case cases[] = {
      {-1, kColorClamp, 0},       {0.25, kColorClamp, 0.25}, {3, kColorClamp, 1},       {1.25, kColorWrap, 0.25},
      {1, kColorWrap, 1},         {2, kColorWrap, 0},        {-0.25, kColorWrap, 0.75}, {1.25, kColorBounce, 0.75},
      {2.25, kColorBounce, 0.25}, {1, kColorBounce, 1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ColorFraction(0, c.value, c.form, 1), c.fraction) << c.value << " form " << c.form;
  }
  // A range given backwards runs backwards.
  EXPECT_DOUBLE_EQ(ColorFraction(10, 7.5, kColorClamp, 0), 0.25);
}

TEST(ValueColorTest, SpectrumEndsAndThreeValueModels) {
  EXPECT_EQ(SpectrumColor(0, kColorClamp, 0, 1, false), 0xFF0000u | (static_cast<uint32_t>(255 * 550 / 600.0)));
  EXPECT_EQ(SpectrumColor(1, kColorClamp, 0, 1, false), 0x0000FFu);
  const double rgb[3] = {1, 0.5, 0};
  EXPECT_EQ(ComputeValueColor(rgb, kColorClamp, 0, 1, false), 0x0000FFu | (127u << 8));
  const double hsv[3] = {1.0 / 3, 1, 1};  // pure green
  EXPECT_EQ(ComputeValueColor(hsv, kColorClamp, 0, 1, true), 0x00FF00u);
}

// The spectrum is the visible one, from violet at the range's start through
// blue, green and yellow to red at its end, with no break on the way.
TEST(ValueColorTest, TheSpectrumRunsWithoutABreakFromVioletThroughGreenAndYellowToRed) {
  const auto channels = [](uint32_t c) {
    return std::array<int, 3>{int(c & 0xFF), int((c >> 8) & 0xFF), int(c >> 16)};
  };
  // The fraction at a wavelength in angstrom: the spectrum spans 3850 to 6750.
  const auto at = [&](double w) { return channels(SpectrumColor((w - 3850) / 2900, kColorClamp, 0, 1, false)); };
  EXPECT_EQ(at(4400), (std::array<int, 3>{0, 0, 255}));    // blue
  EXPECT_EQ(at(5100), (std::array<int, 3>{0, 255, 0}));    // green
  EXPECT_EQ(at(5775), (std::array<int, 3>{191, 191, 0}));  // yellow, half way from green to red
  EXPECT_EQ(at(6450), (std::array<int, 3>{255, 0, 0}));    // red
  constexpr int kSteps = 2900;                             // one angstrom apart
  std::array<int, 3> previous = at(3850);
  for (int i = 1; i <= kSteps; ++i) {
    const std::array<int, 3> next = channels(SpectrumColor(double(i) / kSteps, kColorClamp, 0, 1, false));
    for (int k = 0; k < 3; ++k) ASSERT_LE(std::abs(next[k] - previous[k]), 2) << "at " << 3850 + i << " channel " << k;
    previous = next;
  }
}

}  // namespace
}  // namespace vgp::testing
