#pragma once
// What the format bar, the Text menu and the math-notation bar's accents ask
// of the core: the style of the text being edited or of the selected texts,
// and a change of some of its fields given back to them.

#include <cstdint>

#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

// The caret's style during a text edit; otherwise the common style of the
// selected objects that take a text style, a field on which they differ
// being 0 (mixed). False when there is neither.
bool GetCurrentTextStyle(MfsStyle& out);

// Gives the set fields of the change (0 leaves a field as it is) to the text
// being edited or to each selected object that takes a text style, whose
// other fields stay; a size step then moves each object to the next larger
// (above 0) or smaller size. Unless keepDefaults, the result also becomes the
// default of the objects' classes. Marks the document modified. False when
// nothing took the change.
bool ApplyTextFont(const MfsStyle& change, int32_t sizeStep, bool keepDefaults);

// Sets one field of the current style to the value, or back to 1 (none)
// when it has that value already, and applies it. False without a style.
bool ApplyTextStyleField(int16_t value, int field, bool keepDefaults);

}  // namespace vgp
