// Making buttons: the defaults of each type, link pages, names, the dialog
// that may cancel a new button, and the Action Buttons command.

#include "VGPCore/interaction/buttons/button_creation.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/base/field_text.h"
#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/object_header_record.h"
#include "VGPCore/interaction/buttons/button_fixture.h"
#include "VGPCore/interaction/document_options/page_operations.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/interaction/properties/property_group_table.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/captions/register_captions.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// The remembered hide/show options and the remembered property group outlive a single test, so
// both are saved before each test and put back after it. The base fixture is set up first and torn
// down last, so its services are still there while the values are restored. The two static helpers
// read the sketch directly, which keeps the checks independent of what a creation call returns.
class ButtonCreationTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    savedOptions_ = RememberedHideShowOptions();
    savedGroup_ = RememberedPropertyGroup();
  }
  void TearDown() override {
    SetRememberedHideShowOptions(savedOptions_);
    // An empty runner replaces the one a test may have registered, so the property sheet does not
    // stay available to later tests.
    RegisterDialogKind(kDialogObjectProperties, {});
    SetRememberedPropertyGroup(savedGroup_);
    ButtonTest::TearDown();
  }
  // Walks the sketch's own object order, so buttons come out in the order they were made. Tests
  // rely on this when they take the first, the second or the last one.
  static std::vector<GObj*> Buttons(Sketch* sketch) {
    std::vector<GObj*> found;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (ButtonOf(o)) found.push_back(o);
    }
    return found;
  }
  // Both halves are needed: the head alone would also accept a longer selection that merely starts
  // with this object.
  static bool OnlySelected(GObj* o) { return CurrentSketch()->selectionHead == o && o->nextSelected == nullptr; }
  uint16_t savedOptions_ = 0;
  int32_t savedGroup_ = 0;
};

TEST_F(ButtonCreationTest, EachTypeStartsWithItsDefaultsAsTheOnlySelectedObjectOfRow70) {
  // Only fade is remembered here. The hide and show cases must therefore show fade without select,
  // plus the toggle bit that creation adds itself; the other types must not pick fade up.
  SetRememberedHideShowOptions(button_option::kFade);
  GObj* a = Point(10, 10);
  GObj* b = Point(60, 10);
  // A hide button as the only child makes the presentation end with something other than a page
  // link, which is what selects the 0 and 600 defaults below.
  GObj* child = Button(kHideButton, {a});
  struct Case {
    int32_t type;
    std::vector<GObj*> targets;
    uint16_t options;
    int16_t value;
  };
  const Case cases[] = {
      {kHideButton, {a, b}, button_option::kFade | button_option::kToggle, 0},
      {kShowButton, {a}, button_option::kFade | button_option::kToggle, 0},
      {kMoveButton, {a, b}, 1, 0},
      {kScrollButton, {a}, 0, 0},
      // Any last child but a page link: all at once, stopping after a minute.
      {kPresentationButton, {child}, 0, 600},
  };
  for (const Case& c : cases) {
    GObj* made = Button_Create(c.type, c.targets, nullptr, false, false);
    ASSERT_NE(made, nullptr) << c.type;
    const ButtonObject* button = ButtonOf(made);
    EXPECT_EQ(button->type, c.type);
    EXPECT_EQ(made->constraint, kButtonRow);
    EXPECT_EQ(button->options, c.options) << c.type;
    EXPECT_EQ(button->optionValue, c.value) << c.type;
    // Compares whole vectors, so the targets must be the parents in the order given, not just the
    // same set.
    EXPECT_EQ(ParentsCopy(made), c.targets);
    EXPECT_TRUE(OnlySelected(made)) << c.type;
  }
}

TEST_F(ButtonCreationTest, RememberedOptionsKeepOnlyFadeAndSelect) {
  // Every bit is offered, so any bit beyond the two expected ones would show up in the value read
  // back.
  SetRememberedHideShowOptions(0xFFFF);
  EXPECT_EQ(RememberedHideShowOptions(), button_option::kFade | button_option::kSelectShown);
  GObj* made = Button_Create(kShowButton, {Point(1, 1)}, nullptr, false, false);
  // Toggle was not among the remembered bits, yet the button has it: creation adds it on top of
  // the remembered options.
  EXPECT_EQ(ButtonOf(made)->options, button_option::kFade | button_option::kSelectShown | button_option::kToggle);
}

