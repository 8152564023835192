// Script-step captions of real objects: number, bold or quoted name, parents, hidden mark and directives.

#include "VGPCore/text/captions/step_caption.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/text/captions/construction_descriptions.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

// Builds script-step captions for a midpoint and for iterations and checks their text. Midpoint
// supplies the common figure: A and B, the segment s between them, and its midpoint M, with the
// segment kept in a member so that tests can reach its parents. A caption is either compared as a
// normalised tree or printed and searched for the pieces that matter. The step number and a
// prepared caption travel in an input record, which the builder may change.
class StepCaptionTest : public RealKindsTest {
 protected:
  void SetUp() override {
    RealKindsTest::SetUp();
    GetCurrentPreferences()->textOptions[3] = 0;
  }
  // Normalises the expected tree, because the captions compared with it have their neighbouring
  // texts merged.
  static std::string Canon(const std::u16string& mfs) {
    MfsNode* root = nullptr;
    EXPECT_EQ(ParseMfs(nullptr, &root, std::u16string_view(mfs)), kMfsParseOk) << Utf8(mfs);
    Tree tree(root ? NormalizeMfsTree(root, nullptr) : nullptr);
    return tree ? PrintUtf8(tree.get()) : "";
  }
  GObj* Midpoint() {
    GObj* a = FreePoint(0, 0);
    GObj* b = FreePoint(100, 0);
    SetUserLabel(a, u"A", false);
    SetUserLabel(b, u"B", false);
    segment_ = Segment(a, b);
    SetUserLabel(segment_, u"s", false);
    GObj* m = Build(1, {segment_});
    // The level is set before the name is stored, since StoreName keeps whatever level it finds.
    m->label.level = kLabelLevelAutomatic;
    StoreName(m, u"M");
    return m;
  }
  // Stores a name without turning it into a user's own: the level is saved around SetObjectLabel
  // and put back, so the caption treats the object as automatically named.
  static void StoreName(GObj* o, std::u16string_view name) {
    const int32_t level = o->label.level;
    SetObjectLabel(o, name, false);
    o->label.level = level;
  }
  // Null until Midpoint has run; tests that read it call that first.
  GObj* segment_ = nullptr;
};

TEST_F(StepCaptionTest, AMidpointStepNamesItsSegment) {
  GObj* m = Midpoint();
  ASSERT_EQ(ConstructionTemplateIndex(m, 1), 1);
  StepCaptionInput input;
  // The number comes out as "3. " in front, followed by the bold name, an equals sign, and the
  // segment's type and name.
  input.stepNumber = 3;
  Tree caption(BuildStepCaption(m, nullptr, &input));
  ASSERT_NE(caption, nullptr);
  const std::u16string type = GetTypeNameField(GetEffectiveGenus(segment_), 0, 0);
  EXPECT_EQ(PrintUtf8(caption.get()), Canon(u"<H<T'3. '><SW2<T'M'>><T' = '><T'" + type + u" s'><T'的中点'>>"));
}

TEST_F(StepCaptionTest, AUserNameThatShowsIsQuotedAndAHiddenObjectMarked) {
  GObj* m = Midpoint();
  // Quotes need a user-level name that is also shown, so both fields are set by hand, overriding
  // the automatic level from Midpoint.
  m->label.level = kLabelLevelUser;
  m->label.shown = 1;
  SetObjectHidden(m, kObjectHiddenByUser, false);
  Tree caption(BuildStepCaption(m, nullptr, nullptr));
  ASSERT_NE(caption, nullptr);
  const std::string printed = PrintUtf8(caption.get());
  EXPECT_NE(printed.find("“"), std::string::npos) << printed;
  EXPECT_NE(printed.find("（隐藏）"), std::string::npos) << printed;
  // Unnumbered: no step number in front.
  EXPECT_EQ(printed.find(". "), std::string::npos) << printed;
}

TEST_F(StepCaptionTest, PreparedCaptionsAndDirectivesFillTheirPlaces) {
  GObj* m = Midpoint();
  StepCaptionInput input;
  // The template takes this node over, and the pointer in the input is null afterwards. The caller
  // must not free it.
  input.prepared = CreateTextNode(nullptr, u"given");
  Tree caption(ParseObjectTemplate(m, u"<H<%$><T' '><%'^b'><%'^x'>>", nullptr, &input));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(input.prepared, nullptr);
  // The prepared text, the space and both directives end up merged into a single text.
  EXPECT_EQ(PrintUtf8(caption.get()), Canon(u"<T'given s1'>"));
  // An unknown placeholder drops the whole caption, and the prepared one with it.
  input.prepared = CreateTextNode(nullptr, u"lost");
  EXPECT_EQ(ParseObjectTemplate(m, u"<H<%$><%'?'>>", nullptr, &input), nullptr);
  // Ownership passes even when the template fails, so the input holds no pointer to a freed node.
  EXPECT_EQ(input.prepared, nullptr);
}

// An iteration's step reads as an iteration, not as the step of an image:
// the pairs of pre-image and image with its depth for one map, the
// pre-images and each map's images for several.
TEST_F(StepCaptionTest, AnIterationStepListsItsMapsAndDepth) {
  GObj* m = Midpoint();
  // The end points are fetched from the segment, the first parent being A and the second B.
  GObj* a = static_cast<GObj*>(PointerList_At(segment_->parents, 0));
  GObj* b = static_cast<GObj*>(PointerList_At(segment_->parents, 1));
  GObj* c = FreePoint(50, 80);
  SetUserLabel(c, u"C", false);
  // The mapping lists n pre-images first and then n images for each map, so it holds n x (1 +
  // maps) objects.
  const auto iterate = [&](std::vector<GObj*> mapping, uint32_t n, uint32_t maps, uint32_t depth) {
    IterationRequest request;
    request.mapping = std::move(mapping);
    request.n = n;
    request.m = maps;
    request.depth = depth;
    request.preview = false;
    return Iteration_Create(request).rule;
  };
  // Two pre-images and one map make 2 x 2 = 4 entries: A goes to M, and B to itself, at depth 4.
  GObj* one = iterate({a, b, m, b}, 2, 1, 4);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(ConstructionTemplateIndex(one, 1), 14);
  Tree first(BuildStepCaption(one, nullptr, nullptr));
  ASSERT_NE(first, nullptr);
  const std::string once = PrintMfsPlainText(first.get(), 0);
  EXPECT_NE(once.find("迭代规则"), std::string::npos) << once;
  EXPECT_NE(once.find("A → M"), std::string::npos) << once;
  EXPECT_NE(once.find("B → B"), std::string::npos) << once;
  EXPECT_NE(once.find("4"), std::string::npos) << once;

  // One pre-image and two maps make 1 x 3 = 3 entries: A goes to M under the first map and to C
  // under the second, so both images share one row.
  GObj* two = iterate({a, m, c}, 1, 2, 2);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(ConstructionTemplateIndex(two, 1), 16);
  Tree second(BuildStepCaption(two, nullptr, nullptr));
  ASSERT_NE(second, nullptr);
  const std::string maps = PrintMfsPlainText(second.get(), 0);
  EXPECT_NE(maps.find("A → M， C"), std::string::npos) << maps;
}

}  // namespace
}  // namespace vgp::testing
