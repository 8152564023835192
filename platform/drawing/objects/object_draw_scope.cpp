// The object drawing scope, the opacity rule, and the colours and pens every draw slot shares.

#include "platform/drawing/objects/object_draw_scope.h"

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/object_style_metrics.h"

namespace vgp {

namespace {

// Unions serve only as parent types: no object's genus descends from one.
bool GenusDescendsFrom(int32_t genus, int32_t ancestor) {
  if (genus >= kFirstUnionGenusNumber) return false;
  return GenusIsA(GenusRow{genus}, GenusRow{ancestor});
}

constexpr float kOpaque = 1.0f;
constexpr int32_t kSamplesPerHighlight = 16;

}  // namespace

ObjectDrawScope::ObjectDrawScope(GraphicsPort& port, const GObj& object)
    : port_(port),
      previousMode_(port.SetPortDrawingMode(DrawingMode::kGdiPlus)),
      lineRow_(object.style[0]),
      pointRow_(IsHighlighted(object) ? PointStyleMetrics(object.style[2]).highlightRow : object.style[2]) {
  // Dimmed objects and transformed pictures draw without smoothing; the port
  // state is saved so that their drawing cannot leak into the next object. A
  // dimmed interior replaces what lies under it instead of blending with it,
  // so that overlapping dimmed interiors keep one even tone.
  if (IsDimmed(object)) {
    port_.PushPortState();
    savedState_ = true;
    if (GenusDescendsFrom(object.genus, kGenusInterior)) port_.SetShapeCompositing(ShapeCompositing::kSourceCopy);
    port_.SetShapeSmoothing(false);
  } else if (GenusDescendsFrom(object.genus, kGenusTransformedPicture)) {
    port_.PushPortState();
    savedState_ = true;
    port_.SetShapeSmoothing(false);
  }
}

ObjectDrawScope::~ObjectDrawScope() {
  if (savedState_) port_.PopPortState();
  port_.SetPortDrawingMode(previousMode_);
}

bool IsHighlighted(const GObj& object) { return (DrawFlagsOf(&object) & kDrawFlagHighlighted) != 0; }
bool IsDimmed(const GObj& object) { return (DrawFlagsOf(&object) & kDrawFlagDimmed) != 0; }

float GetDrawOpacity(int32_t genus, uint8_t drawFlags) {
  int32_t d = 0;
  if (drawFlags & kDrawFlagFading) {
    d = GetFadeLevel();
  } else if (drawFlags & kDrawFlagGhost) {
    d = 10;
  } else if (drawFlags & kDrawFlagDimmed) {
    // Dimmed interiors stay more visible than dimmed strokes.
    d = GenusDescendsFrom(genus, kGenusInterior) ? 5 : 10;
  }
  return static_cast<float>(kMaxFadeLevel - d) / static_cast<float>(kMaxFadeLevel);
}

float GetDrawOpacity(const GObj& object) { return GetDrawOpacity(object.genus, DrawFlagsOf(&object)); }

uint32_t ObjectFillArgb(const GObj& object) {
  return ArgbFromColorRef(object.color, GetDrawOpacity(object) * object.opacity);
}

uint32_t ObjectOutlineArgb(const GObj& object) { return ArgbFromColorRef(object.color, GetDrawOpacity(object)); }

double ObjectLineWidth(const GObj& object) {
  return LineStyleMetrics(object.style[0]).width + (IsHighlighted(object) ? 2.0 : 0.0);
}

uint32_t ObjectLineArgb(const GObj& object, const GraphicsPort& port) {
  const bool highlighted = IsHighlighted(object);
  const ColorRef color = highlighted ? PortSelectionColor(port) : object.color;
  float opacity = highlighted ? kOpaque : GetDrawOpacity(object) * object.opacity;
  // A line thinner than a pixel is drawn lighter. The factor is 1 - w, not w,
  // and the thinnest line is therefore the darkest of the thin ones; kept,
  // since stored pictures were made with it.
  const double width = ObjectLineWidth(object);
  if (width < 1.0) opacity *= static_cast<float>(1.0 - width);
  return ArgbFromColorRef(color, opacity);
}

ShapePen CreateObjectPen(const GraphicsPort& port, const GObj& object) {
  const int32_t dash = IsHighlighted(object) ? kPenSolid : object.style[1];
  return CreateDrawPen(ObjectLineArgb(object, port), static_cast<float>(ObjectLineWidth(object)), dash);
}

ShapePen CreateHighlightPen(const GraphicsPort& port) {
  ShapePen pen = CreateDrawPen(ArgbFromColorRef(PortSelectionColor(port), kOpaque), 3.0f, kPenSolid);
  pen.join = ShapeJoin::kBevel;
  return pen;
}

ShapePen CreateObjectOutlinePen(const GObj& object) {
  ShapePen pen =
      CreateDrawPen(ObjectOutlineArgb(object), static_cast<float>(LineStyleMetrics(object.style[0]).width), kPenSolid);
  pen.join = ShapeJoin::kBevel;
  return pen;
}

ShapePen CreateSelectionOutlinePen(const GraphicsPort& port) {
  return CreateDrawPen(ArgbFromColorRef(PortHighlightColor(port), kOpaque), 1.0f, kPenSolid);
}

ColorRef PortSelectionColor(const GraphicsPort& port) { return port.ColorScheme().accent; }
ColorRef PortHighlightColor(const GraphicsPort& port) { return port.ColorScheme().second; }
ColorRef PortContrastColor(const GraphicsPort& port) { return port.ColorScheme().contrast; }

void BeginDashThinning(GraphicsPort& port, const GObj& object, int32_t sampleCount) {
  port.dashCountdown = 0;
  port.dashPhase = 1;
  port.dashPeriod = object.kind == kPointArrayKind ? sampleCount / kSamplesPerHighlight : 0;
}

bool NextDashSample(GraphicsPort& port) {
  if (port.dashPeriod == 0) return true;
  if (port.dashCountdown-- > 0) return false;
  ++port.dashPhase;
  port.dashCountdown = port.dashPeriod;
  return true;
}

void EndDashThinning(GraphicsPort& port) {
  port.dashPeriod = 0;
  port.dashCountdown = 0;
  port.dashPhase = 0;
}

}  // namespace vgp
