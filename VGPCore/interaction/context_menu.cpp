// The installed routine that shows the sketch's context menu.

#include "VGPCore/interaction/context_menu.h"

namespace vgp {

namespace {
ContextMenuRoutine g_routine = nullptr;
constexpr int32_t kExtraRows[] = {98, 140, 141, 142, 143, 144, 145};
}  // namespace

std::span<const int32_t> ContextMenuExtraRows() { return kExtraRows; }

void SetContextMenuRoutine(ContextMenuRoutine routine) { g_routine = routine; }

void ShowContextMenu(SketchPoint point, bool blankArea, bool object) {
  if (g_routine != nullptr) g_routine(point, blankArea, object);
}

}  // namespace vgp
