#pragma once
// The characters typed into a sketch when no text is edited: '!' draws new
// random seeds for the selected iterations, '+' and '-' step the selected
// parameters, point arrays, iterations and tables, and any other character
// presses the action buttons that have it as their shortcut.

namespace vgp {

// True when the character acted on something; a table that cannot lose a
// row beeps.
bool ApplySketchCharacter(char16_t character);

}  // namespace vgp
