// Qt's own texts (the buttons of message boxes, the file and colour dialogs,
// the progress dialog's Cancel) in Chinese, as the rest of the program speaks.

#pragma once

namespace vgp {

// Installs Qt's Chinese translation on the application, and beside it the
// texts that translation misses because Qt 6 asks for them under another
// context (the kinds of the file dialog's entries, from the string
// resources); false when the translation is not installed, and Qt's other
// texts stay English.
bool InstallQtChineseTexts();

}  // namespace vgp
