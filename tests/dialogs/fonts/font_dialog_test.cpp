// The font dialog as the text-style command opens it (kind 6) and the
// text-style dialog of the preferences: the texts, the three-state boxes, the
// size list and field, the font list with its recent fonts, the colour, and
// the style after OK and after Cancel.

#include "dialogs/fonts/font_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "VGPCore/text/captions/recent_fonts.h"
#include "dialogs/fonts/text_style_dialog.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/dialog_fixture.h"
#include "dialogs/preferences/pref_page_table.h"
#include "dialogs/preferences/register_preference_dialogs.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/drawing/system_font_list.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Opens the font dialog modally over a style record, acts on it from inside the run and compares
// the record afterwards. Run queues the test's action, finds the runner for kind 6 and calls it;
// the action copies what it sees into locals and presses control 1 for OK or 2 for Cancel, which
// decides the result of Run. The system font list and the recent fonts are shared state, so SetUp
// replaces them with three known fonts and an empty recent list, and TearDown restores the one and
// clears the other. The last test builds the text-style dialog directly, without Run.
class FontDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    savedFonts_ = SystemFonts();
    SystemFonts().Reset(0);
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) {
      FontRecord record;
      record.name = name;
      SystemFonts().AddEnumerated(record);
    }
    RecentFontList_Clear();
    RegisterPreferenceDialogs(true);
  }
  void TearDown() override {
    RegisterPreferenceDialogs(false);
    RecentFontList_Clear();
    SystemFonts() = savedFonts_;
    DialogTest::TearDown();
  }

  // Runs kind 6 over the record; the action runs inside the open dialog.
  bool Run(TextStyleDialogRecord& record, std::function<void(CVgpFontDialog&)> action) {
    WhenShown([action = std::move(action)] {
      auto* dialog = qobject_cast<CVgpFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
      // An OK the dialog refused must not leave the run waiting.
      QTimer::singleShot(0, dialog, [dialog] {
        // Once OK or Cancel has worked the dialog is hidden and nothing is left to do. If it is
        // still visible, the test is marked as failed and the dialog rejected, so that the modal
        // run ends.
        if (!dialog->isVisible()) return;
        ADD_FAILURE() << "the dialog is still open";
        dialog->reject();
      });
    });
    const DialogKindRunner* runner = FindDialogKind(kDialogTextFont);
    // Without a registered runner the result is false, the same as for Cancel.
    return runner && (*runner)(0, nullptr, &record, kTextStyleHelpTopic);
  }
  static QCheckBox* Box(CVgpFontDialog& d, int id) { return qobject_cast<QCheckBox*>(d.control(id)); }
  // click() delivers its signals before it returns, so a test can read the new state on the next
  // line.
  static void Press(CVgpFontDialog& d, int id) { qobject_cast<QAbstractButton*>(d.control(id))->click(); }
  static QStringList Items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }

  SystemFontList savedFonts_;
};

// Fields that are not named keep the initial value of MfsStyle, which the dialog treats as
// unspecified.
MfsStyle StyleOf(std::initializer_list<std::pair<int, int16_t>> fields) {
  MfsStyle style;
  for (const auto& [field, value] : fields) style[field] = value;
  return style;
}

TEST_F(FontDialogTest, TheDialogShowsTheStyleItWasGiven) {
  // The three box fields use 0 for unspecified, 1 for off and 2 for on, which show as partially
  // checked, unchecked and checked. The size is stored as it is: 11 is the third entry of the
  // list, index 2.
  TextStyleDialogRecord record{StyleOf({{kStyleWeight, 0}, {kStyleSlant, 1}, {kStyleUnderline, 2}, {kStyleSize, 11}}),
                               u""};
  QString title;
  QStringList texts, sizes;
  Qt::CheckState bold{}, italic{}, underline{};
  int selectedSize = -1;
  EXPECT_FALSE(Run(record, [&](CVgpFontDialog& d) {
    title = d.windowTitle();
    for (int id : {1123, 1124, 1125}) texts << Box(d, id)->text();
    bold = Box(d, 1123)->checkState();
    italic = Box(d, 1124)->checkState();
    underline = Box(d, 1125)->checkState();
    sizes = Items(d.SizeList());
    selectedSize = d.SizeList()->currentIndex();
    Press(d, 2);
  }));
  EXPECT_EQ(title, QStringLiteral("文本样式"));
  EXPECT_EQ(texts, (QStringList{"粗体(&B)", "斜体(&I)", "下划线(&U)"}));
  EXPECT_EQ(bold, Qt::PartiallyChecked);
  EXPECT_EQ(italic, Qt::Unchecked);
  EXPECT_EQ(underline, Qt::Checked);
  EXPECT_EQ(sizes, (QStringList{"9", "10", "11", "12", "14", "16", "18", "24", "36", "48", "64", "72"}));
  EXPECT_EQ(selectedSize, 2);
}

