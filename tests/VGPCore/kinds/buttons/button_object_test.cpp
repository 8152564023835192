// Action buttons: creation, face layout and hit test, keys, target genera
// and the per-target animation settings.

#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/point_kinds_fixture.h"

namespace vgp::testing {
namespace {

// Builds real buttons through the normal object creation path and compares the computed state with
// worked numbers. The fixture replaces the label drawer with one that reports a fixed label size,
// so face and box coordinates come out the same on every run. Button makes a button at a fixed
// place, and the layout tests then set the label level and call Button_Layout before reading the
// face or hit testing it. The animation test goes on to the conversion between packed settings and
// their older one-word form.
class ButtonObjectTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    SetDefaultViewMetrics();
    // The setter returns the drawer it replaces. It is kept because the replacement outlives this
    // fixture object and has to be undone in TearDown.
    previousDrawer_ = SetObjectLabelDrawer(&MeasureLabel);
  }
  void TearDown() override {
    SetObjectLabelDrawer(previousDrawer_);
    PointKindsTest::TearDown();
  }
  // Every label measures 40 by 14.
  static void MeasureLabel(GObj* object, GraphicsPort*, int, int, bool measuring, float) {
    // Only a measuring call may write the size; a drawing call leaves the label fields as they
    // are.
    if (!measuring) return;
    object->labelWidth = 40;
    object->labelHeight = 14;
  }
  // Puts each button at (100, 50), the origin of all expected coordinates below. An empty target
  // list is passed as handle 0, and block carries optional stored settings. A failed creation is
  // reported but does not stop the test, so the result can still be null.
  GObj* Button(int32_t type, std::initializer_list<GObj*> targets, ListHandle block = 0) {
    ButtonInit init;
    init.type = type;
    init.hasPosition = true;
    init.x = 100;
    init.y = 50;
    uint16_t flags = 0;
    GObj* b = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, targets.size() ? List(targets) : 0, &init, block,
                                      true, false, &flags);
    EXPECT_NE(b, nullptr);
    return b;
  }
  ObjectLabelDrawer previousDrawer_ = nullptr;
};

TEST_F(ButtonObjectTest, InitStartsIdleAtItsPositionOutsideTheRunningList) {
  GObj* b = Button(kPresentationButton, {});
  const ButtonObject* button = ButtonOf(b);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->runCount, 0);
  // Being out of the running list is marked by kNotRunning, while an unused chain link is a plain
  // null.
  EXPECT_EQ(button->runningLink, kNotRunning);
  EXPECT_EQ(button->chainLink, nullptr);
  EXPECT_EQ(button->shortcutKey, 0);
  EXPECT_EQ(b->bounds.left, 100);
  EXPECT_EQ(b->bounds.top, 50);
  EXPECT_EQ(b->defined, 1);
}

// Face values are offsets from the button's position. The 40 by 14 label widens the empty face
// from 12 to 52 and from 2 to 16; the box ends one unit further, at 100 + 52 + 1 = 153 and 50 + 16
// + 1 = 67.
TEST_F(ButtonObjectTest, TheFaceFitsTheLabelWithInsetsFrameAndBevel) {
  GObj* b = Button(kHideButton, {});
  struct Case {
    int32_t level;
    int16_t face[4];
    Rect16 bounds;
  };
  // Without a label (level 0) the face is empty; a new button's caption
  // (level 1) is measured as any later label is.
  for (const Case& c :
       {Case{0, {5, 1, 12, 2}, Rect16{100, 50, 113, 53}}, Case{1, {5, 1, 52, 16}, Rect16{100, 50, 153, 67}},
        Case{7, {5, 1, 52, 16}, Rect16{100, 50, 153, 67}}}) {
    b->label.level = c.level;
    Button_Layout(b);
    const ButtonObject* button = ButtonOf(b);
    // Copied into vectors because comparing the arrays directly would compare their addresses.
    EXPECT_EQ(std::vector<int16_t>(button->face, button->face + 4), std::vector<int16_t>(c.face, c.face + 4))
        << c.level;
    EXPECT_EQ(b->bounds, c.bounds) << c.level;
  }
}

TEST_F(ButtonObjectTest, TheFaceHitTestIncludesItsEdgesButNotTheShadow) {
  GObj* b = Button(kHideButton, {});
  b->label.level = 7;
  Button_Layout(b);
  // The face spans x 105..152 and y 51..66; the box (handle at the left and
  // shadow included) x 100..153 and y 50..67.
  struct Case {
    int16_t x, y;
    bool face;
    bool box;
  };
  for (const Case& c :
       {Case{105, 51, true, true}, Case{152, 66, true, true}, Case{104, 60, false, true}, Case{100, 60, false, true},
        Case{153, 60, false, true}, Case{120, 50, false, true}, Case{120, 67, false, true}, Case{99, 60, false, false},
        Case{154, 60, false, false}, Case{120, 68, false, false}}) {
    EXPECT_EQ(Button_HitTestFace(b, SketchPoint{c.x, c.y}), c.face) << c.x << "," << c.y;
    // The handle at the left is part of the button: a press there selects it.
    EXPECT_EQ(KindDescriptorOf(b)->hitTest(SketchPoint{c.x, c.y}, b) != 0, c.box) << c.x << "," << c.y;
  }
}

