#pragma once
// Circles and circle interiors: their rounded screen values, and path class 5,
// parametrised by the angle from the positive x direction counter-clockwise
// as seen on the screen (a point at angle t is (cx + r cos t, cy - r sin t)).
// A point on a circle stores (cos t, sin t), so that it keeps its place when
// the circle is dilated or moved.

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

struct CircleScreen {
  SketchPoint centre;
  int16_t radius = 0;
  Rect16 bounds;
};

// The centre and radius rounded; the bounds are the box of the screen disk,
// held within the 16-bit range.
CircleScreen Circle_ScreenGeometry(PointD centre, double radius);

// The radius of the circle about C through P; false when P is C.
bool Circle_RadiusThroughPoint(PointD c, PointD p, double& radius);

struct CirclePathGeometry {
  PointD centre;
  double radius = 0;
  bool defined = true;
  Rect16 bounds;
};

// 2 pi as the circle's range and its random angles use it.
inline constexpr double kCircleRangeHigh = 6.283185307179586;

PointD CirclePath_PointAt(const CirclePathGeometry& path, double t);
// The tangent at t, the derivative of the point by t.
PointD CirclePath_TangentAt(const CirclePathGeometry& path, double t);
// The point from a stored (cos, sin) block.
PointD CirclePath_PlacePoint(const CirclePathGeometry& path, const ParameterBlock& block);
ParameterBlock CirclePath_EncodeParameter(double t);

struct CircleNearest {
  PointD point;
  double t = 0;  // in [0, 2 pi)
  ParameterBlock block;
};
// The direction of p about the centre; a point on the centre gives angle 0.
CircleNearest CirclePath_NearestParameter(const CirclePathGeometry& path, PointD p);
// The angle divided by 2 pi.
double CirclePath_NearestNormalized(const CirclePathGeometry& path, PointD p, PointD& onPath);
// The point at the angle 2 pi x FractionalPart(u); always done.
NormalizedPoint CirclePath_PointAtNormalized(const CirclePathGeometry& path, double u);

double CirclePath_LengthBetween(const CirclePathGeometry& path, double t1, double t2);
// The shorter way round: a difference above pi goes the other way round and
// inverts the direction.
PathDistance CirclePath_IntervalBetween(const CirclePathGeometry& path, double t1, double t2);

// n points at t = 0, 2 pi / n, ..., each the previous one turned by 2 pi / n.
void CirclePath_Sample(const CirclePathGeometry& path, int n, PathSampleCallback callback, void* user);

// A random angle; constrained, with a rectangle that meets the circle's
// bounds, up to 26 candidates of which 25 must lie in the rectangle.
RandomPathPoint CirclePath_RandomPoint(const CirclePathGeometry& path, bool constrained, const Rect16* rect);

// Both meeting points with a segment (root +1, then -1), each as its angle
// and segment parameter.
void CirclePath_IntersectSegment(const CirclePathGeometry& path, const LineRecord& segment, PathHits& hits);

}  // namespace vgp
