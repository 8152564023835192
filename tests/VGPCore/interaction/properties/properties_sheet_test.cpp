// The object-properties sheet with a scripted sheet that edits the pages as a
// user would: what the sketch, its selection and its undo list look like
// afterwards, the live edits, and switching to another object by picking it.

#include "VGPCore/interaction/properties/property_sheet.h"

#include <functional>
#include <string>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/field_text.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/pointer/hit_testing.h"

namespace vgp::testing {
namespace {

// The sheet as the user works it: the session runs while the sheet is open
// (with the live-update callback the sheet would call) and answers OK or
// Cancel.
class SheetHost : public RecordingHost {
 public:
  using Session = std::function<bool(PropertySheetState& sheet, const DialogCompletion& changed)>;
  // Used from the front, one for each sheet that opens. A sheet with no session left is answered
  // with Cancel.
  std::vector<Session> sessions;
  // Holds the picking argument of each sheet in order, so its size also tells how many sheets were
  // opened.
  std::vector<int> pickingFlags;

  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override {
    // The base class is called for its record of the call only; its answer is dropped, and the
    // session's return value decides between OK and Cancel.
    RecordingHost::RunDialogOfKind(picking, callback, kind, record, helpTopic);
    EXPECT_EQ(kind, kDialogObjectProperties);
    pickingFlags.push_back(picking);
    if (sessions.empty()) return false;
    // The session is taken out of the queue before it runs, so a sheet opened from inside it would
    // get the next session and not the same one again.
    Session session = std::move(sessions.front());
    sessions.erase(sessions.begin());
    return session(*static_cast<PropertySheetState*>(record), callback);
  }
};

// A test queues sessions with UserDoes, opens the sheet through ShowObjectProperties or command
// 37, and checks the sketch afterwards. The host bridge, the remembered page, the Shift query and
// the script state are shared by the whole process, so the fixture resets them between tests.
class PropertiesSheetTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Installed after the base set-up, so that dialogs go to the scripted sheet and not to the
    // plain recording host.
    InstallHostBridge(&sheet_);
    savedGroup_ = RememberedPropertyGroup();
    SetRememberedPropertyGroup(0);
  }
  void TearDown() override {
    SetShiftKeyQuery(nullptr);
    SetRememberedPropertyGroup(savedGroup_);
    Script().script = nullptr;
    // sheet_ is destroyed with the fixture, so the bridge is pointed back at host_ before the base
    // class tears down.
    InstallHostBridge(&host_);
    CommandTest::TearDown();
  }
  // The session runs later, when the sheet opens. Locals it captures by reference must therefore
  // outlive the ShowObjectProperties or Execute call.
  void UserDoes(SheetHost::Session session) { sheet_.sessions.push_back(std::move(session)); }
  static std::u16string LabelField(PropertySheetState& sheet) {
    // Item 0 of the label page points to a fixed buffer of kLabelTextCapacity code units, not to a
    // string. Reading and writing both pass that capacity along as the bound.
    const auto* text = static_cast<const char16_t*>(sheet.groups[kPropLabel][0].value.data);
    return std::u16string(FieldText(std::span<const char16_t>(text, kLabelTextCapacity)));
  }
  // Changes the field only. A session that wants the live effects must call the change callback
  // itself; without it the text is first taken at OK.
  static void TypeLabel(PropertySheetState& sheet, std::u16string_view text) {
    auto* buffer = static_cast<char16_t*>(sheet.groups[kPropLabel][0].value.data);
    CopyTextIntoField(std::span<char16_t>(buffer, kLabelTextCapacity), text);
  }
  // Lists the pages the sheet offers, in ascending order: a group without states is a page that is
  // not shown.
  static std::vector<int32_t> Groups(const PropertySheetState& sheet) {
    std::vector<int32_t> out;
    for (int32_t g = 0; g < kPropertyGroupCount; ++g) {
      if (sheet.groups[g]) out.push_back(g);
    }
    return out;
  }

