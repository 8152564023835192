#pragma once
// The settings that the transformation dialogs edit. Their values and
// sources are the sketch's parameter defaults, which the marks keep up to
// date as well; the command adds the type, the row chosen and the preview
// flag for as long as it runs.
//
// In the sketch's words: the polar direction is angles[0] (its source
// markedAngle[0]), the rotation angle angles[1] (markedAngle[1]), the polar
// distance or horizontal component distances[0] (markedDistance[0]), the
// vertical component distances[1] (markedDistance[1]), the dilation ratio
// scalars[0] / scalars[1] (markedRatio), and translationMode the mode (0
// polar, 1 rectangular, 2 by a marked vector). A source of 1 means marked,
// any other value typed.

#include <cstdint>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

struct TransformSettings {
  ParameterDefaults* words = nullptr;  // the sketch's
  int32_t type = 0;                    // 0 translate, 1 rotate, 2 dilate, 3 reflect
  int32_t row = 0;                     // the construction row chosen
  int32_t livePreview = 0;             // 1 while an open dialog's edits are previewed
};

// The settings over the current sketch's words (null words without one).
inline TransformSettings SettingsOfCurrentSketch(int32_t type) {
  Sketch* sketch = CurrentSketch();
  return TransformSettings{sketch ? &sketch->parameterDefaults : nullptr, type, 0, 0};
}

}  // namespace vgp
