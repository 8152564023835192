// Captions of marked objects: the name of what a slot holds, descriptions
// made from a template with the captions of up to three slots, and nothing
// while a group is only partly marked.

#include "VGPCore/text/captions/mark_captions.h"

#include <initializer_list>
#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/transform/transform_fixture.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp::testing {
namespace {

class MarkCaptionsTest : public TransformTest {
 protected:
  GObj* Named(double x, double y, std::u16string_view name) {
    GObj* point = Point(x, y);
    SetUserLabel(point, name, false);
    return point;
  }
  // The plain text of a tree, which is freed; "(none)" for no tree.
  static std::string Plain(MfsNode* tree) {
    if (!tree) return "(none)";
    std::string text = PrintMfsPlainText(tree, 0);
    FreeMfsNode(tree);
    return text;
  }
};

TEST_F(MarkCaptionsTest, AnEmptyOrUnknownSlotHasNoCaption) {
  for (int32_t slot :
       std::initializer_list<int32_t>{-1, kMarkCentre, kMarkAngleVertex, kMarkDistance, kMarkSlotCount, 40}) {
    EXPECT_EQ(Plain(MarkedObjectCaption(slot)), "(none)") << slot;
  }
  EXPECT_EQ(Plain(BuildTransformDescription(kMarkCentre, kMarkCentre, kAboutCentreItem, kMarkCentre)), "(none)");
}

TEST_F(MarkCaptionsTest, TheMarkedCentreIsNamedInsideTheAboutTemplate) {
  ASSERT_TRUE(Marks_Set(kMarkCentre, Named(10, 10, u"O"), nullptr, false));
  const std::string name = Plain(MarkedObjectCaption(kMarkCentre));
  EXPECT_NE(name.find('O'), std::string::npos) << name;
  const std::string described =
      Plain(BuildTransformDescription(kMarkCentre, kMarkCentre, kAboutCentreItem, kMarkCentre));
  EXPECT_EQ(described.rfind("关于中心", 0), 0u) << described;
  EXPECT_NE(described.find('O'), std::string::npos) << described;
}

TEST_F(MarkCaptionsTest, AnAngleOfThreePointsNamesThemInTheOrderOfTheArguments) {
  ASSERT_TRUE(Marks_Set(6, Named(0, 0, u"P"), nullptr, false));
  ASSERT_TRUE(Marks_Set(7, Named(10, 0, u"Q"), nullptr, false));
  // Two of three points mark no angle yet.
  EXPECT_EQ(Plain(BuildTransformDescription(8, 7, kAngleOfThreePointsItem, 6)), "(none)");
  ASSERT_TRUE(Marks_Set(8, Named(10, 10, u"R"), nullptr, false));
  const std::string angle = Plain(BuildTransformDescription(8, 7, kAngleOfThreePointsItem, 6));
  const size_t r = angle.find('R');
  const size_t q = angle.find('Q');
  const size_t p = angle.find('P');
  ASSERT_NE(r, std::string::npos) << angle;
  ASSERT_NE(q, std::string::npos) << angle;
  ASSERT_NE(p, std::string::npos) << angle;
  EXPECT_LT(r, q);
  EXPECT_LT(q, p);
}

TEST_F(MarkCaptionsTest, AnArgumentUsedTwiceIsShownTwice) {
  // The ratio of three points: the common point's caption is used for both
  // distances, over and under the fraction bar.
  ASSERT_TRUE(Marks_Set(19, Named(0, 0, u"A"), nullptr, false));
  ASSERT_TRUE(Marks_Set(20, Named(10, 0, u"B"), nullptr, false));
  ASSERT_TRUE(Marks_Set(21, Named(20, 0, u"C"), nullptr, false));
  const std::string ratio = Plain(BuildTransformDescription(21, 20, kRatioOfThreePointsItem, 19));
  size_t count = 0;
  for (char c : ratio) count += c == 'C' ? 1 : 0;
  EXPECT_EQ(count, 2u) << ratio;
  EXPECT_NE(ratio.find('A'), std::string::npos) << ratio;
  EXPECT_NE(ratio.find('B'), std::string::npos) << ratio;
}

}  // namespace
}  // namespace vgp::testing