TEST_F(FontDialogTest, ACaptionOfTheRecordReplacesTheTitle) {
  TextStyleDialogRecord record{MfsStyle{}, u"标签样式"};
  QString title;
  Run(record, [&](CVgpFontDialog& d) {
    title = d.windowTitle();
    Press(d, 2);
  });
  EXPECT_EQ(title, QStringLiteral("标签样式"));
}

TEST_F(FontDialogTest, AnUnspecifiedBoxCyclesBackAndStaysUnspecified) {
  TextStyleDialogRecord record{StyleOf({{kStyleSlant, 1}}), u""};
  std::vector<Qt::CheckState> seen;
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    // The weight starts unspecified, so its box has three states: the clicks give off, on and
    // unspecified again, and OK writes 0. The slant starts at 1, so its box has only two: on, off
    // and, with the third click, on, which is stored as 2.
    for (int i = 0; i < 3; ++i) {
      Press(d, 1123);
      seen.push_back(Box(d, 1123)->checkState());
    }
    Press(d, 1124);
    seen.push_back(Box(d, 1124)->checkState());
    Press(d, 1124);
    seen.push_back(Box(d, 1124)->checkState());
    Press(d, 1124);
    Press(d, 1);
  }));
  EXPECT_EQ(seen, (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked, Qt::Checked,
                                               Qt::Unchecked}));
  EXPECT_EQ(record.style[kStyleWeight], 0);
  EXPECT_EQ(record.style[kStyleSlant], 2);
}

TEST_F(FontDialogTest, ALetterOfABoxClicksIt) {
  TextStyleDialogRecord record{StyleOf({{kStyleWeight, 1}, {kStyleUnderline, 1}}), u""};
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    // A check box takes no letters, so with the focus there a plain B or U, without Alt, acts as
    // the access key of its box. Both boxes start off, so one click stores 2.
    Box(d, 1123)->setFocus();
    QTest::keyClick(&d, Qt::Key_B);
    QTest::keyClick(&d, Qt::Key_U);
    Press(d, 1);
  }));
  EXPECT_EQ(record.style[kStyleWeight], 2);
  EXPECT_EQ(record.style[kStyleUnderline], 2);
}

TEST_F(FontDialogTest, TabReachesEveryControlInTemplateOrder) {
  TextStyleDialogRecord record{MfsStyle{}, u""};
  std::vector<int> order;
  Run(record, [&](CVgpFontDialog& d) {
    QWidget* start = d.control(1121);
    QWidget* at = start;
    // The focus chain is a ring, so the walk ends when it is back at the start. It passes through
    // inner widgets as well; the condition keeps those that Tab can reach, that are shown and
    // enabled, that belong to this window and not to a pop-up, and that have a control id.
    do {
      if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&d) && at->isEnabled() && at->window() == &d &&
          ControlIdOf(at) != 0)
        order.push_back(ControlIdOf(at));
      at = at->nextInFocusChain();
    } while (at && at != start);
    Press(d, 2);
  });
  EXPECT_EQ(order, (std::vector<int>{1121, 1122, 1123, 1124, 1125, 1248, 1249, 1, 2}));
}

