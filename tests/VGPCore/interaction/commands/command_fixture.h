#pragma once
// A front sketch for the command handlers, with a picture of the sketch that
// an undo must give back exactly: the objects in construction order with
// their visibility, and the selection oldest first.

#include <utility>
#include <vector>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {

struct SketchPicture {
  std::vector<std::pair<GObj*, int32_t>> objects;  // in construction order, with visibility
  std::vector<GObj*> selection;                    // oldest first
  friend bool operator==(const SketchPicture&, const SketchPicture&) = default;
};

class CommandTest : public InteractionTest {
 protected:
  // The program's drawing gives every kind but the hidden helpers a way to
  // draw itself selected, which is what makes an object selectable.
  void SetUp() override {
    InteractionTest::SetUp();
    KindOperations selectable;
    selectable.drawSelected = [](GObj*, GraphicsPort*) {};
    for (int32_t kind = 0; kind < kObjectKindCount; ++kind) RegisterKindOperations(KindId{kind}, selectable);
  }
  SketchPicture Picture() const {
    SketchPicture picture;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) picture.objects.emplace_back(o, o->visibility);
    for (GObj* o = sketch_->selectionHead; o && o != kNoLink; o = o->nextSelected) {
      picture.selection.insert(picture.selection.begin(), o);
    }
    return picture;
  }
  // Runs the execute handler of the index as the command table would.
  static void Execute(int32_t index, int32_t argument) {
    CommandExecuteHandler handler = CommandExecuteHandlerAt(index);
    ASSERT_NE(handler, nullptr) << "execute " << index;
    handler(argument);
  }
  size_t ObjectCount() const {
    size_t n = 0;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
  std::vector<GObj*> NewObjects(const SketchPicture& before) const {
    std::vector<GObj*> out;
    for (const auto& [o, visibility] : Picture().objects) {
      bool old = false;
      for (const auto& entry : before.objects) old = old || entry.first == o;
      if (!old) out.push_back(o);
    }
    return out;
  }
  // Undo gives back the objects as they were before; redo as they were after.
  void ExpectUndoAndRedo(const SketchPicture& before, const SketchPicture& after) {
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Picture().objects, before.objects);
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_EQ(Picture().objects, after.objects);
  }
};

}  // namespace vgp::testing
