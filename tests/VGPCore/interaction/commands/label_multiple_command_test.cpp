// Labelling several objects: the record the dialog starts from, the text
// callback, and the labels the selection gets on OK.

#include "VGPCore/interaction/commands/label_multiple_command.h"

#include <string>
#include <vector>

#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/commands/command_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kLabelCommand = 65;

class LabelMultipleTest : public CommandTest {
 protected:
  std::vector<GObj*> FivePoints() {
    std::vector<GObj*> points;
    for (int i = 0; i < 5; ++i) points.push_back(Point(10.0 * i, 5.0 * i));
    // Cleared after the points are made, so the selection holds these five alone, in index order,
    // whatever was selected before.
    Selection_Clear();
    for (GObj* p : points) Selection_Add(p);
    return points;
  }
  // Copies the texts into strings, so a list taken before the command can be compared after labels
  // have changed.
  static std::vector<std::u16string> Labels(const std::vector<GObj*>& objects) {
    std::vector<std::u16string> labels;
    for (GObj* o : objects) labels.emplace_back(LabelTextOf(o));
    return labels;
  }
  // OK on the next label dialog after the edit.
  void AnswerWith(std::function<void(LabelDialogRecord&)> edit) {
    // The answer and the edit are queued as a pair: the edit changes the record as a user would,
    // and true stands for OK.
    host_.dialogAnswers.push_back(true);
    host_.dialogEdits.push_back([edit = std::move(edit)](int kind, void* record) {
      ASSERT_EQ(kind, kDialogLabelMultiple);
      edit(*static_cast<LabelDialogRecord*>(record));
    });
  }
  static void SetStart(LabelDialogRecord& record, std::u16string_view text) {
    // The copy stops one short of the capacity and writes no terminator, so the next line adds it;
    // a longer text is cut.
    text.copy(record.startLabel, kStartLabelCapacity - 1);
    record.startLabel[std::min(text.size(), kStartLabelCapacity - 1)] = u'\0';
  }
};

TEST_F(LabelMultipleTest, FivePointsGetTheRunInTheOrderTheyWereSelectedAndShowIt) {
  const std::vector<GObj*> points = FivePoints();
  std::u16string offered;
  int32_t boxFlags = 0;
  // The offered text and flags are read before SetStart overwrites the start label.
  AnswerWith([&](LabelDialogRecord& record) {
    offered = record.startLabel;
    boxFlags = record.showLabelsFlags;
    SetStart(record, u"P[1]");
  });
  Execute(kLabelCommand, 0);
  // The dialog offered the name the first point would be given next.
  EXPECT_EQ(offered, u"A");
  EXPECT_EQ(boxFlags, kLabelSlotEnabled | kLabelSlotVisible);
  EXPECT_EQ(Labels(points), (std::vector<std::u16string>{u"P[1]", u"P[2]", u"P[3]", u"P[4]", u"P[5]"}));
  for (GObj* p : points) {
    EXPECT_EQ(p->label.level, kLabelLevelUser);
    EXPECT_TRUE(IsLabelVisible(p));
  }
  // The automatic names were not spent: the next point is still A.
  GObj* next = Point(90, 90);
  // P[1] to P[5] are user labels outside the automatic run, so A is still free.
  EXPECT_EQ(GetLabelText(next, kLabelLevelAutomatic), u"A");
}

TEST_F(LabelMultipleTest, ARunOfTheAutomaticNamesSpendsThemAndTheBoxCanLeaveLabelsHidden) {
  const std::vector<GObj*> points = FivePoints();
  // The start label stays as offered, so the run is A to E and the next automatic name is F.
  AnswerWith([](LabelDialogRecord& record) { record.showLabels = 0; });
  Execute(kLabelCommand, 0);
  EXPECT_EQ(Labels(points), (std::vector<std::u16string>{u"A", u"B", u"C", u"D", u"E"}));
  for (GObj* p : points) EXPECT_FALSE(IsLabelVisible(p));
  GObj* next = Point(90, 90);
  EXPECT_EQ(GetLabelText(next, kLabelLevelAutomatic), u"F");
}

TEST_F(LabelMultipleTest, CancelChangesNothingAndAnEmptySelectionOpensNoDialog) {
  const std::vector<GObj*> points = FivePoints();
  const std::vector<std::u16string> before = Labels(points);
  host_.dialogAnswers.push_back(false);
  Execute(kLabelCommand, 0);
  EXPECT_EQ(Labels(points), before);
  Selection_Clear();
  // Emptied so that a dialog opened by the direct call below would be the sole entry.
  host_.calls.clear();
  LabelMultipleObjects();
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(LabelMultipleTest, TheFirstObjectsOwnNameStartsTheRunAndShownLabelsGreyTheBox) {
  const std::vector<GObj*> points = FivePoints();
  // A name of its own on the first object takes the place of the automatic A in the start label.
  SetUserLabel(points[0], u"K", false);
  for (GObj* p : points) ShowObjectLabel(p, true, nullptr, false);
  LabelDialogRecord record;
  ASSERT_TRUE(PrepareLabelDialogRecord(record));
  EXPECT_EQ(std::u16string(record.startLabel), u"K");
  // Visible without enabled is the greyed state: with the five labels already shown, the box has
  // nothing to offer. OK stays enabled.
  EXPECT_EQ(record.showLabelsFlags, kLabelSlotVisible);
  EXPECT_EQ(record.okFlags, kLabelSlotEnabled | kLabelSlotVisible);
}

TEST_F(LabelMultipleTest, TheCallbackTurnsKeywordsIntoSymbolsAndOkFollowsTheText) {
  LabelDialogRecord record;
  SetStart(record, u"{alpha}1");
  // The result 1 says that the callback took in a new text. The record then holds the symbol
  // followed by the 1, which is why the repeated call returns 0.
  EXPECT_EQ(LabelDialogTextChanged(&record, 0), 1);
  EXPECT_EQ(std::u16string(record.startLabel), u"\u03b11");
  EXPECT_EQ(record.okFlags & kLabelSlotEnabled, kLabelSlotEnabled);
  // The same text again is no change.
  EXPECT_EQ(LabelDialogTextChanged(&record, 0), 0);
  SetStart(record, u"   ");
  EXPECT_EQ(LabelDialogTextChanged(&record, 0), 1);
  // Blanks count as a change of text, yet OK loses its enabled flag and stays visible.
  EXPECT_EQ(record.okFlags, kLabelSlotVisible);
  EXPECT_EQ(LabelDialogTextChanged(nullptr, 0), 0);
}

TEST_F(LabelMultipleTest, ABlankStartLabelOnOkLeavesTheNamesAlone) {
  const std::vector<GObj*> points = FivePoints();
  const std::vector<std::u16string> before = Labels(points);
  // The queued answer presses OK whatever okFlags says, so the command itself has to turn down a
  // blank start label.
  AnswerWith([](LabelDialogRecord& record) { SetStart(record, u"  "); });
  Execute(kLabelCommand, 0);
  EXPECT_EQ(Labels(points), before);
}

}  // namespace
}  // namespace vgp::testing
