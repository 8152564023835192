#pragma once
// The colour-menu editor of the system page: the colour chooser with the
// menu's first sixteen colours as its custom colours; on OK they come back.

#include <QDialog>
#include <cstdint>
#include <vector>

class QColorDialog;
class QWidget;

namespace vgp {

inline constexpr size_t kEditableMenuColours = 16;

// Builds the editor over the colours (not yet shown); the caller runs it and
// hands the result to FinishColourMenuEditor. Colours are red in the low byte.
QColorDialog* MakeColourMenuEditor(QWidget* parent, const std::vector<uint32_t>& colors);
// On accepted, the first min(count, 16) colours take the chooser's custom
// colours; the rest and the count stay. The chooser's own custom colours go
// back to what they were before MakeColourMenuEditor.
void FinishColourMenuEditor(QColorDialog* editor, bool accepted, std::vector<uint32_t>& colors);
// Both, with the modal run between. True when the colours were taken.
bool EditColourMenu(QWidget* parent, std::vector<uint32_t>& colors);

}  // namespace vgp
