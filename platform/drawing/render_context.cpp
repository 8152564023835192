// Saving and restoring the state of a context's port.

#include "platform/drawing/render_context.h"

namespace vgp {

void SavePortDc(RenderContext& context, bool save) {
  if (GraphicsPort* port = context.Port()) SavePortDc(*port, save);
}

}  // namespace vgp
