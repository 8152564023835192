#pragma once
// How far a stroke or a point mark may reach beyond its geometry: drawing
// regions and trace rectangles are widened by it, so that the edge of a wide
// line or a large point mark is never cut off where the region ends. The style
// metrics set it for each output scale; on the screen it is the radius of the
// largest point mark.

#include <cstdint>

#include "VGPCore/base/rect16.h"

namespace vgp {

inline constexpr int32_t kScreenLineMargin = 12;

int32_t LineMargin();
// A negative margin is taken as 0.
void SetLineMargin(int32_t margin);
// The rectangle widened by the line margin on every side, each side held to
// the 16-bit range; an empty rectangle stays the empty marker.
Rect16 WidenByLineMargin(const Rect16& rect);

}  // namespace vgp