TEST_F(FontDialogTest, TheSizeFieldKeepsDigitsAndRefusesASizeTheStyleCannotHold) {
  TextStyleDialogRecord record{StyleOf({{kStyleSize, 12}}), u""};
  QString pasted, typed;
  bool stillOpen = false;
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    // Text set as a whole is cut at the first character that is not a digit, so "1a2" leaves "1".
    // Typed keys are filtered one by one: the x is dropped and the digits after it still arrive,
    // giving "70000".
    d.SizeList()->setEditText(QStringLiteral("1a2"));
    pasted = d.SizeList()->currentText();
    d.SizeList()->lineEdit()->clear();
    QTest::keyClicks(d.SizeList()->lineEdit(), QStringLiteral("7x0000"));
    typed = d.SizeList()->currentText();
    // Style values are 16-bit signed, up to 32767, so 70000 does not fit. The first OK is refused
    // with a message and the dialog stays open; the second, with 14, closes it.
    Press(d, 1);
    stillOpen = d.isVisible();
    d.SizeList()->setEditText(QStringLiteral("14"));
    Press(d, 1);
  }));
  EXPECT_EQ(pasted, QStringLiteral("1"));
  EXPECT_EQ(typed, QStringLiteral("70000"));
  EXPECT_TRUE(stillOpen);
  // The recording host keeps the message box as a call string, so the refusal is found by its
  // prefix and its text.
  const auto refusal = std::find_if(host_.calls.begin(), host_.calls.end(), [](const std::string& call) {
    return call.rfind("ShowMessageBox", 0) == 0 && call.find("必须输入一个有效的数字。") != std::string::npos;
  });
  EXPECT_NE(refusal, host_.calls.end());
  EXPECT_EQ(record.style[kStyleSize], 14);
}

TEST_F(FontDialogTest, RecentFontsLeadTheListAndTheSeparatorKeepsTheFont) {
  RecentFontList_Touch(u"Gamma", 3, 3);
  // The field holds the font index plus one, so 2 stands for index 1.
  TextStyleDialogRecord record{StyleOf({{kStyleFont, 2}}), u""};  // Alpha
  QStringList first, after;
  QString kept;
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    QComboBox* fonts = d.FontList();
    first = Items(fonts);
    EXPECT_EQ(fonts->currentText(), QStringLiteral("Alpha"));
    const int beta = fonts->findText(QStringLiteral("Beta"));
    fonts->setCurrentIndex(beta);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to make the dialog react.
    emit fonts->activated(beta);
    after = Items(fonts);
    // The separator between the recent fonts and the full list is an item with empty text.
    // Choosing it must put the previous font back, here Beta.
    const int separator = fonts->findText(QString());
    fonts->setCurrentIndex(separator);
    emit fonts->activated(separator);
    kept = fonts->currentText();
    Press(d, 1);
  }));
  EXPECT_EQ(first, (QStringList{"Gamma", "", "Alpha", "Beta", "Gamma"}));
  // Beta goes in front of Gamma among the recent fonts, while the full list below the separator
  // keeps its own entries.
  EXPECT_EQ(after, (QStringList{"Beta", "Gamma", "", "Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(kept, QStringLiteral("Beta"));
  EXPECT_EQ(record.style[kStyleFont], FindFontIndexByName(u"Beta") + 1);
}

TEST_F(FontDialogTest, TheSwatchShowsAndTheChooserSetsTheColour) {
  TextStyleDialogRecord record{MfsStyle{}, u""};
  QColor unset, chosen;
  // The host answers the chooser with this value. Red is in the lowest byte, so 0x00336699 means
  // red 0x99, green 0x66 and blue 0x33.
  host_.chosenColors = {0x00336699};
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    QWidget* swatch = d.control(CVgpFontDialog::kColourSwatch);
    const QPoint middle = swatch->rect().center();
    unset = swatch->grab().toImage().pixelColor(middle);
    Press(d, CVgpFontDialog::kColourSwatch);
    chosen = swatch->grab().toImage().pixelColor(middle);
    Press(d, 1);
  }));
  EXPECT_EQ(unset, QColor(0, 0, 1));
  EXPECT_EQ(chosen, QColor(0x99, 0x66, 0x33));
  // Colour parts are stored plus one, which leaves 0 free for unspecified: red 0x99 is 153 and is
  // stored as 154.
  EXPECT_EQ(record.style[kStyleRed], 0x99 + 1);
  EXPECT_EQ(record.style[kStyleGreen], 0x66 + 1);
  EXPECT_EQ(record.style[kStyleBlue], 0x33 + 1);
}

