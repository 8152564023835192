#pragma once
// The parents and the parameter block that every image of a transformation
// shares: the marked objects its row takes, in the order the row's layout
// names them, and the typed values packed as the layout stores them.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/transform/transform_settings.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"

namespace vgp {

// The most parents a layout takes besides the object itself.
inline constexpr size_t kMaxTransformTemplateParents = 4;

struct TransformParents {
  int32_t row = 0;
  int32_t layout = -1;
  GObj* parents[kMaxTransformTemplateParents] = {};
  size_t count = 0;
  TransformBlock block;
};

// Takes the settings (in display units, as the dialogs hold them) and the
// marks for the settings' row. Quiet (previews): nothing is shown and an
// undefined mark is used as it is. Otherwise an undefined mark, or a marked
// angle or ratio whose first two points coincide, asks whether to make the
// images anyway, and a refused value shows its message. A mark that is
// missing makes nothing in either case. 0 on success, else the code of the
// refusal (-1 when the user declined).
int32_t BuildTransformParents(const TransformSettings& settings, bool quiet, TransformParents& out);

}  // namespace vgp
