// The plot page of curves and loci over real function plots and parameter
// loci: the domain in the sketch's units and back, ordered, with its undo
// step; the drawing and end-point flags; the range and source captions.

#include <cmath>
#include <numbers>
#include <string>

#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/properties/page_captions.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/values/objects/function_plot_fixture.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Edits the plot page of function plots and a circle locus, then checks the domain and flags kept
// in the object's point array. Each test sets the sketch's units first, since they decide how a
// stored domain converts to the page's numbers and back. EditPage takes the fields through gather,
// edit and apply, and undo is checked through the sketch's undo head. Range captions are compared
// with text that RangeIn builds from the same string lists.
constexpr double kPi = std::numbers::pi;
// Pixels per centimetre at 96 to the inch, about 37.8.
constexpr double kCm = 96 / 2.54;

class PlotPageTest : public FunctionPlotTest {
 protected:
  void SetUp() override {
    FunctionPlotTest::SetUp();
    // Set after the base class's set-up, so that nothing it does can overwrite these counts.
    GlobalPreferences().locusSamples = 21;
    GlobalPreferences().maximumSamples = 250'000;
  }
  // Plots 1 plus the variable; the form decides whether that variable is x or the polar angle, and
  // so whether the domain is converted as an angle.
  GObj* Plot(uint32_t form) {
    GObj* f = Function({}, {1, token::kAdd, token::kVariable}, form);
    return Make(kFunctionPlotRow, {f, System()});
  }
  // The page gathered, edited as the user would and applied with OK.
  template <typename Edit>
  static int32_t EditPage(GObj* object, Edit edit) {
    PropertyField fields[8];
    const PropertyGroupRecord& row = PropertyGroupTable[kPropPlot];
    row.defaults(fields);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The result of the apply goes back to the caller to check.
    EXPECT_EQ(row.handler(kPropGather, object, fields), 0);
    edit(fields);
    return row.handler(kPropApply, object, fields);
  }
  static std::u16string RangeLabel(const GObj* object) {
    char16_t text[256];
    LocusPage_RangeLabel(object, text);
    return std::u16string(FieldText(text));
  }
  static std::u16string RangeIn(int unitItem) {
    std::u16string text = GetListString(17, 37);
    // The list string must contain the ^A placeholder: if it were not found, replace would throw
    // out_of_range.
    text.replace(text.find(u"^A"), 2, GetListString(7, unitItem));
    return text;
  }
};

TEST_F(PlotPageTest, APolarDomainTypedInDegreesIsKeptInRadiansOrderedAndUndoable) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* plot = Plot(kFormPolarOfTheta);
  ASSERT_NE(plot, nullptr);
  // A reference into the plot, so the checks after the edit and after the undo read its current
  // values without fetching it again.
  PointArrayObject& array = *PointArrayOf(plot);
  array.rangeStart = 0;
  array.rangeEnd = 2 * kPi;
  ASSERT_TRUE(PropertyGroup_Applies(kPropPlot, plot));
  UndoRecord* const before = sketch_->undoHead;
  EXPECT_EQ(EditPage(plot,
                     [](PropertyField* f) {
                       EXPECT_EQ(f[kPlotRangeStart].state, kPropFieldEnabled);
                       EXPECT_DOUBLE_EQ(f[kPlotRangeStart].value.real, 0);
                       EXPECT_DOUBLE_EQ(f[kPlotRangeEnd].value.real, 360);
                       EXPECT_EQ(f[kPlotDrawing].state, kPropFieldEnabled);
                       EXPECT_EQ(f[kPlotEndPoints].state, kPropFieldEnabled);
                       EXPECT_EQ(f[kPlotDistortion].state, kPropFieldHidden) << "only a traced picture";
                       // Typed the wrong way round.
                       f[kPlotRangeStart].value.real = 90;
                       // The ends are put in order as well as converted: 90 and -45 degrees become
                       // a start of -pi/4 and an end of pi/2.
                       f[kPlotRangeEnd].value.real = -45;
                     }),
            0);
  EXPECT_DOUBLE_EQ(array.rangeStart, -kPi / 4);
  EXPECT_DOUBLE_EQ(array.rangeEnd, kPi / 2);
  ASSERT_NE(sketch_->undoHead, before) << "the change is one step the user can undo";
  ASSERT_EQ(UndoOrRedo(true), 0);
  // Exact comparison holds because undo puts back the stored radians instead of converting them
  // from degrees again.
  EXPECT_EQ(array.rangeStart, 0);
  EXPECT_EQ(array.rangeEnd, 2 * kPi);
  EXPECT_EQ(RangeLabel(plot), RangeIn(8));
  // Only the preference changes here; the caption picks its unit name from it at the time of the
  // call.
  Units(kDistancePixels, kAngleRadians);
  EXPECT_EQ(RangeLabel(plot), RangeIn(7));
}

