// The Text menu's commands and the format bar on a real sketch: a selected
// measurement's caption made bold and plain again, sized, given a font, a
// size typed into the bar and a colour from it; the menu's items following
// the selection's style; the math bar's insertions with no text edit open.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/commands/font_menu.h"
#include "app/frame/commands/text_style_commands.h"
#include "app/frame/frame_bars.h"
#include "app/shell_fixture.h"
#include "platform/drawing/system_font_list.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

// Runs text style commands, the Text menu and the format bar against a real selection in the
// shell. The fixture draws a segment, measures its length and leaves the measurement selected; the
// tests then send command ids to the frame or type into the bar, and read the result from the
// object's appearance fields. A switch field holds 1 for off and 2 for on, and the font field
// holds the list index plus one. The commands act on the current selection, so a click on an empty
// place is how a test takes their target away.
constexpr int32_t kLengthCommandRow = 34;

class TextCommandsShellTest : public ShellTest {
 protected:
  // The base set-up comes first, because the tools and clicks need its frame and view. Nothing
  // selects the segment explicitly: the measuring command relies on it still being selected after
  // it is drawn. A failed ASSERT here keeps the test body from running, so the tests can use
  // caption_ without checking it.
  void SetUp() override {
    ShellTest::SetUp();
    RecentFontList_Clear();
    Use(kSegmentTool);
    Click({100, 100});
    Click({300, 150});
    Use(kMoveArrowTool);
    Settle();
    // The direct calls into the sketch below run inside this scope; commands sent through the
    // frame are sent without one.
    FrontSketchScope front;
    ASSERT_TRUE(ExecuteCommandRow(kLengthCommandRow));
    Settle();
    ASSERT_EQ(Objects(kMeasurementKind).size(), 1u);
    caption_ = Objects(kMeasurementKind)[0];
    ASSERT_EQ(Page()->selectionHead, caption_);
  }
  // The recent fonts are not held by the fixture, so a font used in one test would otherwise still
  // be listed in the next.
  void TearDown() override {
    RecentFontList_Clear();
    ShellTest::TearDown();
  }
  // Reads the style through the same query for one object or several. It expects a selection that
  // has a style. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  MfsStyle Current() {
    FrontSketchScope front;
    MfsStyle style;
    EXPECT_TRUE(GetCurrentTextStyle(style));
    return style;
  }
  // The measurement made by SetUp, which the sketch holds and the fixture does not free. It can
  // still be read once it is deselected.
  GObj* caption_ = nullptr;
};

TEST_F(TextCommandsShellTest, BoldTogglesSizesSetAndPlainClearsTheSwitches) {
  // The starting weight is not assumed. From 1 the two commands give 2 and then 1; from 2 they
  // give 1 and then 2.
  const int16_t weight = caption_->appearance.fields[kStyleWeight];
  frame_->OnCommand(kBoldCommand);
  EXPECT_EQ(caption_->appearance.fields[kStyleWeight], weight == 2 ? 1 : 2);
  frame_->OnCommand(kBoldCommand);
  EXPECT_EQ(caption_->appearance.fields[kStyleWeight], weight == 2 ? 2 : 1);
  frame_->OnCommand(kFirstSizeCommand + 5);  // 24 points
  EXPECT_EQ(caption_->appearance.fields[kStyleSize], 24);
  frame_->OnCommand(kItalicCommand);
  frame_->OnCommand(kUnderlineCommand);
  EXPECT_EQ(Current()[kStyleSlant], 2);
  EXPECT_EQ(Current()[kStyleUnderline], 2);
  frame_->OnCommand(kPlainTextCommand);
  EXPECT_EQ(Current()[kStyleWeight], 1);
  EXPECT_EQ(Current()[kStyleSlant], 1);
  EXPECT_EQ(Current()[kStyleUnderline], 1);
  // Plain resets the three switches only, so the 24 points set above must remain.
  EXPECT_EQ(Current()[kStyleSize], 24);
  frame_->OnCommand(kSmallerCommand);
  EXPECT_LT(caption_->appearance.fields[kStyleSize], 24);
  // With nothing selected the commands find no style and change nothing.
  Click({500, 500});
  // A copy, not a reference, so the fields can be compared after the command has run.
  const ObjectAppearance kept = caption_->appearance;
  frame_->OnCommand(kBoldCommand);
  for (int i = 0; i < kStyleFieldCount; ++i) EXPECT_EQ(caption_->appearance.fields[i], kept.fields[i]);
}

