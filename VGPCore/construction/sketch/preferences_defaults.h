#pragma once
// The program's default preferences and the values derived from them.

#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

// Fills the record with the defaults: the colour table from the system's
// window colour, the six text styles from the default text styles, the
// resolution from the screen. The two texts and the start count are cleared
// only with clearTexts (start-up); a reset of the preferences keeps them.
void Prefs_SetDefaults(PreferencesRecord& prefs, bool clearTexts);

// Pixels per unit from the resolution in effect; the sample counts kept
// within 22 and the maximum; the current line style, width and point size 2.
void Prefs_UpdateDerived(PreferencesRecord& prefs);

}  // namespace vgp
