#pragma once
// The Iterate command over a small construction: a host whose Iterate dialog
// runs a script on the command's dialog state (picking images, sending the
// dialog's commands) and answers OK or Cancel.

#include <functional>
#include <string>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/plot_command_fixture.h"
#include "VGPCore/interaction/iterate/iterate_command.h"
#include "VGPCore/interaction/iterate/iteration_changes.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"

namespace vgp::testing {

class IterateCommandTest : public PlotCommandTest {
 protected:
  void SetUp() override {
    PlotCommandTest::SetUp();
    savedSeed_ = Random_GetSeed();
    Random_SetSeed(4242);
    rememberedTable_ = IterateRememberedTableChoice();
  }
  void TearDown() override {
    IterateRememberTableChoice(rememberedTable_);
    Random_SetSeed(savedSeed_);
    PlotCommandTest::TearDown();
  }

  // The dialog's script: (state) -> OK.
  void OnDialog(std::function<bool(IterateDialogState&)> script) {
    dialogs_.script = [script](int kind, void* record, const DialogCompletion&) {
      return kind == kDialogIterate && script(*static_cast<IterateDialogState*>(record));
    };
  }

  size_t CountKind(int32_t kind) const {
    size_t n = 0;
    for (const GObj* o = sketch_->firstObject; o; o = o->nextInOrder) n += o->kind == kind ? 1 : 0;
    return n;
  }
  GObj* Mid(GObj* a, GObj* b) { return Build(kMidpointRow, {Segment(a, b)}); }

  uint32_t savedSeed_ = 0;
  bool rememberedTable_ = false;
};

}  // namespace vgp::testing