TEST_F(PlotPageTest, ADomainLeftAloneIsNotMovedByTheRoundTripThroughDegrees) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* plot = Plot(kFormPolarOfTheta);
  ASSERT_NE(plot, nullptr);
  PointArrayObject& array = *PointArrayOf(plot);
  // A domain whose degrees do not come back to the same radians exactly.
  array.rangeStart = 0.1;
  array.rangeEnd = 2.3;
  UndoRecord* const before = sketch_->undoHead;
  // Apply must notice that the fields still hold the gathered values. Converting them back
  // regardless could shift the last bits and record an undo step for no change, so the checks
  // below compare exactly.
  EXPECT_EQ(EditPage(plot, [](PropertyField*) {}), 0);
  EXPECT_EQ(array.rangeStart, 0.1);
  EXPECT_EQ(array.rangeEnd, 2.3);
  EXPECT_EQ(sketch_->undoHead, before);
}

TEST_F(PlotPageTest, ACartesianPlotShowsItsDomainAsItIsAndBareRangeCaption) {
  Units(kDistanceCentimetres, kAngleDegrees);
  GObj* plot = Plot(kFormFunctionOfX);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(EditPage(plot,
                     [](PropertyField* f) {
                       f[kPlotRangeStart].value.real = -3;
                       f[kPlotRangeEnd].value.real = 4;
                       // A domain end that is no number leaves the domain alone.
                       f[kPlotRangeEnd].value.real = std::nan("");
                     }),
            0);
  // The two ends are taken together or not at all: the valid start of -3 is not stored either,
  // although the apply still returns 0.
  EXPECT_NE(PointArrayOf(plot)->rangeStart, -3);
  EXPECT_EQ(EditPage(plot,
                     [](PropertyField* f) {
                       f[kPlotRangeStart].value.real = -3;
                       f[kPlotRangeEnd].value.real = 4;
                     }),
            0);
  // An x domain is stored as typed, with neither the centimetres nor the degrees applied to it,
  // and its caption names no unit.
  EXPECT_EQ(PointArrayOf(plot)->rangeStart, -3);
  EXPECT_EQ(PointArrayOf(plot)->rangeEnd, 4);
  EXPECT_EQ(RangeLabel(plot), GetListString(17, 36));
}

TEST_F(PlotPageTest, TheDrawingAndTheEndPointsFlagsComeBackToThePlot) {
  GObj* plot = Plot(kFormFunctionOfX);
  ASSERT_NE(plot, nullptr);
  PointArrayObject& array = *PointArrayOf(plot);
  // The starting values are asserted so that both edits below are real changes, one flag going
  // from 1 to 0 and the other from 0 to 1.
  ASSERT_EQ(array.endHandles, 1);
  ASSERT_EQ(array.discrete, 0);
  EditPage(plot, [](PropertyField* f) {
    EXPECT_EQ(f[kPlotEndPoints].value.integer, 1);
    f[kPlotEndPoints].value.integer = 0;
    f[kPlotDrawing].value.integer = 1;
  });
  EXPECT_EQ(array.endHandles, 0);
  EXPECT_EQ(array.discrete, 1);
}

TEST_F(PlotPageTest, ADistanceParameterLocusShowsItsRangeInTheSketchsUnit) {
  Units(kDistanceCentimetres, kAngleRadians);
  GObj* radius = FreeValue({2, token::kDistanceUnit + 1});
  GObj* circle = Make(kCircleCentreRadiusRow, {Point(200, 150), radius});
  int32_t error = -1;
  // The radius drives the circle, so the locus is a family of circles over a range of lengths.
  // Such a range is stored in pixels and shown in the sketch's distance unit.
  GObj* locus = Locus_Create(nullptr, circle, radius, false, error);
  ASSERT_NE(locus, nullptr) << error;
  ASSERT_EQ(PointArrayOf(locus)->distanceParameter, 1);
  EXPECT_EQ(RangeLabel(locus), RangeIn(5));
  EditPage(locus, [](PropertyField* f) {
    EXPECT_DOUBLE_EQ(f[kPlotRangeEnd].value.real, 1);
    EXPECT_EQ(f[kPlotDrawing].state, kPropFieldHidden) << "copies of a circle are not a curve";
    EXPECT_EQ(f[kPlotSamples].lower, kFewestObjectSamples);
    f[kPlotRangeEnd].value.real = 3;
  });
  // 3 cm typed is stored as 3 * 96 / 2.54, about 113.4 pixels.
  EXPECT_DOUBLE_EQ(PointArrayOf(locus)->rangeEnd, 3 * kCm);
}

TEST_F(PlotPageTest, TheValuePageNamesItsSourceButtonForCalculationsAndOffersItToAllButParameters) {
  struct Case {
    const char* name;
    GObj* object;
    int item;
    bool applies;
  };
  GObj* parameter = FreeValue({3});
  GObj* calculation = Calculation({parameter}, {P(0), token::kAdd, 1});
  // The caption and the applies flag vary separately: a parameter and a point share item 38, yet
  // the page applies only to the point.
  const Case cases[] = {
      {"calculation", calculation, 39, true},
      {"parameter", parameter, 38, false},
      {"point", Point(1, 2), 38, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char16_t text[256];
    // Preset to the opposite of the expected answer, so a call that never writes the flag fails
    // the check.
    bool applies = !c.applies;
    ValuePage_SourceCaption(c.object, text, &applies);
    EXPECT_EQ(std::u16string(FieldText(text)), GetListString(17, c.item));
    EXPECT_EQ(applies, c.applies);
  }
}

}  // namespace
}  // namespace vgp::testing