TEST_F(ButtonCreationTest, APresentationEndingWithAPageLinkRunsInSequenceWithoutAPause) {
  GObj* hide = Button(kHideButton, {Point(1, 1)});
  GObj* link = Button(kPageLinkButton, {});
  // The last target decides. With the link at the end the button gets the sequence option and
  // value 0, where a hide button at the end gives no options and 600.
  GObj* made = Button_Create(kPresentationButton, {hide, link}, nullptr, false, false);
  EXPECT_EQ(ButtonOf(made)->options, button_option::kSequence);
  EXPECT_EQ(ButtonOf(made)->optionValue, 0);
}

TEST_F(ButtonCreationTest, ALinkInAOnePageDocumentBecomesAHyperlinkToTheDefaultAddress) {
  GObj* made = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(made, nullptr);
  const ButtonObject* button = ButtonOf(made);
  EXPECT_EQ(button->type, kHyperlinkButton);
  // Must stop the test on null, because the next line builds a string from this pointer.
  ASSERT_NE(button->linkText, nullptr);
  EXPECT_EQ(std::u16string(button->linkText), GetListString(kButtonCaptionList, kDefaultHyperlinkItem));
  // Without targets it stays a button of its row.
  EXPECT_EQ(made->constraint, kButtonRow);
  EXPECT_EQ(made->parents, 0u);
}

// The address typed on the link page is what the new button says: its made
// caption follows the address, while a caption the user typed stays.
TEST_F(ButtonCreationTest, ALinksMadeCaptionFollowsTheAddressGivenOnItsPage) {
  // Captions are made as the program makes them.
  RegisterObjectCaptions();
  GObj* made = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(made, nullptr);
  // Goes through the link page as the sheet would: defaults prepare the fields, gather fills them
  // from the button, the address is replaced, and apply writes them back. The edit has to come
  // after gather, which would otherwise overwrite it. A failed assertion here leaves only the
  // lambda, not the test.
  const auto setAddress = [made](std::u16string_view address) {
    PropertyField fields[8];
    const PropertyGroupRecord& row = PropertyGroupTable[kPropLinkButton];
    row.defaults(fields);
    ASSERT_EQ(row.handler(kPropGather, made, fields), 0);
    CopyTextIntoField(
        std::span(static_cast<char16_t*>(fields[kLinkText].value.data), static_cast<size_t>(kLinkTextCapacity)),
        address);
    ASSERT_EQ(row.handler(kPropApply, made, fields), 0);
  };
  // Reads the label afresh on each call, since applying a new address may replace the text.
  const auto says = [made] { return std::u16string(LabelTextOf(made)); };
  // Shows that the default address is in the caption to begin with; without this, its absence
  // after the change would prove nothing.
  EXPECT_NE(says().find(GetListString(kButtonCaptionList, kDefaultHyperlinkItem)), std::u16string::npos);
  setAddress(u"https://quillory.example.org/lesson");
  EXPECT_EQ(std::u16string(ButtonOf(made)->linkText), u"https://quillory.example.org/lesson");
  EXPECT_NE(says().find(u"https://quillory.example.org/lesson"), std::u16string::npos) << "the caption follows";
  EXPECT_EQ(says().find(GetListString(kButtonCaptionList, kDefaultHyperlinkItem)), std::u16string::npos);
  // A caption of the user's own is his.
  SetUserLabel(made, u"课程", false);
  setAddress(u"https://quillory.example.org/other");
  // Tests for equality, not for a substring, so the user's caption must come through the second
  // address change with nothing added.
  EXPECT_EQ(says(), u"课程");
  UnregisterObjectCaptions();
}

