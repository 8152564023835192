// Default captions of action buttons and the hide/show caption switch.

#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "caption_sketch_fixture.h"

namespace vgp::testing {
namespace {

class ButtonCaptionTest : public CaptionSketchTest {
 protected:
  // A null link leaves linkText null, while an empty string is still copied, so the tests can tell
  // a missing link from an empty one.
  GObj* Button(int32_t type, std::initializer_list<GObj*> targets, uint16_t options = 0,
               const char16_t* link = nullptr) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    init.linkText = link ? Button_CopyText(link) : nullptr;
    return Make(kButtonRow, targets, &init);
  }
  // The level is an output of the caption call; a caller that does not care gets a local to absorb
  // it. The capacity is passed on because the caption of a hyperlink depends on it.
  static std::u16string Caption(GObj* b, int32_t* level = nullptr, size_t capacity = 256) {
    int32_t ignored = 0;
    return Button_CaptionText(level ? level : &ignored, b, capacity);
  }
  GObj* Named(const char16_t* name) {
    GObj* p = Point(1, 1);
    SetUserLabel(p, name, false);
    return p;
  }
};

// One target is named by its label, or by its type word when it has none, and both report the
// default level. Several targets share a type word and report the automatic level; no target
// leaves just the verb.
TEST_F(ButtonCaptionTest, HideShowAndSoundNameOneTargetByItsLabelOrType) {
  struct Case {
    int32_t type;
    bool named;
    const char16_t* expected;
  };
  for (const Case& c : {Case{kHideButton, true, u"隐藏P"}, Case{kShowButton, true, u"显示P"},
                        Case{kSoundButton, true, u"听到P"}, Case{kHideButton, false, u"隐藏点"}}) {
    GObj* target = c.named ? Named(u"P") : Point(2, 2);
    int32_t level = 0;
    EXPECT_EQ(Caption(Button(c.type, {target}), &level), c.expected);
    EXPECT_EQ(level, kLabelLevelDefault);
  }
  int32_t level = 0;
  EXPECT_EQ(Caption(Button(kHideButton, {Named(u"A"), Named(u"B")}), &level), u"隐藏点");
  EXPECT_EQ(level, kLabelLevelAutomatic);
  EXPECT_EQ(Caption(Button(kHideButton, {}), &level), u"隐藏");
}

// The arrow form needs both points named. With one unnamed the caption falls back to the type word
// and drops the name A as well.
TEST_F(ButtonCaptionTest, AMoveOfTwoNamedPointsNamesBoth) {
  int32_t level = 0;
  EXPECT_EQ(Caption(Button(kMoveButton, {Named(u"A"), Named(u"B")}), &level), u"移动A →B");
  EXPECT_EQ(level, kLabelLevelDefault);
  EXPECT_EQ(Caption(Button(kMoveButton, {Named(u"A"), Point(3, 3)}), &level), u"移动点");
  EXPECT_EQ(Caption(Button(kTwoSoundButton, {Named(u"f"), Named(u"g")}), &level), u"听到f 和g");
}

// The count appears from two children on, so a single child gives the caption without a number.
// The sequence option changes the leading word and keeps the count.
TEST_F(ButtonCaptionTest, PresentationsCountTheirChildren) {
  GObj* a = Button(kScrollButton, {});
  GObj* b = Button(kAnimateButton, {});
  EXPECT_EQ(Caption(a), u"滚动");
  EXPECT_EQ(Caption(b), u"动画");
  EXPECT_EQ(Caption(Button(kPresentationButton, {a, b})), u"系列2个动作");
  EXPECT_EQ(Caption(Button(kPresentationButton, {a})), u"系列动作");
  EXPECT_EQ(Caption(Button(kPresentationButton, {a, b}, button_option::kSequence)), u"顺序2个动作");
}

TEST_F(ButtonCaptionTest, AHyperlinkShowsItsTextOnlyWhenItFits) {
  EXPECT_EQ(Caption(Button(kHyperlinkButton, {}, 0, u"https://example.org")), u"https://example.org");
  EXPECT_EQ(Caption(Button(kHyperlinkButton, {}, 0, u"")), u"链接");
  EXPECT_EQ(Caption(Button(kHyperlinkButton, {})), u"链接");
  // 300 characters do not fit a capacity of 256, so the generic word replaces the link instead of
  // a cut address. With room for 1024 the link is shown, but ends after 255 characters.
  const std::u16string longLink(300, u'x');
  GObj* b = Button(kHyperlinkButton, {}, 0, longLink.c_str());
  EXPECT_EQ(Caption(b, nullptr, 256), u"链接");
  // A longer buffer shows the first 255 characters.
  EXPECT_EQ(Caption(b, nullptr, 1024), longLink.substr(0, 255));
  // A page link to no page reads as a plain link.
  EXPECT_EQ(Caption(Button(kPageLinkButton, {})), u"链接");
}

// Hide and show words are exchanged in pairs at the start of the label, and the rest is kept.
// Switching back must restore the exact label, and a label without such a word passes through both
// switches unchanged.
TEST_F(ButtonCaptionTest, AUserCaptionSwapsItsLeadingModeWord) {
  GObj* target = Point(1, 1);
  struct Case {
    const char16_t* label;
    const char16_t* shown;
  };
  for (const Case& c : {Case{u"隐藏对象", u"显示对象"}, Case{u"关闭图形", u"打开图形"}, Case{u"不变的", u"不变的"}}) {
    GObj* b = Button(kHideButton, {target}, button_option::kToggle);
    SetUserLabel(b, c.label, false);
    HideShowButton_SetMode(kShowButton, b);
    EXPECT_EQ(ButtonOf(b)->type, kShowButton);
    EXPECT_EQ(GetLabelText(b, kLabelLevelUser), c.shown);
    HideShowButton_SetMode(kHideButton, b);
    EXPECT_EQ(GetLabelText(b, kLabelLevelUser), c.label);
  }
}

TEST_F(ButtonCaptionTest, AnAutomaticCaptionIsMadeAgainForTheNewMode) {
  GObj* target = Named(u"P");
  GObj* b = Button(kHideButton, {target}, button_option::kToggle);
  // The caption has to exist before the mode changes, otherwise the later check could not tell a
  // remade caption from one built for the first time.
  EnsureLabelLevel(kLabelLevelDefault, b);
  EXPECT_EQ(GetLabelText(b, b->label.level), u"隐藏P");
  SetObjectHidden(target, kObjectHiddenByUser, false);
  // No mode is passed here, unlike HideShowButton_SetMode: the button takes it from the state of
  // its target, and the caption goes from 隐藏P to 显示P.
  HideShowButton_SyncMode(b);
  EXPECT_EQ(ButtonOf(b)->type, kShowButton);
  EXPECT_EQ(GetLabelText(b, b->label.level), u"显示P");
}

}  // namespace
}  // namespace vgp::testing
