// Nothing a user does to a document escapes the undo history: every command
// the menus offer that changes the sketch (constructions, measurements,
// buttons, styles, colours, labels, visibility, text formats, merge and
// split, layers, preferences), run through its own menu item on a sketch that
// holds every kind of object, marks the document modified and leaves an undo
// step named for it; Undo gives back a document that saves to the bytes it
// saved to before, and Redo the bytes after.
//
// The commands come from the menus themselves: each core item is tried with
// the selections the sketch offers until its state says it applies; a row
// that changes the document and is neither run nor excused fails the
// coverage test.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"
#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/transform/custom_transformation_editor.h"
#include "dialogs/widgets/user_string_list_box.h"
#include "platform/services/string_list_table.h"
#include "support/free_text.h"

namespace vgp::testing {
namespace {

constexpr int kCommandNameList = 1;

// Rows that change no document: files, windows, bars, the view, the
// clipboard's copy, selecting, motions and undo itself.
const std::set<int32_t> kRowsOutsideTheDocument = {
    15, 16, 17, 18, 19, 20, 24, 25, 26, 28, 30, 31, 33, 48, 49, 50, 71, 72, 82, 99, 101, 105, 108, 109, 110, 112,
};
// Commands this test finds still escaping undo, each with what goes wrong;
// they run, and what they do is reported, not failed on.
const std::map<int32_t, const char*> kStillEscaping = {};
// Rows that no selection of the big sketch makes applicable, each with what
// they need; each is run on a small sketch of its own further down.
const std::map<int32_t, const char*> kRowsNotReached = {
    {36, "Perimeter: a polygon interior selected alone; one seeded here leaves Ratio and Arc on circle unreached"},
    {137, "Edit custom transformation: a custom transformation"},
    {139, "Crop picture to polygon: a picture under a polygon"},
};
constexpr int32_t kStrokeStyleRow = 140;
constexpr int32_t kRightArrowRow = 144;
constexpr int32_t kCopyRow = 112;
constexpr int32_t kPasteRow = 113;

// Rows that take objects away or hide them: run last, so that the others
// find what they work on.
const std::vector<int32_t> kRowsThatRemove = {27, 22, 23, 32, 111, 114};

// Accepts every modal dialog that a command opens, as a user clicking OK
// with what the dialog offers; a command that keeps asking is answered with
// Cancel after a few.
class DialogAnswerer {
 public:
  // Accepts the first `accepts` dialogs and cancels the others.
  explicit DialogAnswerer(int accepts = 6) : accepts_(accepts) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A dialog that lets the user pick in the sketch runs without being modal.
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (dialog) break;
        if (auto* shown = qobject_cast<QDialog*>(top); shown && shown->isVisible()) dialog = shown;
      }
      if (!dialog) return;
      if (++answered_ <= accepts_) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    timer_.start();
  }
  ~DialogAnswerer() {
    timer_.stop();
    // A dialog left open without a modal loop goes the way Cancel goes.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    }
  }

 private:
  QTimer timer_;
  int accepts_;
  int answered_ = 0;
};

// Where two saves part, for a message that says more than "not equal".
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i);
}

