// Restarting the tick of sketches that show traces.

#include "VGPCore/interaction/commands/trace_ticker_restart.h"

#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/document/file/core_document.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

// Starts the tick of a sketch whose trace area is not empty; the form for all documents passes
// each page through that same check, which also lets a null sketch by.
void RestartTraceTicker(Sketch* sketch) {
  if (sketch && !RectIsEmpty(sketch->traceArea)) StartSketchTicker(sketch);
}

void RestartAllTraceTickers() {
  Host().ForEachOpenDocument(
      [](CoreDocument* document, Sketch* sketch, intptr_t) {
        // A sketch that comes without a document is handled directly, since there are no pages to
        // walk.
        if (!document) {
          RestartTraceTicker(sketch);
          return;
        }
        for (int32_t i = 0; i < document->pageCount; ++i) RestartTraceTicker(GetPage(document, i));
      },
      0);
}

}  // namespace vgp
