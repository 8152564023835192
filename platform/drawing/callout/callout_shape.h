#pragma once
// The geometry of an information balloon's callout: a light rounded box with
// an optional pointer toward its anchor, in one of four corner placements
// (0 above right of the anchor, 1 above left, 2 below right, 3 below left).
// The frame and text origin are relative to the anchor; the outline is a
// list of straight lines and corner curves that a port draws as one path.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/port_geometry.h"

namespace vgp {

inline constexpr int kCalloutCornerTypes = 4;
inline constexpr int kCalloutPointerHeight = 10;
// The shadow lies this far right and down of the box.
inline constexpr int kCalloutShadowDx = 6;
inline constexpr int kCalloutShadowDy = 4;
// The body colour's red, green and blue; the outline is black.
inline constexpr uint8_t kCalloutBodyRed = 0xED;
inline constexpr uint8_t kCalloutBodyGreen = 0xED;
inline constexpr uint8_t kCalloutBodyBlue = 0xF9;

struct CalloutFrame {
  Rect16 frame;            // the balloon's outer rectangle, shadow included
  SketchPoint textOrigin;  // top left of the caption
  Rect16 hot;              // the caption's rectangle with a margin
};

// The frame for a caption of tw × th in corner type `type`; false for a type
// above 3.
bool ComputeCalloutFrame(CalloutFrame* out, int type, int textWidth, int textHeight, bool withPointer);

// One piece of the outline from the current point: a line to `end`, or a
// cubic curve whose two control points are both `control`.
struct CalloutSegment {
  bool corner = false;
  PointF control;
  PointF end;
  friend bool operator==(const CalloutSegment&, const CalloutSegment&) = default;
};

struct CalloutOutline {
  PointF start;
  std::vector<CalloutSegment> segments;  // the figure is closed after the last
  RectF box;                             // the box without pointer
};

// The outline of the balloon whose frame is given (absolute), clockwise from
// the top left; `pointerAtBox` draws the pointer toward the anchor.
CalloutOutline BuildCalloutOutline(const Rect16& frame, int type, bool pointerAtBox);

// The alpha of the body, outline and shadow at an opacity: 1.0 gives 255,
// 0.5 gives 128.
int CalloutAlpha(float opacity);

}  // namespace vgp
