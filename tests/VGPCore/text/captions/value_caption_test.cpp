// Value captions on real sketches: the display modes, the number refreshed by a
// drag, undefined values and units, pi fractions, expressions of calculations,
// and the caption drawn by the sketch's drawing pass.

#include "VGPCore/text/captions/value_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/commands/function_notation.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/captions/expression_caption.h"
#include "VGPCore/text/captions/function_notation_caption.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/captions/step_caption.h"
#include "VGPCore/text/captions/template_text.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "caption_sketch_fixture.h"
#include "platform/services/string_list_table.h"
#include "support/recording_render_context.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSegmentLength = 43;
constexpr int32_t kArcAngleRow = 51;

class ValueCaptionTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    GetCurrentPreferences()->textOptions[3] = 0;
    GetCurrentPreferences()->precisions[0] = 2;
    GetCurrentPreferences()->precisions[2] = 2;
  }

  GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }
  static std::string Plain(GObj* o) {
    const ValuePart* part = ValuePartOf(o);
    EXPECT_TRUE(part && part->caption);
    if (!part || !part->caption) return "";
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent | kMfsPrintDashAsHyphen;
    return Utf8(PrintMfs(part->caption, &options));
  }
  static std::string Unit(int32_t item) { return Utf8(GetListString(7, item)); }
};

TEST_F(ValueCaptionTest, ADistanceShowsItsNameTheNumberInItsPrecisionAndTheUnit) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  EXPECT_EQ(Plain(length), "AB = 50.00" + Unit(10));
  // The number alone changes with a drag.
  Drag(b, 60, 80);
  EXPECT_EQ(Plain(length), "AB = 100.00" + Unit(10));
}

// Nobody sees a hidden measurement's caption, so it waits for the measurement
// to be shown again; its number is current all the while. A shown one follows
// every drag, selected or not.
TEST_F(ValueCaptionTest, AHiddenMeasurementsCaptionWaitsUntilItIsShownAgain) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  Selection_Add(length);
  Drag(b, 60, 80);
  EXPECT_EQ(Plain(length), "AB = 100.00" + Unit(10));

  SetObjectHidden(length, kObjectHiddenByUser, false);
  Drag(b, 90, 120);
  EXPECT_DOUBLE_EQ(ValuePartOf(length)->value, 150);
  EXPECT_EQ(Plain(length), "AB = 100.00" + Unit(10));
  EXPECT_EQ(ValuePartOf(length)->captionRefreshPending, 1);

  SetObjectHidden(length, kObjectShown, false);
  EXPECT_EQ(Plain(length), "AB = 150.00" + Unit(10));
  EXPECT_EQ(ValuePartOf(length)->captionRefreshPending, 0);
}

// A measured segment that has no name of its own is named by its ends, and
// that takes no letter of the straight objects; one whose label was shown
// first has its own letter and is named by it.
TEST_F(ValueCaptionTest, ASegmentIsNamedByItsEndsUnlessItShowsANameOfItsOwn) {
  GObj* first = Make(kSegmentRow, {Point(0, 0), Point(30, 40)});
  GObj* second = Make(kSegmentRow, {Point(100, 0), Point(130, 40)});
  ASSERT_LT(first->label.level, kLabelLevelComposed);
  GObj* length = Make(kSegmentLength, {first});
  EXPECT_EQ(Plain(length).rfind("AB = ", 0), 0u) << Plain(length);
  EXPECT_EQ(first->label.level, kLabelLevelComposed);
  ShowObjectLabel(second, true, nullptr, false);
  EXPECT_EQ(Utf8(std::u16string(GetLabelText(second, 0))), "j");
  GObj* other = Make(kSegmentLength, {second});
  EXPECT_EQ(Plain(other).rfind("j = ", 0), 0u) << Plain(other);
  // The first caption keeps the ends' names.
  EXPECT_EQ(Plain(length).rfind("AB = ", 0), 0u) << Plain(length);
}

TEST_F(ValueCaptionTest, NamesThatCannotStandSideBySideAreSeparatedByABar) {
  GObj* a = Named(Point(0, 0), u"P1");
  GObj* b = Named(Point(30, 40), u"Q");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  EXPECT_EQ(Plain(length).rfind("P1|Q = 50.00", 0), 0u) << Plain(length);
}

