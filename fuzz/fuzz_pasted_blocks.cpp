// Feeds arbitrary bytes to the paste path as a clipboard block that another
// running program could have left: the header checked, the sketch stream
// read as a temporary sketch, its objects copied into a page and placed, the
// paste undone and redone. Whatever the bytes, the paste must end without a
// fault, leave the page current, undo to an empty page, and free everything
// with the page.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/clipboard/clipboard_block.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AllocateMemoryReserves();
  RegisterBuiltInKinds();
  StreamTable_Create();
  InstallInteractionServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rect16 bounds;
  std::span<const uint8_t> stream;
  const bool older = size > 0 && (data[0] & 1);
  if (SplitClipboardScriptBlock(std::span<const uint8_t>(data, size), bounds, stream) != 0) {
    Require(size < kClipboardBlockMinimum || data[0] != 8 || data[1] != 0 || data[2] != 0 || data[3] != 0);
    return 0;
  }
  Sketch* page = Sketch_Create(nullptr);
  if (!page) return 0;
  page->visibleRect = Rect16{0, 0, 800, 600};
  SetCurrentSketch(page);
  PasteFromBuffer(stream, bounds, older);
  Require(CurrentSketch() == page);
  // A paste that made anything made it as one step: undoing it leaves the
  // page empty again, whatever the result said.
  if (page->undoHead) {
    UndoOrRedo(true);
    Require(page->firstObject == nullptr);
    UndoOrRedo(false);
  }
  Sketch_Destroy(page);
  SetCurrentSketch(nullptr);
  return 0;
}