class EveryCommandUndoTest : public ShellTest {
 protected:
  // The document as Save writes it. Save keeps the selection too, which
  // Undo and Redo set as they go (the parents of what an undone step made):
  // the bytes compared are those of the document with nothing selected.
  std::vector<uint8_t> Saved() {
    // Saving is input: a blink that an undo or redo began ends first.
    FinishStepAnimations();
    std::vector<GObj*> selected;
    for (GObj* o = Page()->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.insert(selected.begin(), o);
    {
      FrontSketchScope front;
      Selection_Clear();
    }
    const std::vector<uint8_t> bytes = SavedAsItIs();
    Select(selected);
    return bytes;
  }
  std::vector<uint8_t> SavedAsItIs() {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    EXPECT_EQ(WriteDocumentFile(h, Document()->Core(), kSaveCurrent), 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    return bytes;
  }
  // The document as it is after Save: not modified.
  void MarkSaved() {
    MarkPagesSaved(Document()->Core());
    SetDocumentModified(Document()->Core(), false);
    Settle();
    ASSERT_FALSE(Document()->IsModified());
  }
  QAction* RowAction(int32_t row) {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(row, slot)) return nullptr;
    return frame_->Menus()->Builder()->BoundAction(slot);
  }
  QAction* UndoAction(bool undo) { return RowAction(undo ? kUndoCommandRow : kRedoCommandRow); }
  // Edit > Undo chosen with its state as the menu shows it.
  void UndoFromMenu() {
    frame_->Menus()->OnInitMenu();
    QAction* undo = UndoAction(true);
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    Settle();
  }

  void Select(const std::vector<GObj*>& objects) {
    FrontSketchScope front;
    Selection_Clear();
    for (GObj* o : objects) Selection_Add(o);
  }
  static bool Selectable(const GObj* o) {
    const ClassDescriptor* row = KindDescriptorOf(o);
    return o->visibility == kObjectShown && o->defined && row && row->drawSelected;
  }
  std::vector<GObj*> Shown() const {
    std::vector<GObj*> out;
    for (GObj* o : Objects()) {
      if (Selectable(o)) out.push_back(o);
    }
    return out;
  }
  // The selections tried for a command, simplest first: none; each object;
  // two of the objects that stand for their kind and type; one of them with
  // two points; three and four points.
  std::vector<std::vector<GObj*>> Candidates() const {
    const std::vector<GObj*> shown = Shown();
    std::vector<GObj*> points;
    std::vector<GObj*> standIns;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (GObj* o : shown) {
      if (o->kind == kPointKind && o->constraint == kFreeRow && points.size() < 4) points.push_back(o);
      if (seen.insert({o->kind, o->genus}).second) standIns.push_back(o);
    }
    std::vector<std::vector<GObj*>> out = {{}};
    for (GObj* o : shown) out.push_back({o});
    for (GObj* a : standIns) {
      for (GObj* b : standIns) {
        if (a != b) out.push_back({a, b});
      }
    }
    if (points.size() >= 2) {
      for (GObj* x : standIns) {
        if (x == points[0] || x == points[1]) continue;
        out.push_back({x, points[0], points[1]});
        out.push_back({points[0], points[1], x});
      }
    }
    if (points.size() >= 3) out.push_back({points[0], points[1], points[2]});
    if (points.size() >= 4) out.push_back(points);
    return out;
  }
  // The first selection under which the row applies.
  bool SelectForRow(int32_t row) {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(row, slot)) return false;
    for (const std::vector<GObj*>& candidate : Candidates()) {
      Select(candidate);
      FrontSketchScope front;
      UpdateCommandConditions();
      CommandState state;
      if (EvaluateCommandRow(row, slot, state) != 0) return true;
    }
    return false;
  }

  // Runs the change and checks the four things it owes the user: each that
  // fails is a failure of the test, or, for a command known to escape, is
  // reported. Answers false when the change changed nothing. The dialogs the
  // change opens are accepted, after `accepts` of them cancelled.
  bool CheckStep(const std::string& what, const std::function<void()>& change, bool knownToEscape = false,
                 int accepts = 6) {
    std::vector<std::string> problems;
    const bool changed = RunStep(what, change, problems, accepts);
    for (const std::string& problem : problems) {
      if (knownToEscape) {
        known_.push_back(problem);
      } else {
        ADD_FAILURE() << problem;
        escaped_.push_back(problem);
      }
    }
    return changed;
  }
  bool RunStep(const std::string& what, const std::function<void()>& change, std::vector<std::string>& problems,
               int accepts) {
    MarkSaved();
    const std::vector<uint8_t> before = Saved();
    UndoRecord* head = Page()->undoHead;
    {
      DialogAnswerer answerer(accepts);
      change();
      Settle();
    }
    // A blink the step began ends as the next input would end it.
    FinishStepAnimations();
    Settle();
    const bool modified = Document()->IsModified();
    const std::vector<uint8_t> after = Saved();
    if (after == before && Page()->undoHead == head) return false;
    ++changed_;
    if (!modified) problems.push_back(what + " does not mark the document modified");
    if (Page()->undoHead == head) {
      problems.push_back(what + " changes the document without an undo step");
      return true;
    }
    std::u16string name;
    {
      FrontSketchScope front;
      name = DescribeUndoCommand(kUndoCommand);
    }
    if (name == GetListString(kCommandNameList, kUndoCommand - 1))
      problems.push_back(what + ": the undo step has no name");
    frame_->Menus()->OnInitMenu();
    QAction* undo = UndoAction(true);
    if (!undo || !undo->isEnabled()) {
      problems.push_back(what + ": Undo is not offered");
      return true;
    }
    undo->trigger();
    Settle();
    const std::vector<uint8_t> undone = Saved();
    if (undone != before) {
      problems.push_back(what + ": Undo does not give back the document saved before (" +
                         FirstDifference(undone, before) + ")");
    }
    frame_->Menus()->OnInitMenu();
    QAction* redo = UndoAction(false);
    if (!redo || !redo->isEnabled()) {
      problems.push_back(what + ": Redo is not offered");
      return true;
    }
    redo->trigger();
    Settle();
    const std::vector<uint8_t> redone = Saved();
    if (redone != after) {
      problems.push_back(what + ": Redo does not give back the document saved after (" +
                         FirstDifference(redone, after) + ")");
    }
    return true;
  }