TEST_F(ValueCaptionTest, DisplayModesShowTheNameTheValueOnlyOrTheLabel) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  Named(length, u"d");
  SetValueDisplayMode(length, kValueShowsValue);
  EXPECT_EQ(Plain(length), "50.00" + Unit(10));
  SetValueDisplayMode(length, kValueShowsLabel);
  EXPECT_EQ(Plain(length), "d = 50.00" + Unit(10));
  SetValueDisplayMode(length, kValueShowsName);
  EXPECT_EQ(Plain(length), "AB = 50.00" + Unit(10));
  // Out of range: nothing changes.
  SetValueDisplayMode(length, 7);
  EXPECT_EQ(ValuePartOf(length)->displayMode, kValueShowsName);
}

TEST_F(ValueCaptionTest, AnglesShowPiFractionsInRadiansAndUndefinedValuesHideTheirUnit) {
  GObj* circle = Make(kCircleCentrePointRow, {Point(0, 0), Point(10, 0)});
  GObj* p = Named(Point(10, 0), u"P");
  GObj* q = Named(Point(0, -10), u"Q");
  GObj* angle = Make(kArcAngleRow, {circle, p, q});
  // A quarter turn in radians is a fraction of pi, with the radian unit.
  const std::string quarter = Plain(angle);
  EXPECT_NE(quarter.find("PQ"), std::string::npos) << quarter;
  EXPECT_NE(quarter.find("π"), std::string::npos) << quarter;
  EXPECT_EQ(quarter.substr(quarter.size() - Unit(13).size()), Unit(13)) << quarter;
  EXPECT_TRUE(ValuePartOf(angle)->shownAsPi);
  // A point on the centre has no direction: the word for undefined, no unit.
  Drag(p, 0, 0);
  const std::string undefined = Plain(angle);
  ASSERT_NE(undefined.rfind(" = "), std::string::npos) << undefined;
  EXPECT_EQ(undefined.substr(undefined.rfind(" = ")), " = " + Unit(3));
  // In degrees the same turn is 90 with the degree sign, never pi.
  Units(kDistancePixels, kAngleDegrees);
  Drag(p, 10, 0);
  const std::string degrees = Plain(angle);
  EXPECT_NE(degrees.find("90"), std::string::npos) << degrees;
  EXPECT_EQ(degrees.find("π"), std::string::npos) << degrees;
  EXPECT_FALSE(ValuePartOf(angle)->shownAsPi);
}

TEST_F(ValueCaptionTest, ChangingTheDistanceUnitRebuildsTheCaptionOnTheNextRecompute) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(96, 0), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  ASSERT_EQ(Plain(length), "AB = 96.00" + Unit(10));
  Units(kDistanceInches, kAngleRadians);
  Drag(b, 96, 0);
  EXPECT_EQ(Plain(length), "AB = 1.00" + Unit(12));
}

TEST_F(ValueCaptionTest, AParameterThatShowsItsControlsKeepsItsNumberInTheStepperBox) {
  for (const bool controls : {true, false}) {
    SCOPED_TRACE(controls);
    ValueObjectParams params;
    params.tokens = {token::kDigit0 + 3};
    params.valueFlags = controls ? kValueShowsControls : 0;
    GObj* parameter = CreateFreeValueObject(params);
    ASSERT_NE(parameter, nullptr);
    RecomputeObject(parameter, nullptr, false);
    const CaptionPartList* parts = ValuePartOf(parameter)->captionReferences;
    ASSERT_NE(parts, nullptr);
    MfsNode* number = parts->At(kValueNumberPart);
    ASSERT_NE(number, nullptr);
    MfsNode* stepper = parts->At(kValueStepperPart);
    if (!controls) {
      EXPECT_EQ(stepper, nullptr);
      continue;
    }
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->firstChild, number);
    // A new value is written into the number inside the box.
    ASSERT_TRUE(SetParameterValue(parameter, 7));
    RecomputeObject(parameter, nullptr, false);
    EXPECT_EQ(parts->At(kValueStepperPart), stepper);
    EXPECT_EQ(stepper->firstChild, number);
    EXPECT_NE(Plain(parameter).find("= 7"), std::string::npos) << Plain(parameter);
  }
}