  SheetHost sheet_;
  int32_t savedGroup_ = 0;
};

TEST_F(PropertiesSheetTest, AHiddenObjectIsShownWhileItsSheetIsOpenAndHiddenAgainOnCancel) {
  GObj* p = Point(10, 20);
  SetObjectHidden(p, kObjectHiddenByUser, false);
  // Read after the object has been hidden, so the later comparison covers only what the sheet
  // does. Showing the object for the time the sheet is open must leave no undo record.
  UndoRecord* const undoBefore = sketch_->undoHead;
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(p->visibility, kObjectShown);
    EXPECT_EQ(sheet.groups[kPropObject][2].value.integer, 1) << "the Hidden box is ticked";
    EXPECT_TRUE(PickSessionActive());
    sheet.groups[kPropObject][2].value.integer = 0;  // unticked, then cancelled
    return false;
  });
  bool cancelledOnFirst = false;
  EXPECT_FALSE(ShowObjectProperties(false, p, 0, &cancelledOnFirst));
  EXPECT_TRUE(cancelledOnFirst);
  EXPECT_EQ(p->visibility, kObjectHiddenByUser);
  EXPECT_EQ(sketch_->undoHead, undoBefore);
  EXPECT_FALSE(PickSessionActive());
  EXPECT_EQ(PropertySheet().groups[kPropObject], nullptr) << "the states are freed";
}

TEST_F(PropertiesSheetTest, TickingHiddenHidesTheObjectWithAnUndoStep) {
  GObj* p = Point(10, 20);
  GObj* q = Point(30, 20);
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    sheet.groups[kPropObject][2].value.integer = 1;
    return true;
  });
  EXPECT_TRUE(ShowObjectProperties(false, p, 0, nullptr));
  EXPECT_EQ(p->visibility, kObjectHiddenByUser);
  EXPECT_EQ(q->visibility, kObjectShown);
  // kNoLink means the object is not in the selection list at all. A null link would mean that it
  // is selected and is the last one.
  EXPECT_EQ(p->nextSelected, kNoLink) << "a hidden object does not stay selected";
  ASSERT_NE(sketch_->undoHead, nullptr);
  // Undo must bring back the visibility from before OK, which shows that the hiding went through
  // the undo list and was not just written to the object.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(p->visibility, kObjectShown);
  EXPECT_NE(DirtyCommandGroups() & (1u << 4), 0u);
}

// The object is already visible while the sheet is open, so OK has to record the change from the
// hidden state it had before. If the temporary state were recorded instead, undo would leave the
// object shown.
TEST_F(PropertiesSheetTest, UntickingHiddenShowsAHiddenObjectForGood) {
  GObj* p = Point(10, 20);
  SetObjectHidden(p, kObjectHiddenByUser, false);
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    sheet.groups[kPropObject][2].value.integer = 0;
    return true;
  });
  EXPECT_TRUE(ShowObjectProperties(false, p, 0, nullptr));
  EXPECT_EQ(p->visibility, kObjectShown);
  ASSERT_NE(sketch_->undoHead, nullptr);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(p->visibility, kObjectHiddenByUser);
}

TEST_F(PropertiesSheetTest, AJustCreatedObjectKeepsItsHiddenBoxDisabled) {
  GObj* p = Point(10, 20);
  // Two sessions are queued for the two calls below. The first call passes true for a just created
  // object, the second passes false for the same object.
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][2].state, kPropFieldDisabled);
    return false;
  });
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][2].state, kPropFieldEnabled) << "only while it is the one just created";
    return false;
  });
  ShowObjectProperties(true, p, 0, nullptr);
  ShowObjectProperties(false, p, 0, nullptr);
}