// A style command changes how wide a text draws: its box (what is selected,
// hit and copied) must be the one a fresh layout in the new style gives.
TEST_F(TextCommandsShellTest, AStyleCommandLaysTheSelectedTextOutAgainInItsNewStyle) {
  Click({500, 500});
  Use(kTextTool);
  Click({120, 300});
  QTest::keyClicks(view_, QStringLiteral("mmmmmmmmmmmm"));
  Use(kMoveArrowTool);
  Settle();
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  GObj* text = texts[0];
  ASSERT_EQ(Page()->selectionHead, text);
  // Gives the box that a full layout would produce now. The caption is marked dirty so that the
  // refresh measures it again, and the old box is put back afterwards; without that, the checks
  // below would compare the fresh box with itself and pass whatever the command had left.
  const auto freshBounds = [text] {
    FrontSketchScope front;
    const Rect16 kept = text->bounds;
    MarkMfsTreeDirty(TextObjectOf(text)->caption);
    GObj_RefreshLayout(text);
    const Rect16 fresh = text->bounds;
    text->bounds = kept;
    return fresh;
  };
  const int plainWidth = text->bounds.right - text->bounds.left;
  const uint32_t font = static_cast<uint32_t>(SystemFonts().Count() - 1);
  // The commands run in this order on one text and their effects add up, so "larger" acts on a
  // text that already has the new size and font.
  const struct {
    const char* what;
    uint32_t command;
  } commands[] = {{"bold", kBoldCommand},     {"24 points", kFirstSizeCommand + 5}, {"smaller", kSmallerCommand},
                  {"italic", kItalicCommand}, {"a font", kFontCommandBase + font},  {"plain", kPlainTextCommand},
                  {"larger", kLargerCommand}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    frame_->OnCommand(c.command);
    Settle();
    const Rect16 fresh = freshBounds();
    EXPECT_EQ(text->bounds.left, fresh.left);
    EXPECT_EQ(text->bounds.top, fresh.top);
    EXPECT_EQ(text->bounds.right, fresh.right);
    EXPECT_EQ(text->bounds.bottom, fresh.bottom);
    // Matching boxes alone would also pass if the command did nothing, so bold, the first command,
    // must make the text wider than it was at the start.
    if (c.command == kBoldCommand) {
      EXPECT_GT(text->bounds.right - text->bounds.left, plainWidth);
    }
  }
}

// The command offset and the recent list use the font's index, while the style field holds that
// index plus one. With 5 fonts, font is 4: the command is the base plus 4, the field becomes 5 and
// the recent entry says 4.
TEST_F(TextCommandsShellTest, AFontFromTheMenuIsAppliedAndBecomesRecentAndOneBeyondTheListIsIgnored) {
  const int32_t count = SystemFonts().Count();
  ASSERT_GT(count, 1);
  const int32_t font = count - 1;
  frame_->OnCommand(kFontCommandBase + static_cast<uint32_t>(font));
  EXPECT_EQ(caption_->appearance.fields[kStyleFont], font + 1);
  ASSERT_EQ(RecentFontList_Count(), 1u);
  EXPECT_EQ(RecentFontList_At(0)->fontIndex, font);
  // The command one past the list does nothing at all.
  frame_->OnCommand(kFontCommandBase + static_cast<uint32_t>(count));
  EXPECT_EQ(caption_->appearance.fields[kStyleFont], font + 1);
  EXPECT_EQ(RecentFontList_Count(), 1u);
}

