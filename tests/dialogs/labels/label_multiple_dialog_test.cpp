// The label-several-objects dialog over the core's record: its texts, the
// sample that follows the typed label, keywords, OK and the show box, the
// start label kept within its slot, and the keyboard reaching every control.

#include "dialogs/labels/label_multiple_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "../framework/keyboard_reach.h"
#include "VGPCore/interaction/commands/label_multiple_command.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {
namespace {

// Opens the dialog modally over a LabelDialogRecord and checks both what the user sees and what
// the record holds afterwards. Record prepares the input, Run shows the dialog and hands the live
// CLabelMultiple to the test's lambda, and the lambda copies widget state into locals before it
// presses OK or Cancel. The expectations follow once Run has returned with the dialog's answer. A
// lambda has to press one of the two buttons itself, as nothing else in these tests ends the
// dialog.
class LabelMultipleDialogTest : public testing::RegisteredDialogTest {
 protected:
  // Runs kind 19 over the record with the core's callback.
  bool Run(LabelDialogRecord& record, std::function<void(CLabelMultiple&)> action, int helpTopic = 0) {
    return RunKind<CLabelMultiple>(kDialogLabelMultiple, &record, std::move(action), &LabelDialogTextChanged,
                                   helpTopic);
  }
  static LabelDialogRecord Record(std::u16string_view start) {
    LabelDialogRecord record;
    // copy writes no terminator and takes at most kStartLabelCapacity - 1 units, so the last unit
    // of the slot keeps the value the record was created with.
    start.copy(record.startLabel, kStartLabelCapacity - 1);
    record.remembered.assign(start);
    return record;
  }
};

TEST_F(LabelMultipleDialogTest, ShowsItsTextsTheStartLabelAndItsSample) {
  LabelDialogRecord record = Record(u"A");
  QString title, sample, edit, box, ok, cancel, help;
  bool focusInEdit = false;
  const bool answer = Run(record, [&](CLabelMultiple& dialog) {
    title = dialog.windowTitle();
    edit = dialog.StartLabelEdit()->text();
    focusInEdit = dialog.focusWidget() == dialog.StartLabelEdit();
    sample = dialog.Sample()->PlainText();
    box = Text(dialog.control(CLabelMultiple::kShowLabels));
    ok = Text(dialog.control(kIdOk));
    cancel = Text(dialog.control(kIdCancel));
    help = Text(dialog.control(kIdHelp));
    Click(dialog.control(kIdOk));
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(title, QStringLiteral("多个对象的标签"));
  EXPECT_EQ(edit, QStringLiteral("A"));
  EXPECT_TRUE(focusInEdit);
  EXPECT_TRUE(sample.contains(QStringLiteral("A， B， C， D， E"))) << sample.toStdString();
  EXPECT_EQ(box, QStringLiteral("显示所有被选定对象的标签"));
  EXPECT_EQ(ok, QStringLiteral("确定"));
  EXPECT_EQ(cancel, QStringLiteral("取消"));
  EXPECT_EQ(help, QStringLiteral("帮助(&H)"));
}

TEST_F(LabelMultipleDialogTest, TypingReloadsTheSampleConvertsKeywordsAndBlankGreysOk) {
  LabelDialogRecord record = Record(u"A");
  QString sample, afterKeyword;
  bool okWhileBlank = true, okWithText = false;
  const bool answer = Run(record, [&](CLabelMultiple& dialog) {
    QLineEdit* edit = dialog.StartLabelEdit();
    edit->selectAll();
    // The keys replace the selected A and arrive one by one, so the sample is read after the
    // closing bracket. The run counts inside the brackets from 7, which makes 11 the fifth label,
    // and the checks below look for 8 and 11.
    QTest::keyClicks(edit, "Q[7]");
    sample = dialog.Sample()->PlainText();
    edit->selectAll();
    // Over a full selection the space replaces the text, leaving a label of one blank rather than
    // an empty field.
    QTest::keyClick(edit, Qt::Key_Space);
    okWhileBlank = dialog.control(kIdOk)->isEnabled();
    edit->selectAll();
    QTest::keyClicks(edit, "{alpha}");
    afterKeyword = edit->text();
    okWithText = dialog.control(kIdOk)->isEnabled();
    Click(dialog.control(kIdOk));
  });
  EXPECT_TRUE(answer);
  EXPECT_TRUE(sample.contains(QStringLiteral("8"))) << sample.toStdString();
  EXPECT_TRUE(sample.contains(QStringLiteral("11"))) << sample.toStdString();
  EXPECT_FALSE(okWhileBlank);
  EXPECT_EQ(afterKeyword, QString(QChar(0x03b1)));
  EXPECT_TRUE(okWithText);
  EXPECT_EQ(std::u16string(record.startLabel), u"\u03b1");
}

TEST_F(LabelMultipleDialogTest, TheShowBoxIsStoredOnlyWhenShownAndEnabled) {
  struct Case {
    int32_t flags;
    bool visible, enabled;
    int32_t stored;  // after the box is unticked (when it can be) and OK
  };
  // In the first row the click unticks the box and OK stores 0. In the other two the box is greyed
  // or hidden, it is left alone, and showLabels stays 1.
  const Case cases[] = {
      {kLabelSlotVisible | kLabelSlotEnabled, true, true, 0},
      {kLabelSlotVisible, true, false, 1},
      {0, false, false, 1},
  };
  for (const Case& c : cases) {
    LabelDialogRecord record = Record(u"A");
    record.showLabelsFlags = c.flags;
    bool visible = false, enabled = false, checked = false;
    Run(record, [&](CLabelMultiple& dialog) {
      auto* box = qobject_cast<QCheckBox*>(dialog.control(CLabelMultiple::kShowLabels));
      visible = box->isVisible();
      enabled = box->isEnabled();
      checked = box->isChecked();
      // click() does nothing on a disabled box but would still toggle a hidden one, so both states
      // are asked.
      if (box->isEnabled() && box->isVisible()) box->click();
      Click(dialog.control(kIdOk));
    });
    EXPECT_EQ(visible, c.visible) << c.flags;
    if (c.visible) {
      EXPECT_EQ(enabled, c.enabled) << c.flags;
      EXPECT_TRUE(checked) << c.flags;
    }
    EXPECT_EQ(record.showLabels, c.stored) << c.flags;
  }
}

TEST_F(LabelMultipleDialogTest, TheStartLabelStaysWithinItsSlotAndNeverSplitsAPair) {
  LabelDialogRecord record = Record(u"A");
  // 74 letters and a pair: the pair would cross the slot's 75 units.
  QString text(74, QChar(u'a'));
  text += QString::fromUtf16(u"\U0001D44E");
  Run(record, [&](CLabelMultiple& dialog) {
    dialog.StartLabelEdit()->setText(text);
    Click(dialog.control(kIdOk));
  });
  const std::u16string stored(record.startLabel);
  // The text is 76 units long, and a plain cut at 75 would keep the first half of the pair. The
  // whole pair goes, which leaves 74.
  EXPECT_EQ(stored, std::u16string(74, u'a'));
  // The string above ends at the first zero, so the slot's last unit has to be checked directly.
  EXPECT_EQ(record.startLabel[kStartLabelCapacity - 1], u'\0');
}

TEST_F(LabelMultipleDialogTest, CancelAnswersFalseAndTabReachesTheControls) {
  LabelDialogRecord record = Record(u"A");
  std::vector<int> round;
  const bool answer = Run(
      record,
      [&](CLabelMultiple& dialog) {
        round = testing::TabRound(&dialog);
        // Help is reached by its access key from a control that takes no letters.
        dialog.control(CLabelMultiple::kShowLabels)->setFocus();
        QTest::keyClick(dialog.control(CLabelMultiple::kShowLabels), Qt::Key_H);
        Click(dialog.control(kIdCancel));
      },
      46);
  EXPECT_FALSE(answer);
  EXPECT_TRUE(testing::ReachesAll(
      round, {CLabelMultiple::kStartLabel, CLabelMultiple::kShowLabels, kIdOk, kIdCancel, kIdHelp}));
  // The sample only shows.
  EXPECT_FALSE(testing::ReachesAll(round, {CLabelMultiple::kSample}));
  int links = 0;
  // rfind with position 0 matches just at the start, so each call beginning with OpenLink adds 1.
  for (const std::string& call : host_.calls) links += call.rfind("OpenLink", 0) == 0;
  EXPECT_EQ(links, 1);
}

}  // namespace
}  // namespace vgp