TEST_F(ValueCaptionTest, ACalculationIsNamedByItsExpressionAndFollowsADrag) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* c = Named(Point(0, 20), u"C");
  GObj* ab = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  GObj* ac = Make(kSegmentLength, {Make(kSegmentRow, {a, c})});
  GObj* sum = Calculation({ab, ac}, {P(0), token::kAdd, P(1)});
  // Calculations are made with no decimals.
  EXPECT_EQ(Plain(sum), "AB + AC = 70" + Unit(10));
  // A distance less a plain number has no unit to show.
  GObj* mixed = Calculation({ab, ac}, {P(0), token::kMultiply, token::kOpenBracket, P(1), token::kSubtract,
                                       token::kDigit0 + 5, token::kCloseBracket});
  EXPECT_EQ(Plain(mixed), "AB*(AC - 5) = 750");
  GObj* area = Calculation({ab, ac}, {P(0), token::kMultiply, P(1)});
  const std::string squared = Plain(area);
  EXPECT_EQ(squared.rfind("AB*AC = 1000", 0), 0u) << squared;
  EXPECT_NE(squared.find(Unit(16)), std::string::npos) << squared;
  Drag(b, 60, 80);
  EXPECT_EQ(Plain(sum), "AB + AC = 120" + Unit(10));
  EXPECT_EQ(Plain(mixed), "AB*(AC - 5) = 1500");
}

TEST_F(ValueCaptionTest, TheDrawingPassDrawsTheCaptionInItsBox) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  const std::string caption = Plain(length);
  // Each character of the recording port is 7 wide; the box holds the caption and its margins.
  const Rect16 box = length->bounds;
  const SketchPoint start = DefaultPositionForKind(kMeasurementKind);
  EXPECT_EQ(box.left, start.x);
  EXPECT_EQ(box.top, start.y);
  EXPECT_GT(box.right - box.left, 2 * kValueCaptionMargin);
  EXPECT_GE(box.bottom - box.top, 13 + 2 * kValueCaptionMargin);
  RecordingPort port;
  RecordingRenderContext context(&port);
  DrawSketch(context, Rect16{-100, -100, 400, 300}, kDrawPassScreen, nullptr);
  std::string drawn;
  for (const auto& call : port.calls) {
    if (call.rfind("text ", 0) == 0) drawn += call + "\n";
  }
  EXPECT_NE(drawn.find("AB"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("50.00"), std::string::npos) << drawn;
  Drag(b, 60, 80);
  port.calls.clear();
  DrawSketch(context, Rect16{-100, -100, 400, 300}, kDrawPassScreen, nullptr);
  drawn.clear();
  for (const auto& call : port.calls) {
    if (call.rfind("text ", 0) == 0) drawn += call + "\n";
  }
  EXPECT_NE(drawn.find("100.00"), std::string::npos) << drawn;
}

TEST_F(ValueCaptionTest, NamesOfValuesInsideOtherCaptionsAndFunctionDefinitions) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  // Shown by its name template, a measurement is named by what it measures.
  Tree name(BuildObjectNameCaption(length, nullptr, -1, false));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(PrintMfsPlainText(name.get(), 0), "AB");
  // Shown by its label, by the label.
  Named(length, u"d");
  SetValueDisplayMode(length, kValueShowsLabel);
  Tree label(BuildObjectNameCaption(length, nullptr, -1, false));
  EXPECT_EQ(PrintMfsPlainText(label.get(), 0), "d");
  // A calculation's definition is its name caption.
  GObj* twice = Calculation({length}, {token::kDigit0 + 2, token::kMultiply, P(0)});
  Tree definition(BuildFunctionDefinitionCaption(twice));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(PrintMfsPlainText(definition.get(), kMfsPrintDashAsHyphen), "2*d");
}

// The function x*x, unnamed.
GObj* SquareFunction() { return CreateFreeFunction({token::kVariable, token::kMultiply, token::kVariable}); }

// A new function has only a provisional name ("#1") until its caption shows
// it: then it takes its automatic name.
TEST_F(ValueCaptionTest, AFunctionsCaptionGivesItItsAutomaticName) {
  GObj* f = SquareFunction();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->label.level, kLabelLevelSerial);
  RecomputeObject(f, nullptr, false);
  EXPECT_EQ(Plain(f), "f(x) = x*x");
  EXPECT_EQ(f->label.level, kLabelLevelAutomatic);
}

