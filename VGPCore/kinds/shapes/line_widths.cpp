// The screen width of an outline by its width code.

#include "VGPCore/kinds/shapes/line_widths.h"

#include <algorithm>

namespace vgp {

namespace {

constexpr double kLineWidths[4] = {0.5, 1, 3, 5};
constexpr double kEndSquareHalfSizes[4] = {2, 2, 2.5, 3.5};

}  // namespace

double LineWidthForCode(int32_t code) { return kLineWidths[std::clamp(code, 0, 3)]; }

double ObjectLineWidth(const GObj* object) { return LineWidthForCode(object->style[0]); }

double LineEndSquareHalfSizeForCode(int32_t code) { return kEndSquareHalfSizes[std::clamp(code, 0, 3)]; }

}  // namespace vgp
