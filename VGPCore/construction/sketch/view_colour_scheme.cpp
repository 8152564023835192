// Handing the current sketch's new colour scheme to its views after a preferences change.

#include "VGPCore/construction/sketch/view_colour_scheme.h"

#include "platform/bridge/host_bridge.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

void RefreshViewColorScheme(int group, const SchemeRefreshTarget& current) {
  if (group != 6 && group != 7) return;
  if (current.colors == nullptr || !current.hasView) return;
  GraphicsPort* port = nullptr;
  if (!Host().GetCurrentViewPort(port) || port == nullptr) return;
  SketchColorScheme scheme;
  GetSketchColorScheme(*current.colors, scheme);
  port->SetColorScheme(scheme);
  Host().InvalidateDocumentViews(current.document);
}

}  // namespace vgp
