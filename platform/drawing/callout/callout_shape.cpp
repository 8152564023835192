// Callout frames and outlines, as plain arithmetic.

#include "platform/drawing/callout/callout_shape.h"

#include <algorithm>

namespace vgp {

namespace {

// Works out where a callout sits relative to its anchor and then the path of its outline, without
// drawing anything. ComputeCalloutFrame sizes the frame with room for the shadow and pointer;
// BuildCalloutOutline takes that room off again to find the box, so the margins in the two must
// stay in step.
int16_t S(int v) { return static_cast<int16_t>(v); }

}  // namespace

bool ComputeCalloutFrame(CalloutFrame* out, int type, int textWidth, int textHeight, bool withPointer) {
  if (!out || type < 0 || type >= kCalloutCornerTypes) return false;
  int w = textWidth + 6;
  // The pointer's base reaches 28 in from the side; a width of 31 puts the right edge at left +
  // 32, so the base ends before the corner curve begins at left + 29.
  if (withPointer) w = std::max(w, 31);
  const int h = textHeight + (withPointer ? 20 : 10);
  int left = 0;
  int top = 0;
  switch (type) {
    case 0:
      left = 5;
      top = -h - 3;
      break;
    case 1:
      left = -w - 11;
      top = -h - 3;
      break;
    case 2:
      left = 5;
      top = 3;
      break;
    default:
      left = -w - 11;
      top = 3;
      break;
  }
  // Type 0 with a 50 by 12 caption and a pointer: w is 56, h is 32, and the frame runs from (5,
  // -35) to (68, -2).
  out->frame = Rect16{S(left), S(top), S(left + w + 7), S(top + h + 1)};
  int originY = top + 3;
  // Below the anchor the pointer takes the top 10 units, so the caption moves down by as much.
  if (withPointer && type >= 2) originY = top + 13;
  out->textOrigin = SketchPoint{S(left + 3), S(originY)};
  out->hot = Rect16{S(left), S(originY - 3), S(left + textWidth + 6), S(originY + textHeight + 3)};
  return true;
}

CalloutOutline BuildCalloutOutline(const Rect16& frame, int type, bool pointerAtBox) {
  const float l = frame.left;
  float t = frame.top;
  const float r = static_cast<float>(frame.right - 6);
  float b = static_cast<float>(frame.bottom - 4);
  const float p = kCalloutPointerHeight;
  // The box gives up the pointer's height on the side facing the anchor, so the tip lands on the
  // edge the box had before.
  if (pointerAtBox && (type == 2 || type == 3)) t += p;
  if (pointerAtBox && (type == 0 || type == 1)) b -= p;
  CalloutOutline outline;
  outline.box = RectF{l, t, r, b};
  outline.start = PointF{l + 3, t};
  auto line = [&](float x, float y) { outline.segments.push_back({false, {}, {x, y}}); };
  auto corner = [&](float cx, float cy, float x, float y) { outline.segments.push_back({true, {cx, cy}, {x, y}}); };
  if (pointerAtBox && type == 2) {
    line(l + 14, t);
    line(l, t - p);
    line(l + 28, t);
  }
  if (pointerAtBox && type == 3) {
    line(r - 28, t);
    line(r, t - p);
    line(r - 14, t);
  }
  line(r - 3, t);
  corner(r - 0.5f, t + 0.5f, r, t + 3);
  line(r, b - 3);
  corner(r - 0.5f, b - 0.5f, r - 3, b);
  // The bottom edge is walked from right to left, so its pointer points come in falling x order.
  if (pointerAtBox && type == 1) {
    line(r - 14, b);
    line(r, b + p);
    line(r - 28, b);
  }
  if (pointerAtBox && type == 0) {
    line(l + 28, b);
    line(l, b + p);
    line(l + 14, b);
  }
  line(l + 3, b);
  corner(l + 0.5f, b - 0.5f, l, b - 3);
  line(l, t + 3);
  corner(l + 0.5f, t + 0.5f, l + 3, t);
  return outline;
}

int CalloutAlpha(float opacity) {
  // Opacity 1.0 scales to 256, one too many for a byte, hence the clamp.
  const int a = static_cast<int>(opacity * 256.0f);
  return std::clamp(a, 0, 255);
}

}  // namespace vgp
