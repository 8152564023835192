// Texts hit on their lines: a text of several lines answers on its lines
// (widened by the pick tolerance) and not in the empty part of its box beside
// a short line; a one-line or selected text answers anywhere in its box. And
// the stepper spot of a parameter, found through its caption's references.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/records/value_records.h"
#include "caption_sketch_fixture.h"
#include "support/free_text.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

class TextHitTest : public CaptionSketchTest {
 protected:
  // A free text at (100, 50) whose caption is a column of the given lines.
  GObj* Text(std::initializer_list<const char*> lines) {
    MfsNode* column = CreateMfsNode(kMfsColumn, nullptr, 0);
    for (const char* line : lines) CreateAsciiTextNode(CreateMfsNode(kMfsRow, column, 0), line);
    TextBlockInit init;
    init.caption = column;
    init.hasPosition = true;
    init.x = 100;
    init.y = 50;
    GObj* text = CreateFreeText(init);
    EXPECT_NE(text, nullptr);
    if (text) KindDescriptorOf(text)->refreshLayout(text);
    return text;
  }
  static int Hit(const GObj* text, int x, int y) {
    return KindDescriptorOf(text)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, text);
  }
};

TEST_F(TextHitTest, ThreeLinesAreHitOnTheirLinesOnly) {
  GObj* text = Text({"a long first line", "x", "third"});
  ASSERT_NE(text, nullptr);
  const Rect16 box = text->bounds;
  ASSERT_GT(box.right - box.left, 100);
  const int middle = (box.top + box.bottom) / 2;
  const int firstLine = box.top + kTextMarginY + 4;
  const int lineStart = box.left + kTextMarginX;
  const int reach = 2 * GetHitTolerance() + 3;
  // The long first line, across the box.
  EXPECT_EQ(Hit(text, box.right - kTextMarginX - 2, firstLine), 1);
  // The short middle line: on it, just beyond it within the widening, and
  // far beyond it where the box is empty.
  EXPECT_EQ(Hit(text, lineStart + 3, middle), 1);
  EXPECT_EQ(Hit(text, lineStart + measuring_.charWidth + reach - 1, middle), 1);
  EXPECT_EQ(Hit(text, lineStart + measuring_.charWidth + reach + 20, middle), 0);
  EXPECT_EQ(Hit(text, box.right - kTextMarginX - 2, middle), 0);
  // Selected, the whole box answers.
  Selection_Add(text);
  EXPECT_EQ(Hit(text, box.right - kTextMarginX - 2, middle), 1);
}

TEST_F(TextHitTest, OneLineIsHitAnywhereInItsBox) {
  GObj* text = Text({"one"});
  ASSERT_NE(text, nullptr);
  const Rect16 box = text->bounds;
  EXPECT_EQ(Hit(text, box.right - 1, box.bottom - 1), 1);
  EXPECT_EQ(Hit(text, box.left, box.top), 1);
  EXPECT_EQ(Hit(text, box.right + 10, box.top), 0);
}

TEST_F(TextHitTest, TheStepperSpotOfAParameterIsTheBoxAroundItsNumber) {
  for (const bool controls : {true, false}) {
    SCOPED_TRACE(controls);
    ValueObjectParams params;
    params.tokens = {token::kDigit0 + 3};
    params.valueFlags = controls ? kValueShowsControls : 0;
    GObj* parameter = CreateFreeValueObject(params);
    ASSERT_NE(parameter, nullptr);
    parameter->bounds = Rect16{40, 60, 40, 60};
    RecomputeObject(parameter, nullptr, false);
    GObj_RefreshLayout(parameter);
    Rect16 spot;
    int32_t item = -1;
    if (!controls) {
      EXPECT_EQ(Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, spot), 0);
      EXPECT_EQ(Parameter_HitTestStepper(parameter, SketchPoint{50, 65}, item), 0);
      continue;
    }
    ASSERT_EQ(Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, spot), 1);
    const MfsNode* box = ValuePartOf(parameter)->captionReferences->At(kValueStepperPart);
    EXPECT_EQ(spot.right - spot.left, box->width);
    EXPECT_EQ(spot.bottom - spot.top, box->ascent + box->descent);
    // The number stands after the name, inside the object's box.
    EXPECT_GT(spot.left, parameter->bounds.left + kValueCaptionMargin);
    EXPECT_LE(spot.right, parameter->bounds.right);
    EXPECT_GE(spot.top, parameter->bounds.top);
    EXPECT_LE(spot.bottom, parameter->bounds.bottom);
    EXPECT_EQ(Parameter_HitTestStepper(parameter, SketchPoint{spot.right, spot.bottom}, item), 1);
    EXPECT_EQ(item, 7);
    item = -1;
    EXPECT_EQ(Parameter_HitTestStepper(parameter, SketchPoint{static_cast<int16_t>(spot.left - 1), spot.top}, item), 0);
    EXPECT_EQ(item, -1);
    parameter->defined = 0;
    EXPECT_EQ(Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, spot), 0);
  }
}

}  // namespace
}  // namespace vgp::testing
