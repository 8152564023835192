#pragma once
// Synthetic pointer events for the interaction tests: presses, moves,
// releases and double clicks at sketch points, with the clock of the
// recording platform to hold a button down.

#include <algorithm>
#include <string>

#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "interaction_fixture.h"

namespace vgp::testing {

class PointerTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    ResetPointerInteraction();
    ResetPointerDispatch();
  }
  void TearDown() override {
    AbortPointerState();
    FinishToolInteraction(true, true, false);
    InteractionTest::TearDown();
  }
  static uint32_t At(int x, int y) { return PackPoint(SketchPoint{int16_t(x), int16_t(y)}); }
  static void Move(int x, int y, uint32_t modifiers = 0) { HandlePointerMove(modifiers, At(x, y)); }
  static void Down(int x, int y, uint32_t modifiers = 0) { HandlePointerDown(modifiers, At(x, y)); }
  static void Up(int x, int y, uint32_t modifiers = 0) { HandlePointerUp(modifiers, At(x, y)); }
  // A move to the point, a press and a release there.
  static void Click(int x, int y, uint32_t modifiers = 0) {
    Move(x, y, modifiers);
    Down(x, y, modifiers);
    Up(x, y, modifiers);
  }
  static bool Selected(const GObj* o) { return o->nextSelected != kNoLink; }
  size_t Calls(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(host_.calls.begin(), host_.calls.end(),
                                             [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  // The objects of the sketch that are no tool's preview.
  std::vector<GObj*> Objects() const {
    std::vector<GObj*> out;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->toolStepMark == 0) out.push_back(o);
    }
    return out;
  }
  std::vector<GObj*> OfKind(int32_t kind) const {
    std::vector<GObj*> out;
    for (GObj* o : Objects()) {
      if (o->kind == kind) out.push_back(o);
    }
    return out;
  }
};

}  // namespace vgp::testing