// A derivative is named after the function it derives, with a prime per
// derivation, and takes no letter of the functions' sequence.
TEST_F(ValueCaptionTest, ADerivativeIsNamedAfterItsFunctionWithAPrime) {
  GObj* f = SquareFunction();
  ASSERT_NE(f, nullptr);
  RecomputeObject(f, nullptr, false);
  ASSERT_EQ(Plain(f), "f(x) = x*x");
  auto derive = [&](GObj* parent) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    params.tokens = {token::kVariable, token::kAdd, token::kVariable};
    return Make(kDerivativeRow, {parent}, &params);
  };
  GObj* first = derive(f);
  GObj* second = derive(first);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Plain(first), "f'(x) = x + x");
  EXPECT_EQ(Plain(second), "f''(x) = x + x");
  EXPECT_EQ(Utf8(std::u16string(GetLabelText(first, 0))), "f'");
  EXPECT_EQ(first->label.level, kLabelLevelDefault);
  // The type name and the name, as dialogs list the derivative.
  EXPECT_EQ(Utf8(std::u16string(GetLabelText(first, kLabelLevelMeasured))), "f'");
  // The next function still takes the next letter.
  GObj* g = SquareFunction();
  RecomputeObject(g, nullptr, false);
  EXPECT_EQ(Plain(g), "g(x) = x*x");
  // Renaming the function renames what is derived from it.
  Named(f, u"p");
  RecomputeObject(first, nullptr, false);
  RecomputeObject(second, nullptr, false);
  EXPECT_EQ(Plain(first), "p'(x) = x + x");
  EXPECT_EQ(Plain(second), "p''(x) = x + x");
}

TEST_F(ValueCaptionTest, AFunctionShowsItsDefinitionInEitherNotation) {
  GObj* f = SquareFunction();
  ASSERT_NE(f, nullptr);
  Named(f, u"f");
  RecomputeObject(f, nullptr, false);
  EXPECT_EQ(Plain(f), "f(x) = x*x");
  // The notation toggle recomputes the function, whose caption follows.
  ToggleFunctionNotationStep(f);
  EXPECT_EQ(Plain(f), "f: y = x*x");
  ToggleFunctionNotationStep(f);
  EXPECT_EQ(Plain(f), "f(x) = x*x");
  // Its notation and its variables as placeholders of other templates.
  MfsParseOptions options;
  options.placeholder = ExpandObjectPlaceholder;
  options.userData = f;
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<H<%'N0'><T' '><%'d0'><%'r0'>>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), "f(x) xy");
}

TEST_F(ValueCaptionTest, AxisVariablesNameTheSystemsAxesByDirection) {
  GObj* origin = Point(100, 100);
  uint16_t flags = 0;
  GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                       MakeParameterBlockList(MakeSingleParameterBlock(50), 2), true, false, &flags);
  ASSERT_NE(unit, nullptr);
  RecomputeObject(unit, nullptr, false);
  AxisParameters horizontal{1, 0};
  AxisParameters vertical{0, 0};
  GObj* xAxis = Named(Make(kAxisByUnitPointRow, {origin, unit}, &horizontal), u"h");
  GObj* yAxis = Named(Make(kAxisByUnitPointRow, {origin, Make(kUnitPointTiedRow, {unit})}, &vertical), u"v");
  CoordinateSystemParameters square{kGridSquare};
  // The axes given the other way round: the direction decides, not the order.
  GObj* system = Make(kCoordinateSystemRow, {yAxis, xAxis}, &square);
  ASSERT_NE(system, nullptr);
  GObj* x = Make(73, {Named(Point(150, 0), u"P"), system});
  MfsParseOptions options;
  options.placeholder = ExpandObjectPlaceholder;
  options.userData = x;
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<H<%'X2'><T' '><%'Y2'><T' '><%'d2'>>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), "h v h");
  // Not a system: refused.
  EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(u"<%'X1'>")), kMfsParseSyntax);
}