  // The row's item chosen with the objects selected, as one checked step.
  bool ChooseCheckedRow(int32_t row, const std::vector<GObj*>& selection) {
    Select(selection);
    frame_->Menus()->OnInitMenu();
    QAction* action = RowAction(row);
    if (!action || !action->isEnabled()) return false;
    return CheckStep("row " + std::to_string(row), [action] { action->trigger(); });
  }

  bool RunRow(int32_t row) {
    QAction* action = RowAction(row);
    if (!action || !SelectForRow(row)) return false;
    frame_->Menus()->OnInitMenu();
    if (!action->isEnabled()) return false;
    ran_.insert(row);
    return CheckStep(
        "row " + std::to_string(row) + " \"" + action->text().toStdString() + "\"", [action] { action->trigger(); },
        kStillEscaping.count(row) != 0);
  }

  // The menus holding the item are about to show: they set its state.
  void ShowMenusOf(QAction* item) {
    for (QMenu* menu : frame_->findChildren<QMenu*>()) {
      if (menu->actions().contains(item)) emit menu->aboutToShow();
    }
    frame_->Menus()->OnInitMenu();
  }

  // The main window's own items of the menus whose commands are of a kind.
  std::vector<QAction*> FrameItems(FrameCommand kind) const {
    std::vector<QAction*> out;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
      for (QAction* a : menu->actions()) {
        if (a->menu()) walk(a->menu());
        bool ok = false;
        const uint32_t command = a->data().toUInt(&ok);
        if (ok && FrameCommandOf(command) == kind) out.push_back(a);
      }
    };
    for (QAction* top : frame_->menuBar()->actions()) {
      if (top->menu()) walk(top->menu());
    }
    return out;
  }

  // The seed the menus cannot make: free points drawn with the point tool,
  // a pen stroke, a text.
  void Seed() {
    Use(kPointTool);
    for (QPoint at : {QPoint{150, 150}, QPoint{320, 170}, QPoint{230, 320}, QPoint{420, 260}}) Click(at);
    Use(kMarkerTool);
    Drag({480, 80}, {600, 120});
    Use(kMoveArrowTool);
    Settle();
    FrontSketchScope front;
    TextBlockInit init;
    init.caption = CreateAsciiTextNode(nullptr, "note");
    init.hasPosition = true;
    init.x = 60;
    init.y = 420;
    GObj* text = CreateFreeText(init);
    ASSERT_NE(text, nullptr);
    // Laid out as the text tool lays out the boxes it makes.
    Text_RefreshLayout(text);
    Selection_Clear();
  }

  // A tick mark the marker puts on a circle drawn with the compass, for the
  // arrowheads. Made after the first pass, so that the rows that pass runs
  // find the selections they found without it.
  void SeedTickMark() {
    Use(kCompassTool);
    Click({700, 470});
    Click({740, 470});
    Use(kMarkerTool);
    Click({700, 510});
    Use(kMoveArrowTool);
    Settle();
    EXPECT_EQ(Objects(kTickMarkKind).size(), 1u);
  }

  std::set<int32_t> ran_;
  std::vector<std::string> escaped_;
  std::vector<std::string> known_;
  int changed_ = 0;
};

TEST_F(EveryCommandUndoTest, SavingTwiceGivesTheSameBytes) {
  Seed();
  EXPECT_EQ(Saved(), Saved());
}

