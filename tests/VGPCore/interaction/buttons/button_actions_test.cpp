// The actions of the button types, clicks, keys, selected buttons and sounds.

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/buttons/button_fixture.h"
#include "VGPCore/interaction/escape_key.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/values/sonification/sonification_check.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

using Log = std::vector<std::string>;

bool Called(const std::vector<std::string>& calls, const std::string& prefix) {
  return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST_F(ButtonTest, HyperlinksOpenOnlyThroughTheShellsLinkOpening) {
  GObj* link = Button(kHyperlinkButton, {}, 0, 0, u"https://example.org/a b");
  host_.calls.clear();
  EXPECT_EQ(Perform(link), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"OpenLink https://example.org/a b"}));

  struct Case {
    const char16_t* text;
    bool inPresentation;
    int32_t expected;
  };
  // A missing text and an empty one give the same error. The third case has a usable address, so
  // its error can come only from being performed as part of a presentation.
  for (const Case& c : {Case{nullptr, false, kErrNoLinkText}, Case{u"", false, kErrNoLinkText},
                        Case{u"https://example.org", true, kErrLinkInPresentation}}) {
    GObj* b = Button(kHyperlinkButton, {}, 0, 0, c.text);
    GObj* p = c.inPresentation ? Button(kPresentationButton, {b}, button_option::kSequence, 0) : nullptr;
    // Cleared after the buttons are built, so the log holds only what performing them calls.
    host_.calls.clear();
    EXPECT_EQ(Perform(b, p), c.expected);
    EXPECT_FALSE(Called(host_.calls, "OpenLink"));
  }
}

TEST_F(ButtonTest, HideAndShowChangeOnlyTheTargetsThatDifferAsOneUndoStep) {
  GObj* a = Point(1, 1);
  GObj* b = Point(2, 2);
  // One target is hidden beforehand, so hiding has a real change to make only on the other.
  SetObjectHidden(b, kObjectHiddenByUser, false);
  GObj* hide = Button(kHideButton, {a, b});
  UndoRecord* before = sketch_->undoHead;
  EXPECT_EQ(Perform(hide), 0);
  EXPECT_EQ(a->visibility, kObjectHiddenByUser);
  EXPECT_EQ(b->visibility, kObjectHiddenByUser);
  // A moved undo head shows that the change was recorded, even though one of the two targets
  // needed none.
  EXPECT_NE(sketch_->undoHead, before);

  GObj* show = Button(kShowButton, {a, b}, button_option::kSelectShown);
  EXPECT_EQ(Perform(show), 0);
  EXPECT_EQ(a->visibility, kObjectShown);
  EXPECT_EQ(b->visibility, kObjectShown);
  // Option bit 0 selects the shown targets.
  EXPECT_NE(a->nextSelected, kNoLink);
  EXPECT_NE(b->nextSelected, kNoLink);
  // The targets are still selected from the show before; hiding them must also take them out of
  // the selection.
  EXPECT_EQ(Perform(hide), 0);
  EXPECT_EQ(sketch_->selectionHead, nullptr);
}

// A toggle button turns into a show button only once all its targets are hidden. With A hidden and
// B shown it still hides; with both hidden it shows; as soon as A is shown again it goes back to
// hiding. The type changes with the targets' visibility, without the button being performed.
TEST_F(ButtonTest, AToggleButtonFollowsTheStateOfItsTargets) {
  GObj* a = Point(1, 1);
  GObj* b = Point(2, 2);
  GObj* button = Button(kHideButton, {a, b}, button_option::kToggle);
  SetObjectHidden(a, kObjectHiddenByUser, false);
  EXPECT_EQ(B(button)->type, kHideButton);
  SetObjectHidden(b, kObjectHiddenByUser, false);
  EXPECT_EQ(B(button)->type, kShowButton);
  SetObjectHidden(a, kObjectShown, false);
  EXPECT_EQ(B(button)->type, kHideButton);
  // Without the toggle bit the type stays.
  GObj* fixed = Button(kHideButton, {a}, 0);
  SetObjectHidden(a, kObjectHiddenByUser, false);
  EXPECT_EQ(B(fixed)->type, kHideButton);
}

