#pragma once
// Action buttons (kind 10): a captioned face that hides, shows, animates or
// moves its targets (its parents), scrolls the window, goes to a page, opens
// a link, plays functions as sound or runs other buttons as a presentation.
// This file holds the record, its creation and release, the face's layout
// and hit test, shortcut keys and the toggling of hide and show buttons;
// what a button does when performed lives with the interaction code.
//
// Records start zeroed (CreateObjectRecord), so Destroy may run on a record
// whose Init failed.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

class GraphicsPort;
struct Sketch;

enum ButtonType : int32_t {
  kHideButton = 0,
  kShowButton = 1,
  kAnimateButton = 2,
  kMoveButton = 3,
  kScrollButton = 4,
  kPageLinkButton = 5,
  kHyperlinkButton = 6,
  kPresentationButton = 7,
  kSoundButton = 8,
  kTwoSoundButton = 9,
  kButtonTypeCount = 10,
};

namespace button_option {
// Hide and show.
inline constexpr uint16_t kSelectShown = 0x1;
inline constexpr uint16_t kFade = 0x2;
inline constexpr uint16_t kToggle = 0x4;
// Move: the speed code lives in the whole word; 3 moves at once.
inline constexpr uint16_t kMoveAtOnce = 3;
// Presentation.
inline constexpr uint16_t kSequence = 0x1;
inline constexpr uint16_t kClearSelection = 0x2;
inline constexpr uint16_t kStopMotions = 0x4;
inline constexpr uint16_t kEraseTraces = 0x8;
inline constexpr uint16_t kEndModeShift = 4;
inline constexpr uint16_t kEndModeMask = 0x30;
inline constexpr int32_t kEndWhenAllEnd = 0;
inline constexpr int32_t kEndWhenFirstEnds = 1;
inline constexpr int32_t kEndAfterPause = 2;
}  // namespace button_option

struct ButtonObject;
// A button that is in no sketch's running list.
inline ButtonObject* const kNotRunning = reinterpret_cast<ButtonObject*>(intptr_t{-1});

struct ButtonObject {
  GObj header;
  int32_t type;
  int32_t reserved;
  uint16_t options;
  int16_t optionValue;
  char16_t* linkText;  // owned, terminated; null when none
  int32_t x;           // top-left at creation and in the file
  int32_t y;
  int32_t runCount;           // 0 idle; 1 for its own action plus one per running child
  int16_t face[4];            // left, top, right, bottom relative to the bounds' top-left
  int32_t pageOrStep;         // page link: the page id; presentation: the next step
  void* player;               // sound buttons: the player while it plays
  int32_t shortcutKey;        // 0 none
  ButtonObject* chainLink;    // the presentation it runs under
  ButtonObject* runningLink;  // next in the sketch's running list; kNotRunning
  int32_t reserved2;
  int64_t deadline;  // clock ticks; 0 = due at once
  // The sketch whose objects it is among: its running list is that sketch's,
  // whichever page is current when a step or a deadline puts it there.
  Sketch* home;
};

// What Init takes: the six words of a button's construction.
struct ButtonInit {
  int32_t type = 0;
  int32_t reserved = 0;
  uint16_t options = 0;
  int16_t optionValue = 0;
  char16_t* linkText = nullptr;  // owned until Init takes it
  int32_t x = 0;
  int32_t y = 0;
  bool hasPosition = false;
};

inline ButtonObject* ButtonOf(GObj* object) {
  return object && object->kind == kButtonKind ? reinterpret_cast<ButtonObject*>(object) : nullptr;
}
inline const ButtonObject* ButtonOf(const GObj* object) {
  return object && object->kind == kButtonKind ? reinterpret_cast<const ButtonObject*>(object) : nullptr;
}

// A new terminated copy of the text (null for an empty view is not made:
// an empty text still gets its terminator); null when memory is short.
char16_t* Button_CopyText(std::u16string_view text);
void Button_FreeText(char16_t* text);
// Replaces the link text; false when memory is short (the old text stays).
bool Button_SetLinkText(ButtonObject* button, std::u16string_view text);

int Button_Init(GObj* object, void* creationData);
void Button_Destroy(GObj* object);

// The face offsets and bounds from the label's size (measured first when the
// label level is 3 or more) and the button face metrics.
void Button_Layout(GObj* object);
// Printing and export: the face at the output's place of its corner, laid
// out with the output's metrics and drawn; the screen's bounds and face
// come back afterwards.
void Button_DrawScaled(GObj* object, GraphicsPort* port);
// Whether the point lies in the face, edges included.
bool Button_HitTestFace(const GObj* object, SketchPoint point);

// Shortcut keys: only a button with a user label takes one; 0, space, "!",
// "+" and "-" act on parameters and iterations and are refused.
bool IsValidShortcutKey(char16_t character);
bool Button_SetShortcutKey(char16_t character, GObj* object);
void Button_ClearShortcutKey(GObj* object);

// Sets or clears the pressed bit of the display state; redraws on a change.
void Button_SetPressed(GObj* object, bool pressed);

// The genus that target n of the button must have.
int32_t Button_ParentGenus(const GObj* object, int32_t n);

// An animate button's per-target settings, kept in its parameter block as
// eight 32-bit words per target in the stored order (flags, speed, period,
// low, high, three reserved); null with a count of 0 when it has none.
inline constexpr size_t kAnimationSettingWords = 8;
uint32_t* Button_AnimationSettings(GObj* object, size_t* count);
// Gives an animate button default settings for each target when its block is
// missing, and converts the one-word-per-target block of old documents.
bool Button_EnsureAnimationSettings(GObj* object);
// One old-form word: the mode flags in the top four bits and the index 0..2
// of the speed among 1, 3, 5.
void AnimationSettingFromLegacy(uint32_t word, uint32_t* setting);
uint32_t AnimationSettingToLegacy(const uint32_t* setting);

// The caption a button's label shows, made by the caption code that installs
// it; without one a button has no caption.
using ButtonCaptionRoutine = bool (*)(const GObj* button, std::u16string& text);
void SetButtonCaptionRoutine(ButtonCaptionRoutine routine);
bool Button_Caption(const GObj* button, std::u16string& text);

void RegisterButtonKind();

}  // namespace vgp
