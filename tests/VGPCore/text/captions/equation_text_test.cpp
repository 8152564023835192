// Coordinate and equation texts on real sketches: each form of a line and of
// a circle, the alternative switched in place by a drag, polar coordinates
// with their unit and pi fractions, and copies and deletion without leaks.

#include "VGPCore/text/captions/equation_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/equation_text_solver.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "caption_sketch_fixture.h"
#include "support/recording_render_context.h"

namespace vgp::testing {
namespace {

constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kLineEquationRow = 58;
constexpr int32_t kCircleEquationRow = 59;
constexpr int32_t kPolarCoordinatesRow = 88;

class EquationTextTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    GetCurrentPreferences()->textOptions[3] = 0;
    GetCurrentPreferences()->precisions[1] = 1;
    GetCurrentPreferences()->precisions[2] = 2;
    Units(kDistancePixels, kAngleDegrees);
    BuildFrame();
  }

  GObj* Named(GObj* o, std::u16string_view name) {
    SetUserLabel(o, name, false);
    return o;
  }

  // Origin (100, 100), 50 pixels to the unit on both axes, y upwards.
  void BuildFrame() {
    GObj* origin = Point(100, 100);
    uint16_t flags = 0;
    GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                         MakeParameterBlockList(MakeSingleParameterBlock(50), 2), true, false, &flags);
    ASSERT_NE(unit, nullptr);
    RecomputeObject(unit, nullptr, false);
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* xAxis = Named(Make(kAxisByUnitPointRow, {origin, unit}, &horizontal), u"x");
    GObj* yAxis = Named(Make(kAxisByUnitPointRow, {origin, Make(kUnitPointTiedRow, {unit})}, &vertical), u"y");
    CoordinateSystemParameters square{kGridSquare};
    // The axes given the other way round: the direction names them.
    system_ = Make(kCoordinateSystemRow, {yAxis, xAxis}, &square);
    ASSERT_NE(system_, nullptr);
  }
  // A sketch point at coordinates (x, y) of the frame.
  GObj* At(double x, double y) { return Point(100 + 50 * x, 100 - 50 * y); }
  static void DragTo(GObj* point, double x, double y) { Drag(point, 100 + 50 * x, 100 - 50 * y); }

  static std::string Shown(const GObj* text) {
    const TextObject* record = TextObjectOf(text);
    EXPECT_TRUE(record && record->caption);
    if (!record || !record->caption) return "";
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain | kMfsPrintChoicesAsCurrent | kMfsPrintDashAsHyphen;
    return Utf8(PrintMfs(record->caption, &options));
  }
  // The angle unit as the sketch's units show it.
  static std::string AngleUnit() {
    MfsNode* unit = BuildUnitCaption(1, 0, nullptr);
    EXPECT_NE(unit, nullptr);
    const std::string text = PrintUtf8(unit, kMfsPrintPlain);
    FreeMfsNode(unit);
    return text;
  }
  static int Alternative(const GObj* text) {
    return static_cast<const MfsChoiceNode*>(TextObjectOf(text)->caption)->current;
  }

  GObj* system_ = nullptr;
};

TEST_F(EquationTextTest, ALineShowsEachFormAndADragSwitchesItInPlace) {
  GObj* a = At(0, 0);
  GObj* b = At(1, 1);
  GObj* line = Named(Make(kLineRow, {a, b}), u"j");
  GObj* text = Make(kLineEquationRow, {line, system_});
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->defined);
  // Slope 1 snapped exactly, intercept 0: nothing but "x".
  EXPECT_EQ(Shown(text), "j: y = x");
  const MfsNode* caption = TextObjectOf(text)->caption;
  struct Case {
    double ax, ay, bx, by;
    int alternative;
    const char* shown;
  };
  const Case cases[] = {
      {0, 1, 2, 4, 1, "j: y = 1.50x + 1.00"},    {0, 1, 1, 0, 1, "j: y = -x + 1.00"},
      {0, -1, 1, -3, 1, "j: y = -2.00x - 1.00"}, {3, 1, 3, -2, 2, "j: x = 3.00"},
      {-1, 2.5, 4, 2.5, 3, "j: y = 2.50"},       {0, 0, 1, 1, 1, "j: y = x"},
  };
  for (const Case& c : cases) {
    DragTo(a, c.ax, c.ay);
    DragTo(b, c.bx, c.by);
    EXPECT_EQ(Alternative(text), c.alternative) << c.shown;
    EXPECT_EQ(Shown(text), c.shown);
    // The same caption, its alternative switched and its numbers rewritten.
    EXPECT_EQ(TextObjectOf(text)->caption, caption) << c.shown;
  }
  // The box follows the caption's width.
  EXPECT_GT(text->bounds.right, text->bounds.left);
}

