// The text helpers of dialog edits: keywords typed in braces, symbols a font
// lacks, and the font size field.

#include "dialogs/sheets/edit_text_helpers.h"

#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/drawing/font_coverage.h"
#include "platform/drawing/font_texts.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/string_list_table.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

constexpr char16_t kLackingFace[] = u"Face Without Alpha";

// The family above shows no alpha; every other family shows everything.
bool AlphaMissing(const FontRecord& record, std::span<char16_t> chars) {
  if (record.name != kLackingFace) return false;
  bool any = false;
  for (char16_t& c : chars) {
    if (c == u'α') {
      c = 0;
      any = true;
    }
  }
  return any;
}

class EditTextHelpers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureWidgetApplication();
    // The keyword table comes from the program's string lists, as start-up installs them.
    SetFontTextSource({&LoadString, static_cast<std::u16string (*)(int, int)>(&GetListString)});
    const MissingGlyphProbe previous = SetMissingGlyphProbe(&AlphaMissing);
    if (FindFontIndexByName(kLackingFace) == 0) {
      FontRecord record;
      record.name = kLackingFace;
      SystemFonts().AddEnumerated(record);
    }
    // The family finds its coverage now, with the probe in place.
    SubstituteFontCharacters(u"α", kLackingFace);
    SetMissingGlyphProbe(previous);
  }
  static void TearDownTestSuite() { SetFontTextSource({}); }
  ScopedRecordingHost host;
};

TEST_F(EditTextHelpers, SymbolsTheFontLacksBecomeTheirKeywords) {
  EXPECT_EQ(SubstituteFontCharacters(u"α+β=1", kLackingFace), u"{alpha}+β=1");
  EXPECT_EQ(SubstituteFontCharacters(u"α+β=1", u"Some Face With Everything"), u"α+β=1");
  // The result keeps to the buffer of the edits, never splitting a pair.
  const std::u16string longText = std::u16string(250, u'x') + u"α";
  EXPECT_EQ(SubstituteFontCharacters(longText, kLackingFace), std::u16string(250, u'x') + u"{alph");
  const std::u16string pairAtEnd = std::u16string(254, u'x') + u"\U0001D465";
  EXPECT_EQ(SubstituteFontCharacters(pairAtEnd, u"Any"), std::u16string(254, u'x'));

  QLabel label(QStringLiteral("角α"));
  QFont font = label.font();
  font.setFamily(QString::fromUtf16(kLackingFace));
  label.setFont(font);
  RefreshControlTextForFont(&label);
  EXPECT_EQ(label.text(), QStringLiteral("角{alpha}"));
}

TEST_F(EditTextHelpers, KeywordsTypedInBracesBecomeSymbolsWithTheCaretWhereExpected) {
  QLineEdit edit;
  ConvertKeywordsAsTyped(&edit);
  QTest::keyClicks(&edit, "a{alpha}");
  EXPECT_EQ(edit.text(), QStringLiteral("aα"));
  EXPECT_EQ(edit.cursorPosition(), 2) << "after the closing brace the caret follows the symbol";
  QTest::keyClicks(&edit, "b");
  EXPECT_EQ(edit.text(), QStringLiteral("aαb"));

  // The opening brace typed last: the caret stands before the symbol.
  edit.setText(QStringLiteral("xalpha}"));
  edit.setCursorPosition(1);
  QTest::keyClicks(&edit, "{");
  EXPECT_EQ(edit.text(), QStringLiteral("xα"));
  EXPECT_EQ(edit.cursorPosition(), 1);

  // Text the program sets is converted too, the caret going to the end.
  edit.setText(QStringLiteral("{beta} und {gamma}"));
  EXPECT_EQ(edit.text(), QStringLiteral("β und γ"));
  EXPECT_EQ(edit.cursorPosition(), edit.text().size());
}

TEST_F(EditTextHelpers, AFontWithoutTheSymbolKeepsTheKeywordAndTheSelection) {
  QLineEdit edit;
  QFont font = edit.font();
  font.setFamily(QString::fromUtf16(kLackingFace));
  edit.setFont(font);
  edit.setText(QStringLiteral("{alpha}"));
  edit.setSelection(1, 3);
  ConvertTypedKeywordsInEdit(&edit);
  EXPECT_EQ(edit.text(), QStringLiteral("{alpha}"));
  EXPECT_EQ(edit.selectionStart(), 1);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("alp"));
}

TEST_F(EditTextHelpers, TheFontSizeFieldIsReadAsANumber) {
  QWidget dialog;
  auto* size = new QLineEdit(QStringLiteral("10+2.5"), &dialog);
  ControlTable controls;
  controls.add(kFontSizeFieldId, size);
  float result = 0.0f;
  ExchangeContext good(&dialog, true);
  ExchangeFontSizeField(controls, good, result);
  EXPECT_FALSE(good.Failed());
  EXPECT_EQ(result, 12.5f);
  EXPECT_TRUE(host.calls.empty());

  size->setText(QStringLiteral("twelve"));
  ExchangeContext bad(&dialog, true);
  ExchangeFontSizeField(controls, bad, result);
  EXPECT_TRUE(bad.Failed());
  EXPECT_EQ(bad.PreparedControl(), size);
  EXPECT_EQ(result, 12.5f);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ShowMessageBox 1 [] [必须输入一个有效的数字。]"});
}

}  // namespace
}  // namespace vgp::testing
