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

namespace vgp {

namespace {

// The plain texts that the width handle resizes.
constexpr int32_t kPlainTextRow = 0;
constexpr int32_t kWrappedTextRow = 87;
// The frame of a highlighted box: 3 pixels wide, 2 outside the box.
constexpr float kHighlightFrameWidth = 3.0f;
constexpr int32_t kHighlightFrameOffset = 2;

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

// A hollow one-pixel rectangle covers the pixels from its left and top up to
// one short of its right and bottom.
void FrameRect(GraphicsPort& port, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const auto l = static_cast<float>(left), t = static_cast<float>(top);
  const auto r = static_cast<float>(right - 1), b = static_cast<float>(bottom - 1);
  const PointF corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
  port.PortDrawPolygon(corners);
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
  // Whole-pixel device drawing: the wash and its outline meet the box's
  // edges exactly, where anti-aliased shapes would blur them by half a pixel.
  const PortModeScope gdi(*port, DrawingMode::kGdi);
  const CurrentPenState saved = port->GetPenState();
  const Rect16& box = object->bounds;
  const ColorRef contrast = PortContrastColor(*port);
  port->SetPenState({contrast, 1.0f, 1.0f, kPenSolid});
  FrameRect(*port, box.left - 1, box.top - 1, box.right + 1, box.bottom + 1);
  // The light highlight within a one-pixel rim of the background.
  port->SetPenState({port->ColorScheme().mean, 1.0f, 1.0f, kPenSolid});
  port->PortFillRect({static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                      static_cast<float>(box.bottom)});
  port->SetPenState({port->ColorScheme().background, 1.0f, 1.0f, kPenSolid});
  FrameRect(*port, box.left, box.top, box.right, box.bottom);
  if (ShowsWidthHandle(*object)) {
    port->SetPenState({contrast, 1.0f, 1.0f, kPenSolid});
    port->PortFillRect({static_cast<float>(box.right - 4), static_cast<float>(box.bottom - 4),
                        static_cast<float>(box.right + 1), static_cast<float>(box.bottom + 1)});
  }
  port->SetPenState(saved);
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