TEST_F(PropertiesSheetTest, TypingALabelTurnsItOnAndOkMakesItTheUserLabel) {
  GObj* p = Point(10, 20);
  p->label.shown = 0;
  UserDoes([](PropertySheetState& sheet, const DialogCompletion& changed) {
    EXPECT_EQ(LabelField(sheet), u"") << "an automatic name is not offered as the label";
    EXPECT_EQ(sheet.groups[kPropLabel][1].value.integer, 0);
    TypeLabel(sheet, u"  Apex");
    // The callback returns 1 when it had to adjust the sheet and 0 when nothing was left to do.
    // Here it ticks the show box because text now stands where the field was empty.
    EXPECT_EQ(changed(&sheet, 0), 1);
    EXPECT_EQ(sheet.groups[kPropLabel][1].value.integer, 1) << "typed where there was none";
    EXPECT_EQ(changed(&sheet, 0), 0) << "nothing new to do";
    // Spaces alone count as no label, so the box that typing had ticked is cleared again.
    TypeLabel(sheet, u"   ");
    changed(&sheet, 0);
    EXPECT_EQ(sheet.groups[kPropLabel][1].value.integer, 0) << "emptied again";
    TypeLabel(sheet, u"Apex");
    changed(&sheet, 0);
    return true;
  });
  EXPECT_TRUE(ShowObjectProperties(false, p, kPropLabel, nullptr));
  EXPECT_EQ(LabelTextOf(p), u"Apex");
  // Level 7 marks a name given by the user, as opposed to an automatic one, which the sheet does
  // not offer for editing.
  EXPECT_EQ(p->label.level, 7);
  EXPECT_EQ(p->label.shown, 1);
  EXPECT_EQ(RememberedPropertyGroup(), kPropLabel);
}

// The sketch shows the name while it is typed; a cancelled sheet puts back
// the name, its level and whether it was shown.
TEST_F(PropertiesSheetTest, ATypedLabelShowsInTheSketchAtOnceAndCancelPutsTheOldOneBack) {
  GObj* p = Point(10, 20);
  p->label.shown = 0;
  // Kept as a separate string because the live edits below rewrite the label's text.
  const std::u16string before(LabelTextOf(p));
  const int32_t levelBefore = p->label.level;
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion& changed) {
    TypeLabel(sheet, u"Q");
    changed(&sheet, 0);
    EXPECT_EQ(LabelTextOf(p), u"Q");
    EXPECT_EQ(p->label.shown, 1) << "a label typed where there was none is shown";
    // Two edits in a row check that Cancel returns to the name from before the sheet and not to
    // the previous edit, "Q".
    TypeLabel(sheet, u"Qu");
    changed(&sheet, 0);
    EXPECT_EQ(LabelTextOf(p), u"Qu");
    return false;
  });
  EXPECT_FALSE(ShowObjectProperties(false, p, kPropLabel, nullptr));
  EXPECT_EQ(LabelTextOf(p), before);
  EXPECT_EQ(p->label.level, levelBefore);
  EXPECT_EQ(p->label.shown, 0);
}

TEST_F(PropertiesSheetTest, ALongLabelIsCutAtACharacterBoundary) {
  GObj* p = Point(10, 20);
  // 254 letters, then a character of two code units that the 256-unit field
  // (with its terminator) cannot hold whole.
  std::u16string name(254, u'x');
  // The character takes units 255 and 256. The field has room for 255 units beside its terminator,
  // so only half of the pair would fit, and the cut moves back to 254.
  name += u"\U0001D465tail";
  ASSERT_EQ(StoreLabelText(p->label, name), 0);
  // The name is marked as the user's; an automatic name would leave the field empty and nothing
  // would be cut.
  p->label.level = 7;
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(LabelField(sheet), std::u16string(254, u'x'));
    return false;
  });
  ShowObjectProperties(false, p, kPropLabel, nullptr);
  // The object keeps its full 254 + 2 + 4 = 260 units: the shortened copy in the field must not be
  // written back on Cancel.
  EXPECT_EQ(LabelTextOf(p).size(), name.size()) << "a cancelled sheet leaves the name";
}

