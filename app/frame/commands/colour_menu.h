#pragma once
// The colour menus' swatches: one item per custom colour, drawn from the
// program's custom-colour table as it is when the menu opens, the current
// text colour's swatch checked.

#include <QPixmap>
#include <cstdint>

#include "VGPCore/base/colour_utils.h"

class QMenu;

namespace vgp {

inline constexpr int kSwatchItemWidth = 40;
inline constexpr int kSwatchItemHeight = 16;

// A swatch item's face: the menu colour, the colour framed in black from
// (12, 1) to 4 pixels short of the right and 1 of the bottom, and a check
// mark at the left when current. A grey (disabled) swatch shows each channel
// as (c + 2 x 192) / 3, framed in silver.
QPixmap ColourSwatch(ColorRef colour, bool current, bool grey, const QColor& menuColour);
// Lets the menu show its swatch icons at their own size (40 x 16) rather than
// squeezed into the style's small-icon square. Once per menu.
void ShowSwatchesFullSize(QMenu* menu);
// The greyed form of a colour.
ColorRef GreyedSwatchColour(ColorRef colour);

// The colour the current text style carries; false when it carries none.
bool CurrentTextColour(ColorRef& colour);

// Redraws the swatches of the menu's colour items (commands 32859..32874)
// from the custom colours, checks the current colour's, and enables them
// while the front sketch has a text edit or a selection.
void RefreshColourMenu(QMenu* menu);

}  // namespace vgp