TEST_F(EveryCommandUndoTest, EveryCommandOfTheMenusIsOneUndoStepThatGivesTheBytesBack) {
  Seed();
  std::set<int32_t> removing(kRowsThatRemove.begin(), kRowsThatRemove.end());
  // Two passes: the second finds what the first one made.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) SeedTickMark();
    for (int32_t row = 0; row < kCommandRowCount; ++row) {
      if (kRowsOutsideTheDocument.count(row) || removing.count(row) || (pass == 1 && ran_.count(row))) continue;
      RunRow(row);
    }
  }
  // The arrowheads whose style or direction the new tick mark already had,
  // once the others have changed it.
  for (int32_t row : {kRightArrowRow, kStrokeStyleRow}) {
    EXPECT_TRUE(RunRow(row)) << "row " << row << " changes nothing";
  }
  // The looks of everything at once: the colours and the text formats of the
  // menus on the whole sketch.
  for (FrameCommand kind : {FrameCommand::kColour, FrameCommand::kTextStyle, FrameCommand::kFont}) {
    std::vector<QAction*> items = FrameItems(kind);
    EXPECT_FALSE(items.empty()) << "no menu item of kind " << static_cast<int>(kind);
    if (items.size() > 3) items.resize(3);
    for (QAction* item : items) {
      Select(Shown());
      ShowMenusOf(item);
      EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
      CheckStep("menu item \"" + item->text().toStdString() + "\"", [item] { item->trigger(); });
    }
  }
  // Paste wants something copied: the whole sketch, copied from the menu.
  Select(Shown());
  frame_->Menus()->OnInitMenu();
  if (QAction* copy = RowAction(kCopyRow); copy && copy->isEnabled()) {
    copy->trigger();
    Settle();
  }
  RunRow(kPasteRow);
  for (int32_t row : kRowsThatRemove) RunRow(row);
  EXPECT_GT(changed_, 40);
  for (const std::string& what : known_) std::printf("still escaping undo: %s\n", what.c_str());
  // A command listed as escaping that no longer does leaves the list.
  for (const auto& [row, why] : kStillEscaping) {
    const std::string prefix = "row " + std::to_string(row) + " ";
    const bool found = std::any_of(known_.begin(), known_.end(),
                                   [&](const std::string& problem) { return problem.rfind(prefix, 0) == 0; });
    EXPECT_TRUE(found || !ran_.count(row)) << "row " << row << " no longer escapes undo: " << why;
  }
  // Every row of the menus that can change the document was run.
  std::string missing;
  for (int32_t row = 0; row < kCommandRowCount; ++row) {
    QAction* action = RowAction(row);
    if (!action || kRowsOutsideTheDocument.count(row) || kRowsNotReached.count(row) || ran_.count(row)) continue;
    missing += " " + std::to_string(row) + " \"" + action->text().toStdString() + "\"";
  }
  EXPECT_TRUE(missing.empty()) << "rows never applicable:" << missing;
}

constexpr int32_t kArcOnCircleRow = 115;
constexpr int32_t kCoordinatesRow = 46;

TEST_F(EveryCommandUndoTest, AColourFromTheMenuIsAStepForAPenStrokeAndACircle) {
  Use(kMarkerTool);
  Drag({300, 300}, {420, 340});
  Use(kCompassTool);
  Click({150, 150});
  Click({200, 150});
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  ASSERT_EQ(Objects(kCircleKind).size(), 1u);
  const std::vector<QAction*> colours = FrameItems(FrameCommand::kColour);
  ASSERT_GE(colours.size(), 2u);
  for (GObj* coloured : {Objects(kPictureKind)[0], Objects(kCircleKind)[0]}) {
    // The first colour of the menu that the object does not have yet.
    bool changed = false;
    for (size_t i = 0; i < colours.size() && !changed; ++i) {
      Select({coloured});
      QAction* colour = colours[i];
      ShowMenusOf(colour);
      ASSERT_TRUE(colour->isEnabled());
      changed = CheckStep("colour of kind " + std::to_string(coloured->kind), [colour] { colour->trigger(); });
    }
    EXPECT_TRUE(changed) << "kind " << static_cast<int>(coloured->kind);
  }
  EXPECT_TRUE(escaped_.empty());
}

// An arc on a circle dashes the circle it is drawn on; undoing the arc gives
// the circle its line back.
TEST_F(EveryCommandUndoTest, UndoingAnArcOnACircleGivesTheCircleItsLineBack) {
  Use(kCompassTool);
  Click({200, 200});
  Click({280, 200});
  Use(kMoveArrowTool);
  GObj* circle = Objects(kCircleKind)[0];
  const int32_t line = circle->style[1];
  Use(kPointTool);
  Click({200, 280});
  Click({120, 200});
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_GE(points.size(), 4u);
  ASSERT_TRUE(ChooseCheckedRow(kArcOnCircleRow, {circle, points[2], points[3]}));
  ASSERT_EQ(Objects(kArcKind).size(), 1u);
  EXPECT_NE(circle->style[1], line) << "the arc dashes its circle";
  UndoFromMenu();
  EXPECT_EQ(circle->style[1], line);
  EXPECT_TRUE(escaped_.empty());
}

