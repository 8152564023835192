// The parameter dialog over the core's record: title and texts, the first
// focus, the unit text, the precision read back from the typed value, the
// shorter dialog without a unit choice, and a refused value.

#include "dialogs/values/parameter_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../framework/dialog_fixture.h"
#include "../framework/keyboard_reach.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {
namespace {

// Drives the real parameter dialog and checks what it leaves in the caller's
// ParameterDialogRecord. Apart from the TypedDecimals checks, a test fills a record and passes it
// to Run with a callback that works the open dialog. The callback copies what it sees into locals
// and ends by clicking OK or Cancel, which lets Run return. The expectations come after that, on
// those locals and on the record, because the widgets may be used only while the dialog is open.
class ParameterDialogTest : public testing::RegisteredDialogTest {
 protected:
  // The record goes in by address, so what OK stores is visible to the caller afterwards. The
  // answer is true when the dialog was left by OK and false when it was left by Cancel.
  bool Run(ParameterDialogRecord& record, std::function<void(ParameterDlg&)> action) {
    return RunKind<ParameterDlg>(kDialogNewParameter, &record, std::move(action));
  }
};

TEST_F(ParameterDialogTest, ShowsTheTitleTextsAndValueWithTheValueFocusedFirst) {
  ParameterDialogRecord record;
  record.value = 1;
  record.precision = 2;
  QString title, value, angle, distance, none, unitNone, unitAngle, unitDistance;
  bool valueFocused = false, selected = false;
  std::vector<int> round;
  const bool answer = Run(record, [&](ParameterDlg& dialog) {
    title = dialog.windowTitle();
    value = dialog.ValueEdit()->text();
    // Focus and selection are read before the clicks on the radios, which could move the focus and
    // hide how the dialog opened.
    valueFocused = dialog.focusWidget() == dialog.ValueEdit();
    selected = dialog.ValueEdit()->selectedText() == value;
    none = Text(dialog.control(ParameterDlg::kNoUnit));
    angle = Text(dialog.control(ParameterDlg::kAngleUnit));
    distance = Text(dialog.control(ParameterDlg::kDistanceUnit));
    // One label serves the three choices, so its text is taken again after each click. This first
    // reading shows the untouched record's state, no unit.
    unitNone = Text(dialog.control(ParameterDlg::kUnitText));
    Click(dialog.control(ParameterDlg::kAngleUnit));
    unitAngle = Text(dialog.control(ParameterDlg::kUnitText));
    Click(dialog.control(ParameterDlg::kDistanceUnit));
    unitDistance = Text(dialog.control(ParameterDlg::kUnitText));
    // The Tab round has to be taken before OK, while the dialog is still open.
    round = testing::TabRound(&dialog);
    Click(dialog.control(kIdOk));
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(title, QStringLiteral("新建参数"));
  EXPECT_EQ(value, QStringLiteral("1.00"));
  EXPECT_TRUE(valueFocused);
  EXPECT_TRUE(selected);
  EXPECT_EQ(none, QStringLiteral("无"));
  EXPECT_EQ(angle, QStringLiteral("角度"));
  EXPECT_EQ(distance, QStringLiteral("距离"));
  EXPECT_TRUE(unitNone.isEmpty());
  // Without a sketch the units are the defaults: degrees and pixels.
  EXPECT_EQ(unitAngle, QStringLiteral("度"));
  EXPECT_EQ(unitDistance, QStringLiteral("像素"));
  // Distance was the last radio clicked before OK, so its number is the one stored.
  EXPECT_EQ(record.unitKind, 2);
  EXPECT_TRUE(testing::ReachesAll(
      round, {ParameterDlg::kName, ParameterDlg::kValue, ParameterDlg::kNoUnit, kIdOk, kIdCancel, kIdHelp}));
}

TEST_F(ParameterDialogTest, TheTypedDecimalsBecomeThePrecisionAndTheNameTakesSymbols) {
  ParameterDialogRecord record;
  // These two fields choose the opening state: nameFirst puts the focus in the name instead of the
  // value, and titleItem 46 gives the title for editing rather than for a new parameter.
  record.nameFirst = 1;
  record.titleItem = 46;
  bool nameFocused = false;
  QString title;
  Run(record, [&](ParameterDlg& dialog) {
    title = dialog.windowTitle();
    nameFocused = dialog.focusWidget() == dialog.NameEdit();
    QTest::keyClicks(dialog.NameEdit(), "t{beta}");
    // Selecting the old text first makes the typed number replace it instead of being inserted
    // into it.
    dialog.ValueEdit()->selectAll();
    QTest::keyClicks(dialog.ValueEdit(), "2.345");
    Click(dialog.control(kIdOk));
  });
  EXPECT_EQ(title, QStringLiteral("编辑参数"));
  EXPECT_TRUE(nameFocused);
  EXPECT_DOUBLE_EQ(record.value, 2.345);
  EXPECT_EQ(record.precision, 3);
  // The seven typed characters end as two: "{beta}" is stored as the one letter U+03B2.
  EXPECT_EQ(std::u16string(record.name), u"t\u03b2");
}

// A value typed with fewer decimals than the parameter shows keeps its
// precision: 262 typed into a field of two decimals shows as 262.00 and, once
// the parameter moves, as 261.66, not rounded to 262.
TEST_F(ParameterDialogTest, TypedDecimalsRaiseThePrecisionButNeverLowerIt) {
  struct Case {
    int32_t precision;  // the record's, as the dialog opens
    const char* typed;
    int32_t expected;
  };
  // The result is the larger of the record's precision and the typed decimals: 2 and "262" give
  // max(2, 0) = 2, 2 and "2.345" give max(2, 3) = 3, and 3 and "1.5" give max(3, 1) = 3.
  for (const Case c : {Case{2, "262", 2}, Case{2, "2.345", 3}, Case{0, "1.5", 1}, Case{3, "1.5", 3}}) {
    // A fresh record for each case keeps a precision raised by one case out of the next.
    ParameterDialogRecord record;
    record.precision = c.precision;
    Run(record, [&](ParameterDlg& dialog) {
      dialog.ValueEdit()->selectAll();
      QTest::keyClicks(dialog.ValueEdit(), c.typed);
      Click(dialog.control(kIdOk));
    });
    EXPECT_EQ(record.precision, c.expected) << c.precision << " " << c.typed;
  }
}

TEST_F(ParameterDialogTest, TypedDecimalsCountTheDigitsAfterThePointUpToFive) {
  EXPECT_EQ(ParameterDlg::TypedDecimals("5"), 0);
  EXPECT_EQ(ParameterDlg::TypedDecimals("5.0"), 1);
  // In an expression the digits after the point count, here the 2 of "3.25". A trailing zero
  // counts too, as "5.0" shows, and the eight digits below are capped at 5.
  EXPECT_EQ(ParameterDlg::TypedDecimals("1/3.25"), 2);
  EXPECT_EQ(ParameterDlg::TypedDecimals("0.12345678"), 5);
}

TEST_F(ParameterDialogTest, WithoutAUnitChoiceTheDialogIsShorterAndTheButtonsMoveUp) {
  // The default record offers the unit choice, so this first run supplies the sizes and positions
  // the shorter dialog is measured against.
  ParameterDialogRecord full;
  QSize fullSize;
  QRect fullOk, fullHelp;
  Run(full, [&](ParameterDlg& dialog) {
    fullSize = dialog.size();
    fullOk = dialog.control(kIdOk)->geometry();
    fullHelp = dialog.control(kIdHelp)->geometry();
    Click(dialog.control(kIdCancel));
  });
  ParameterDialogRecord fixed;
  fixed.unitChoice = 0;
  // With no radios to change it, the preset kind must come through OK as it went in.
  fixed.unitKind = 1;
  QSize size;
  QRect ok, help;
  int groupHeight = 0;
  // Starts as true so that the expectation fails if the callback never runs.
  bool radiosShown = true;
  Run(fixed, [&](ParameterDlg& dialog) {
    size = dialog.size();
    ok = dialog.control(kIdOk)->geometry();
    help = dialog.control(kIdHelp)->geometry();
    groupHeight = dialog.control(ParameterDlg::kUnitGroup)->height();
    radiosShown =
        dialog.control(ParameterDlg::kNoUnit)->isVisible() || dialog.control(ParameterDlg::kUnitGroup)->isVisible();
    Click(dialog.control(kIdOk));
  });
  EXPECT_FALSE(radiosShown);
  // With a height of zero the equations below would hold for a dialog that had not shrunk at all.
  EXPECT_GT(groupHeight, 0);
  EXPECT_EQ(size.height(), fullSize.height() - groupHeight);
  EXPECT_EQ(size.width(), fullSize.width());
  EXPECT_EQ(ok.top(), fullOk.top() - groupHeight);
  EXPECT_EQ(help.top(), fullHelp.top() - groupHeight);
  EXPECT_EQ(fixed.unitKind, 1);
}

TEST_F(ParameterDialogTest, AValueThatIsNoNumberKeepsTheDialogOpen) {
  ParameterDialogRecord record;
  record.value = 4;
  bool stayed = false;
  const bool answer = Run(record, [&](ParameterDlg& dialog) {
    dialog.ValueEdit()->selectAll();
    // The plus has no right operand, so the text gives no value.
    QTest::keyClicks(dialog.ValueEdit(), "2+");
    Click(dialog.control(kIdOk));
    // Read between OK and Cancel: after Cancel the dialog is closed in either case.
    stayed = dialog.isVisible();
    Click(dialog.control(kIdCancel));
  });
  EXPECT_FALSE(answer);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(ErrorShown());
  // The refused OK must not have written to the record, which still holds the 4 set before the
  // run.
  EXPECT_DOUBLE_EQ(record.value, 4);
}

}  // namespace
}  // namespace vgp
