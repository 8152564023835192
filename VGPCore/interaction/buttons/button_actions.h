#pragma once
// Performing action buttons: the action of each type, clicks on the face,
// shortcut keys and the selected buttons.

#include <cstdint>

#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

// Error codes of button actions.
inline constexpr int32_t kErrNoMotion = 100;
inline constexpr int32_t kErrPathGone = 102;
inline constexpr int32_t kErrLinkNotLast = 149;
inline constexpr int32_t kErrLinkInPresentation = 150;
inline constexpr int32_t kErrPageMissing = 400;
inline constexpr int32_t kErrObjectMissing = 402;
inline constexpr int32_t kErrNoLinkText = 403;

// Performs the button once (run by the presentation, or alone for null);
// performing a running animate, move, presentation or sound button stops it.
int32_t Button_Perform(ButtonObject* button, ButtonObject* presentation);
int32_t Button_PerformQuiet(GObj* button);
// A click on the face: pressed while it acts; errors other than 105 shown.
int32_t Button_Click(GObj* button);
// Performs the shown, defined buttons whose key is the character; only when
// none has it, those whose key is the same letter in the other case. True
// when a button was found.
bool Buttons_PressByKey(char16_t character);
// When the selection is all buttons, performs them oldest first (hyperlinks
// excepted) until an error; true when one was performed.
bool Buttons_PerformSelected();

// Whether the characters are one ASCII letter in its two cases.
bool IsOtherCaseLetter(char16_t a, char16_t b);

}  // namespace vgp