TEST_F(FontDialogTest, TheColourMenuButtonPopsTheColoursUpAndTheChosenOneIsTheStyles) {
  TextStyleDialogRecord record{MfsStyle{}, u""};
  uint32_t offered = 0;
  EXPECT_TRUE(Run(record, [&](CVgpFontDialog& d) {
    auto* menu = qobject_cast<CMenuButton*>(d.control(CVgpFontDialog::kColourMenuButton));
    ASSERT_NE(menu, nullptr) << "the colour menu is a menu button";
    // The pop-up opens on the press; the user takes its third colour.
    QTimer::singleShot(0, [&offered] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      QAction* third = popup->actions().value(2);
      ASSERT_NE(third, nullptr);
      offered = third->data().toUInt();
      // Return triggers the active action, so the third colour is made active first.
      popup->setActiveAction(third);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, menu->rect().center());
    QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, menu->rect().center());
    Press(d, 1);
  }));
  // The action's data is a colour with red in the low byte; each part is shifted out and raised by
  // one before it is compared with the style.
  EXPECT_EQ(record.style[kStyleRed], static_cast<int16_t>((offered & 0xFF) + 1));
  EXPECT_EQ(record.style[kStyleGreen], static_cast<int16_t>(((offered >> 8) & 0xFF) + 1));
  EXPECT_EQ(record.style[kStyleBlue], static_cast<int16_t>(((offered >> 16) & 0xFF) + 1));
}

// A text without a colour of its own shows in the view's contrast colour, so
// the pop-up ticks that swatch; the style's own colour wins, and without a
// view no swatch is ticked.
TEST_F(FontDialogTest, TheColourPopupTicksTheContrastColourOfATextWithoutOne) {
  testing::RecordingPort port;
  SketchColorScheme scheme;
  scheme.contrast = 0xFF0000;  // blue: the seventh custom colour
  port.SetColorScheme(scheme);
  const MfsStyle plain;
  // Parts are stored plus one, so 256, 1, 1 means red 255, green 0 and blue 0, which is 0x0000FF
  // with red in the low byte.
  const MfsStyle red = StyleOf({{kStyleRed, 256}, {kStyleGreen, 1}, {kStyleBlue, 1}});
  const struct {
    bool view;
    const MfsStyle* style;
    std::optional<uint32_t> shown;
  } cases[] = {{true, &plain, 0xFF0000u}, {true, &red, 0x0000FFu}, {false, &plain, std::nullopt}};
  for (const auto& c : cases) {
    host_.viewPort = c.view ? &port : nullptr;
    EXPECT_EQ(CVgpFontDialog::ShownColour(*c.style), c.shown) << c.view;
  }
  // The ticked swatch of the pop-up the dialog opens.
  host_.viewPort = &port;
  TextStyleDialogRecord record{MfsStyle{}, u""};
  QStringList ticked;
  EXPECT_FALSE(Run(record, [&](CVgpFontDialog& d) {
    auto* menu = qobject_cast<CMenuButton*>(d.control(CVgpFontDialog::kColourMenuButton));
    ASSERT_NE(menu, nullptr);
    QTimer::singleShot(0, [&ticked] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      // The loop gathers all ticked swatches, so a second tick would fail the comparison as surely
      // as a missing one.
      for (QAction* a : popup->actions())
        if (a->isChecked()) ticked << QString::number(a->data().toUInt(), 16);
      popup->close();
    });
    QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, menu->rect().center());
    QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, menu->rect().center());
    Press(d, 2);
  }));
  // The port is local to this test and the host belongs to the fixture, so the pointer is cleared
  // before the port goes out of scope.
  host_.viewPort = nullptr;
  EXPECT_EQ(ticked, QStringList{QStringLiteral("ff0000")});
}

