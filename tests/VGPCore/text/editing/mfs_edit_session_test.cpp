// The editing session of a styled-text tree: keys, typing, structures, styles,
// deletion, the clipboard texts, the one-step undo, placeholders and the caret.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/text/editing/click_tracker.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_range_edit_support.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using testing::ParseOk;
using testing::PrintUtf8;
using testing::U;

// Runs an editing session through keys, typed text, styles, undo, clipboard texts, clicks and
// blinking, and compares the printed tree, the anchor and the caret with what is expected. Begin
// builds a tree, starts a session on it and passes callbacks that record into the fixture, so a
// test sees what a host would be told. Time is moved on by hand through the recording platform.
// Ending a session hands back its tree, which the caller frees. Begin overwrites session_ without
// ending the session it held, so a test with several trees ends one before it begins the next.
class MfsEditSessionTest : public testing::MfsEditTest {
 protected:
  // The session ends before the base teardown because it was begun on the base fixture's State().
  // A test that ended its own session has set session_ to null, which keeps the tree from being
  // freed twice.
  void TearDown() override {
    if (session_) FreeMfsNode(EndMfsEditSession(session_, false));
    session_ = nullptr;
    testing::MfsEditTest::TearDown();
  }
  MfsEditSession* Begin(const char* mfs, SketchPoint origin = {100, 50}) {
    MfsEditCallbacks callbacks;
    // The callbacks capture nothing and find the fixture again through this pointer, so it has to
    // be set whenever one of them is.
    callbacks.user = this;
    callbacks.changed = [](MfsEditSession*, void* user) { ++static_cast<MfsEditSessionTest*>(user)->changes_; };
    callbacks.invalidate = [](MfsEditSession*, const Rect16& area, void* user) {
      static_cast<MfsEditSessionTest*>(user)->invalidated_.push_back(area);
    };
    callbacks.style = [](MfsEditSession*, const MfsStyle& style, void* user) {
      static_cast<MfsEditSessionTest*>(user)->lastStyle_ = style;
    };
    // Returning false refuses the cut: CutEditorSelection then fails with a beep and the tree
    // stays as it was.
    callbacks.cutFilter = [](MfsEditSession*, MfsNode*, void* user) {
      return !static_cast<MfsEditSessionTest*>(user)->refuseCut_;
    };
    callbacks.undoStateChanged = [](MfsEditSession*, void* user) {
      ++static_cast<MfsEditSessionTest*>(user)->refreshRequests_;
    };
    session_ = BeginMfsEditSession(State(), Edited(mfs), origin, callbacks);
    return session_;
  }
  std::string Tree() const { return PrintUtf8(session_->root); }
  void Range(int32_t anchor, int32_t caret) { SetEditorCaretRange(session_, anchor, caret); }
  void Key(int32_t code, bool extend = false) { HandleMfsEditKey(session_, code, extend); }
  void Type(const char* utf8) { InsertEditorText(session_, U(utf8)); }
  // A point on the baseline's line at the given character column of a one-line text.
  SketchPoint At(int column, int line = 0) const {
    // One pixel past the column's left edge, so the nearest caret position is the column itself:
    // with characters 7 wide, column 4 gives 29 pixels from the box's left, and the boundary lies
    // at 28. Lines are 13 apart, and 5 pixels down falls inside the first.
    return SketchPoint{static_cast<int16_t>(session_->box.left + column * 7 + 1),
                       static_cast<int16_t>(session_->box.top + 5 + line * 13)};
  }

  testing::ScopedRecordingPlatform platform_;
  MfsEditSession* session_ = nullptr;
  // The counters run on across all sessions of one test, so compare them with a value read
  // beforehand.
  int changes_ = 0;
  int refreshRequests_ = 0;
  bool refuseCut_ = false;
  MfsStyle lastStyle_;
  std::vector<Rect16> invalidated_;
};

