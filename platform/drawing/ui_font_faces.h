#pragma once
// The faces of the program's own interface: the face of dialogs, formulas and
// styled-text widgets, and the face of the status bar and page tabs.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

// The first installed face of the application's interface-face list, else
// "MS Sans Serif".
std::u16string GetDefaultUiFontFace();
// The face of the theme's status-bar font when the theme gives one, else the
// application's preferred default family.
std::u16string GetStatusBarFontFace(std::u16string_view themedFace);

}  // namespace vgp