TEST_F(ButtonCreationTest, APageLinkGoesToTheFirstPageOrFromTheFirstToTheSecond) {
  CoreDocument* document = nullptr;
  ASSERT_EQ(CreateCoreDocument(nullptr, &document), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document, kAddPage, nullptr, false, nullptr), 0);
  struct Case {
    int32_t from;
    int32_t to;
  };
  // Covers the first, middle and last page: only page 0 links forward, to page 1, while pages 1
  // and 2 both link back to page 0.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    SetCurrentSketch(GetPage(document, c.from));
    GObj* made = Button_Create(kPageLinkButton, {}, nullptr, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ButtonOf(made)->type, kPageLinkButton);
    // The link stores the page's id, not its index, so the expected index is first turned into an
    // id.
    EXPECT_EQ(ButtonOf(made)->pageOrStep, GetPage(document, c.to)->pageId) << "from page " << c.from;
    // A page without a title is named by its number, as its tab is.
    const std::u16string expected = u"链接到" + std::u16string(1, static_cast<char16_t>(u'1' + c.to));
    int32_t level = 0;
    // Indexes start at 0 and captions at 1: from page 0 the target index is 1, u'1' + 1 is u'2',
    // and the caption must end in 2.
    EXPECT_EQ(Button_CaptionText(&level, made, 256), expected) << "from page " << c.from;
  }
  // A page with a title of its own gives it.
  ASSERT_EQ(SetPageTitle(document, 1, u"练习"), 0);
  // From page 0 a new link goes to index 1, the page that has just been given its title.
  SetCurrentSketch(GetPage(document, 0));
  GObj* titled = Button_Create(kPageLinkButton, {}, nullptr, false, false);
  ASSERT_NE(titled, nullptr);
  int32_t level = 0;
  EXPECT_EQ(Button_CaptionText(&level, titled, 256), u"链接到练习");
  // The current sketch is still a page of this document, so the fixture's own sketch is made
  // current before the document is destroyed.
  SetCurrentSketch(sketch_);
  CoreDocument_Destroy(document);
}

TEST_F(ButtonCreationTest, AButtonWithoutTargetsIsStoredFreeAndReadBackAsAButton) {
  GObj* made = Button_Create(kHyperlinkButton, {}, nullptr, false, false);
  // Stored as free objects have always been stored...
  EXPECT_EQ(ObjectHeader_FromObject(made).constraint, kFreeRow);
  // ...and made a button of its row again when read.
  GObj prototype{};
  // Stands for an object just read from storage: its row is free and it has no parents, so the
  // kind is what marks it as a button.
  prototype.kind = kButtonKind;
  prototype.genus = made->genus;
  prototype.constraint = kFreeRow;
  prototype.opacity = 1.0f;
  ButtonInit init;
  init.type = kHyperlinkButton;
  GObj* read = CreateObject(prototype, &init, 0, 0, nullptr, true, false, nullptr, false);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->constraint, kButtonRow);
  EXPECT_EQ(read->kind, kButtonKind);
  // Any other object left without parents is free.
  EXPECT_EQ(Point(3, 3)->constraint, kFreeRow);
}

TEST_F(ButtonCreationTest, AnAnimateButtonIsNamedAfterItsTargetsAndKeepsTheirSettings) {
  GObj* a = Point(10, 10);
  GObj* b = Point(20, 10);
  ButtonCreateExtra extra;
  // One settings record for each target, in target order: index 0 belongs to a and index 1 to b.
  extra.settings.resize(2);
  extra.settings[0].speed = PackFloat32(5.0);
  extra.settings[1].speed = PackFloat32(1.0);
  GObj* made = Button_Create(kAnimateButton, {a, b}, &extra, false, false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->label.level, kLabelLevelUser);
  const std::u16string label(LabelTextOf(made));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // prefix has two characters, and the size check below it makes sure that something follows.
  EXPECT_EQ(label.rfind(u"动画", 0), 0u) << std::string(label.begin(), label.end());
  EXPECT_GT(label.size(), 2u);
  size_t count = 0;
  const uint32_t* words = Button_AnimationSettings(made, &count);
  ASSERT_EQ(count, 2u);
  // The settings lie one after another, kAnimationSettingWords words per target, with the speed in
  // word 1 of each. Both speeds have exact 32-bit float forms, so they can be compared for
  // equality.
  EXPECT_EQ(UnpackFloat32(words[1]), 5.0);
  EXPECT_EQ(UnpackFloat32(words[kAnimationSettingWords + 1]), 1.0);
}