// Coordinates of a point in an empty sketch make a grid and name the point;
// undoing them takes both back.
TEST_F(EveryCommandUndoTest, UndoingCoordinatesHidesTheNameTheyShowed) {
  Use(kPointTool);
  Click({200, 200});
  Use(kMoveArrowTool);
  GObj* point = Objects(kPointKind)[0];
  ASSERT_EQ(point->label.shown, 0);
  ASSERT_TRUE(ChooseCheckedRow(kCoordinatesRow, {point}));
  UndoFromMenu();
  EXPECT_EQ(point->label.shown, 0);
  EXPECT_TRUE(escaped_.empty());
}

constexpr int32_t kSplitPointRow = 27;
constexpr int32_t kLengthOfSegmentRow = 34;

// A point split in two, its segment measured and its coordinates shown: the
// captions quoting it name the point each hangs from, after Undo as after
// Redo, and the segment's name composed from the new point comes back whole.
TEST_F(EveryCommandUndoTest, UndoingASplitGivesTheCaptionsQuotingThePointTheirNamesBack) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kStraightKind).size(), 1u);
  GObj* segment = Objects(kStraightKind)[0];
  GObj* point = Objects(kPointKind)[0];
  ASSERT_TRUE(ChooseCheckedRow(kLengthOfSegmentRow, {segment}));
  ASSERT_TRUE(ChooseCheckedRow(kCoordinatesRow, {point}));
  const size_t points = Objects(kPointKind).size();
  ASSERT_TRUE(ChooseCheckedRow(kSplitPointRow, {point}));
  EXPECT_EQ(Objects(kPointKind).size(), points + 1);
  EXPECT_TRUE(escaped_.empty());
}

constexpr int32_t kRotateRow = 11;

// Rotating names the centre it turns about; undoing the rotation gives the
// centre back unnamed, so that the document saves as it did.
TEST_F(EveryCommandUndoTest, UndoingARotationGivesTheCentreBackUnnamed) {
  Use(kPointTool);
  for (QPoint at : {QPoint{150, 150}, QPoint{320, 170}, QPoint{230, 320}}) Click(at);
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 3u);
  std::vector<int32_t> levels;
  for (GObj* p : points) levels.push_back(p->label.level);
  ASSERT_TRUE(ChooseCheckedRow(kRotateRow, points));
  UndoFromMenu();
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i]->label.level, levels[i]) << i;
  EXPECT_TRUE(escaped_.empty());
}

constexpr int32_t kShowLabelsRow = 73;

// The rotation's dialog names the centre it shows; cancelled, it leaves that
// name as a step of its own, and the letters go on after it: no point is then
// named the same.
TEST_F(EveryCommandUndoTest, CancellingARotationLeavesNoNameTwice) {
  Use(kPointTool);
  for (QPoint at : {QPoint{150, 150}, QPoint{320, 170}, QPoint{230, 320}}) Click(at);
  Use(kMoveArrowTool);
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 3u);
  {
    FrontSketchScope front;
    Marks_Set(kMarkCentre, points[1], nullptr, true);
  }
  Select({points[0]});
  frame_->Menus()->OnInitMenu();
  QAction* rotate = RowAction(kRotateRow);
  ASSERT_TRUE(rotate && rotate->isEnabled());
  // Cancelled, the rotation leaves the document as it was: not even the name
  // its dialog gave the centre stays, so there is no step to undo.
  EXPECT_FALSE(CheckStep(
      "rotation cancelled", [rotate] { rotate->trigger(); }, false, 0));
  ASSERT_EQ(Objects(kPointKind).size(), 3u) << "a cancelled rotation makes nothing";
  Select(points);
  frame_->Menus()->OnInitMenu();
  QAction* show = RowAction(kShowLabelsRow);
  ASSERT_TRUE(show && show->isEnabled());
  show->trigger();
  Settle();
  std::set<std::u16string> names;
  for (GObj* p : points) {
    const std::u16string name(LabelTextOf(p));
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << "two points are named " << QString::fromStdU16String(name).toStdString();
  }
}

