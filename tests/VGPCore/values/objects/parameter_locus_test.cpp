// Loci driven by a parameter: the values the parameter takes in the sketch's
// units, the copies of the traced object, and the parameter given back
// exactly as it was, definition and all.

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "function_plot_fixture.h"

namespace vgp::testing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCm = 96 / 2.54;

// Everything a value object is, its definition included, and the header
// fields a recompute writes.
struct ValueSnapshot {
  std::vector<uint8_t> record;
  const ExpressionToken* tokens = nullptr;
  std::vector<ExpressionToken> tokenValues;
  const CompiledExpression* compiled = nullptr;
  int16_t defined = 0;
  Rect16 bounds;

  static ValueSnapshot Of(const GObj* object) {
    ValueSnapshot s;
    const auto* bytes = reinterpret_cast<const uint8_t*>(object);
    s.record.assign(bytes + sizeof(GObj), bytes + sizeof(ValueObject));
    const ValueObject* value = ValueObjectOf(object);
    s.tokens = value->tokens;
    s.tokenValues.assign(value->tokens, value->tokens + value->tokenCount);
    s.compiled = value->compiled;
    s.defined = object->defined;
    s.bounds = object->bounds;
    return s;
  }
  bool operator==(const ValueSnapshot&) const = default;
};

class ParameterLocusTest : public FunctionPlotTest {
 protected:
  void SetUp() override {
    FunctionPlotTest::SetUp();
    GlobalPreferences().locusSamples = 21;
    GlobalPreferences().maximumSamples = 250'000;
  }
  // A locus made as the command makes it, checked to have put its parameter
  // back byte for byte.
  GObj* Locus(GObj* traced, GObj* parameter) {
    const ValueSnapshot before = ValueSnapshot::Of(parameter);
    int32_t error = -1;
    GObj* locus = Locus_Create(nullptr, traced, parameter, false, error);
    EXPECT_NE(locus, nullptr) << "error " << error;
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(ValueSnapshot::Of(parameter) == before) << "the parameter was not put back";
    return locus;
  }
  static PointD At(const GObj* point) { return ParentPointPosition(point); }
};