TEST_F(ButtonCreationTest, CancellingThePropertiesOfANewButtonTakesItAwayAndOKKeepsIt) {
  GObj* a = Point(10, 10);
  Select({a});
  // The sheet runs only where the program has one.
  RegisterDialogKind(kDialogObjectProperties, [](int, DialogCompletion, void*, int) { return false; });
  // The same creation is first cancelled and then accepted. The answer is queued before the call
  // because the sheet runs inside it, and the button count is taken anew each round.
  for (const bool ok : {false, true}) {
    host_.dialogAnswers.push_back(ok);
    host_.calls.clear();
    const size_t before = Buttons(sketch_).size();
    GObj* made = Button_Create(kHideButton, {a}, nullptr, true, true);
    EXPECT_EQ(std::count_if(host_.calls.begin(), host_.calls.end(),
                            [](const std::string& c) { return c.rfind("RunDialogOfKind", 0) == 0; }),
              1);
    // Cancelling must both return null and leave the sketch's button count as it was; OK returns
    // the button and adds exactly one.
    EXPECT_EQ(made != nullptr, ok);
    EXPECT_EQ(Buttons(sketch_).size(), before + (ok ? 1 : 0));
    if (ok) {
      EXPECT_TRUE(OnlySelected(made));
    }
  }
}

// The options chosen on a hide/show button's page are those the next
// hide/show buttons start with, kept in the preferences; the action chosen
// there is the button's own. Before any choice a button fades and selects.
TEST_F(ButtonCreationTest, TheOptionsChosenOnAButtonsPageAreThoseOfTheNextButton) {
  PreferencesRecord defaults;
  Prefs_SetDefaults(defaults, true);
  // Starts from the default flags, so the first button does not depend on choices left in the
  // preferences by another test.
  GlobalPreferences().buttonFlags = defaults.buttonFlags;
  GObj* a = Point(10, 10);
  Select({a});
  CommandExecuteHandlerAt(25)(kHideButton);
  ASSERT_EQ(Buttons(sketch_).size(), 1u);
  GObj* first = Buttons(sketch_)[0];
  EXPECT_EQ(ButtonOf(first)->options, button_option::kFade | button_option::kSelectShown | button_option::kToggle);
  struct Case {
    int64_t select, fade, action;
    uint16_t next;
  };
  const Case cases[] = {
      {1, 0, 0, button_option::kSelectShown},
      {0, 1, 1, button_option::kFade},
      {1, 1, 2, button_option::kSelectShown | button_option::kFade},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The answer and the edit are queued before the sheet is opened, since the host uses them
    // while it runs.
    host_.dialogAnswers.push_back(true);
    host_.dialogEdits.push_back([&c](int, void* record) {
      PropertyField* page = static_cast<PropertySheetState*>(record)->groups[kPropHideShowButton];
      ASSERT_NE(page, nullptr);
      // The page's fields run action, select, fade, which is not the order of the members in Case.
      page[0].value.integer = c.action;
      page[1].value.integer = c.select;
      page[2].value.integer = c.fade;
    });
    ASSERT_TRUE(ShowObjectProperties(false, first, kPropHideShowButton, nullptr));
    // The button made last has become the only selected object, so the point must be selected
    // again to be the target of the next one.
    Select({a});
    CommandExecuteHandlerAt(25)(kShowButton);
    GObj* next = Buttons(sketch_).back();
    ASSERT_NE(next, first);
    // In the third case the first button gets action 2, select and fade; the next one starts with
    // select and fade plus toggle, as in every other case, so the action does not carry over.
    EXPECT_EQ(ButtonOf(next)->options, c.next | button_option::kToggle) << c.select << c.fade;
    EXPECT_EQ(GlobalPreferences().buttonFlags & 3, c.next) << "the preferences keep the choice";
  }
}

TEST_F(ButtonCreationTest, TheCreationIsOneUndoStepThatBringsTheSelectionBack) {
  GObj* a = Point(10, 10);
  Select({a});
  GObj* made = Button_Create(kShowButton, {a}, nullptr, false, true);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(OnlySelected(made));
  // A single undo must remove the button and also select the point again, so the change of
  // selection belongs to the same step as the creation.
  UndoRedoRepeatedly(0);
  EXPECT_TRUE(Buttons(sketch_).empty());
  EXPECT_TRUE(OnlySelected(a));
}

