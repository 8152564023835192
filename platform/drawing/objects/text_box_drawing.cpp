// How the text-like boxes draw: their caption with the fade rules and the
// frame of a highlighted box, and their selected look.

#include "platform/drawing/objects/text_box_drawing.h"

#include "VGPCore/construction/sketch/box_caption_drawer.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// The plain texts that the width handle resizes.
constexpr int32_t kPlainTextRow = 0;
constexpr int32_t kWrappedTextRow = 87;
// The frame of a highlighted box: 3 pixels wide, 2 outside the box.
constexpr float kHighlightFrameWidth = 3.0f;
constexpr int32_t kHighlightFrameOffset = 2;

uint32_t Opaque(ColorRef color) { return ArgbFromColorRef(color, 1.0f); }

bool ShowsWidthHandle(const GObj& object) {
  return object.kind == kTextKind && (object.constraint == kPlainTextRow || object.constraint == kWrappedTextRow) &&
         object.nextSelected != kNoLink && object.handlesFlag != 0;
}

// The rectangle of the box's highlight frame, through the middle of its
// pen: from two pixels left of and above the box to two right of and below
// it, the right and bottom edges one short, as a hollow rectangle covers.
void DrawHighlightedFrame(const GObj& object, GraphicsPort& port) {
  const Rect16& box = object.bounds;
  const auto left = static_cast<float>(box.left - kHighlightFrameOffset);
  const auto top = static_cast<float>(box.top - kHighlightFrameOffset);
  const auto right = static_cast<float>(box.right + kHighlightFrameOffset - 1);
  const auto bottom = static_cast<float>(box.bottom + kHighlightFrameOffset - 1);
  const CurrentPenState saved = port.GetPenState();
  port.SetPenState({PortSelectionColor(port), 1.0f, kHighlightFrameWidth, kPenSolid});
  const PointF corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  port.PortDrawPolygon(corners);
  port.SetPenState(saved);
}

}  // namespace

void TextBox_Draw(GObj* object, GraphicsPort* port) {
  if (!object || !port) return;
  const GhostFadeScope ghost(HasDrawFlag(object, kDrawFlagGhost));
  const PortModeScope gdi(*port, DrawingMode::kGdi);
  if (const BoxCaptionDrawer caption = BoxCaptionDrawerInUse()) {
    const PortRect& view = port->viewRect;
    // An empty view rectangle is a pass that leaves nothing out.
    const bool clips = view.right > view.left && view.bottom > view.top;
    const Rect16 clip{static_cast<int16_t>(view.left), static_cast<int16_t>(view.top), static_cast<int16_t>(view.right),
                      static_cast<int16_t>(view.bottom)};
    caption(object, port, clips ? &clip : nullptr, GetDrawOpacity(*object) * object->opacity);
  }
  if (IsHighlighted(*object)) DrawHighlightedFrame(*object, *port);
}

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
  const bool was = HasDrawFlag(object, kDrawFlagDrawnSelected);
  object->drawFlags |= kDrawFlagDrawnSelected;
  TextBox_Draw(object, port);
  if (!was) object->drawFlags &= static_cast<uint8_t>(~kDrawFlagDrawnSelected);
}

void RegisterTextBoxDrawing() {
  KindOperations box;
  box.draw = &TextBox_Draw;
  box.drawSelected = &TextBox_DrawSelected;
  for (const int32_t kind : {kTextKind, kMeasurementKind, kValueKind}) RegisterKindOperations(KindId{kind}, box);
}

}  // namespace vgp