TEST_F(ValueCaptionTest, ARestyleLaysTheCaptionOutInTheNewStyleAndDragsKeepIt) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* b = Named(Point(30, 40), u"B");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, b})});
  const int32_t plainHeight = length->bounds.bottom - length->bounds.top;
  // The recording port answers taller metrics from now on; the restyle lays
  // the caption out again and looks its style up again.
  ObjectAppearance bigger{};
  bigger.fields[kStyleSize] = 40;
  measuring_.metrics = PortFontMetrics{20, 6, 2};
  GObj_SetStyle(0, length, bigger);
  const int32_t styledHeight = length->bounds.bottom - length->bounds.top;
  EXPECT_GT(styledHeight, plainHeight);
  // A drag rewrites the number in the style the caption has.
  Drag(b, 60, 80);
  EXPECT_EQ(length->bounds.bottom - length->bounds.top, styledHeight);
  EXPECT_EQ(ValuePartOf(length)->captionStyle[kStyleSize], 40);
}

TEST_F(ValueCaptionTest, DescriptionsOfCalculationsAndColoursByValue) {
  GObj* a = Named(Point(0, 0), u"A");
  GObj* length = Make(kSegmentLength, {Make(kSegmentRow, {a, Named(Point(30, 40), u"B")})});
  GObj* twice = Named(Calculation({length}, {token::kDigit0 + 2, token::kMultiply, P(0)}), u"t");
  // A calculation that shows its caption is described, in a script too.
  EXPECT_EQ(ConstructionTemplateIndex(twice, 0), 58);
  EXPECT_EQ(ConstructionTemplateIndex(twice, 1), 58);
  // Without its caption its script step is a calculation step.
  ReleaseValueCaption(twice);
  EXPECT_EQ(ConstructionTemplateIndex(twice, 0), 58);
  EXPECT_EQ(ConstructionTemplateIndex(twice, 1), 158);
  StepCaptionInput input;
  Tree step(BuildStepCaption(twice, nullptr, &input));
  ASSERT_NE(step.get(), nullptr);
  EXPECT_NE(PrintMfsPlainText(step.get(), 0).find(Utf8(u"计算")), std::string::npos)
      << PrintMfsPlainText(step.get(), 0);
  // Colour by one value, or by three in the mode the block's first byte names.
  struct Case {
    uint32_t mode;
    std::vector<GObj*> values;
    int32_t item;
  };
  GObj* v1 = FreeValue({token::kDigit0 + 1});
  GObj* v2 = FreeValue({token::kDigit0 + 2});
  GObj* v3 = FreeValue({token::kDigit0 + 3});
  const Case cases[] = {{0x20, {v1}, 101}, {0x30, {v1, v2, v3}, 102}, {0x20, {v1, v2, v3}, 103}};
  for (const Case& c : cases) {
    ListHandle block = 0;
    ASSERT_TRUE(ColorByValue_MakeList(ColorByValueBlock{c.mode, 0, 1}, &block));
    ListHandle parents = 0;
    ASSERT_TRUE(PointerList_Append(&parents, Point(3, 3)));
    for (GObj* v : c.values) ASSERT_TRUE(PointerList_Append(&parents, v));
    uint16_t flags = 0;
    GObj* coloured =
        CreateConstrainedObject(0, ConstraintRow{kColorByValueRow}, parents, nullptr, block, true, false, &flags);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(ConstructionTemplateIndex(coloured, 0), c.item) << std::hex << c.mode;
  }
}

TEST_F(ValueCaptionTest, ParameterDirectivesReadTheNumbersOfTheParameterBlock) {
  GObj* origin = Point(100, 100);
  uint16_t flags = 0;
  GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                       MakeParameterBlockList(MakeSingleParameterBlock(50), 2), true, false, &flags);
  ASSERT_NE(unit, nullptr);
  auto expand = [&](std::u16string_view text) {
    char16_t out[64];
    const size_t n = ExpandDirectiveText(&ExpandCaptionDirective, unit, text, kCutKeepsTemplate, 63, out);
    return std::u16string(out, n);
  };
  // Word 0 plain, and as a percentage; word 10 lies past the block.
  EXPECT_EQ(expand(u"[^6]"), u"[50]");
  EXPECT_EQ(expand(u"[^8]"), u"[5000]");
  EXPECT_EQ(expand(u"[^2]"), u"[]");
  // Radians carry the radian unit's name.
  EXPECT_EQ(expand(u"^Q"), u"50" + GetListString(7, 13));
}

}  // namespace
}  // namespace vgp::testing
