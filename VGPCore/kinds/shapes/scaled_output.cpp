// The output transform of the drawing pass under way, and drawing a scaled object through its kind.

#include "VGPCore/kinds/shapes/scaled_output.h"

#include "VGPCore/construction/sketch/kind_table.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/render_context.h"

namespace vgp {

OutputTransform CurrentOutputTransform(GraphicsPort* port) {
  OutputTransform output;
  const RenderContext* context = port ? port->CurrentRenderContext() : nullptr;
  if (!context || !context->scaledOutput.active) return output;
  output.offsetX = context->scaledOutput.offsetX;
  output.offsetY = context->scaledOutput.offsetY;
  output.scale = context->scaledOutput.scale;
  return output;
}

void DrawWithKindRoutine(GObj* object, GraphicsPort* port) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (kind && kind->draw) kind->draw(object, port);
}

}  // namespace vgp
