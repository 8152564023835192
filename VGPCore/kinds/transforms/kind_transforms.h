#pragma once
// How each kind's geometry goes through a point transform: a point or a
// straight object's two points as points, a polygon's vertices as a point
// array, a circle's centre as a point and its radius as a length, an arc's
// centre, radius and angles as a point, a length and directions. The kinds'
// Transform slots call these with the transform of the image's layout.

#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp {

inline PointD Point_TransformGeometry(PointD p, const TransformParams& params, PointTransform transform) {
  return TransformPoint(transform, p, params);
}
// Both defining points; the caller recomputes direction and screen.
void Straight_TransformGeometry(const LineRecord& source, LineRecord& destination, const TransformParams& params,
                                PointTransform transform);
void Polygon_TransformGeometry(std::span<const PointD> source, std::span<PointD> destination,
                               const TransformParams& params, PointTransform transform);
// A dilation by a negative ratio gives a negative length: the radius is made
// positive again.
void Circle_TransformGeometry(PointD centre, double radius, const TransformParams& params, PointTransform transform,
                              PointD& newCentre, double& newRadius);
// A reflection reverses the arc's direction: the ends are exchanged and the
// orientation negated. A negative radius (a dilation by a negative ratio) is
// made positive by turning both angles half round. The screen geometry is
// recomputed with the end points.
ArcGeometry Arc_TransformGeometry(const ArcGeometry& source, uint32_t transformType, const TransformParams& params,
                                  ArcOutlineKind kind);

// Per-sample transforms of the scaled drawing of printing and export: each
// coordinate v becomes (v + offset) x scale, 16-bit screen values rounded.
struct OutputTransform {
  double offsetX = 0;
  double offsetY = 0;
  double scale = 1;
};
PointD OutputTransform_Apply(const OutputTransform& output, PointD p);
SketchPoint OutputTransform_Apply16(const OutputTransform& output, SketchPoint p);

// The rectangle of a point drawn with radius r, floor(x - r) .. ceil(x + r),
// must share a point with the given one.
bool Point_IntersectsRectGeometry(PointD p, double radius, const Rect16& rect);

}  // namespace vgp