constexpr int32_t kPointOnObjectRow = 0;
constexpr int32_t kMidpointRow = 1;
constexpr int32_t kLengthRow = 34;
constexpr int32_t kAreaRow = 39;
constexpr int32_t kHideShowButtonRow = 51;
constexpr int32_t kHideRow = 22;

class ObjectsKeepWhatTheUserSawTest : public EveryCommandUndoTest {
 protected:
  // Chooses the row's item with the objects selected; false when it does not apply.
  bool Choose(int32_t row, const std::vector<GObj*>& selection) {
    Select(selection);
    frame_->Menus()->OnInitMenu();
    QAction* action = RowAction(row);
    if (!action || !action->isEnabled()) return false;
    {
      DialogAnswerer answerer;
      action->trigger();
      Settle();
    }
    Settle();
    return true;
  }
  static std::u16string Name(const GObj* o) { return std::u16string(LabelTextOf(o)); }
  // A circle drawn with the compass and a hide/show button made for it from the menu.
  GObj* CircleWithAHideButton() {
    Use(kCompassTool);
    Click({200, 320});
    Click({270, 320});
    Use(kMoveArrowTool);
    EXPECT_TRUE(Choose(kHideShowButtonRow, {Objects(kCircleKind)[0]}));
    const std::vector<GObj*> buttons = Objects(kButtonKind);
    EXPECT_EQ(buttons.size(), 1u);
    return buttons.empty() ? nullptr : buttons[0];
  }
};

// A measurement names what it measures by the name the object shows; making
// something on that object leaves the name as it was.
TEST_F(ObjectsKeepWhatTheUserSawTest, BuildingOnAMeasuredObjectKeepsTheNameItsCaptionShows) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  Use(kCompassTool);
  Click({200, 320});
  Click({270, 320});
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kStraightKind).size(), 1u);
  ASSERT_EQ(Objects(kCircleKind).size(), 1u);
  GObj* segment = Objects(kStraightKind)[0];
  GObj* circle = Objects(kCircleKind)[0];
  ASSERT_TRUE(Choose(kLengthRow, {segment}));
  ASSERT_TRUE(Choose(kAreaRow, {circle}));
  const std::u16string segmentName = Name(segment);
  const std::u16string circleName = Name(circle);
  EXPECT_EQ(segmentName.size(), 2u);
  ASSERT_TRUE(Choose(kMidpointRow, {segment}));
  ASSERT_TRUE(Choose(kPointOnObjectRow, {circle}));
  EXPECT_EQ(Name(segment), segmentName);
  EXPECT_EQ(Name(circle), circleName);
}

// A button that hid an object is deleted: the object stays as the user last saw it.
TEST_F(ObjectsKeepWhatTheUserSawTest, DeletingAHideButtonLeavesWhatItHidHidden) {
  GObj* button = CircleWithAHideButton();
  ASSERT_NE(button, nullptr);
  GObj* circle = Objects(kCircleKind)[0];
  {
    FrontSketchScope front;
    Button_Click(button);
  }
  // A new button fades what it hides: the fade is over, as the next input leaves it.
  Settle();
  FinishStepAnimations();
  Settle();
  ASSERT_NE(circle->visibility, kObjectShown);
  // Selected with the arrow and deleted with the Delete key.
  Select({button});
  frame_->OnCommand(kDeleteKeyCommand);
  Settle();
  EXPECT_TRUE(Objects(kButtonKind).empty());
  const std::vector<GObj*> circles = Objects(kCircleKind);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NE(circles[0]->visibility, kObjectShown);
}

// Hiding a button's target from the menu turns the button to "show"; Undo
// turns it back with its name as it was, and the face drawn around the name
// keeps its size, so that a repaint of any part of the view finds it.
TEST_F(ObjectsKeepWhatTheUserSawTest, UndoingTheHidingOfAButtonsTargetGivesTheButtonItsFaceBack) {
  GObj* button = CircleWithAHideButton();
  ASSERT_NE(button, nullptr);
  GObj* circle = Objects(kCircleKind)[0];
  const Rect16 face = button->bounds;
  const int32_t level = button->label.level;
  const std::u16string name = Name(button);
  ASSERT_GT(face.right - face.left, 20);
  ASSERT_TRUE(ChooseCheckedRow(kHideRow, {circle}));
  ASSERT_NE(circle->visibility, kObjectShown);
  EXPECT_NE(Name(button), name) << "the button now shows the circle";
  UndoFromMenu();
  EXPECT_EQ(circle->visibility, kObjectShown);
  EXPECT_EQ(Name(button), name);
  EXPECT_EQ(button->label.level, level);
  EXPECT_EQ(button->bounds, face);
  EXPECT_TRUE(escaped_.empty());
}