TEST_F(ButtonCreationTest, TheCommandMakesAHideAndAShowButtonAsOneStep) {
  GObj* a = Point(10, 10);
  Select({a});
  // This item makes two buttons in one command, hide before show. One undo below has to remove
  // both.
  CommandExecuteHandlerAt(25)(11);
  const std::vector<GObj*> made = Buttons(sketch_);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(ButtonOf(made[0])->type, kHideButton);
  EXPECT_EQ(ButtonOf(made[1])->type, kShowButton);
  UndoRedoRepeatedly(0);
  EXPECT_TRUE(Buttons(sketch_).empty());
}

TEST_F(ButtonCreationTest, TheCommandRefusesPresentationsWhereALinkCannotRun) {
  struct Case {
    int32_t linkType;
    bool linkLast;
    const char* error;  // null: made
  };
  // A page link is refused anywhere but at the end, and a hyperlink even there; only a page link
  // as the last step gets its presentation.
  const Case cases[] = {
      {kPageLinkButton, false, "149"},
      {kHyperlinkButton, true, "150"},
      {kPageLinkButton, true, nullptr},
  };
  for (const Case& c : cases) {
    GObj* hide = Button(kHideButton, {Point(1, 1)});
    GObj* link = Button(c.linkType, {}, 0, 0, c.linkType == kHyperlinkButton ? u"https://example.org" : nullptr);
    if (c.linkLast) {
      // The order of selection becomes the order of the steps, so it alone decides whether the
      // link comes last.
      Select({hide, link});
    } else {
      Select({link, hide});
    }
    // Counted after the hide button and the link exist, so the difference is the presentation
    // alone: 1 if made, 0 if refused.
    const size_t before = Buttons(sketch_).size();
    host_.calls.clear();
    CommandExecuteHandlerAt(25)(kPresentationButton);
    EXPECT_EQ(Buttons(sketch_).size(), before + (c.error ? 0 : 1));
    const bool shown = std::any_of(host_.calls.begin(), host_.calls.end(), [&](const std::string& call) {
      return c.error && call.find("ShowErrorMessage") != std::string::npos;
    });
    EXPECT_EQ(shown, c.error != nullptr) << c.linkType;
  }
}

TEST_F(ButtonCreationTest, TheLinkItemMakesALinkWithoutTargetsWhateverIsSelected) {
  Select({Point(1, 1)});
  CommandExecuteHandlerAt(25)(54);
  const std::vector<GObj*> made = Buttons(sketch_);
  ASSERT_EQ(made.size(), 1u);
  // The selected point must not become a parent, and having no parents must not turn the button
  // into a free object.
  EXPECT_EQ(made[0]->parents, 0u);
  EXPECT_EQ(made[0]->constraint, kButtonRow);
}

TEST_F(ButtonCreationTest, TheAnimateCommandTakesTheAnimatableObjectsWithTheirSettings) {
  GObj* centre = Point(300, 300);
  GObj* onCircle = OnPath(Circle(centre, Point(400, 300)), 0.5);
  GObj* segment = Segment(Point(0, 0), Point(50, 50));
  Select({onCircle, segment, centre});
  CommandExecuteHandlerAt(25)(kAnimateButton);
  const std::vector<GObj*> made = Buttons(sketch_);
  ASSERT_EQ(made.size(), 1u);
  // The segment moves by the free points it rests on, which the button takes.
  std::vector<GObj*> targets = ParentsCopy(made[0]);
  std::vector<GObj*> expected{onCircle, centre, ParentsCopy(segment)[0], ParentsCopy(segment)[1]};
  // Both lists are sorted by address, so the test asks which objects are taken and not in what
  // order.
  std::sort(targets.begin(), targets.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(targets, expected);
  size_t count = 0;
  const uint32_t* words = Button_AnimationSettings(made[0], &count);
  // Four targets mean four records. The count is asserted before the loop, which uses it to index
  // the raw words.
  ASSERT_EQ(count, 4u);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(UnpackFloat32(words[i * kAnimationSettingWords + 1]), 3.0);
    EXPECT_EQ(UnpackFloat32(words[i * kAnimationSettingWords + 4]), 100.0);
  }

  // Nothing that can move (a button is not in the plane): no button.
  Select({made[0]});
  CommandExecuteHandlerAt(25)(kAnimateButton);
  EXPECT_EQ(Buttons(sketch_).size(), 1u);
}

}  // namespace
}  // namespace vgp::testing