// The character after the mark is the key, with its case kept: "sm&all" answers 'a' and "c&Apital"
// answers 'A'. While both exist, 'a' must reach only the first; the other case is tried when no
// button has the exact character.
TEST_F(ButtonTest, ShortcutKeysPreferTheExactCharacterOverTheOtherCase) {
  GObj* lower = Point(1, 1);
  GObj* upper = Point(2, 2);
  GObj* small = Button(kHideButton, {lower});
  GObj* capital = Button(kHideButton, {upper});
  SetUserLabel(small, u"sm&all", false);
  SetUserLabel(capital, u"c&Apital", false);

  EXPECT_TRUE(Buttons_PressByKey(u'a'));
  EXPECT_EQ(lower->visibility, kObjectHiddenByUser);
  EXPECT_EQ(upper->visibility, kObjectShown);

  // The target is shown again so that a second press of the same hide button leaves a visible
  // trace.
  SetObjectHidden(lower, kObjectShown, false);
  SetUserLabel(capital, u"capital", false);
  // Nothing has "A" now: the button with "a" answers it.
  EXPECT_TRUE(Buttons_PressByKey(u'A'));
  EXPECT_EQ(lower->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(Buttons_PressByKey(u'b'));
  // A hidden button does not answer its key.
  SetObjectHidden(lower, kObjectShown, false);
  SetObjectHidden(small, kObjectHiddenByUser, false);
  EXPECT_FALSE(Buttons_PressByKey(u'a'));
  EXPECT_EQ(lower->visibility, kObjectShown);
  // A key that is refused must not leave the button's face drawn as pressed.
  EXPECT_FALSE(HasDrawFlag(small, kDrawFlagPressedInverted));
}

// Goes through the sketch's own character handling rather than straight to the buttons, so it also
// covers the way a typed letter gets to them. The result tells whether the letter was used.
TEST_F(ButtonTest, TheMarkedLetterOfAUserLabelPressesTheButtonWhenTyped) {
  GObj* target = Point(1, 1);
  GObj* button = Button(kHideButton, {target});
  SetUserLabel(button, u"&go", false);
  EXPECT_TRUE(HandleSketchCharacter(u'g'));
  EXPECT_EQ(target->visibility, kObjectHiddenByUser);
  EXPECT_FALSE(HasDrawFlag(button, kDrawFlagPressedInverted));
  // Another letter of the label is no key.
  SetObjectHidden(target, kObjectShown, false);
  EXPECT_FALSE(HandleSketchCharacter(u'o'));
  EXPECT_EQ(target->visibility, kObjectShown);
}

// The first mark that is followed by a letter gives the key, so "&a&b" answers 'a'. A doubled
// mark, a mark before a space or one of the signs listed here, and a mark at the very end give
// none.
TEST_F(ButtonTest, AButtonsKeyFollowsItsLabel) {
  struct Case {
    const char16_t* label;
    char16_t key;  // 0: none
  };
  for (const Case& c :
       {Case{u"&go", u'g'}, Case{u"hi&de", u'd'}, Case{u"&a&b", u'a'}, Case{u"a&&b", 0}, Case{u"a& b", 0},
        Case{u"a&!", 0}, Case{u"a&+", 0}, Case{u"a&-", 0}, Case{u"end&", 0}, Case{u"plain", 0}}) {
    GObj* target = Point(1, 1);
    GObj* button = Button(kHideButton, {target});
    SetUserLabel(button, c.label, false);
    // The label's tree is asked for before the key is read, so the check sees the key as it stands
    // once the label has been built.
    ObjectLabelMfs(button);
    EXPECT_EQ(B(button)->shortcutKey, c.key) << "key " << static_cast<int>(c.key);
    // A hidden button does not answer its key. Without this, the "&go" button of the first case
    // would still take the 'g' typed below and the checks for a lost key would fail.
    SetObjectHidden(button, kObjectHiddenByUser, false);
  }
  // A label rewritten without the mark takes the key away; a caption the
  // program makes never gives one.
  GObj* target = Point(1, 1);
  GObj* button = Button(kHideButton, {target});
  SetUserLabel(button, u"&go", false);
  EXPECT_TRUE(HandleSketchCharacter(u'g'));
  SetObjectHidden(target, kObjectShown, false);
  SetUserLabel(button, u"go", false);
  EXPECT_FALSE(HandleSketchCharacter(u'g'));
  EXPECT_EQ(target->visibility, kObjectShown);
  // The same text as before, but set at the automatic level, which is what keeps it from giving a
  // key.
  button->label.level = kLabelLevelAutomatic;
  SetObjectLabel(button, u"&go", false);
  EXPECT_FALSE(HandleSketchCharacter(u'g'));
  EXPECT_EQ(B(button)->shortcutKey, 0);
}

TEST_F(ButtonTest, SelectedButtonsArePerformedOldestFirstHyperlinksExcepted) {
  GObj* first = Button(kMoveButton, {});
  GObj* link = Button(kHyperlinkButton, {}, 0, 0, u"https://example.org");
  GObj* second = Button(kAnimateButton, {});
  // The buttons are listed in the reverse of the order they were made, so that the log can tell
  // age from the order given here. The link has a usable address, so its absence from the calls
  // means it was passed over, not that it failed.
  Select({second, link, first});
  host_.calls.clear();
  EXPECT_TRUE(Buttons_PerformSelected());
  EXPECT_EQ(FakeMotions::log, (Log{"start 2", "start 0"}));
  EXPECT_FALSE(Called(host_.calls, "OpenLink"));

  // A selection that is not all buttons performs nothing.
  FakeMotions::StopAll();
  FakeMotions::log.clear();
  // One point among the selected objects is enough to hold back the button as well.
  Select({first, Point(3, 3)});
  EXPECT_FALSE(Buttons_PerformSelected());
  EXPECT_TRUE(FakeMotions::log.empty());
}

// Performing works as a switch for motions: the run count goes from 0 to 1 and back to 0, and both
// calls answer success.
TEST_F(ButtonTest, PerformingARunningMotionButtonStopsIt) {
  for (const int32_t type : {kAnimateButton, kMoveButton}) {
    GObj* b = Button(type, {});
    EXPECT_EQ(Perform(b), 0);
    EXPECT_EQ(B(b)->runCount, 1);
    EXPECT_EQ(Perform(b), 0);
    EXPECT_EQ(B(b)->runCount, 0);
  }
  // With no motion routines installed there is nothing to start, and performing reports that
  // instead of counting the button as running.
  SetButtonMotionRoutines({});
  EXPECT_EQ(Perform(Button(kAnimateButton, {})), kErrNoMotion);
}

// Performing only creates the sound; the refills come from the tick, one for each playing button.
// The numbers in the player's log tell the two sounds apart, 0 for the first created and 1 for the
// second.
TEST_F(ButtonTest, ASoundPlaysOnEveryTickUntilPerformedAgainOrDeleted) {
  GObj* f = Point(1, 1);
  GObj* g = Point(2, 2);
  GObj* one = Button(kSoundButton, {f});
  GObj* two = Button(kTwoSoundButton, {f, g});
  EXPECT_EQ(Perform(one), 0);
  EXPECT_EQ(Perform(two), 0);
  Buttons_Tick();
  EXPECT_EQ(player_.calls, (Log{"create one", "create two", "refill 0", "refill 1"}));
  player_.calls.clear();
  EXPECT_EQ(Perform(one), 0);
  EXPECT_EQ(B(one)->runCount, 0);
  // The stopped button has left the running list, and the other is now at its head.
  EXPECT_EQ(RunningButtons(), B(two));
  // Deleting a button that still plays must close its sound and take it off the running list, or
  // the next tick would reach a destroyed object.
  DestroyObject(two, true, true);
  // The first close comes from performing the button again, the second from the deletion.
  EXPECT_EQ(player_.calls, (Log{"close 0", "close 1"}));
  EXPECT_EQ(RunningButtons(), nullptr);
}

TEST_F(ButtonTest, AFailedPlayerLeavesTheButtonIdle) {
  player_.createResult = 77;
  GObj* b = Button(kSoundButton, {Point(1, 1)});
  // The player's own result comes back unchanged, and the button is neither counted as running nor
  // put on the running list.
  EXPECT_EQ(Perform(b), 77);
  EXPECT_EQ(B(b)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
  // The sonification player has no device here: nothing plays, nothing runs.
  InstallButtonSoundPlayer(nullptr);
  EXPECT_EQ(Perform(b), kSoundDeviceProblem);
  EXPECT_EQ(B(b)->runCount, 0);
}

TEST_F(ButtonTest, StopAllSoundsEndsEveryPlayingButton) {
  GObj* a = Button(kSoundButton, {Point(1, 1)});
  GObj* b = Button(kSoundButton, {Point(2, 2)});
  GObj* move = Button(kMoveButton, {});
  // Without the sequence option the presentation starts its three parts together, and its run
  // count is the number of parts still running.
  GObj* p = Button(kPresentationButton, {a, b, move}, 0, 0);
  Perform(p);
  EXPECT_EQ(B(p)->runCount, 3);
  SoundButtons_StopAll();
  EXPECT_EQ(B(a)->runCount, 0);
  EXPECT_EQ(B(b)->runCount, 0);
  // Two of the three parts were sounds, so 3 falls to 1: the move goes on. The running list is
  // empty all the same, because it does not hold motion buttons.
  EXPECT_EQ(B(p)->runCount, 1);
  EXPECT_EQ(RunningButtons(), nullptr);
}

// Escape clears the selection first; with nothing selected it stops the
// sound buttons that play, and that is all the press does.
TEST_F(ButtonTest, EscapeStopsPlayingSoundButtonsOnceNothingIsSelected) {
  GObj* sound = Button(kSoundButton, {Point(1, 1)});
  GObj* other = Point(5, 5);
  Perform(sound);
  ASSERT_EQ(B(sound)->runCount, 1);
  Select({other});
  HandleEscape();
  EXPECT_EQ(sketch_->selectionHead, nullptr);
  EXPECT_EQ(B(sound)->runCount, 1) << "the first press only cleared the selection";
  // Gives the second press something else it could clear, so that the last check can show it was
  // left alone.
  sketch_->traceArea = Rect16{0, 0, 50, 50};
  HandleEscape();
  EXPECT_EQ(B(sound)->runCount, 0);
  EXPECT_EQ(RunningButtons(), nullptr);
  EXPECT_FALSE(RectIsEmpty(sketch_->traceArea)) << "stopping the sound was all the press did";
}

// The target lies 800 across and 400 down, so an eighth of the way is 100,50. The first scroll
// goes there and the eighth arrives at 800,400; the logged values are positions, not distances
// from the step before.
TEST_F(ButtonTest, ScrollingMovesTheWindowInEightSteps) {
  GObj* target = Point(800, 400);
  GObj* scroll = Button(kScrollButton, {target});
  host_.calls.clear();
  EXPECT_EQ(Perform(scroll), 0);
  std::vector<std::string> scrolls;
  for (const std::string& c : host_.calls) {
    // The host logs other calls as well, so only the scrolls are kept for counting.
    if (c.rfind("ScrollSketchView", 0) == 0) scrolls.push_back(c);
  }
  ASSERT_EQ(scrolls.size(), 8u);
  EXPECT_EQ(scrolls.front(), "ScrollSketchView 100,50");
  EXPECT_EQ(scrolls.back(), "ScrollSketchView 800,400");
}

TEST_F(ButtonTest, AClickPressesTheFaceWhileActingAndReportsErrors) {
  // A hyperlink button without a text fails for certain, which gives the click an error to show.
  GObj* b = Button(kHyperlinkButton, {});
  host_.calls.clear();
  EXPECT_EQ(Button_Click(b), kErrNoLinkText);
  // The face is released by the time the click returns, also when the action failed.
  EXPECT_FALSE(HasDrawFlag(b, kDrawFlagPressedInverted));
  EXPECT_TRUE(Called(host_.calls, "ShowErrorMessage"));
  // The user's own cancel is never reported.
  FakeMotions::startResult = kResultCancelled;
  host_.calls.clear();
  EXPECT_EQ(Button_Click(Button(kMoveButton, {})), kResultCancelled);
  EXPECT_FALSE(Called(host_.calls, "ShowErrorMessage"));
}

// Over a button's face the status line offers what a press would do: perform
// the action of an idle button, stop the action of a running one.
TEST_F(ButtonTest, TheStatusLineOverAButtonOffersToPerformOrToStopIt) {
  GObj* b = Button(kAnimateButton, {});
  // The pointer is aimed at the middle of the face, which means something only if the button has
  // been laid out.
  ASSERT_FALSE(RectIsEmpty(b->bounds));
  const SketchPoint centre{static_cast<int16_t>((b->bounds.left + b->bounds.right) / 2),
                           static_cast<int16_t>((b->bounds.top + b->bounds.bottom) / 2)};
  // Moves the pointer off the button and onto it, then reads the prompt that the move left for the
  // status line.
  auto promptOver = [&] {
    // Away first, so that the move over the button is a change of prompt.
    HandlePointerMove(0, PackPoint(SketchPoint{700, 500}));
    HandlePointerMove(0, PackPoint(centre));
    std::u16string text;
    GetDeferredStatusText(text);
    return text;
  };
  EXPECT_EQ(promptOver(), GetListString(kStatusPromptList, 3));
  ASSERT_EQ(Perform(b), 0);
  ASSERT_GT(B(b)->runCount, 0);
  EXPECT_EQ(promptOver(), GetListString(kStatusPromptList, 47));
  // Performing the running button stops it, so the prompt must return to the offer to perform.
  ASSERT_EQ(Perform(b), 0);
  EXPECT_EQ(promptOver(), GetListString(kStatusPromptList, 3));
}

}  // namespace
}  // namespace vgp::testing