constexpr int32_t kPerimeterRow = 36;
constexpr int32_t kDefineTransformationRow = 136;
constexpr int32_t kEditTransformationRow = 137;
constexpr int32_t kCropPictureRow = 139;
constexpr int32_t kClearRow = 114;
constexpr int32_t kCutRow = 111;

// The rows the big sketch cannot reach, each on a sketch made for it with the
// tools and menus, run as one checked step.
struct OwnSketchCase {
  int32_t row;
  const char* sketch;
};
void PrintTo(const OwnSketchCase& c, std::ostream* out) { *out << "row " << c.row << ", " << c.sketch; }

class RowsOfTheirOwnSketchTest : public EveryCommandUndoTest, public ::testing::WithParamInterface<OwnSketchCase> {
 protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    Settle();
    EveryCommandUndoTest::TearDown();
  }
  // A triangle drawn with the polygon tool, closed on its first corner.
  GObj* Triangle(QPoint a, QPoint b, QPoint c) {
    Use(kPolygonTool);
    for (QPoint at : {a, b, c, a}) Click(at);
    Use(kMoveArrowTool);
    const std::vector<GObj*> polygons = Objects(kPolygonKind);
    EXPECT_EQ(polygons.size(), 1u);
    return polygons.empty() ? nullptr : polygons[0];
  }
  // A picture copied from elsewhere and pasted from the menu.
  GObj* PastedPicture() {
    QImage image(200, 160, QImage::Format_ARGB32);
    image.fill(Qt::green);
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    EXPECT_EQ(CurrentClipboardState().flags.picture, 1);
    Select({});
    frame_->Menus()->OnInitMenu();
    QAction* paste = RowAction(kPasteRow);
    EXPECT_TRUE(paste && paste->isEnabled());
    if (paste) paste->trigger();
    Settle();
    const std::vector<GObj*> pictures = Objects(kPictureKind);
    EXPECT_EQ(pictures.size(), 1u);
    return pictures.empty() ? nullptr : pictures[0];
  }
  // A segment's end and its midpoint made a custom transformation from the
  // menu, named as the naming dialog proposes.
  void MidpointTransformation() {
    Use(kSegmentTool);
    Click({120, 200});
    Click({360, 240});
    Use(kMoveArrowTool);
    ASSERT_EQ(Objects(kStraightKind).size(), 1u);
    ASSERT_TRUE(ChooseCheckedRow(kMidpointRow, {Objects(kStraightKind)[0]}));
    const std::vector<GObj*> points = Objects(kPointKind);
    ASSERT_EQ(points.size(), 3u);
    Select({points[2], points[0]});
    frame_->Menus()->OnInitMenu();
    QAction* define = RowAction(kDefineTransformationRow);
    ASSERT_TRUE(define && define->isEnabled());
    // Defining it is a step of its own, held to the same checks.
    EXPECT_TRUE(CheckStep("row " + std::to_string(kDefineTransformationRow), [define] { define->trigger(); }));
    frame_->Menus()->OnInitMenu();
    ASSERT_EQ(frame_->Menus()->Builder()->TransformationItems().size(), 1);
  }
};