TEST_F(PropertiesSheetTest, LayerEditsShowAtOnceAndCancelTakesThemBack) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(0, 100);
  GObj* poly = Polygon({a, b, c});
  ASSERT_NE(poly, nullptr);
  const float opacity = poly->opacity;
  const int32_t flags = poly->flags;
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion& changed) {
    EXPECT_EQ(Groups(sheet), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(sheet.groups[kPropLayer][0].state, kPropFieldChoiceAll);
    // The page holds opacity in percent and the object holds a fraction, so 30.0 becomes 0.3.
    sheet.groups[kPropLayer][0].value.real = 30.0;
    // Item 1 stands for bit 0 of the flags. The opposite of the current bit is chosen, so the
    // check works whichever way the polygon starts.
    sheet.groups[kPropLayer][1].value.integer = (flags & 1) ? 0 : 1;
    changed(&sheet, 0);
    EXPECT_FLOAT_EQ(poly->opacity, 0.3f);
    EXPECT_NE(poly->flags & 1, flags & 1);
    return false;
  });
  ShowObjectProperties(false, poly, kPropLayer, nullptr);
  EXPECT_FLOAT_EQ(poly->opacity, opacity);
  EXPECT_EQ(poly->flags & 1, flags & 1);

  // This session does not call the change callback, so the new opacity can only come from the
  // commit at OK.
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
    sheet.groups[kPropLayer][0].value.real = 70.0;
    return true;
  });
  ShowObjectProperties(false, poly, kPropLayer, nullptr);
  EXPECT_FLOAT_EQ(poly->opacity, 0.7f);
}

TEST_F(PropertiesSheetTest, PickingAnotherObjectCommitsTheFirstAndSwitches) {
  GObj* p = Point(10, 20);
  GObj* q = Point(30, 20);
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
    sheet.groups[kPropObject][2].value.integer = 1;  // hide p
    // Item 1 is where a pick arrives, and item 0 is the object the sheet belongs to.
    // Properties_SwitchObject commits the pages of the old object, then moves the pick into item 0
    // and makes it the selection.
    sheet.groups[kPropObject][1].value.data = q;     // the pick session's pick
    EXPECT_EQ(Properties_SwitchObject(nullptr), 1);
    EXPECT_EQ(p->visibility, kObjectHiddenByUser) << "the first object's edits are committed";
    EXPECT_EQ(sheet.groups[kPropObject][0].value.data, q);
    EXPECT_EQ(sketch_->selectionHead, q);
    return false;
  });
  // Starts as true so that the expected false must have been written by the call.
  bool cancelledOnFirst = true;
  EXPECT_FALSE(ShowObjectProperties(false, p, 0, &cancelledOnFirst));
  EXPECT_FALSE(cancelledOnFirst) << "the sheet had left its first object";
  // The final Cancel belongs to q. It must not take back the hiding of p, which was committed at
  // the switch.
  EXPECT_EQ(p->visibility, kObjectHiddenByUser);
  EXPECT_EQ(q->visibility, kObjectShown);
}

TEST_F(PropertiesSheetTest, ShiftKeepsThePageWhenTheNewObjectHasIt) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(0, 100);
  GObj* d = Point(50, 50);
  GObj* poly = Polygon({a, b, c});
  struct Case {
    bool shift;
    GObj* from;
    int32_t page;
    GObj* to;
    int32_t after;
  };
  // Read a row as: Shift state, object and page the sheet opens on, object picked, page
  // afterwards. Without Shift the sheet returns to the Object page; with it the page stays only if
  // the new object has one.
  const Case cases[] = {
      {true, a, kPropLabel, b, kPropLabel},
      {false, a, kPropLabel, b, kPropObject},
      {true, poly, kPropLayer, d, kPropObject},  // a point has no layer page
      {true, d, kPropLabel, poly, kPropLabel},
  };
  for (const Case& c : cases) {
    // The query lambda captures nothing, so it can only read a variable with static storage. The
    // value is assigned on a separate line because a static initialiser would run for the first
    // case only.
    static bool shift;
    shift = c.shift;
    SetShiftKeyQuery([] { return shift; });
    UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
      EXPECT_EQ(sheet.currentGroup, c.page);
      sheet.groups[kPropObject][1].value.data = c.to;
      Properties_SwitchObject(nullptr);
      EXPECT_EQ(sheet.currentGroup, c.after);
      return false;
    });
    ShowObjectProperties(false, c.from, c.page, nullptr);
  }
}

