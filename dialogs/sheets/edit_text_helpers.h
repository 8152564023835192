#pragma once
// Small helpers of the label, name and size edits of dialogs: keywords typed
// in braces become their symbols, symbols the edit's font cannot show stay
// (or become) their keywords, mnemonics are matched as the dialog manager
// would, and the font size field is read as a number.

#include <QString>
#include <string>
#include <string_view>

#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/exchange_context.h"

class QLineEdit;
class QWidget;

namespace vgp {

// Texts of these edits are read as a 256-character buffer holds them.
inline constexpr int kEditTextCapacity = 256;
// The font dialog's size field.
inline constexpr int kFontSizeFieldId = 1122;

// Every character that has a keyword and that the face's family lacks is
// replaced by its keyword; at most kEditTextCapacity - 1 characters are kept,
// never half a pair.
std::u16string SubstituteFontCharacters(std::u16string_view text, std::u16string_view face);
// The control's text again, through SubstituteFontCharacters with its font.
void RefreshControlTextForFont(QWidget* control);
// The edit's change handler: braced keywords typed become their symbols (then
// the font's missing ones their keywords again), and the caret lands where
// the user expects it. Re-entry through the text it sets is ignored.
void ConvertTypedKeywordsInEdit(QLineEdit* edit);
// Connects ConvertTypedKeywordsInEdit to every change of the edit.
void ConvertKeywordsAsTyped(QLineEdit* edit);
// Reads the font size field (40 characters) as a number into `result`; a
// text that is no number shows a message and fails the exchange.
void ExchangeFontSizeField(DialogControls& dialog, ExchangeContext& context, float& result);

}  // namespace vgp
