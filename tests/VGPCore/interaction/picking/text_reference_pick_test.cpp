// Picking through a caption's object reference: the reference node under a
// point is found with the object it names, and a pick session with reference
// picking on hovers that object (and highlights the reference) instead of
// the caption; with it off, the caption itself is what lies under the point.

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

bool AcceptAnything(GObj*, int32_t, uintptr_t) { return true; }
bool AcceptPoints(GObj* object, int32_t, uintptr_t) { return object->kind == kPointKind; }

class TextReferencePickTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    named_ = Point(500, 500);
    // "see " followed by a reference to the point that shows "AB".
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    CreateAsciiTextNode(row, "see ");
    MfsNode* choice = CreateMfsNode(kMfsChoice, row, 1);
    MfsNode* shown = CreateMfsNode(kMfsRow, nullptr, 0);
    CreateAsciiTextNode(shown, "AB");
    ASSERT_EQ(AddChoiceItem(choice, shown), 1);
    SetChoiceIndex(choice, 1);
    TextBlockInit init;
    init.caption = row;
    init.hasPosition = true;
    init.x = 100;
    init.y = 50;
    uint16_t flags = 0;
    text_ = CreateConstrainedObject(0, ConstraintRow{kTextRow}, ParentList({named_}), &init, 0, true, false, &flags);
    ASSERT_NE(text_, nullptr);
    text_->defined = 1;
    KindDescriptorOf(text_)->refreshLayout(text_);
    // The caption's text starts after the margins; "see " takes four characters.
    const int32_t left = text_->bounds.left + kTextMarginX;
    onReference_ = SketchPoint{int16_t(left + 5 * measuring_.charWidth), int16_t(text_->bounds.top + kTextMarginY + 4)};
    onPlainText_ = SketchPoint{int16_t(left + 1 * measuring_.charWidth), onReference_.y};
  }
  void TearDown() override {
    EndPickSession();
    CaptionSketchTest::TearDown();
  }
  int32_t Highlighted() const { return TextObjectOf(text_)->highlightedReference; }

  GObj* named_ = nullptr;
  GObj* text_ = nullptr;
  SketchPoint onReference_;
  SketchPoint onPlainText_;
};

TEST_F(TextReferencePickTest, TheReferenceUnderThePointNamesItsObject) {
  GObj* found = nullptr;
  int32_t code = 0;
  ASSERT_TRUE(HitTestTextReference(text_, onReference_, &found, &code));
  EXPECT_EQ(found, named_);
  EXPECT_EQ(code, 2);  // the first reference
  EXPECT_EQ(TextReferenceIndexOfCode(code), 0);
  EXPECT_FALSE(HitTestTextReference(text_, onPlainText_, &found, &code));
  EXPECT_FALSE(HitTestTextReference(named_, onReference_, &found, &code));
}

TEST_F(TextReferencePickTest, WithReferencePickingTheNamedObjectIsHoveredAndTheReferenceLit) {
  BeginPickSession(&AcceptPoints, nullptr, nullptr, nullptr, 0);
  // Off: the caption is no point, so nothing is hovered.
  EXPECT_FALSE(TrackPickHover(onReference_));
  EnableReferencePicking();
  ASSERT_TRUE(TrackPickHover(onReference_));
  EXPECT_EQ(PickSessionHoveredObject(), named_);
  EXPECT_EQ(PickSessionHoveredText(), text_);
  EXPECT_TRUE(HasDrawFlag(named_, kDrawFlagHighlighted));
  EXPECT_EQ(Highlighted(), 1);
  // Beside the reference the caption hovers nothing, and the lights go out.
  EXPECT_FALSE(TrackPickHover(onPlainText_));
  EXPECT_FALSE(HasDrawFlag(named_, kDrawFlagHighlighted));
  EXPECT_EQ(Highlighted(), 0);
}

TEST_F(TextReferencePickTest, ACaptionThatIsAcceptedItselfIsHoveredBesideItsReference) {
  BeginPickSession(&AcceptAnything, nullptr, nullptr, nullptr, 0);
  EnableReferencePicking();
  ASSERT_TRUE(TrackPickHover(onPlainText_));
  EXPECT_EQ(PickSessionHoveredObject(), text_);
  EXPECT_EQ(PickSessionHoveredText(), nullptr);
  ASSERT_TRUE(TrackPickHover(onReference_));
  EXPECT_EQ(PickSessionHoveredObject(), named_);
}

}  // namespace
}  // namespace vgp::testing