TEST_F(PropertiesSheetTest, TheCommandOpensTheSheetForTheLastSelectedObject) {
  GObj* p = Point(10, 20);
  GObj* q = Point(30, 20);
  // The order matters: q is selected last, so the sheet must open for q, and p drops out of the
  // selection.
  Select({p, q});
  SetRememberedPropertyGroup(kPropLabel);
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][0].value.data, q);
    EXPECT_EQ(sheet.currentGroup, kPropLabel);
    return true;
  });
  Execute(37, 0);
  EXPECT_EQ(sheet_.pickingFlags, std::vector<int>{1});
  EXPECT_EQ(sketch_->selectionHead, q);
  EXPECT_EQ(q->nextSelected, nullptr) << "the sheet's object is the only one selected";

  // With an empty selection the command must return before it opens a dialog, so the list of
  // picking flags stays at one entry.
  Selection_Clear();
  Execute(37, 0);
  EXPECT_EQ(sheet_.pickingFlags.size(), 1u) << "nothing selected: no sheet";
}

TEST_F(PropertiesSheetTest, AToolGivenShowsOnlyTheObjectAndLabelPages) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(0, 100);
  GObj* poly = Polygon({a, b, c});
  // Making the sketch the current script, with one pair and the polygon as given 0, is enough for
  // the sheet to treat the polygon as a tool's given. It asks for the layer page but is offered
  // only groups 0 and 1.
  Script().script = sketch_;
  sketch_->toolDefinition.pairCount = 1;
  poly->givenIndex = 0;
  UserDoes([&](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(Groups(sheet), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(sheet.groups[kPropObject][2].state, kPropFieldDisabled);
    EXPECT_FALSE(PickSessionActive()) << "no picking in a tool's script";
    return false;
  });
  ShowObjectProperties(false, poly, kPropLayer, nullptr);
  EXPECT_EQ(sheet_.pickingFlags, std::vector<int>{0});
  // The pair count has no pair table behind it in this test, so it and the given index are put
  // back before the tear-down.
  poly->givenIndex = -1;
  sketch_->toolDefinition.pairCount = 0;
}

// The Object page's selectable box is the object's selectable flag: unticked,
// the object is no longer found by clicks; ticked again, it is.
TEST_F(PropertiesSheetTest, TheSelectableBoxSetsTheObjectsSelectableFlag) {
  GObj* s = Segment(Point(100, 100), Point(200, 100));
  // The point lies on the segment, 50 away from either end, so the click finds the segment and not
  // an end point.
  const SketchPoint middle{150, 100};
  ASSERT_EQ(HitTest_AtPoint(middle, nullptr, false, nullptr, nullptr), s);
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][6].value.integer, 1);
    EXPECT_EQ(sheet.groups[kPropObject][6].state, kPropFieldEnabled);
    sheet.groups[kPropObject][6].value.integer = 0;
    return true;
  });
  EXPECT_TRUE(ShowObjectProperties(false, s, 0, nullptr));
  // The box is stored in handlesFlag, and hit testing passes over an object where it is 0. The
  // sheet can still be opened for such an object directly, which is how the box gets ticked again
  // below.
  EXPECT_EQ(s->handlesFlag, 0);
  EXPECT_EQ(HitTest_AtPoint(middle, nullptr, false, nullptr, nullptr), nullptr);
  // Cancel leaves the flag as it is.
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][6].value.integer, 0);
    sheet.groups[kPropObject][6].value.integer = 1;
    return false;
  });
  EXPECT_FALSE(ShowObjectProperties(false, s, 0, nullptr));
  EXPECT_EQ(s->handlesFlag, 0);
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    sheet.groups[kPropObject][6].value.integer = 1;
    return true;
  });
  EXPECT_TRUE(ShowObjectProperties(false, s, 0, nullptr));
  EXPECT_EQ(s->handlesFlag, 1);
  EXPECT_EQ(HitTest_AtPoint(middle, nullptr, false, nullptr, nullptr), s);
}

