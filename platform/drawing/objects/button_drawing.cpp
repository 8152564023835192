// The draw slots of action buttons.

#include "platform/drawing/objects/button_drawing.h"

#include <array>
#include <optional>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {
namespace {

// These are positions in the view metrics' button face array, so their order must match the order
// of its entries.
enum FaceMetric { kInsetAcross = 0, kInsetDown, kShadowAcross, kShadowDown, kTabWidth, kBevelFirst, kBevelSecond };
constexpr uint32_t kFaceGrey = 0xC0C0C0;
constexpr uint32_t kPressedGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// RGB with red in the low byte to ARGB at the alpha.
uint32_t Argb(uint32_t colorRef, uint8_t alpha) {
  // Red and blue change places: 0x0000FF, pure red, at alpha 0xFF becomes 0xFFFF0000.
  const uint32_t r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
  return (uint32_t{alpha} << 24) | (r << 16) | (g << 8) | b;
}

void Polyline(GraphicsPort* port, const ShapePen& pen, std::array<PointF, 3> points) {
  port->ShapeDrawPolyline(pen, points);
}

// The caption engine takes its colour from the caption's style, so a faded
// caption colour is given to the button as its own colour for the length of
// one drawing and the stored one comes back afterwards.
class CaptionColourScope {
 public:
  // The whole appearance is saved before the fields are overwritten. Each channel is stored one
  // higher than its value, so 0 to 255 becomes 1 to 256, and a channel of 0 is not stored as 0.
  CaptionColourScope(GObj* object, ColorRef colour) : object_(object), saved_(object->appearance) {
    for (int i = 0; i < 3; ++i) {
      object->appearance.fields[kStyleRed + i] = static_cast<int16_t>(((colour >> (8 * i)) & 0xFF) + 1);
    }
  }
  ~CaptionColourScope() { object_->appearance = saved_; }
  CaptionColourScope(const CaptionColourScope&) = delete;
  CaptionColourScope& operator=(const CaptionColourScope&) = delete;

 private:
  // The object is not owned and must outlive the scope, because the destructor writes to it.
  GObj* object_;
  ObjectAppearance saved_;
};

}  // namespace

// Each channel is a weighted mean in whole numbers. At level 5 of 20, a channel of 200 over a
// background of 255 gives (5 x 255 + 15 x 200) / 20 = 213, the fraction dropped.
ColorRef FadeTowardBackground(const GraphicsPort& port, ColorRef colour) {
  const int32_t a = GetFadeLevel();
  if (a == 0) return colour;
  const ColorRef background = port.ColorScheme().background;
  ColorRef faded = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t c = static_cast<int32_t>((colour >> shift) & 0xFF);
    const int32_t b = static_cast<int32_t>((background >> shift) & 0xFF);
    faded |= static_cast<ColorRef>((a * b + (kMaxFadeLevel - a) * c) / kMaxFadeLevel) << shift;
  }
  return faded;
}

bool CaptionFades(const GObj& object) {
  return HasDrawFlag(&object, static_cast<uint8_t>(kDrawFlagGhost | kDrawFlagFading));
}

ColorRef ButtonCaptionColour(const GObj& object, const GraphicsPort& port) {
  MfsStyle own;
  for (int i = 0; i < kStyleFieldCount; ++i) own[i] = object.appearance.fields[i];
  const ColorRef colour = TextColorOfStyle(own);
  return CaptionFades(object) ? FadeTowardBackground(port, colour) : colour;
}

