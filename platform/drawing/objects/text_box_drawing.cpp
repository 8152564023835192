// The selected look of the text-like boxes.

#include "platform/drawing/objects/text_box_drawing.h"

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// The plain texts that the width handle resizes.
constexpr int32_t kPlainTextRow = 0;
constexpr int32_t kWrappedTextRow = 87;

uint32_t Opaque(ColorRef color) { return ArgbFromColorRef(color, 1.0f); }

bool ShowsWidthHandle(const GObj& object) {
  return object.kind == kTextKind && (object.constraint == kPlainTextRow || object.constraint == kWrappedTextRow) &&
         object.nextSelected != kNoLink && object.handlesFlag != 0;
}

}  // namespace

void TextBox_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!object || !port) return;
  const Rect16& box = object->bounds;
  const auto left = static_cast<float>(box.left);
  const auto top = static_cast<float>(box.top);
  const auto right = static_cast<float>(box.right);
  const auto bottom = static_cast<float>(box.bottom);
  const uint32_t contrast = Opaque(PortContrastColor(*port));
  DrawRectF(*port, CreateDrawPen(contrast, 1.0f, kPenSolid), left - 1, top - 1, right + 1, bottom + 1);
  // The light highlight: half-way between the highlight and the background.
  FillRectF(*port, ShapeBrush{Opaque(port->ColorScheme().mean)}, left, top, right, bottom);
  if (ShowsWidthHandle(*object)) FillRectF(*port, ShapeBrush{contrast}, right - 4, bottom - 4, right + 1, bottom + 1);
  const ClassDescriptor* row = KindDescriptorOf(object);
  if (!row || !row->draw) return;
  const bool was = HasDrawFlag(object, kDrawFlagDrawnSelected);
  object->drawFlags |= kDrawFlagDrawnSelected;
  row->draw(object, port);
  if (!was) object->drawFlags &= static_cast<uint8_t>(~kDrawFlagDrawnSelected);
}

void RegisterTextBoxDrawing() {
  KindOperations box;
  box.drawSelected = &TextBox_DrawSelected;
  for (const int32_t kind : {kTextKind, kMeasurementKind, kValueKind}) RegisterKindOperations(KindId{kind}, box);
}

}  // namespace vgp
