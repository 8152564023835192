#pragma once
// The drag that the press now held would begin, lent to the sketch ahead of
// it: while a foreseen drag lives, the objects carry the moving states that the
// drag's moving set would give them and the selection is the one the drag
// would leave, so that a view can draw what does not move before the drag's
// first step. Nothing is recorded, counted or made dirty, and the states and
// the selection are as they were once it ends.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/drag/moving_set.h"

namespace vgp {

struct Sketch;

class ForeseenDrag {
 public:
  // Inactive when no press on an object waits for its drag in the current
  // sketch, or when something moves already (a drag or a motion).
  ForeseenDrag();
  ~ForeseenDrag();
  ForeseenDrag(const ForeseenDrag&) = delete;
  ForeseenDrag& operator=(const ForeseenDrag&) = delete;

  bool Active() const { return active_; }
  // The moving set the drag would build, in construction order.
  GObj* const* Objects() const { return objects_.data(); }
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }

 private:
  void PutBack();

  Sketch* sketch_ = nullptr;
  bool active_ = false;
  std::vector<GObj*> objects_;
  std::vector<MotionStateWas> states_;
  // The selection as it was, first to last, when the foreseen drag changed it.
  bool selectionLent_ = false;
  std::vector<GObj*> selection_;
};

}  // namespace vgp
