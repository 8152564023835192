// The Locus command with a parameter for driver, and the item's texts when
// the object to trace is itself a sampled curve (a family of loci, curves or
// functions).

#include <numbers>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp::testing {
namespace {

constexpr double kPi = std::numbers::pi;

class LocusFamilyCommandTest : public CalculateTest {
 protected:
  void SetUp() override {
    CalculateTest::SetUp();
    GlobalPreferences().locusSamples = 40;
    GlobalPreferences().maximumSamples = 250'000;
    Units(kDistancePixels, kAngleDegrees);
    // a turns the point (150, 100) about (100, 100); the midpoint of the
    // turned point and a point on a circle depends on both drivers.
    angle_ = FreeValue(Tokens("30 deg"));
    turned_ = Make(35, {Point(150, 100), Point(100, 100), angle_});
    circle_ = Make(kCircleCentrePointRow, {Point(300, 200), Point(350, 200)});
    const PathMethods* methods = PathMethodsOf(circle_);
    ASSERT_NE(methods, nullptr);
    uint16_t flags = 0;
    onCircle_ = CreateConstrainedObject(
        0, ConstraintRow{kPointOnPathRow}, ParentList({circle_}), nullptr,
        MakeParameterBlockList(methods->encodeParameter(circle_, 0.25), methods->parameterWords), true, false, &flags);
    ASSERT_NE(onCircle_, nullptr);
    RecomputeObject(onCircle_, nullptr, false);
    middle_ = Make(kMidpointRow, {Make(kSegmentRow, {turned_, onCircle_})});
  }
  void TearDown() override {
    RegisterDialogKind(kDialogObjectProperties, nullptr);
    ParameterLocus_ResetRanges();
    CalculateTest::TearDown();
  }
  GObj* Locus(GObj* path, GObj* traced, GObj* driver) {
    int32_t error = -1;
    GObj* locus = Locus_Create(path, traced, driver, false, error);
    EXPECT_NE(locus, nullptr) << "error " << error;
    return locus;
  }
  static LocusTestResult Classify() {
    LocusTestResult result{-1, false, -1, -1};
    EXPECT_TRUE(ClassifyLocusSelection(kLocusCommandRow, result)) << "the item was left as its rule set it";
    return result;
  }
  static void RegisterPropertiesSheet() {
    RegisterDialogKind(kDialogObjectProperties, [](int, DialogCompletion, void*, int) { return true; });
  }
  size_t Loci() const { return WithRow(kParameterLocusRow).size(); }

