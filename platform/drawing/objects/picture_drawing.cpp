// The draw slots of pictures: the picture under its transform (or, when its
// pixels are missing, a translucent placeholder crossed in red), the frame of
// a highlighted or selected picture and its handles.

#include "platform/drawing/objects/picture_drawing.h"

#include <array>
#include <optional>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {

namespace {

// A COLORREF keeps red in its lowest byte, so this value is pure red; read as RGB the same digits
// would be blue.
constexpr uint32_t kPlaceholderRed = 0x0000FF;  // COLORREF
constexpr float kFramePen = 3.5f;
constexpr float kHighlightedFramePen = 5.5f;
constexpr float kActiveHandleExtra = 9.0f;

// The order of the stored corners is kept: the placeholder joins 0 to 2 and 1 to 3 as its
// diagonals, and the active handle is matched by the same index.
std::array<PointF, 4> Corners(const PictureObject& picture) {
  std::array<PointF, 4> points;
  for (int i = 0; i < 4; ++i) {
    points[i] = {static_cast<float>(picture.corners[i].x), static_cast<float>(picture.corners[i].y)};
  }
  return points;
}

// The frame's colour: the selection colour for a highlighted picture, the
// highlight colour while it is drawn as selected; none otherwise.
std::optional<ColorRef> FrameColor(const GraphicsPort& port, const GObj& object, bool forSelection) {
  // Tested before the selection pass, so a highlighted picture keeps the selection colour in both
  // passes.
  if (IsHighlighted(object)) return PortSelectionColor(port);
  if (forSelection) return PortHighlightColor(port);
  return std::nullopt;
}

}  // namespace

void PictureObject_DrawBody(GObj* object, GraphicsPort* port, PictureData* picture) {
  PictureObject* record = PictureOf(object);
  if (!record || !port) return;
  const float opacity = GetDrawOpacity(*object);
  const PictureLayer* layer = PictureLayerInUse();
  // The layer is asked about pixels only when one is in use; without a layer, a picture that has
  // an image goes straight to the port.
  if (picture && picture->image && (!layer || layer->HasPixels(picture->image))) {
    PictureTransform transform;
    std::copy(std::begin(record->transform), std::end(record->transform), transform.m);
    port->PortDrawPicture(picture->image, transform, opacity * object->opacity);
    return;
  }
  const std::array<PointF, 4> p = Corners(*record);
  ShapeBrush fill;
  // Half the draw opacity lets what lies beneath show through. The object's own opacity, which
  // scales a real picture, plays no part in the placeholder.
  fill.argb = ArgbFromColorRef(port->ColorScheme().background, opacity * 0.5f);
  port->ShapeFillPolygon(fill, p);
  ShapePen pen;
  pen.argb = ArgbFromColorRef(kPlaceholderRed, opacity);
  pen.width = 1.0f;
  port->ShapeDrawPolygon(pen, p);
  port->ShapeDrawLine(pen, p[0], p[2]);
  port->ShapeDrawLine(pen, p[1], p[3]);
}

bool PictureObject_DrawFrame(GraphicsPort* port, GObj* object, bool forSelection) {
  const PictureObject* record = PictureOf(object);
  if (!record || !port) return false;
  const std::optional<ColorRef> color = FrameColor(*port, *object, forSelection);
  if (!color) return false;
  ShapePen pen;
  // Opaque whatever the draw flags say, so the frame of a fading or dimmed picture stays at full
  // strength.
  pen.argb = ArgbFromColorRef(*color, 1.0f);
  pen.width = IsHighlighted(*object) ? kHighlightedFramePen : kFramePen;
  const std::array<PointF, 4> p = Corners(*record);
  port->ShapeDrawPolygon(pen, p);
  // Membership is read from the selection link, not from the pass: an object drawn as selected
  // without being linked gets its frame but no handles, and the result is still true.
  const bool selected = object->nextSelected != kNoLink;
  if (!forSelection || !selected || object->handlesFlag == 0) return true;
  // An empty range to start with, so a constraint matched by neither branch below shows no
  // handles.
  int first = 0, last = -1;
  if (object->constraint == kPictureFreeRow || object->constraint == kPictureScaledRow) {
    first = 0, last = 3;
  } else if (object->constraint == kPictureOnPointRow) {
    first = 2, last = 2;
  }
  ShapeBrush disc;
  disc.argb = ArgbFromColorRef(port->ColorScheme().background, 1.0f);
  for (int i = first; i <= last; ++i) {
    // With the 3.5 frame pen a plain handle is 7 across and the active one 1.75 + 9 = 10.75; with
    // the 5.5 pen they are 11 and 11.75.
    const float diameter = i == record->activeHandle ? pen.width / 2 + kActiveHandleExtra : 2 * pen.width;
    const RectF bounds{p[i].x - diameter / 2, p[i].y - diameter / 2, p[i].x + diameter / 2, p[i].y + diameter / 2};
    // The disc goes down first to cover the frame lines meeting at the corner; the ring is then
    // stroked over its edge.
    port->ShapeFillEllipse(disc, bounds);
    port->ShapeDrawEllipse(pen, bounds);
  }
  return true;
}

void PictureObject_Draw(GObj* object, GraphicsPort* port) {
  const PictureObject* record = PictureOf(object);
  if (!record || !port) return;
  // Declared ahead of the drawing scope and so destroyed after it: the port's state is put back
  // while the ghost scope still holds.
  const GhostFadeScope ghost(HasDrawFlag(object, kDrawFlagGhost));
  ObjectDrawScope scope(*port, *object);
  PictureObject_DrawBody(object, port, PictureTable_Get(record->pictureHandle));
  PictureObject_DrawFrame(port, object, false);
}

void PictureObject_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!port || !PictureOf(object)) return;
  ObjectDrawScope scope(*port, *object);
  PictureObject_DrawFrame(port, object, true);
}

}  // namespace vgp
