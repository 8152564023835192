// The draw slots of tables: the cells centred in their columns and rows, the
// frame with its shadow and the separators between columns and rows; selected,
// two thin frames in the highlight colour around and inside it.

#include "platform/drawing/objects/table_drawing.h"

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/object_draw_scope.h"

namespace vgp {
namespace {

constexpr int kBackgroundColorSlot = 7;

uint32_t BackgroundColor() {
  const SketchDefaults* prefs = GetCurrentPreferences();
  return (prefs ? *prefs : GlobalPreferences().sketch).colorScheme[kBackgroundColorSlot];
}

void Line(GraphicsPort* port, float x0, float y0, float x1, float y1) { port->PortDrawLine({x0, y0}, {x1, y1}); }

// A rectangle outlined as a hollow one-pixel frame covers the pixels from
// its left and top up to one short of its right and bottom.
void FrameRect(GraphicsPort* port, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const auto l = static_cast<float>(left), t = static_cast<float>(top);
  const auto r = static_cast<float>(right - 1), b = static_cast<float>(bottom - 1);
  Line(port, l, t, r, t);
  Line(port, r, t, r, b);
  Line(port, r, b, l, b);
  Line(port, l, b, l, t);
}

}  // namespace

void DrawTable(GraphicsPort* port, GObj* object, const Rect16* clip, float opacity) {
  TableObject* table = TableObjectOf(object);
  if (!port || !table || !table->cells) return;
  const int32_t s = CurrentViewMetrics().tableLineWidth;
  const Rect16 box = object->bounds;
  port->PushPortState();
  const CurrentPenState saved = port->GetPenState();
  port->SetPenState({BackgroundColor(), opacity, 1.0f, kPenSolid});
  port->PortFillRect({static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                      static_cast<float>(box.bottom)});

  TextDrawState state;
  state.port = port;
  state.style = Table_CaptionStyle(object);
  const bool liveRowShown = object->constraint == kTableRow && table->live != 0;
  int32_t rowTop = box.top + 2 * s;
  for (int32_t i = 1; i < table->rows; ++i) {
    if (clip && rowTop > clip->bottom) break;
    const int32_t height = table->Cell(i, 0).size;
    state.alpha = (liveRowShown && i >= 3 && i == table->rows - 1) ? opacity / 2 : opacity;
    int32_t columnLeft = box.left + 2 * s;
    for (int32_t j = 1; j < table->columns; ++j) {
      const int32_t width = table->Cell(0, j).size;
      if (MfsNode* caption = table->Cell(i, j).caption) {
        if (caption->dirty != kMfsClean) LayoutMfsTree(caption, state);
        const int32_t captionWidth = caption->offsetX + caption->width;
        state.penX = static_cast<int16_t>(columnLeft + (width - captionWidth) / 2);
        state.penY = static_cast<int16_t>(rowTop + (height - caption->ascent - caption->descent) / 2 + caption->ascent);
        DrawMfsTree(caption, state, clip);
      }
      columnLeft += width + s;
    }
    rowTop += height + s;
  }

  const float left = box.left, top = box.top, right = box.right, bottom = box.bottom, w = static_cast<float>(s);
  port->SetPenState({object->color, opacity, w, kPenSolid});
  Line(port, left, top, right - w, top);
  Line(port, right - w, top, right - w, bottom - w);
  Line(port, right - w, bottom - w, left, bottom - w);
  Line(port, left, bottom - w, left, top);
  port->SetPenState({object->color, opacity / 2, w, kPenSolid});
  Line(port, right, top + 1, right, bottom);
  Line(port, right, bottom, left + w, bottom);
  port->SetPenState({object->color, opacity, w, kPenSolid});
  float x = left + 2 * w;
  for (int32_t j = 1; j + 1 < table->columns; ++j) {
    x += static_cast<float>(table->Cell(0, j).size) + w;
    Line(port, x, top + w, x, bottom - 2 * w);
  }
  float y = top + 2 * w;
  for (int32_t i = 1; i + 1 < table->rows; ++i) {
    y += static_cast<float>(table->Cell(i, 0).size) + w;
    if (clip && y > clip->bottom) break;
    Line(port, left + w, y, right - 2 * w, y);
  }
  port->SetPenState(saved);
  port->PopPortState();
}

void Table_Draw(GObj* object, GraphicsPort* port) {
  if (!port || !object) return;
  const GhostFadeScope ghost(HasDrawFlag(object, kDrawFlagGhost));
  // A highlighted table draws its frame in the selection colour; the object
  // keeps its own colour once it is drawn.
  const ColorRef own = object->color;
  if (IsHighlighted(*object)) object->color = PortSelectionColor(*port);
  const PortRect& area = port->clipRect;
  // An empty clip rectangle is a port that clips nothing.
  const bool clips = area.right > area.left && area.bottom > area.top;
  const Rect16 clip{static_cast<int16_t>(area.left), static_cast<int16_t>(area.top), static_cast<int16_t>(area.right),
                    static_cast<int16_t>(area.bottom)};
  {
    // The table's frame and separators are whole-pixel lines.
    const PortModeScope gdi(*port, DrawingMode::kGdi);
    DrawTable(port, object, clips ? &clip : nullptr, GetDrawOpacity(*object) * object->opacity);
  }
  object->color = own;
}

void Table_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!port || !object) return;
  Table_Draw(object, port);
  const Rect16& box = object->bounds;
  const PortModeScope lines(*port, DrawingMode::kGdi);
  const CurrentPenState saved = port->GetPenState();
  port->SetPenState({PortHighlightColor(*port), 1.0f, 1.0f, kPenSolid});
  // Two hollow rectangles, one around the table and one inside its frame.
  FrameRect(port, box.left - 2, box.top - 2, box.right + 3, box.bottom + 3);
  FrameRect(port, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2);
  port->SetPenState(saved);
}

void RegisterTableDrawing() {
  KindOperations table;
  table.draw = &Table_Draw;
  table.drawSelected = &Table_DrawSelected;
  RegisterKindOperations(KindId{kTableKind}, table);
}

}  // namespace vgp
