#pragma once
// Transformed images: the parameters of a translation, rotation, dilation or
// reflection, the five point transforms through which every kind maps its
// geometry, and the 2-D affine matrices of pictures. Rotations are held in
// screen orientation: a positive sine turns from +x towards +y, clockwise as
// seen, so that images of dragged objects need no sign juggling per kind.

#include <cstdint>
#include <iterator>

#include "VGPCore/base/geometry_utils.h"

namespace vgp {

struct TransformParams {
  double dx = 0;  // translation, sketch coordinates (y down)
  double dy = 0;
  double sin = 0;  // the turn, screen orientation
  double cos = 1;
  double ratio = 1;    // dilation factor
  double centreX = 0;  // centre of rotation or dilation
  double centreY = 0;
  PointD mirrorFirst;  // the reflection line
  PointD mirrorSecond;
};

enum TransformType : uint32_t {
  kTransformTranslate = 0,
  kTransformRotate = 1,
  kTransformDilate = 2,
  kTransformReflect = 3,
  kTransformCopy = 4,
};

// A point transform maps count points (pairs of doubles) for count > 0, one
// length for count 0, and one direction angle (radians, screen orientation)
// for count < 0. Source and destination may be the same array.
using PointTransform = void (*)(const double* source, double* destination, int32_t count,
                                const TransformParams& params);

void PointTransform_Translate(const double* source, double* destination, int32_t count, const TransformParams& params);
// Quarter and half turns are exact: cos = 1, sin = 1, sin = -1 and cos = -1
// are tested in that order before the general formula.
void PointTransform_Rotate(const double* source, double* destination, int32_t count, const TransformParams& params);
void PointTransform_Dilate(const double* source, double* destination, int32_t count, const TransformParams& params);
void PointTransform_Reflect(const double* source, double* destination, int32_t count, const TransformParams& params);
void PointTransform_Copy(const double* source, double* destination, int32_t count, const TransformParams& params);

// The transform of a layout type; null outside 0..4.
inline PointTransform PointTransformFor(uint32_t type) {
  constexpr PointTransform kTransforms[] = {PointTransform_Translate, PointTransform_Rotate, PointTransform_Dilate,
                                            PointTransform_Reflect, PointTransform_Copy};
  return type < std::size(kTransforms) ? kTransforms[type] : nullptr;
}

// Brings an angle into (-pi, pi] with one step of 2 pi.
double NormalizeTransformAngle(double angle);

// Maps a single point through a transform.
inline PointD TransformPoint(PointTransform transform, PointD p, const TransformParams& params) {
  double values[2] = {p.x, p.y};
  transform(values, values, 1, params);
  return {values[0], values[1]};
}

// How a drag on a transformed image moves its source: a translation drag's
// vector goes through the inverse of the image's linear part (mode 0); a
// rotation or dilation drag's centre through the inverse of the image's whole
// transformation (modes 1 and 2), a reflection also negating the drag's sine.
// A ratio of 0 leaves what it would divide. Other modes change nothing.
void Transform_InvertDrag(uint32_t imageType, const TransformParams& image, int32_t mode, TransformParams& drag);

// 2 x 3 affine matrices {a, b, c, d, e, f}: (u, v) -> (a u + b v + c, d u + e v + f).
struct AffineMatrix {
  double m[6] = {1, 0, 0, 0, 1, 0};
};

// out = m1 * m2: m2 applied first.
void AffineMatrix_Multiply(const AffineMatrix& m1, AffineMatrix& out, const AffineMatrix& m2);
void AffineMatrix_SetIdentity(AffineMatrix& m);
void AffineMatrix_Apply(const AffineMatrix& m, const PointD* source, PointD* destination, int32_t count);
// 0 for a singular matrix (out unchanged), else 1.
int AffineMatrix_Invert(const AffineMatrix& m, AffineMatrix& out);

}  // namespace vgp
