#pragma once
// What every draw slot of a kind shares: the scope that puts the port in shape
// mode for one object, the opacity rule, the object's colours and pens, and the
// thinning of highlighted samples.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {

class ObjectDrawScope {
 public:
  ObjectDrawScope(GraphicsPort& port, const GObj& object);
  ~ObjectDrawScope();
  ObjectDrawScope(const ObjectDrawScope&) = delete;
  ObjectDrawScope& operator=(const ObjectDrawScope&) = delete;

  GraphicsPort& Port() const { return port_; }
  int32_t LineRow() const { return lineRow_; }
  // Already replaced by its highlight substitute for a highlighted object.
  int32_t PointRow() const { return pointRow_; }

 private:
  GraphicsPort& port_;
  DrawingMode previousMode_;
  int32_t lineRow_;
  int32_t pointRow_;
  bool savedState_ = false;
};

inline constexpr int32_t kGenusInterior = 9;
inline constexpr int32_t kGenusTransformedPicture = 72;
inline constexpr int32_t kFirstUnionGenusNumber = 77;

bool IsHighlighted(const GObj& object);
bool IsDimmed(const GObj& object);

float GetDrawOpacity(int32_t genus, uint8_t drawFlags);
float GetDrawOpacity(const GObj& object);

uint32_t ObjectFillArgb(const GObj& object);
uint32_t ObjectOutlineArgb(const GObj& object);
uint32_t ObjectLineArgb(const GObj& object, const GraphicsPort& port);
// The width of the object's line, 2 wider when highlighted.
double ObjectLineWidth(const GObj& object);

ShapePen CreateObjectPen(const GraphicsPort& port, const GObj& object);
ShapePen CreateHighlightPen(const GraphicsPort& port);
ShapePen CreateObjectOutlinePen(const GObj& object);
// The thin opaque pen of the selection outlines.
ShapePen CreateSelectionOutlinePen(const GraphicsPort& port);

// The port's colours by their drawing roles.
ColorRef PortSelectionColor(const GraphicsPort& port);
ColorRef PortHighlightColor(const GraphicsPort& port);
ColorRef PortContrastColor(const GraphicsPort& port);

// Thinning of the highlighted samples of a point array: 1 in `period` is drawn.
void BeginDashThinning(GraphicsPort& port, const GObj& object, int32_t sampleCount);
bool NextDashSample(GraphicsPort& port);
void EndDashThinning(GraphicsPort& port);

}  // namespace vgp