TEST_F(ButtonObjectTest, OnlyAButtonWithAUserLabelTakesAShortcutKey) {
  for (const char16_t refused : {u'\0', u' ', u'!', u'+', u'-'}) EXPECT_FALSE(IsValidShortcutKey(refused));
  for (const char16_t accepted : {u'a', u'Z', u'7', u'?'}) EXPECT_TRUE(IsValidShortcutKey(accepted));
  GObj* b = Button(kShowButton, {});
  // The key itself is valid here, so the refusal comes from the missing user label. After the
  // label is set, '+' is still refused, which shows that both conditions count.
  EXPECT_FALSE(Button_SetShortcutKey(u'k', b));
  SetUserLabel(b, u"Go", false);
  EXPECT_FALSE(Button_SetShortcutKey(u'+', b));
  EXPECT_TRUE(Button_SetShortcutKey(u'k', b));
  EXPECT_EQ(ButtonOf(b)->shortcutKey, u'k');
  Button_ClearShortcutKey(b);
  EXPECT_EQ(ButtonOf(b)->shortcutKey, 0);
}

TEST_F(ButtonObjectTest, TargetGeneraFollowTheType) {
  GObj* p = FreePoint(1, 2);
  struct Case {
    int32_t type;
    int32_t n;
    int32_t genus;
  };
  for (const Case& c : {Case{kHideButton, 0, 1}, Case{kAnimateButton, 0, 4}, Case{kMoveButton, 1, 4},
                        Case{kScrollButton, 0, 4}, Case{kPresentationButton, 0, 20}, Case{kSoundButton, 0, 54}}) {
    // The same point is passed twice, so the expected genus varies only with the type and n.
    GObj* b = Button(c.type, {p, p});
    EXPECT_EQ(Button_ParentGenus(b, c.n), c.genus) << c.type;
  }
}

TEST_F(ButtonObjectTest, AnimateButtonsGetDefaultSettingsAndConvertTheOldForm) {
  GObj* p = FreePoint(1, 2);
  GObj* q = FreePoint(3, 4);
  size_t count = 0;
  // Settings lie end to end, kAnimationSettingWords words for each target, and count gives
  // settings, not words. Word 0 holds the mode and word 1 the speed as a packed float.
  const uint32_t* settings = Button_AnimationSettings(Button(kAnimateButton, {p, q}), &count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(settings[0], 0u);
  EXPECT_EQ(UnpackFloat32(settings[1]), 3.0);
  EXPECT_EQ(UnpackFloat32(settings[4]), 100.0);
  EXPECT_EQ(UnpackFloat32(settings[kAnimationSettingWords + 1]), 3.0);

  // Old documents: the mode in the top bits, the speed index in the low ones.
  ListHandle old = 0;
  // The list items carry the old words themselves, cast to the item type; they are not addresses.
  ASSERT_TRUE(PointerList_Append(&old, reinterpret_cast<ListItem>(uintptr_t{0x20000000u | 2})));
  ASSERT_TRUE(PointerList_Append(&old, reinterpret_cast<ListItem>(uintptr_t{0x90000000u | 0})));
  settings = Button_AnimationSettings(Button(kAnimateButton, {p, q}, old), &count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(settings[0], 0x20000000u);
  // Speed index 2 becomes 5.0 and index 0 becomes 1.0, while the mode bits are kept with the index
  // cleared.
  EXPECT_EQ(UnpackFloat32(settings[1]), 5.0);
  EXPECT_EQ(settings[kAnimationSettingWords], 0x90000000u);
  EXPECT_EQ(UnpackFloat32(settings[kAnimationSettingWords + 1]), 1.0);
  for (uint32_t word : {0x20000002u, 0x90000000u, 0x00000001u}) {
    uint32_t setting[kAnimationSettingWords];
    // The array starts uninitialised, so this call must fill whatever the conversion back reads.
    AnimationSettingFromLegacy(word, setting);
    EXPECT_EQ(AnimationSettingToLegacy(setting), word);
  }
  // A custom speed goes back as the nearest class.
  uint32_t custom[kAnimationSettingWords] = {0x10000000u, PackFloat32(3.9)};
  EXPECT_EQ(AnimationSettingToLegacy(custom), 0x10000001u);
}

}  // namespace
}  // namespace vgp::testing