TEST_F(FontDialogTest, CancelLeavesTheStyleAsItWas) {
  const MfsStyle given = StyleOf({{kStyleWeight, 1}, {kStyleSize, 10}});
  TextStyleDialogRecord record{given, u""};
  host_.chosenColors = {0x000000FF};
  EXPECT_FALSE(Run(record, [&](CVgpFontDialog& d) {
    // The click turns bold on and the next line changes the size; neither may reach the record, as
    // the whole style is compared with the one given.
    Press(d, 1123);
    d.SizeList()->setEditText(QStringLiteral("30"));
    Press(d, 2);
  }));
  EXPECT_EQ(record.style, given);
}

// The sample draws the style as captions do: its size is the characters'
// height in pixels, not in points.
TEST_F(FontDialogTest, TheSampleIsDrawnAtTheSizeInPixels) {
  TextStyleDialogRecord record{StyleOf({{kStyleSize, 30}}), u""};
  // -1 means that no dark row has been found yet; if it stays, the sample drew nothing.
  int top = -1;
  int bottom = -1;
  EXPECT_FALSE(Run(record, [&](CVgpFontDialog& d) {
    QWidget* sample = d.control(1266);
    ASSERT_NE(sample, nullptr);
    const QImage image = sample->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Only pixels darker than middle grey count as ink, so the faint edges of smoothed
        // characters do not add to the height.
        if (qGray(image.pixel(x, y)) >= 128) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    Press(d, 2);
  }));
  ASSERT_GE(top, 0) << "the sample drew nothing";
  // Both rows belong to the ink, hence the 1. A height of 30 pixels allows at most 30 rows; read
  // as points at 96 dots per inch, the same size would be 40 pixels. The lower bound catches a
  // sample drawn far too small.
  const int ink = bottom - top + 1;
  EXPECT_LE(ink, 30);
  EXPECT_GT(ink, 18);
}

TEST_F(FontDialogTest, EachKindOfTextKeepsItsOwnStyle) {
  TextStyleTable styles{};
  styles[1][kStyleWeight] = 1;
  int scope = 1;
  CVgpTextStyleDialog dialog(nullptr, nullptr, &styles, &scope, false);
  Qt::CheckState second{}, backOnFirst{};
  // The steps are queued before DoModal, which blocks until the dialog closes.
  WhenShown([&] {
    auto* kinds = qobject_cast<QListWidget*>(dialog.control(CVgpTextStyleDialog::kKindList));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count(), 6);
    qobject_cast<QAbstractButton*>(dialog.control(1123))->click();  // kind 0: unspecified -> off
    qobject_cast<QAbstractButton*>(dialog.control(1123))->click();  // -> on
    // Changing the row must keep the boxes of kind 0 and load those of kind 1, whose weight of 1
    // shows as unchecked. Going back to row 0 must show the on state set there before.
    kinds->setCurrentRow(1);
    second = qobject_cast<QCheckBox*>(dialog.control(1123))->checkState();
    kinds->setCurrentRow(0);
    backOnFirst = qobject_cast<QCheckBox*>(dialog.control(1123))->checkState();
    qobject_cast<QAbstractButton*>(dialog.control(1))->click();
    // If OK did not close the dialog, this rejects it, so DoModal returns something other than
    // kIdOk and the test fails instead of hanging.
    QTimer::singleShot(0, &dialog, [&dialog] {
      if (dialog.isVisible()) dialog.reject();
    });
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(second, Qt::Unchecked);
  EXPECT_EQ(backOnFirst, Qt::Checked);
  // The styles are read from the caller's table after OK: kind 0 holds the 2 set by the two
  // clicks, and kind 1, which was only looked at, still holds 1.
  EXPECT_EQ(styles[0][kStyleWeight], 2);
  EXPECT_EQ(styles[1][kStyleWeight], 1);
  EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog.control(kScopeCurrentSketchBox))->isEnabled());
}

}  // namespace
}  // namespace vgp
