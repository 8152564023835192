// Qt's own texts (the buttons of message boxes, the file and colour dialogs,
// the progress dialog's Cancel) in Chinese, as the rest of the program speaks.

#pragma once

namespace vgp {

// Installs Qt's Chinese translation on the application; false when the
// translation is not installed, and Qt's texts stay English.
bool InstallQtChineseTexts();

}  // namespace vgp
