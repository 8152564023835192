#pragma once
// Dialog units and the dialog font. Templates give their geometry in dialog
// units: a quarter of the font's average letter width across, an eighth of its
// height down. The font standing in for the templates' "MS Shell Dlg" 9 is a
// CJK sans face at 9 points, since every dialog text is Chinese.

#include <QFont>
#include <QRect>

#include "platform/services/dialog_templates.h"

namespace vgp {

struct DialogBaseUnits {
  int x = 6;   // average width of a letter, pixels
  int y = 12;  // height of a line, pixels
};

// The font of every dialog built from a template.
QFont DialogFont();
// Base units of a font: the width of "A".."Z" and "a".."z" divided by 52,
// rounded, and the font's line height.
DialogBaseUnits BaseUnitsOf(const QFont& font);
// Base units of the dialog font, measured once.
DialogBaseUnits DialogFontUnits();

// Dialog units to pixels, rounded to the nearest pixel (halves away from zero).
int DluToPixelsX(int dlu, DialogBaseUnits units);
int DluToPixelsY(int dlu, DialogBaseUnits units);
QRect DluToPixels(DialogRect rect, DialogBaseUnits units);

}  // namespace vgp
