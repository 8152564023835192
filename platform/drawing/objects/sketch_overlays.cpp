// The list of the overlays drawn over a sketch.

#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

namespace {

SketchOverlay* g_head = nullptr;

}  // namespace

bool SketchOverlayLinked(const SketchOverlay& overlay) {
  for (const SketchOverlay* item = g_head; item; item = item->next) {
    if (item == &overlay) return true;
  }
  return false;
}

void LinkSketchOverlay(SketchOverlay& overlay) {
  // Linking twice would make the list a loop.
  if (SketchOverlayLinked(overlay)) return;
  overlay.next = g_head;
  g_head = &overlay;
}

void UnlinkSketchOverlay(SketchOverlay& overlay) {
  for (SketchOverlay** link = &g_head; *link; link = &(*link)->next) {
    if (*link == &overlay) {
      *link = overlay.next;
      overlay.next = nullptr;
      return;
    }
  }
}

void DispatchSketchOverlays(const Sketch* sketch, GraphicsPort& port) {
  for (const SketchOverlay* item = g_head; item; item = item->next) {
    if (item->sketch == sketch && item->draw) item->draw(*item, port);
  }
}

}  // namespace vgp
