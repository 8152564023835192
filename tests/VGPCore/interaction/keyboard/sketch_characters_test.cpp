// Typed characters on the selection: samples of point arrays within their bounds, the shortcuts and '!'.

#include "VGPCore/interaction/keyboard/sketch_characters.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "VGPCore/kinds/loci/point_array.h"

namespace vgp::testing {
namespace {

std::u16string g_shortcuts;
bool PressShortcut(char16_t c) {
  g_shortcuts.push_back(c);
  return c == u'a';
}

class SketchCharactersTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 100;
    GlobalPreferences().maximumSamples = 150;
    g_shortcuts.clear();
  }
  void TearDown() override {
    SetSketchKeyRoutines({});
    GlobalPreferences() = saved_;
    PointerTest::TearDown();
  }
  // A locus of the midpoint of a fixed point and a point on a circle.
  GObj* Locus() {
    GObj* circle = Circle(Point(300, 200), Point(400, 200));
    GObj* driver = OnPath(circle, 0.3);
    GObj* middle = Build(kMidpointRow, {Segment(Point(100, 200), driver)});
    Select({driver, middle});
    Command_Locus(0);
    GObj* locus = sketch_->selectionHead;
    EXPECT_EQ(locus->kind, kPointArrayKind);
    return locus;
  }
  static int32_t Samples(GObj* locus) { return PointArrayOf(locus)->sampleCount; }
  PreferencesRecord saved_;
};

TEST_F(SketchCharactersTest, PlusAndMinusStepAPointArraysSamplesWithinTheFloorAndThePreferredMaximum) {
  GObj* locus = Locus();
  ASSERT_EQ(Samples(locus), 100);
  ASSERT_TRUE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(Samples(locus), 133);
  // 133 x 1.33 passes the maximum of 150: it stops there, and once there
  // the key changes nothing.
  ASSERT_TRUE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(Samples(locus), 150);
  EXPECT_FALSE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(Samples(locus), 150);
  ASSERT_TRUE(HandleSketchCharacter(u'-'));
  EXPECT_EQ(Samples(locus), 112);
  // Down to the floor of the kind, and no further.
  const int32_t floor = PointArray_MinimumSampleCount(*PointArrayOf(locus));
  for (int i = 0; i < 40; ++i) HandleSketchCharacter(u'-');
  EXPECT_EQ(Samples(locus), floor);
  EXPECT_FALSE(HandleSketchCharacter(u'-'));
}

TEST_F(SketchCharactersTest, PlusAndMinusNeedASelection) {
  GObj* locus = Locus();
  Selection_Clear();
  EXPECT_FALSE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(Samples(locus), 100);
}

TEST_F(SketchCharactersTest, OtherCharactersPressTheButtonsWithThatShortcut) {
  EXPECT_FALSE(HandleSketchCharacter(u'a'));  // no buttons yet
  SketchKeyRoutines routines;
  routines.pressShortcut = &PressShortcut;
  SetSketchKeyRoutines(routines);
  EXPECT_TRUE(HandleSketchCharacter(u'a'));
  EXPECT_FALSE(HandleSketchCharacter(u'b'));
  EXPECT_FALSE(HandleSketchCharacter(u'!'));  // '!' is for iterations alone
  EXPECT_EQ(g_shortcuts, u"ab");
}

TEST_F(SketchCharactersTest, AHandledCharacterResetsThePointersPointAndAnIgnoredOneDoesNot) {
  GObj* locus = Locus();
  Pointer().currentPoint = At(10, 10);
  EXPECT_FALSE(HandleSketchCharacter(u'x'));
  EXPECT_EQ(Pointer().currentPoint, At(10, 10));
  Select({locus});
  EXPECT_TRUE(HandleSketchCharacter(u'+'));
  EXPECT_EQ(Pointer().currentPoint, kNoPackedPoint);
}

}  // namespace
}  // namespace vgp::testing
