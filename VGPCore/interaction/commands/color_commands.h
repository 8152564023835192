#pragma once
// Colouring the selection: a colour from the palette or from the colour
// chooser (Other Colour), and the colour that new objects of a class take.

#include <cstdint>

#include "VGPCore/base/colour_utils.h"

namespace vgp {

// Gives the colour to every selected object whose kind takes one; texts and
// values restyle their captions. Unless keepDefaults, and when the sketch
// gives new objects the last colour, the colour becomes the colour of new
// objects of each object's colour class.
void ApplyColorToSelection(ColorRef color, bool keepDefaults);
// Whether a colour would change some object of the current sketch's
// selection: the colour items are offered only then (or for a text edit).
bool SelectionTakesColor();
// The colour that every selected object taking a colour shares (its low 24
// bits), which the colour menus mark outside a text edit; false when none
// takes a colour or their colours differ.
bool SelectionCommonColor(ColorRef& color);

// The colour of the text being edited, or of the selection (ApplyColorToSelection).
void ApplyTextColour(ColorRef color, bool keepDefaults);

// Execute 48: the colour chooser, started at the colour of the text being
// edited or of the first selected object; argument 1 also makes the colour
// the default.
void Command_ChooseColor(int32_t argument);

// What the command asks of an open text edit (the editor installs it):
// its colour (kNoStyleColor when it has none) and giving it a colour.
struct TextEditColor {
  ColorRef (*color)() = nullptr;
  void (*apply)(ColorRef color, bool asDefault) = nullptr;
};
void InstallTextEditColor(const TextEditColor& routines);

}  // namespace vgp
