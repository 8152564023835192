// The list of the overlays drawn over a sketch.

#include "platform/drawing/objects/sketch_overlays.h"

#include <vector>

namespace vgp {

namespace {

// Newest first: the head is the record linked last.
SketchOverlay* g_head = nullptr;

const SketchOverlay* DrawFromOldest(const SketchOverlay* item, const Sketch* sketch, GraphicsPort& port) {
  // The list is short (a marquee, a feedback, an animation), but a walk back
  // by recursion would still grow the stack with it; a small vector does not.
  std::vector<const SketchOverlay*> order;
  for (; item; item = item->next) order.push_back(item);
  const SketchOverlay* last = nullptr;
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    const SketchOverlay* overlay = *at;
    if ((overlay->sketch == nullptr || overlay->sketch == sketch) && overlay->draw) {
      overlay->draw(*overlay, port);
      last = overlay;
    }
  }
  return last;
}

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

void AddSketchOverlay(SketchOverlay& overlay, SketchOverlayDraw draw) {
  overlay.draw = draw;
  overlay.sketch = CurrentSketch();
  LinkSketchOverlay(overlay);
}

void RemoveSketchOverlay(SketchOverlay& overlay) { UnlinkSketchOverlay(overlay); }

namespace {
OverlayAreaRepainter g_repainter = nullptr;
}  // namespace

void SetOverlayAreaRepainter(OverlayAreaRepainter repainter) { g_repainter = repainter; }

void RepaintOverlayArea(const Sketch* sketch, const Rect16& area) {
  if (g_repainter && !RectIsEmpty(area)) g_repainter(sketch, area);
}

bool HasSketchOverlays(const Sketch* sketch) {
  for (const SketchOverlay* item = g_head; item; item = item->next) {
    if (item->sketch == nullptr || item->sketch == sketch) return true;
  }
  return false;
}

const SketchOverlay* DispatchSketchOverlays(const Sketch* sketch, GraphicsPort& port) {
  return DrawFromOldest(g_head, sketch, port);
}

}  // namespace vgp