// Counts the script view's refills.
class CountingScriptView : public ScriptViewServices {
 public:
  void FillStepList(int32_t) override { ++fills; }
  int fills = 0;
};

// In a tool's script the label page changes no style; it writes the script's
// lines anew, and the tool is marked changed only when the name or the
// matching changed. A given's selectable box is not offered.
TEST_F(PropertiesSheetTest, InAToolsScriptTheLabelPageRefreshesTheScriptLines) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* ab = Segment(a, b);
  CoreDocument* owner = nullptr;
  ASSERT_EQ(CreateCoreDocument(nullptr, &owner), 0);
  // Cleared so that any later mark on the tool's document comes from the sheets opened here.
  owner->modified = 0;
  CountingScriptView view;
  InstallScriptViewServices(&view);
  // A tool of A and B with the segment as its step, A its given.
  ToolDefinitionData& tool = sketch_->toolDefinition;
  tool.givens = static_cast<GObj**>(CoreAlloc(3 * sizeof(GObj*), kAllocZero));
  tool.genusPairs = static_cast<GenusPair*>(CoreAlloc(sizeof(GenusPair), kAllocZero));
  ASSERT_TRUE(tool.givens && tool.genusPairs);
  tool.givens[0] = a;
  tool.givens[1] = b;
  tool.givens[2] = ab;
  // All three objects, the step included, are counted in givenCount, but only the first has a
  // genus pair; pairCount is what separates the given from the rest.
  tool.givenCount = 3;
  tool.genusPairs[0] = GenusPair{a, a->genus};
  tool.pairCount = 1;
  Script().script = sketch_;
  Script().owner = owner;
  a->givenIndex = 0;
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    EXPECT_EQ(sheet.groups[kPropObject][6].state, kPropFieldDisabled) << "a given keeps its flag";
    return true;
  });
  ShowObjectProperties(false, a, 0, nullptr);
  // The count is taken here because the test does not fix how often the object page refills the
  // list; only the label page's refills are counted from this point.
  const int fillsAfterObjectPage = view.fills;
  EXPECT_EQ(owner->modified, 0);
  // OK without an edit separates the two effects: the lines are filled again, but the tool stays
  // unmodified.
  UserDoes([](PropertySheetState&, const DialogCompletion&) { return true; });
  ShowObjectProperties(false, ab, kPropLabel, nullptr);
  EXPECT_EQ(view.fills, fillsAfterObjectPage + 1) << "the lines are written anew";
  EXPECT_EQ(owner->modified, 0) << "nothing changed";
  UserDoes([](PropertySheetState& sheet, const DialogCompletion&) {
    TypeLabel(sheet, u"Base");
    return true;
  });
  ShowObjectProperties(false, ab, kPropLabel, nullptr);
  EXPECT_EQ(LabelTextOf(ab), u"Base");
  EXPECT_EQ(view.fills, fillsAfterObjectPage + 2);
  EXPECT_EQ(owner->modified, 1);
  a->givenIndex = -1;
  // The script state lets go of the document before it is destroyed, and the view is uninstalled
  // because it is a local of this test.
  Script().owner = nullptr;
  InstallScriptViewServices(nullptr);
  CoreDocument_Destroy(owner);
}

}  // namespace
}  // namespace vgp::testing