// The rows of the table: a point on a segment at a plain number, a point
// turned about a centre by an angle in degrees and in radians.
TEST_F(ParameterLocusTest, ThePointTracedTakesEveryValueOfTheRangeInTheSketchsUnits) {
  struct Case {
    const char* name;
    int32_t angleUnit;
    bool angle;
  };
  const Case cases[] = {{"plain number", kAngleRadians, false},
                        {"angle in degrees", kAngleDegrees, true},
                        {"angle in radians", kAngleRadians, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Units(kDistancePixels, c.angleUnit);
    GObj* parameter = nullptr;
    GObj* traced = nullptr;
    if (c.angle) {
      parameter = c.angleUnit == kAngleDegrees ? FreeValue({3, 0, token::kAngleUnit + 1})
                                               : FreeValue({1, token::kAngleUnit + 1});
      traced = Make(35, {Point(150, 100), Point(100, 100), parameter});
    } else {
      parameter = FreeValue({0, token::kPoint, 2, 5});
      traced = Make(kPointAtValueRow, {parameter, Make(kSegmentRow, {Point(0, 0), Point(100, 50)})});
    }
    ASSERT_TRUE(traced->defined);
    const PointD home = At(traced);
    GObj* locus = Locus(traced, parameter);
    ASSERT_NE(locus, nullptr);
    ASSERT_TRUE(locus->defined);
    const PointArrayObject& array = *PointArrayOf(locus);
    EXPECT_EQ(locus->constraint, kParameterLocusRow);
    EXPECT_EQ(array.angleParameter, c.angle ? 1 : 0);
    EXPECT_EQ(array.rangeStart, 0);
    EXPECT_EQ(array.rangeEnd, c.angle ? 2 * kPi : 1);
    EXPECT_EQ(array.endType, kPathEndLine);
    const auto samples = Samples(locus);
    ASSERT_EQ(samples.size(), 21u);
    for (size_t i = 0; i < samples.size(); ++i) {
      const double t = array.rangeEnd * static_cast<double>(i) / 20;
      EXPECT_NEAR(samples[i].t, t, 1e-12) << i;
      EXPECT_NE(samples[i].state, kSampleUndefined) << i;
      // A turn counter-clockwise on the screen: y grows upward.
      const PointD want = c.angle ? PointD{100 + 50 * std::cos(t), 100 - 50 * std::sin(t)} : PointD{100 * t, 50 * t};
      EXPECT_NEAR(samples[i].x, want.x, 1e-9) << i;
      EXPECT_NEAR(samples[i].y, want.y, 1e-9) << i;
    }
    // The last sample is the end itself, not a sum of steps.
    EXPECT_EQ(samples.back().t, array.rangeEnd);
    EXPECT_EQ(At(traced).x, home.x);
    EXPECT_EQ(At(traced).y, home.y);
  }
}

// A distance parameter samples 0 up to one unit of the sketch's distance
// unit; the circle it sizes is copied whole into each sample.
TEST_F(ParameterLocusTest, ADistanceParameterSizesOneCircleForEachValue) {
  Units(kDistanceCentimetres, kAngleRadians);
  GlobalPreferences().locusSamples = 80;  // circles weigh half: 40 copies
  GObj* radius = FreeValue({2, token::kDistanceUnit + 1});
  GObj* circle = Make(kCircleCentreRadiusRow, {Point(200, 150), radius});
  ASSERT_TRUE(circle->defined);
  GObj* locus = Locus(circle, radius);
  ASSERT_NE(locus, nullptr);
  const PointArrayObject& array = *PointArrayOf(locus);
  EXPECT_EQ(array.distanceParameter, 1);
  EXPECT_EQ(array.rangeStart, 0);
  EXPECT_NEAR(array.rangeEnd, kCm, 1e-12);
  ASSERT_EQ(array.sampleCount, 40);
  // A radius of 0 makes no circle; every other value does.
  for (int32_t i = 0; i < array.sampleCount; ++i) {
    const auto* sample = reinterpret_cast<const CircleSample*>(array.samples + i * array.stride);
    const double pixels = kCm * i / 39;
    EXPECT_EQ(sample->defined, i == 0 ? 0 : 1) << i;
    if (i > 0) {
      EXPECT_NEAR(sample->radius, pixels, 1e-9) << i;
    }
  }
  EXPECT_NEAR(CircleOf(circle)->radius, 2 * kCm, 1e-9);
}

// Moving what the chain stands on resamples the locus; setting the parameter
// itself moves only its own dependents, never the locus's range.
TEST_F(ParameterLocusTest, ALocusFollowsItsChainAndKeepsItsRangeWhenTheParameterChanges) {
  GObj* parameter = FreeValue({0, token::kPoint, 5});
  GObj* end = Point(100, 0);
  GObj* traced = Make(kPointAtValueRow, {parameter, Make(kSegmentRow, {Point(0, 0), end})});
  GObj* locus = Locus(traced, parameter);
  ASSERT_NE(locus, nullptr);
  Drag(end, 0, 100);
  ASSERT_TRUE(locus->defined);
  const auto samples = Samples(locus);
  EXPECT_NEAR(samples.back().x, 0, 1e-9);
  EXPECT_NEAR(samples.back().y, 100, 1e-9);
  EXPECT_NEAR(At(traced).y, 50, 1e-9);

  ASSERT_TRUE(SetParameterValue(parameter, 0.25));
  RecomputeObject(parameter, nullptr, false);
  RecomputeDependents(parameter);
  EXPECT_NEAR(At(traced).y, 25, 1e-9);
  EXPECT_EQ(PointArrayOf(locus)->rangeEnd, 1);
  EXPECT_NEAR(Samples(locus).back().y, 100, 1e-9);
  // Sampling again gives the new number back as it was set.
  const ValueSnapshot set = ValueSnapshot::Of(parameter);
  RecomputeObject(locus, nullptr, false);
  EXPECT_TRUE(ValueSnapshot::Of(parameter) == set);
  EXPECT_NEAR(At(traced).y, 25, 1e-9);
}

// The exact point between samples moves the parameter; putting the driver
// back restores it and the chain.
TEST_F(ParameterLocusTest, TheExactPointMovesTheParameterUntilTheDriverIsPutBack) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* parameter = FreeValue({3, 0, token::kAngleUnit + 1});
  GObj* traced = Make(35, {Point(150, 100), Point(100, 100), parameter});
  GObj* locus = Locus(traced, parameter);
  ASSERT_NE(locus, nullptr);
  ASSERT_EQ(Locus_Driver(locus), parameter);
  const ValueSnapshot before = ValueSnapshot::Of(parameter);
  const DriverState saved = Locus_SaveDriver(parameter);
  PointD point;
  bool defined = false;
  ASSERT_TRUE(PointArray_EvaluateAt(locus, kPi / 2, point, defined));
  EXPECT_TRUE(defined);
  EXPECT_NEAR(point.x, 100, 1e-9);
  EXPECT_NEAR(point.y, 50, 1e-9);
  EXPECT_NEAR(ValuePartOf(parameter)->value, 90, 1e-9);
  Locus_RestoreChain(locus, saved);
  EXPECT_TRUE(ValueSnapshot::Of(parameter) == before);
  EXPECT_NEAR(At(traced).x, 100 + 50 * std::cos(kPi / 6), 1e-9);

  // The same through the form the path intersections keep.
  CurveDriverState state;
  Locus_SaveCurveDriver(locus, state);
  ASSERT_TRUE(PointArray_EvaluateAt(locus, kPi, point, defined));
  EXPECT_NEAR(point.x, 50, 1e-9);
  Locus_RestoreCurveDriver(locus, state);
  EXPECT_TRUE(ValueSnapshot::Of(parameter) == before);
}

// The range directives of descriptions give a locus's range in the unit its
// parameter is shown in; what has no range gives nothing.
TEST_F(ParameterLocusTest, TheRangeDirectivesReadTheLocusRangeInTheSketchsUnits) {
  auto expand = [](GObj* o) {
    char16_t out[128];
    const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, o, u"[^u, ^U]", kCutKeepsTemplate, 127, out);
    return std::u16string(out, n);
  };
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* degrees = FreeValue({3, 0, token::kAngleUnit + 1});
  GObj* turned = Locus(Make(35, {Point(150, 100), Point(100, 100), degrees}), degrees);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(expand(turned), u"[0°, 360°]");
  GObj* radius = FreeValue({2, token::kDistanceUnit + 1});
  GObj* sized = Locus(Make(kCircleCentreRadiusRow, {Point(200, 150), radius}), radius);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(expand(sized), u"[0厘米, 1厘米]");
  GObj* number = FreeValue({0, token::kPoint, 2, 5});
  GObj* slid = Locus(Make(kPointAtValueRow, {number, Make(kSegmentRow, {Point(0, 0), Point(100, 50)})}), number);
  ASSERT_NE(slid, nullptr);
  EXPECT_EQ(expand(slid), u"[0, 1]");
  // In radians the turn reads 2π as a number with the radian's name.
  Units(kDistanceCentimetres, kAngleRadians);
  EXPECT_EQ(expand(turned), u"[0弧度, " + FormatNumberText(2 * kPi, 256, 0) + u"弧度]");
  EXPECT_EQ(expand(Point(1, 2)), u"[, ]");
}

}  // namespace
}  // namespace vgp::testing
