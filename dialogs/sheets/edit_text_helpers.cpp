// The text helpers of dialog edits.

#include "dialogs/sheets/edit_text_helpers.h"

#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "dialogs/sheets/control_text.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/font_coverage.h"
#include "platform/drawing/system_font_list.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Keeps dialog edits readable in their own font and turns typed keywords into symbols. A change to
// a connected edit runs ConvertTypedKeywordsInEdit, which replaces keywords in a buffer, passes
// the result through SubstituteFontCharacters, sets it and then puts the caret back. The size
// field is separate: its text is evaluated as a number or the exchange fails.
constexpr int kFontSizeTextCapacity = 40;
constexpr uint16_t kEnterValidNumberText = 36888;
// One flag serves all edits, so a change in another edit during a conversion is ignored too. Each
// way out of the conversion must clear it.
bool g_converting = false;

// Cut to the capacity without splitting a surrogate pair.
std::u16string CutToCapacity(std::u16string text) {
  size_t count = std::min<size_t>(text.size(), kEditTextCapacity - 1);
  // If 300 units are cut to 255 and unit 254 is a high surrogate, its partner would be lost, so
  // only 254 are kept.
  if (count > 0 && count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
  text.resize(count);
  return text;
}

std::u16string FaceOf(const QWidget* control) { return control->font().family().toStdU16String(); }

}  // namespace

std::u16string SubstituteFontCharacters(std::u16string_view text, std::u16string_view face) {
  const FontRecord& family = FontRecordAt(FindFontIndexByName(face) + 1);
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (const auto keyword = KeywordForMissingChar(c, family)) {
      out.append(*keyword);
    } else {
      out.push_back(c);
    }
  }
  // The cut comes last because a keyword can be longer than the character it replaces.
  return CutToCapacity(std::move(out));
}

void RefreshControlTextForFont(QWidget* control) {
  if (!control) return;
  const std::u16string text = ControlText(control).left(kEditTextCapacity - 1).toStdU16String();
  SetControlText(control, QString::fromStdU16String(SubstituteFontCharacters(text, FaceOf(control))));
}

void ConvertTypedKeywordsInEdit(QLineEdit* edit) {
  if (!edit || g_converting) return;
  g_converting = true;
  const QString before = edit->text().left(kEditTextCapacity - 1);
  const int oldLength = static_cast<int>(before.size());
  int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
  char16_t beforeCaret = 0;
  if (start == end && start > 0 && start <= oldLength) beforeCaret = before.at(start - 1).unicode();
  // The text has at most 255 units, so the zero-filled buffer always ends in a terminator.
  std::vector<char16_t> buffer(kEditTextCapacity, u'\0');
  std::copy(before.utf16(), before.utf16() + before.size(), buffer.begin());
  if (!ReplaceTypedKeywords(buffer.data(), buffer.size())) {
    g_converting = false;
    return;
  }
  const std::u16string replaced(buffer.data());
  const QString after = QString::fromStdU16String(SubstituteFontCharacters(replaced, FaceOf(edit)));
  // This moves the caret to the end and fires textChanged again, so the flag must still be set and
  // the caret is restored afterwards.
  edit->setText(after);
  if (after != before) {
    const int newLength = static_cast<int>(after.size());
    if (beforeCaret == u'}') {
      // The caret keeps its distance from the end: at 7 in an 8-character text that shrinks to 3,
      // it lands at 2.
      start = std::clamp(start + newLength - oldLength, 0, newLength);
      end = std::max(start, std::min(end + newLength - oldLength, newLength));
    } else if (beforeCaret == u'{') {
      start = end = std::max(0, start - 1);
    } else {
      start = end = newLength;
    }
  }
  if (start == end) {
    edit->setCursorPosition(start);
  } else {
    // The second argument is a length, not an end position.
    edit->setSelection(start, end - start);
  }
  g_converting = false;
}

void ConvertKeywordsAsTyped(QLineEdit* edit) {
  // Every change counts, the program's own included, as the edit's change
  // notification does.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { ConvertTypedKeywordsInEdit(edit); });
}

void ExchangeFontSizeField(DialogControls& dialog, ExchangeContext& context, float& result) {
  QWidget* field = dialog.control(kFontSizeFieldId);
  const QString text = field ? ControlText(field).left(kFontSizeTextCapacity - 1) : QString();
  double value = 0.0;
  // On failure `result` keeps its earlier value.
  if (EvaluateNumberText(text.toStdU16String(), &value, nullptr)) {
    result = static_cast<float>(value);
    return;
  }
  context.PrepareControl(field);
  Host().ShowMessageBox(kMessageOk, LoadString(kEnterValidNumberText), false, u"");
  context.Fail();
}

}  // namespace vgp