  GObj* angle_ = nullptr;
  GObj* turned_ = nullptr;
  GObj* circle_ = nullptr;
  GObj* onCircle_ = nullptr;
  GObj* middle_ = nullptr;
};

TEST_F(LocusFamilyCommandTest, AParameterAndAnObjectItMovesMakeAParameterLocusAsOneUndoStep) {
  Select({angle_, middle_});
  const LocusSelection found = FindLocusSelection();
  EXPECT_EQ(found.driver, angle_);
  EXPECT_EQ(found.traced, middle_);
  EXPECT_EQ(found.path, nullptr);
  EXPECT_TRUE(found.parameterDriver);
  // With no properties sheet in the shell the locus keeps its default range.
  Command_Locus(kParameterLocusArgument);
  ASSERT_EQ(Loci(), 1u);
  GObj* locus = WithRow(kParameterLocusRow).front();
  EXPECT_TRUE(locus->defined);
  EXPECT_EQ(sketch_->selectionHead, locus);
  EXPECT_EQ(PointArrayOf(locus)->rangeEnd, 2 * kPi);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(Loci(), 0u);
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_EQ(Loci(), 1u);
}

// Of three selected objects a value is no driver: it may only be a path.
TEST_F(LocusFamilyCommandTest, OfThreeSelectedObjectsAValueDrivesNothing) {
  Select({angle_, middle_, Point(5, 5)});
  const LocusSelection found = FindLocusSelection();
  EXPECT_EQ(found.driver, nullptr);
  EXPECT_FALSE(found.parameterDriver);
}

TEST_F(LocusFamilyCommandTest, ThePropertiesDecideWhetherTheLocusStaysAndWhatRangeTheNextTakes) {
  RegisterPropertiesSheet();
  Select({angle_, middle_});
  const size_t objects = ObjectCount();
  host_.dialogAnswers.push_back(false);
  Command_Locus(kParameterLocusArgument);
  EXPECT_EQ(Loci(), 0u) << "a cancelled locus is removed";
  EXPECT_EQ(ObjectCount(), objects);
  UndoRecord* last = nullptr;
  EXPECT_NE(GetUndoRecord(&last, true), 0) << "and it left no undo step behind";

  host_.dialogAnswers.push_back(true);
  host_.dialogEdits.push_back([](int kind, void* record) {
    ASSERT_EQ(kind, kDialogObjectProperties);
    // The plot page shows the range in the sketch's degrees.
    auto* sheet = static_cast<PropertySheetState*>(record);
    ASSERT_NE(sheet->groups[kPropPlot], nullptr);
    PropertyField* plot = sheet->groups[kPropPlot];
    EXPECT_DOUBLE_EQ(plot[kPlotRangeEnd].value.real, 360);
    plot[kPlotRangeStart].value.real = 0;
    plot[kPlotRangeEnd].value.real = 180;
  });
  Select({angle_, middle_});
  Command_Locus(kParameterLocusArgument);
  ASSERT_EQ(Loci(), 1u);
  // The next locus of an angle parameter starts from the range given.
  GObj* other = FreeValue(Tokens("10 deg"));
  GObj* turnedAgain = Make(35, {Point(0, 0), Point(10, 0), other});
  GObj* next = Locus(nullptr, turnedAgain, other);
  ASSERT_NE(next, nullptr);
  EXPECT_DOUBLE_EQ(PointArrayOf(next)->rangeEnd, kPi);
}

// The texts of string list 1 the item takes for a traced point array, with a
// point driver (p = 0) and with a parameter driver (p = 1).
TEST_F(LocusFamilyCommandTest, ATracedPointArrayMakesAFamilyNamedByWhatItIs) {
  GObj* ofPoint = Locus(circle_, middle_, onCircle_);
  GObj* segment = Make(kSegmentRow, {turned_, onCircle_});
  GObj* ofSegment = Locus(circle_, segment, onCircle_);
  ASSERT_TRUE(ofPoint && ofSegment);
  struct Case {
    const char* name;
    GObj* traced;
    int32_t discrete;
    int16_t text;
  };
  const Case cases[] = {
      {"locus of a point, connected", ofPoint, 0, 61},
      {"locus of a point, discrete", ofPoint, 1, 59},
      {"locus of a segment", ofSegment, 0, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointArrayOf(c.traced)->discrete = c.discrete;
    Select({angle_, c.traced});
    const LocusTestResult result = Classify();
    EXPECT_EQ(result.display, c.text);
    EXPECT_TRUE(result.enabled);
    EXPECT_EQ(result.executeIndex, kLocusExecute);
    EXPECT_EQ(result.argument, kParameterLocusArgument);
  }
  PointArrayOf(ofPoint)->discrete = 0;

  // A locus of a parameter, traced along a point on a path: p = 0.
  GObj* byAngle = Locus(nullptr, middle_, angle_);
  ASSERT_NE(byAngle, nullptr);
  GObj* track = Make(kSegmentRow, {Point(0, 300), Point(100, 300)});
  Select({onCircle_, byAngle, track});
  LocusTestResult result = Classify();
  EXPECT_EQ(result.display, 60);
  EXPECT_EQ(result.argument, 0);

  // Tracing a locus with its own driver along its own path, or with its own
  // parameter, would only draw it again.
  Select({onCircle_, ofPoint});
  result = Classify();
  EXPECT_EQ(result.display, kLocusItemText);
  EXPECT_FALSE(result.enabled);
  EXPECT_EQ(result.executeIndex, 0);
  Select({angle_, byAngle});
  result = Classify();
  EXPECT_EQ(result.display, kLocusItemText);
  EXPECT_FALSE(result.enabled);

  // Any other traced object leaves the item to its state rule.
  Select({angle_, middle_});
  LocusTestResult untouched;
  EXPECT_FALSE(ClassifyLocusSelection(kLocusCommandRow, untouched));
}

TEST_F(LocusFamilyCommandTest, APlotOfAFunctionOfTheParameterMakesAFamilyOfFunctions) {
  Units(kDistancePixels, kAngleRadians);
  GObj* a = Parameter(2);
  GObj* f = Function({a}, "P0 * x");
  GObj* plot = Make(kFunctionPlotRow, {f, TenPixelSystem()});
  ASSERT_TRUE(plot->defined);
  Select({a, plot});
  const LocusTestResult result = Classify();
  EXPECT_EQ(result.display, 57);
  EXPECT_TRUE(result.enabled);
  EXPECT_EQ(result.argument, kParameterLocusArgument);
}

}  // namespace
}  // namespace vgp::testing