TEST_F(TextCommandsShellTest, TheTextMenuFollowsTheSelectionsStyle) {
  frame_->OnCommand(kFirstSizeCommand + 2);  // 12 points
  // Bold is a toggle, so it is sent only when the weight is not already 2; otherwise it would turn
  // bold off.
  if (Current()[kStyleWeight] != 2) frame_->OnCommand(kBoldCommand);
  QMenu menu;
  std::vector<uint32_t> chosen;
  // Records the ids of chosen font items instead of running them, so triggering an item leaves the
  // sketch alone.
  const auto handler = [&chosen](uint32_t command) { chosen.push_back(command); };
  for (uint32_t command :
       {kBoldCommand, kItalicCommand, kUnderlineCommand, kFirstSizeCommand + 2u, kFirstSizeCommand + 3u}) {
    QAction* action = menu.addAction(QString::number(command));
    action->setData(command);
  }
  BuildFontMenu(&menu, handler);
  // Entry 0 of the font list gets no item, hence the count less one, up to the menu's limit. The
  // font items follow the five style items, so they start at position 5.
  ASSERT_EQ(FontItemCount(&menu), std::min(SystemFonts().Count() - 1, kFontMenuLimit));
  RefreshTextMenu(&menu, handler);
  const QList<QAction*> actions = menu.actions();
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[0]->isChecked());   // bold
  EXPECT_FALSE(actions[1]->isChecked());  // italic
  EXPECT_TRUE(actions[3]->isChecked());   // 12 points
  EXPECT_FALSE(actions[4]->isChecked());  // 14 points
  // A font used once opens a recent section at the fonts' start.
  frame_->OnCommand(kFontCommandBase + 1);
  RefreshTextMenu(&menu, handler);
  // The list is fetched again because the refresh puts new items in: the title at 5, the recent
  // font at 6 and a separator at 7 now stand before the full list of fonts.
  const QList<QAction*> after = menu.actions();
  ASSERT_GT(after.size(), 8);
  EXPECT_FALSE(after[5]->isEnabled());  // the greyed title
  EXPECT_EQ(after[6]->data().toUInt(), kFontCommandBase + 1);
  EXPECT_TRUE(after[7]->isSeparator());
  after[6]->trigger();
  EXPECT_EQ(chosen, std::vector<uint32_t>{kFontCommandBase + 1});
  // Nothing selected: every style item and font greyed.
  Click({500, 500});
  RefreshTextMenu(&menu, handler);
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
  EXPECT_FALSE(menu.actions()[0]->isChecked());
  EXPECT_FALSE(menu.actions().back()->isEnabled());
}

TEST_F(TextCommandsShellTest, TheFormatBarShowsTheStyleAndAppliesATypedSizeOrRefusesABadOne) {
  CFormatBar* bar = FormatBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  frame_->OnCommand(kFirstSizeCommand + 3);  // 14 points
  bar->UpdateFromTextFormat(true);
  EXPECT_TRUE(bar->SizeBox()->isEnabled());
  EXPECT_EQ(bar->SizeBox()->currentText(), QStringLiteral("14"));
  // The bar keeps the size in twentieths of a point: 14 times 20 is 280.
  EXPECT_EQ(bar->LastSize(), 280);

  // The messages go to a recording bridge for the length of the check.
  HostBridge* shellBridge = &Host();
  // Takes the place of the shell's bridge, so a refused size leaves a recorded call to inspect.
  // The shell's own bridge is installed again after the loop.
  RecordingHost host;
  InstallHostBridge(&host);
  bar->SizeBox()->setEditText(QStringLiteral("20"));
  bar->ApplySizeFromBox();
  EXPECT_EQ(caption_->appearance.fields[kStyleSize], 20);
  // "0" and "1700" are numbers outside 1 to 1638, while "1 2" is not a number, and the two cases
  // have different messages. Each must leave the 20 points in place.
  for (const char* bad : {"0", "1700", "1 2"}) {
    // Cleared in each round so that the count below covers this value alone.
    host.calls.clear();
    bar->SizeBox()->setEditText(QString::fromLatin1(bad));
    bar->ApplySizeFromBox();
    EXPECT_EQ(caption_->appearance.fields[kStyleSize], 20) << bad;
    ASSERT_EQ(host.calls.size(), 1u) << bad;
    EXPECT_EQ(host.calls[0].rfind("ShowMessageBox", 0), 0u) << host.calls[0];
    EXPECT_NE(host.calls[0].find(std::string(bad) == "1 2" ? "有效的数字" : "1到1638"), std::string::npos)
        << host.calls[0];
  }
  InstallHostBridge(shellBridge);
  // Letters cannot be typed into the size box.
  bar->SizeBox()->setEditText(QString());
  // Key events go through the box's input check, which drops the letters; setEditText puts its
  // text in directly, which is how "1 2" could reach ApplySizeFromBox above.
  QTest::keyClicks(bar->SizeBox()->lineEdit(), QStringLiteral("a1b2"));
  EXPECT_EQ(bar->SizeBox()->currentText(), QStringLiteral("12"));

  // Colour fields hold the component plus one, so 10 is stored as 11, and a component of 0 stays
  // distinct from a field that is not set.
  bar->ApplyColour(MakeColorRef(10, 20, 30));
  EXPECT_EQ(caption_->appearance.fields[kStyleRed], 11);
  EXPECT_EQ(caption_->appearance.fields[kStyleGreen], 21);
  EXPECT_EQ(caption_->appearance.fields[kStyleBlue], 31);

  bar->UpdateFromTextFormat(false);
  EXPECT_FALSE(bar->SizeBox()->isEnabled());
  EXPECT_TRUE(bar->SizeBox()->currentText().isEmpty());
}