TEST_P(RowsOfTheirOwnSketchTest, IsOneUndoStepThatGivesTheBytesBack) {
  const OwnSketchCase& c = GetParam();
  std::vector<GObj*> selection;
  std::function<void()> answer = [] {};
  switch (c.row) {
    case kPerimeterRow:
      selection = {Triangle({200, 120}, {380, 160}, {260, 330})};
      break;
    case kEditTransformationRow:
      MidpointTransformation();
      // The editor's first transformation deleted, and OK.
      answer = [] {
        auto* editor = qobject_cast<CEditCustTransDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->List()->setCurrentRow(0);
        qobject_cast<QPushButton*>(editor->control(CEditCustTransDialog::kDeleteButton))->click();
        qobject_cast<QPushButton*>(editor->control(kIdOk))->click();
      };
      break;
    case kClearRow:
    case kCutRow: {
      MidpointTransformation();
      // The image point cleared, or the pre-image cut: either takes the map.
      const std::vector<GObj*> points = Objects(kPointKind);
      ASSERT_EQ(points.size(), 3u);
      selection = {c.row == kClearRow ? points[2] : points[0]};
      break;
    }
    case kCropPictureRow: {
      GObj* picture = PastedPicture();
      ASSERT_NE(picture, nullptr);
      const Rect16 box = picture->bounds;
      const QPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
      GObj* triangle = Triangle(centre + QPoint(-40, -30), centre + QPoint(40, -20), centre + QPoint(0, 40));
      selection = {picture, triangle};
      break;
    }
  }
  ASSERT_FALSE(HasFailure());
  Select(selection);
  frame_->Menus()->OnInitMenu();
  QAction* action = RowAction(c.row);
  ASSERT_TRUE(action && action->isEnabled()) << "row " << c.row;
  const size_t objects = Objects().size();
  if (c.row == kCropPictureRow) {
    // The item names what it crops, by the picture's and the polygon's types.
    auto typeName = [](const GObj* o) { return QString::fromStdU16String(GetTypeNameField(o->genus, 0, 0)); };
    ASSERT_FALSE(typeName(selection[0]).isEmpty());
    ASSERT_FALSE(typeName(selection[1]).isEmpty());
    EXPECT_EQ(action->text().section(u'\t', 0, 0).toStdString(),
              (QStringLiteral("剪裁") + typeName(selection[0]) + QStringLiteral("到") + typeName(selection[1]))
                  .toStdString());
  }
  const bool takesTheMap = c.row == kClearRow || c.row == kCutRow;
  const QString map = takesTheMap ? frame_->Menus()->Builder()->TransformationItems().value(0)->text() : QString();
  EXPECT_TRUE(CheckStep(
      "row " + std::to_string(c.row),
      [&] {
        QTimer::singleShot(0, answer);
        action->trigger();
      },
      kStillEscaping.count(c.row) != 0))
      << "row " << c.row << " changes nothing";
  if (kStillEscaping.count(c.row)) {
    EXPECT_FALSE(known_.empty()) << "row " << c.row << " no longer escapes undo: " << kStillEscaping.at(c.row);
    for (const std::string& what : known_) std::printf("still escaping undo: %s\n", what.c_str());
  }
  if (c.row == kEditTransformationRow) {
    frame_->Menus()->OnInitMenu();
    EXPECT_TRUE(frame_->Menus()->Builder()->TransformationItems().isEmpty());
  } else if (takesTheMap) {
    EXPECT_LT(Objects().size(), objects);
    frame_->Menus()->OnInitMenu();
    EXPECT_TRUE(frame_->Menus()->Builder()->TransformationItems().isEmpty());
    // Undone from the menu, the Transform menu offers the map again by its name.
    RowAction(kUndoCommandRow)->trigger();
    Settle();
    frame_->Menus()->OnInitMenu();
    const QList<QAction*> items = frame_->Menus()->Builder()->TransformationItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), map);
  } else {
    EXPECT_EQ(Objects().size(), objects + 1) << "row " << c.row;
  }
  EXPECT_TRUE(escaped_.empty());
}

const OwnSketchCase kOwnSketchCases[] = {
    {kPerimeterRow, "a triangle's interior selected alone"},
    {kEditTransformationRow, "a custom transformation, deleted in the editor"},
    {kCropPictureRow, "a pasted picture under a triangle"},
    {kClearRow, "a custom transformation whose image point is cleared"},
    {kCutRow, "a custom transformation whose pre-image point is cut"},
};
INSTANTIATE_TEST_SUITE_P(RowsTheBigSketchCannotReach, RowsOfTheirOwnSketchTest, ::testing::ValuesIn(kOwnSketchCases),
                         [](const ::testing::TestParamInfo<OwnSketchCase>& info) {
                           return "Row" + std::to_string(info.param.row);
                         });

// A row the big sketch cannot reach is excused there only because a sketch
// of its own runs it here.
TEST(RowsTheBigSketchCannotReach, EachHasASketchOfItsOwn) {
  for (const auto& [row, needs] : kRowsNotReached) {
    const bool covered = std::any_of(std::begin(kOwnSketchCases), std::end(kOwnSketchCases),
                                     [row = row](const OwnSketchCase& c) { return c.row == row; });
    EXPECT_TRUE(covered) << "row " << row << ": " << needs;
  }
}

}  // namespace
}  // namespace vgp::testing
