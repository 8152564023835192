#pragma once
// The default captions of action buttons (string list 18) and the switch of a
// hide or show button's caption when it toggles: an automatic caption is made
// again, and a user caption that starts with a word of the other mode gets
// the matching word of the new mode.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int kButtonCaptionList = 18;
inline constexpr int kDefaultHyperlinkItem = 10;

// The caption of the button as its type's template makes it, cut to fit a
// buffer of `capacity` characters (the terminator included), and the label
// level it gets: 4 when it names one target or the two targets of a move or
// sound button, else 6.
std::u16string Button_CaptionText(int32_t* level, GObj* button, size_t capacity);

// An animate button's user caption: "动画" and the targets' common type,
// plural for several targets; none when they have no common named type.
void NameAnimateButton(GObj* button, const std::vector<GObj*>& targets);

// Makes the button a hide (0) or show (1) button and adjusts its label.
void HideShowButton_SetMode(int32_t mode, GObj* button);
// A toggling button shows when all its targets are hidden and hides otherwise.
void HideShowButton_SyncMode(GObj* button);
// Every toggling hide or show button built on the object follows its state.
void HideShowButtons_SyncForTarget(GObj* object);

// (page id) the title of the current document's page with that id; false
// when no page has it. Installed by the document code.
using PageTitleReader = bool (*)(int32_t pageId, std::u16string& title);
void SetButtonPageTitleReader(PageTitleReader reader);

// Installs the captions and the toggling into the kinds and the visibility code.
void RegisterButtonCaptions();
void UnregisterButtonCaptions();

}  // namespace vgp