// Painting goes from back to front: face and tab, bevel, outline, caption, then the selection
// frame. Later strokes cover earlier ones where they meet, so the order matters.
void DrawButtonFace(GObj* object, GraphicsPort* port) {
  const ButtonObject* button = ButtonOf(object);
  if (!button || !port) return;
  const int32_t* m = CurrentViewMetrics().buttonFace;
  const float b = static_cast<float>(m[kBevelSecond]), s = static_cast<float>(m[kShadowAcross]);
  const float t = static_cast<float>(m[kTabWidth]);
  const float opacity = GetDrawOpacity(*object) * object->opacity;
  const auto alpha = static_cast<uint8_t>(opacity * 255);
  // The mode is put back by hand on the last line, so a return added in between would leave the
  // port in the wrong mode.
  const DrawingMode previous = port->SetPortDrawingMode(DrawingMode::kGdiPlus);
  // A running button looks pressed; pressing the face inverts the look.
  bool pressed = button->runCount >= 1;
  // The flag flips the look rather than forcing it: a running button with the flag set is drawn
  // raised.
  if (HasDrawFlag(object, kDrawFlagPressedInverted)) pressed = !pressed;

  const float left = object->bounds.left, top = object->bounds.top;
  const float right = object->bounds.right, bottom = object->bounds.bottom;
  ShapeBrush brush;
  brush.argb = Argb(pressed ? kPressedGrey : kFaceGrey, alpha);
  // With left 100, tab width 8 and bevel 1, the tab fills 100 to 109 and the face starts at 110;
  // the divider and bevel strokes are drawn around the gap.
  port->ShapeFillRect(brush, RectF{left + t + 2 * b, top + b, right, bottom});
  brush.argb = Argb(IsHighlighted(*object) ? PortSelectionColor(*port) : object->color, alpha);
  port->ShapeFillRect(brush, RectF{left, top + b, left + t + b, bottom});

  const float x0 = left + t + b;
  ShapePen light;
  light.argb = Argb(kWhite, alpha);
  light.width = b;
  ShapePen dark;
  dark.argb = Argb(kBlack, alpha);
  dark.width = s;
  // Only the light stroke is moved, one unit outward, and only when the bevel is wider than 1. It
  // is the upper stroke on a raised face and the lower one on a pressed face, hence the two
  // shifts.
  const float shift = b > 1 ? 1.0f : 0.0f;
  const float topShift = pressed ? 0.0f : shift, bottomShift = pressed ? shift : 0.0f;
  Polyline(port, pressed ? dark : light,
           {PointF{x0 + b - topShift, bottom - b}, PointF{x0 + b - topShift, top + 2 * b - topShift},
            PointF{right - b, top + 2 * b - topShift}});
  Polyline(port, pressed ? light : dark,
           {PointF{x0, bottom - b + bottomShift}, PointF{right - b + bottomShift, bottom - b + bottomShift},
            PointF{right - b + bottomShift, top + b}});

  ShapePen outline;
  outline.argb = Argb(PortContrastColor(*port), alpha);
  outline.width = b;
  port->ShapeDrawRect(outline, RectF{left, top + b, right, bottom});
  port->ShapeDrawLine(outline, PointF{x0, top + b}, PointF{x0, bottom});

  // The caption moves right and down by one bevel width with a pressed face.
  const float press = pressed ? b : 0.0f;
  std::optional<CaptionColourScope> fadedCaption;
  // The faded colour is computed before the scope overwrites the appearance, so the fade starts
  // from the stored colour and is applied once.
  if (CaptionFades(*object)) fadedCaption.emplace(object, ButtonCaptionColour(*object, *port));
  ObjectKindServicesInUse().DrawObjectLabel(object, port, static_cast<int>(left + s + m[kInsetAcross] + t + press),
                                            static_cast<int>(top + m[kInsetDown] + press), false,
                                            GetDrawOpacity(*object));
  // The stored appearance comes back as soon as the caption is drawn, so the altered one lasts no
  // longer than that call.
  fadedCaption.reset();

  const bool highlighted = IsHighlighted(*object);
  // Highlighting wins when both apply: its frame is 3 wide at a distance of 2, against 2 wide at 3
  // for plain selection. Both are opaque, however faded the button is.
  if (highlighted || HasDrawFlag(object, kDrawFlagDrawnSelected)) {
    ShapePen frame;
    frame.argb = Argb(highlighted ? PortSelectionColor(*port) : PortHighlightColor(*port), 0xFF);
    frame.width = highlighted ? 3.0f : 2.0f;
    const float d = highlighted ? 2.0f : 3.0f;
    port->ShapeDrawRect(frame, RectF{left - d, top + b - d, right + d, bottom + d});
  }
  port->SetPortDrawingMode(previous);
}

void Button_Draw(GObj* object, GraphicsPort* port) {
  if (!object) return;
  // The scope has to stay alive until the face is drawn, so it is a named local and not a
  // temporary.
  const GhostFadeScope ghost(HasDrawFlag(object, kDrawFlagGhost));
  DrawButtonFace(object, port);
}

void Button_DrawSelected(GObj* object, GraphicsPort* port) {
  // The flag is set for this one drawing, so the face adds its frame. It is cleared afterwards
  // only if it was clear before, which keeps a flag set by someone else.
  const bool was = HasDrawFlag(object, kDrawFlagDrawnSelected);
  object->drawFlags |= kDrawFlagDrawnSelected;
  DrawButtonFace(object, port);
  if (!was) object->drawFlags &= static_cast<uint8_t>(~kDrawFlagDrawnSelected);
}

void RegisterButtonDrawing() {
  KindOperations button;
  button.draw = &Button_Draw;
  button.drawSelected = &Button_DrawSelected;
  RegisterKindOperations(KindId{kButtonKind}, button);
}

}  // namespace vgp
