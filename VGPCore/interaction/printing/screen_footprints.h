#pragma once
// What each object of a sketch covers on screen, taken before a scaled pass
// (a copy's pictures, a picture saved), so that the pass's end repaints only
// the objects whose screen layout came back other than it was.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// The fields of an object that say where and how large it is drawn on
// screen: its bounds, its drawn extent, its label's place and size.
struct ScreenFootprint {
  Rect16 bounds;
  Rect16 extent;
  SketchPoint labelPosition;
  SketchPoint labelAnchorOffset;
  int16_t labelWidth = 0;
  int16_t labelHeight = 0;
  int32_t labelShown = 0;
  uint8_t drawFlags = 0;

  static ScreenFootprint Of(const GObj* object);
  void ApplyTo(GObj* object) const;
  friend bool operator==(const ScreenFootprint&, const ScreenFootprint&) = default;
};

class ScreenFootprints {
 public:
  // Every object of the sketch in construction order; none without one.
  explicit ScreenFootprints(const Sketch* sketch);

  // Makes dirty the area each object covered before and covers now, for
  // the objects whose footprint differs from the one taken. False, and
  // nothing made dirty, when the sketch's objects are no longer the ones
  // taken (the caller repaints everything).
  bool InvalidateChanged(Sketch* sketch) const;

 private:
  const Sketch* sketch_ = nullptr;
  std::vector<std::pair<GObj*, ScreenFootprint>> objects_;
};

}  // namespace vgp