// As the user does it: into the box, the size typed, Enter or Tab to leave.
TEST_F(TextCommandsShellTest, ASizeTypedIntoTheBarIsAppliedWhenTheUserLeavesTheBox) {
  CFormatBar* bar = FormatBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  frame_->OnCommand(kFirstSizeCommand + 3);  // 14 points
  // A hidden widget cannot take the keyboard focus.
  bar->show();
  bar->UpdateFromTextFormat(true);
  ASSERT_TRUE(bar->SizeBox()->isEnabled());
  // The two sizes differ from each other and from the starting 14, so neither round can pass on a
  // value left from before.
  for (const auto& [key, size] : {std::pair{Qt::Key_Return, 24}, std::pair{Qt::Key_Tab, 30}}) {
    bar->SizeBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // The keys go to whichever widget really has the focus, as they would for a user, not straight
    // to the size box.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    // Selected so that the typing replaces the old size; otherwise the new digits would be added
    // to the old ones.
    bar->SizeBox()->lineEdit()->selectAll();
    QTest::keyClicks(typing, QString::number(size));
    QTest::keyClick(typing, key);
    Settle();
    EXPECT_EQ(caption_->appearance.fields[kStyleSize], size) << key;
    EXPECT_FALSE(bar->SizeBox()->hasFocus()) << "the focus goes back to the sketch";
  }
  // A font's whole name typed into the font box, left with Tab.
  // The last font whose name the keyboard can type here.
  int32_t font = SystemFonts().Count() - 1;
  const auto ascii = [](const std::u16string& n) {
    return std::all_of(n.begin(), n.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
  };
  while (font > 0 && !ascii(SystemFonts()[font].name)) --font;
  ASSERT_GT(font, 0);
  const std::u16string& name = SystemFonts()[font].name;
  bar->FontBox()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  bar->FontBox()->lineEdit()->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), QString::fromStdU16String(name));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(caption_->appearance.fields[kStyleFont], font + 1);
}

TEST_F(TextCommandsShellTest, ATypedFontNameIsFoundByItsBeginningAndAnUnknownOneGivesTheDefault) {
  CFormatBar* bar = FormatBarOf(frame_.get());
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(SystemFonts().Count(), 1);
  bar->UpdateFromTextFormat(true);
  const std::u16string& name = SystemFonts()[1].name;
  const QString face = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  // Drops the last letter, so "Gamma" would be typed as "Gamm", but keeps at least one letter for
  // a one-letter name.
  bar->FontBox()->setEditText(face.left(std::max<qsizetype>(1, face.size() - 1)));
  bar->ApplyFontFromBox();
  const int16_t applied = caption_->appearance.fields[kStyleFont];
  // Other fonts may begin the same way, so the exact match is left open: a field of 2 or more
  // means a font past entry 0, and its first letter must agree.
  EXPECT_GE(applied, 2);
  EXPECT_EQ(bar->LastAppliedFont().left(1), face.left(1));
  bar->FontBox()->setEditText(QStringLiteral("\u65e0\u6b64\u5b57\u4f53zz"));
  bar->ApplyFontFromBox();
  // Field 1 is list entry 0, the default.
  EXPECT_EQ(caption_->appearance.fields[kStyleFont], 1);
}

}  // namespace
}  // namespace vgp::testing
