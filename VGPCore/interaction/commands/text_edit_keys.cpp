// The route of the math bar's insertions into the open text edit.

#include "VGPCore/interaction/commands/text_edit_keys.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"

namespace vgp {

namespace {

TextEditKeyHandler g_handler = nullptr;

}  // namespace

void InstallTextEditKeyHandler(TextEditKeyHandler handler) { g_handler = handler; }

bool TextEditTakesKeys() {
  const Sketch* sketch = CurrentSketch();
  return g_handler != nullptr && sketch != nullptr && sketch->textEditing && ActivityRunning(activity::kTextEdit);
}

bool SendTextEditKey(int32_t code, bool extend) { return TextEditTakesKeys() && g_handler(code, extend); }

}  // namespace vgp
