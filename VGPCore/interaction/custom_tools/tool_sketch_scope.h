#pragma once
// Makes a sketch current for the length of a scope and the previous one
// current again afterwards; a null sketch, or the current one, changes
// nothing. A tool's objects keep their lists in the tool sketch's arena, so
// they are read with the tool sketch current.

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

class ToolSketchScope {
 public:
  explicit ToolSketchScope(Sketch* sketch) {
    if (sketch && sketch != CurrentSketch()) {
      SetCurrentSketch(sketch, &previous_);
      switched_ = true;
    }
  }
  ~ToolSketchScope() {
    if (switched_) SetCurrentSketch(previous_);
  }
  ToolSketchScope(const ToolSketchScope&) = delete;
  ToolSketchScope& operator=(const ToolSketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
  bool switched_ = false;
};

}  // namespace vgp