// Five characters give the positions 0 to 5. Without Shift an existing selection collapses to its
// lower or upper end, whichever way it was made: 4,1 goes to 4 with Right. With Shift the anchor
// stays and the caret moves, and it may cross the anchor: from 2,2 one step right and two left
// take the caret through 3 and 2 to 1.
TEST_F(MfsEditSessionTest, CaretKeysMoveAndExtendTheRange) {
  namespace k = mfs_key;
  struct Step {
    int32_t code;
    bool extend;
  };
  struct Case {
    const char* name;
    int32_t anchor, caret;
    std::vector<Step> keys;
    int32_t wantAnchor, wantCaret;
  } cases[] = {
      {"right at the end stays", 5, 5, {{k::kRight, false}}, 5, 5},
      {"left at 0 stays", 0, 0, {{k::kLeft, false}}, 0, 0},
      {"right moves one", 2, 2, {{k::kRight, false}}, 3, 3},
      {"left collapses a selection to its start", 1, 4, {{k::kLeft, false}}, 1, 1},
      {"right collapses a selection to its end", 4, 1, {{k::kRight, false}}, 4, 4},
      {"shift right grows the moving end", 2, 2, {{k::kRight, true}, {k::kRight, true}}, 2, 4},
      {"shift left shrinks back through the anchor",
       2,
       2,
       {{k::kRight, true}, {k::kLeft, true}, {k::kLeft, true}},
       2,
       1},
      {"home and end", 3, 3, {{k::kHome, false}}, 0, 0},
      {"shift end moves only the moving end", 1, 3, {{k::kEnd, true}}, 1, 5},
      {"shift home", 3, 3, {{k::kHome, true}}, 3, 0},
      {"select all", 2, 2, {{k::kSelectAll, false}}, 0, 5},
      {"page keys do nothing", 2, 2, {{k::kPageUp, false}, {k::kPageDown, false}}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin("<T5xabcde>");
    Range(c.anchor, c.caret);
    for (const Step& step : c.keys) Key(step.code, step.extend);
    EXPECT_EQ(session_->anchor, c.wantAnchor);
    EXPECT_EQ(session_->caret, c.wantCaret);
    EXPECT_EQ(Tree(), "<T5xabcde>");
    FreeMfsNode(EndMfsEditSession(session_, false));
    session_ = nullptr;
  }
}

// Positions count one for a character, a symbol or a line break, and one more for entering a slot.
// In the fraction over a selection the numerator ab therefore holds 1 to 3 and the denominator 4
// to 5, so its placeholder is selected by 4,5. In the split line ab holds 0 to 2 and cd starts at
// 3, where Enter leaves the caret. Style nodes and rows take no position of their own.
TEST_F(MfsEditSessionTest, EditsChangeTheTreeAndPlaceTheCaret) {
  namespace k = mfs_key;
  struct Case {
    const char* name;
    const char* mfs;
    int32_t anchor, caret;
    int32_t key;        // 0: none
    const char* typed;  // null: none
    const char* tree;
    int32_t wantAnchor, wantCaret;
  } cases[] = {
      {"typing at a bare caret", "<T4xabcd>", 2, 2, 0, "XY", "<T6xabXYcd>", 4, 4},
      {"typing replaces the selection", "<T4xabcd>", 1, 3, 0, "Z", "<T3xaZd>", 2, 2},
      {"backspace removes the position before", "<T4xabcd>", 2, 2, k::kBackspace, nullptr, "<T3xacd>", 1, 1},
      {"delete removes the position after", "<T4xabcd>", 2, 2, k::kDelete, nullptr, "<T3xabd>", 2, 2},
      {"backspace removes a selection", "<T4xabcd>", 3, 1, k::kBackspace, nullptr, "<T2xad>", 1, 1},
      {"backspace at 0 does nothing", "<T4xabcd>", 0, 0, k::kBackspace, nullptr, "<T4xabcd>", 0, 0},
      {"delete at the end does nothing", "<T4xabcd>", 4, 4, k::kDelete, nullptr, "<T4xabcd>", 4, 4},
      {"enter splits the line", "<T4xabcd>", 2, 2, k::kEnter, nullptr, "<VL<T2xab><T2xcd>>", 3, 3},
      {"enter replaces a selection by the break", "<T4xabcd>", 1, 3, k::kEnter, nullptr, "<VL<T1xa><T1xd>>", 2, 2},
      {"a symbol takes the selection's place", "<T4xabcd>", 1, 3, k::kSymbolBit + 0x70, nullptr, "<H<T1xa><!70><T1xd>>",
       2, 2},
      {"a fraction at a bare caret selects its numerator", "<T2xab>", 1, 1, k::kFraction, nullptr,
       "<H<T1xa></<T1x?><T1x?>><T1xb>>", 2, 3},
      {"a fraction over a selection puts it on top and selects the denominator", "<T3xabc>", 0, 2, k::kFraction,
       nullptr, "<H</<T2xab><T1x?>><T1xc>>", 4, 5},
      {"round brackets around a selection", "<T3xabc>", 0, 2, k::kRoundBrackets, nullptr, "<H<(<T2xab>><T1xc>>", 4, 4},
      {"a radical at the end", "<T1xa>", 1, 1, k::kRadical, nullptr, "<H<T1xa><R<T1x?>>>", 2, 3},
      {"codes outside the table change nothing", "<T2xab>", 1, 1, 29, nullptr, "<T2xab>", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.mfs);
    Range(c.anchor, c.caret);
    if (c.key) Key(c.key);
    if (c.typed) Type(c.typed);
    EXPECT_EQ(Tree(), c.tree);
    EXPECT_EQ(session_->anchor, c.wantAnchor);
    EXPECT_EQ(session_->caret, c.wantCaret);
    // A tree can print as expected and still have a wrong link between its nodes, which splitting
    // and merging runs have to renew.
    EXPECT_TRUE(testing::LinksAgree(session_->root));
    FreeMfsNode(EndMfsEditSession(session_, false));
    session_ = nullptr;
  }
  // Keys that find nothing to do stay silent: backspace at 0, delete at the end and code 29 are
  // among the cases above.
  EXPECT_TRUE(platform_.beeps.empty());
}

TEST_F(MfsEditSessionTest, InsertedTextSplitsAtEveryKindOfLineBreakAndStopsAtNul) {
  struct Case {
    // The two characters of \r\n or \n\r make one break together, so \r\n\r\n makes two, with an
    // empty line, printed as <0>, between them. The text with the NUL is built with its length of
    // 3; without the length the string itself would end after a, and the stop inside
    // InsertEditorText would go untested.
    std::u16string text;
    const char* tree;
  } cases[] = {
      {u"a\rb", "<VL<T1xa><T1xb>>"},   {u"a\nb", "<VL<T1xa><T1xb>>"},          {u"a\r\nb", "<VL<T1xa><T1xb>>"},
      {u"a\n\rb", "<VL<T1xa><T1xb>>"}, {u"a\r\n\r\nb", "<VL<T1xa><0><T1xb>>"}, {std::u16string(u"a\0b", 3), "<T1xa>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    Begin("<0>");
    EXPECT_TRUE(InsertEditorText(session_, c.text));
    EXPECT_EQ(Tree(), c.tree);
    FreeMfsNode(EndMfsEditSession(session_, false));
    session_ = nullptr;
  }
}

TEST_F(MfsEditSessionTest, AStyleChosenAtABareCaretGoesToTheNextTypedTextUntilTheCaretMoves) {
  MfsStyle bold;
  bold[kStyleWeight] = 2;
  Begin("<T2xab>");
  Range(1, 1);
  // At a bare caret no text changes yet. The style waits in the session and is reported through
  // the style callback, and the X typed at 1 then splits ab into a, the bold X and b.
  ApplyEditorStyle(session_, bold);
  EXPECT_EQ(lastStyle_[kStyleWeight], 2);  // the format bar shows the choice
  Type("X");
  EXPECT_EQ(Tree(), "<H<T1xa><SW2<T1xX>><T1xb>>");
  // Chosen, then the caret moves: the choice is forgotten.
  MfsStyle italic;
  italic[kStyleSlant] = 2;
  ApplyEditorStyle(session_, italic);
  // The caret stands at 2, behind X, and moves to 3, behind b. Y therefore joins the plain run of
  // b, with neither the italic just chosen nor the bold of X.
  Key(mfs_key::kRight);
  Type("Y");
  EXPECT_EQ(Tree(), "<H<T1xa><SW2<T1xX>><T2xbY>>");
}

TEST_F(MfsEditSessionTest, AStyleAppliedToASelectionChangesItsText) {
  MfsStyle italic;
  italic[kStyleSlant] = 2;
  Begin("<T3xabc>");
  Range(1, 3);
  // The range 1 to 3 splits the run, and bc goes under a style node of its own. The range is still
  // selected afterwards, which is why the typing below replaces bc.
  ApplyEditorStyle(session_, italic);
  EXPECT_EQ(Tree(), "<H<T1xa><SS2<T2xbc>>>");
  EXPECT_EQ(lastStyle_[kStyleSlant], 2);
  // Typing over the styled selection keeps its style.
  Type("Z");
  EXPECT_EQ(Tree(), "<H<T1xa><SS2<T1xZ>>>");
}

// The second argument of EditorCanUndo and UndoEditorChange chooses the direction: true undoes,
// false redoes.
TEST_F(MfsEditSessionTest, TypingIsOneUndoStepUntilTheCaretMoves) {
  Begin("<T2xab>");
  EXPECT_FALSE(EditorCanUndo(session_, true));
  Range(2, 2);
  // Both letters belong to one run of typing, so a single undo goes back to the state before c,
  // with the caret at 2 again.
  Type("c");
  Type("d");
  EXPECT_EQ(Tree(), "<T4xabcd>");
  ASSERT_TRUE(EditorCanUndo(session_, true));
  ASSERT_TRUE(UndoEditorChange(session_, true));
  EXPECT_EQ(Tree(), "<T2xab>");
  EXPECT_EQ(session_->caret, 2);
  // Redo brings it back; undo is not offered in that state.
  EXPECT_FALSE(EditorCanUndo(session_, true));
  ASSERT_TRUE(UndoEditorChange(session_, false));
  EXPECT_EQ(Tree(), "<T4xabcd>");
  // A caret move between two runs of typing makes two steps.
  Range(0, 0);
  // The caret move has closed the earlier run, so the undo takes back X alone and arrives at abcd,
  // not at ab.
  Type("X");
  ASSERT_TRUE(UndoEditorChange(session_, true));
  EXPECT_EQ(Tree(), "<T4xabcd>");
  EXPECT_GT(refreshRequests_, 0);
}

TEST_F(MfsEditSessionTest, AnEditOrACaretMoveAfterAnUndoDropsTheRedo) {
  for (const bool byMove : {false, true}) {
    SCOPED_TRACE(byMove ? "caret move" : "edit");
    Begin("<T2xab>");
    Range(2, 2);
    Type("c");
    ASSERT_TRUE(UndoEditorChange(session_, true));
    ASSERT_TRUE(EditorCanUndo(session_, false));
    if (byMove) {
      Range(0, 0);
    } else {
      Type("Z");
    }
    // The query and the operation both have to refuse, since UndoEditorChange can be called
    // without asking first.
    EXPECT_FALSE(EditorCanUndo(session_, false));
    EXPECT_FALSE(UndoEditorChange(session_, false));
    FreeMfsNode(EndMfsEditSession(session_, false));
    session_ = nullptr;
  }
}

TEST_F(MfsEditSessionTest, UndoWithoutASnapshotDoesNothing) {
  Begin("<T2xab>");
  // Starting a session may itself report changes, so the count is read here and compared later
  // instead of being expected to be 0.
  const int before = changes_;
  EXPECT_FALSE(UndoEditorChange(session_, true));
  EXPECT_FALSE(UndoEditorChange(session_, false));
  EXPECT_EQ(Tree(), "<T2xab>");
  EXPECT_EQ(changes_, before);
}

TEST_F(MfsEditSessionTest, TabSelectsTheNextPlaceholderAndWraps) {
  Begin("<H<T1xa></<T1x?><T1x?>>>");
  // a 0..1, fraction from 1: numerator "?" at 2, denominator "?" at 4.
  Range(0, 0);
  // The search goes on from the present selection, so a placeholder that is already selected is
  // passed over: from 2 to 3 Tab reaches 4, and from there it starts again at 2.
  Key(mfs_key::kTab);
  EXPECT_EQ(SelectionStart(session_), 2);
  EXPECT_EQ(SelectionEnd(session_), 3);
  Key(mfs_key::kTab);
  EXPECT_EQ(SelectionStart(session_), 4);
  Key(mfs_key::kTab);
  EXPECT_EQ(SelectionStart(session_), 2);  // wrapped
  Key(mfs_key::kTab, true);
  EXPECT_EQ(SelectionStart(session_), 4);  // backwards wraps to the last
  Key(mfs_key::kTab, true);
  EXPECT_EQ(SelectionStart(session_), 2);
}

TEST_F(MfsEditSessionTest, CopyAndCutGiveThreeTextsAndARefusedCutKeepsTheText) {
  Begin("<H<T2xab><!70><T2xcd>>");
  // ab holds 0 to 2, the symbol 2 to 3 and cd 3 to 5, so the range takes b, the symbol and c.
  Range(1, 4);
  MfsClipboardTexts texts;
  ASSERT_TRUE(CopyEditorSelection(session_, &texts));
  // The styled text can be read back as a tree, the plain one turns the symbol into its character,
  // and the spelled one writes its name in letters.
  EXPECT_EQ(texts.styled, "<H<T'b'><!70><T'c'>>");
  EXPECT_EQ(texts.plain, "bπc");
  EXPECT_EQ(texts.spelled, "bpic");
  EXPECT_EQ(Tree(), "<H<T2xab><!70><T2xcd>>");
  refuseCut_ = true;
  EXPECT_FALSE(CutEditorSelection(session_, &texts));
  EXPECT_EQ(platform_.beeps.size(), 1u);
  EXPECT_EQ(Tree(), "<H<T2xab><!70><T2xcd>>");
  refuseCut_ = false;
  ASSERT_TRUE(CutEditorSelection(session_, &texts));
  // With the symbol gone the remaining a and d are joined into one run, and the caret stands
  // between them at 1.
  EXPECT_EQ(Tree(), "<T2xad>");
  EXPECT_EQ(session_->caret, 1);
  // A bare caret copies nothing.
  EXPECT_FALSE(CopyEditorSelection(session_, &texts));
}

TEST_F(MfsEditSessionTest, PastedTextsGoInPlaceOfTheSelection) {
  Begin("<T2xab>");
  Range(1, 1);
  // The first pasted line joins the text before the caret and the last one the text after it: a1,
  // then 2, then 3b.
  ASSERT_TRUE(PastePlainIntoEditor(session_, u"1\r\n2\r\n3"));
  EXPECT_EQ(Tree(), "<VL<T2xa1><T1x2><T2x3b>>");
  FreeMfsNode(EndMfsEditSession(session_, false));
  Begin("<T2xab>");
  Range(1, 1);
  ASSERT_TRUE(PasteStyledIntoEditor(session_, "<SW2<T'X'>>", 3));
  EXPECT_EQ(Tree(), "<H<T1xa><SW2<T1xX>><T1xb>>");
  // Nothing that reads as styled text: nothing pasted, a beep.
  EXPECT_FALSE(PasteStyledIntoEditor(session_, "<Q", 0));
  EXPECT_EQ(platform_.beeps.size(), 1u);
}

TEST_F(MfsEditSessionTest, UpAndDownMoveBetweenLinesAndToTheEnds) {
  Begin("<VL<T3xabc><T3xdef>>");
  Range(1, 1);
  Key(mfs_key::kDown);
  EXPECT_EQ(session_->caret, 5);  // under b: d is 4, e 5
  Key(mfs_key::kDown);
  EXPECT_EQ(session_->caret, 7);  // no line below: the end
  // Up with Shift leaves the anchor at 7 and takes the caret to the first line, whose positions
  // are 0 to 3.
  Key(mfs_key::kUp, true);
  EXPECT_EQ(session_->anchor, 7);
  EXPECT_LT(session_->caret, 4);  // on the first line
}

TEST_F(MfsEditSessionTest, UpAndDownIntoAnEmptySlotSelectItsPlaceholder) {
  // a 0..1, fraction from 1: numerator "?" at 2, denominator "?" at 4.
  Begin("<H<T1xa></<T1x?><T1x?>>>");
  Range(2, 3);  // as a new fraction leaves it
  Key(mfs_key::kDown);
  EXPECT_EQ(SelectionStart(session_), 4);
  EXPECT_EQ(SelectionEnd(session_), 5);
  Key(mfs_key::kUp);
  EXPECT_EQ(SelectionStart(session_), 2);
  EXPECT_EQ(SelectionEnd(session_), 3);
  // With Shift the moving end goes to the position found, as everywhere.
  Key(mfs_key::kDown, true);
  // The Up before this left the numerator selected from 2 to 3, so the anchor is at 2 and stays
  // there while the caret goes into the denominator.
  EXPECT_EQ(session_->anchor, 2);
  EXPECT_GE(session_->caret, 4);
  EXPECT_LE(session_->caret, 5);
  FreeMfsNode(EndMfsEditSession(session_, false));

  // A filled slot is entered with a bare caret.
  Begin("<H<T1xa></<T1x?><T1x7>>>");
  Range(2, 3);
  Key(mfs_key::kDown);
  // The denominator holds a 7 and no placeholder, so nothing is selected and either side of the
  // digit is accepted.
  EXPECT_EQ(session_->anchor, session_->caret);
  EXPECT_GE(session_->caret, 4);
  EXPECT_LE(session_->caret, 5);
}

TEST_F(MfsEditSessionTest, ClicksPlaceTheCaretADoubleClickSelectsAWordAndAHoldDrags) {
  Begin("<T7xab cdef>");
  // A single click, then a second press 3 pixels away in time: the word.
  StartEditorClickTracking(session_, At(4), false);
  ClickTrackerRelease(session_, At(4));
  EXPECT_EQ(session_->caret, 4);
  platform_.AdvanceMilliseconds(100);
  SketchPoint near = At(4);
  near.x = static_cast<int16_t>(near.x + 3);
  // At 3 pixels and 100 ms from the first press this counts as a double click. Position 4 lies in
  // cdef, which runs from 3 to 7, so the blank before it is left out.
  StartEditorClickTracking(session_, near, false);
  ClickTrackerRelease(session_, near);
  EXPECT_EQ(SelectionStart(session_), 3);
  EXPECT_EQ(SelectionEnd(session_), 7);
  // 5 pixels away it is a new single click.
  StartEditorClickTracking(session_, At(1), false);
  ClickTrackerRelease(session_, At(1));
  platform_.AdvanceMilliseconds(100);
  SketchPoint far = At(1);
  far.x = static_cast<int16_t>(far.x + 5);
  StartEditorClickTracking(session_, far, false);
  ClickTrackerRelease(session_, far);
  EXPECT_FALSE(HasSelection(session_));
  // Held 250 ms, the press drags a selection even before the pointer moves.
  platform_.AdvanceMilliseconds(600);
  StartEditorClickTracking(session_, At(1), false);
  ClickTrackerMove(session_, At(5));
  EXPECT_FALSE(HasSelection(session_));  // within the hold time a move does not drag
  platform_.AdvanceMilliseconds(kEditorHoldMs);
  // The drag starts from where the press was, so the anchor is 1 although the pointer was already
  // at column 5 before the hold time ended.
  ClickTrackerMove(session_, At(5));
  EXPECT_EQ(session_->anchor, 1);
  EXPECT_EQ(session_->caret, 5);
  // The release takes its own point into the selection, moving the caret from 5 to 6, and then
  // does away with the tracker.
  ClickTrackerRelease(session_, At(6));
  EXPECT_EQ(session_->caret, 6);
  EXPECT_EQ(session_->tracker, nullptr);
}

TEST_F(MfsEditSessionTest, ShiftClickExtendsFromTheAnchor) {
  Begin("<T7xabcdefg>");
  Range(2, 2);
  // The last argument stands for Shift: the press keeps the anchor at 2 and moves the caret alone.
  StartEditorClickTracking(session_, At(5), true);
  ClickTrackerRelease(session_, At(5));
  EXPECT_EQ(session_->anchor, 2);
  EXPECT_EQ(session_->caret, 5);
}

TEST_F(MfsEditSessionTest, TheWrapHandleDragSetsTheWrapWidth) {
  Begin("<T9xaaa bbb c>");
  const int32_t width = EditorWrapWidth(session_);
  EXPECT_EQ(width, 9 * 7);
  // The handle is taken 2 pixels right of the box. The drag counts from this point, so the 2
  // pixels do not enter the new width.
  const SketchPoint grab{static_cast<int16_t>(session_->box.right + 2), session_->box.bottom};
  StartWrapWidthDrag(session_, grab);
  ClickTrackerMove(session_, SketchPoint{static_cast<int16_t>(grab.x - 35), grab.y});
  ClickTrackerRelease(session_, SketchPoint{static_cast<int16_t>(grab.x - 35), grab.y});
  // 63 less 35 leaves 28 pixels, room for four characters, so the nine no longer fit on one line
  // and the root becomes a column of lines.
  EXPECT_EQ(EditorWrapWidth(session_), width - 35);
  EXPECT_EQ(session_->root->type, kMfsColumn);
  EXPECT_GT(MfsChildCountOf(session_->root), 1);
}

TEST_F(MfsEditSessionTest, TheCaretBlinksByRepaintingItsLine) {
  Begin("<T2xab>");
  ASSERT_TRUE(session_->caretShown);
  const Rect16 caret = EditorCaretRect(session_);
  // Starting the session may have asked for repaints already, and these must not be counted as the
  // blink's.
  invalidated_.clear();
  BlinkEditorCaret(session_);
  EXPECT_TRUE(invalidated_.empty());  // not yet due
  platform_.AdvanceMilliseconds(500);
  BlinkEditorCaret(session_);
  EXPECT_FALSE(session_->caretShown);
  ASSERT_EQ(invalidated_.size(), 1u);
  // The area asked for is the caret's own rectangle, taken while the caret was shown, so hiding it
  // repaints no more than that.
  EXPECT_EQ(invalidated_[0], caret);
  platform_.AdvanceMilliseconds(500);
  BlinkEditorCaret(session_);
  EXPECT_TRUE(session_->caretShown);
  // The caret line is drawn with the tree only while shown, inverting what
  // lies under it from the caret's top to its bottom.
  port.calls.clear();
  DrawEditSession(session_, nullptr, nullptr);
  const std::string x = std::to_string(session_->caretTop.x);
  EXPECT_EQ(Calls("xor-line"), std::vector<std::string>{"xor-line " + x + "," + std::to_string(session_->caretTop.y) +
                                                        " " + x + "," + std::to_string(session_->caretBottom.y)});
  platform_.AdvanceMilliseconds(500);
  BlinkEditorCaret(session_);
  // The recorded calls are emptied again, or the caret line drawn above would still be found.
  port.calls.clear();
  DrawEditSession(session_, nullptr, nullptr);
  EXPECT_TRUE(Calls("xor-line").empty());
  EXPECT_FALSE(port.calls.empty()) << "the text itself is still drawn";
}

// The conversion works without a session and follows the same rule for breaks: \n\r is one, \n\n
// is two. A break at the very end still opens a line, so a\r gives a and an empty line.
TEST(PlainTextToMfsTest, OneLineIsATextAndSeveralAreAColumn) {
  struct Case {
    std::u16string text;
    const char* tree;
  } cases[] = {
      {u"abc", "<T3xabc>"},
      {u"a\r\nb", "<VL<T1xa><T1xb>>"},
      {u"a\n\nb", "<VL<T1xa><0><T1xb>>"},
      {u"a\n\rb", "<VL<T1xa><T1xb>>"},
      {u"a\r", "<VL<T1xa><0>>"},
  };
  for (const auto& c : cases) {
    // Tree owns the node that PlainTextToMfs returns and frees it at the end of each round.
    testing::Tree tree(PlainTextToMfs(std::u16string_view(c.text)));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(PrintUtf8(tree.get()), c.tree);
  }
}

}  // namespace
}  // namespace vgp