TEST_F(EquationTextTest, ACircleShowsTheFormOfWhereItsCentreLies) {
  GObj* centre = At(0, 0);
  GObj* rim = At(2, 0);
  GObj* circle = Named(Make(kCircleCentrePointRow, {centre, rim}), u"c");
  GObj* text = Make(kCircleEquationRow, {circle, system_});
  ASSERT_NE(text, nullptr);
  struct Case {
    double cx, cy;
    int alternative;
    const char* shown;
  };
  const Case cases[] = {
      {0, 0, 4, "c: (x^2) + (y^2) = (2.00^2)"},
      {1, -3, 1, "c: ((x - 1.00)^2) + ((y + 3.00)^2) = (2.00^2)"},
      {0, 1.5, 2, "c: (x^2) + ((y - 1.50)^2) = (2.00^2)"},
      {-2, 0, 3, "c: ((x + 2.00)^2) + (y^2) = (2.00^2)"},
  };
  for (const Case& c : cases) {
    DragTo(centre, c.cx, c.cy);
    DragTo(rim, c.cx + 2, c.cy);
    EXPECT_EQ(Alternative(text), c.alternative) << c.shown;
    EXPECT_EQ(Shown(text), c.shown);
  }
  // Unequal scales make an ellipse: the fifth alternative with both radii.
  EquationValues ellipse;
  ellipse.form = 9;
  const double numbers[4] = {-1, 2, 3, 1.5};
  for (int i = 0; i < 4; ++i) {
    ellipse.values[i] = numbers[i];
    ellipse.precisions[i] = 1;
  }
  FillEquationNumbers(ellipse, text);
  EXPECT_EQ(Alternative(text), 5);
  EXPECT_EQ(Shown(text), "c: (((x - 1.0)^2)/(3.0^2)) + (((y + 2.0)^2)/(1.5^2)) = 1");
}

TEST_F(EquationTextTest, CoordinatesFollowADragAndPolarOnesTheAngleUnit) {
  GObj* p = Named(At(1, 2), u"P");
  GObj* xy = Make(kCoordinatesRow, {p, system_});
  GObj* polar = Make(kPolarCoordinatesRow, {p, system_});
  ASSERT_NE(xy, nullptr);
  ASSERT_NE(polar, nullptr);
  EXPECT_EQ(Shown(xy), "P: (1.00, 2.00)");
  DragTo(p, -0.5, 0);
  EXPECT_EQ(Shown(xy), "P: (-0.50, 0.00)");
  EXPECT_EQ(Shown(polar), "P: (0.50, 180.0°)");
  // The origin itself: r = 0 and θ = 0.
  DragTo(p, 0, 0);
  EXPECT_EQ(Shown(polar), "P: (0.00, 0.0°)");
  // Radians: the caption is built again with the radian unit, and a quarter
  // turn reads as a fraction of pi.
  Units(kDistancePixels, kAngleRadians);
  DragTo(p, 0, 3);
  EXPECT_EQ(TextObjectOf(polar)->shownAngleUnit, kAngleRadians);
  EXPECT_EQ(Shown(polar), "P: (3.00, (π/2)" + AngleUnit() + ")");
}

TEST_F(EquationTextTest, AnUndefinedObjectLeavesItsTextUndefinedAndCopiesOwnNothing) {
  GObj* a = At(0, 0);
  GObj* b = At(1, 1);
  GObj* segment = Make(kSegmentRow, {a, b});
  GObj* text = Make(kLineEquationRow, {segment, system_});
  ASSERT_NE(text, nullptr);
  // The segment's points meet: no line, no equation.
  DragTo(b, 0, 0);
  EXPECT_FALSE(text->defined);
  DragTo(b, 2, 1);
  EXPECT_TRUE(text->defined);
  EXPECT_EQ(Shown(text), "AB: y = 0.50x");
  // A copy starts without a caption and builds its own.
  GObj* copy = KindDescriptorOf(text)->clone(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TextObjectOf(copy)->caption, nullptr);
  EXPECT_EQ(TextObjectOf(copy)->references, nullptr);
  size_t count = 0;
  GObj* const* parents = ParentsOf(copy, &count);
  EquationText_Solve(copy, parents, count);
  EXPECT_NE(TextObjectOf(copy)->caption, TextObjectOf(text)->caption);
  EXPECT_EQ(Shown(copy), "AB: y = 0.50x");
  DestroyObject(copy, false, true);
  EXPECT_EQ(Shown(text), "AB: y = 0.50x");
}

}  // namespace
}  // namespace vgp::testing
