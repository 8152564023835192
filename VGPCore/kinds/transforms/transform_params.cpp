// The point transforms, transform angles and the affine matrices of pictures.

#include "VGPCore/kinds/transforms/transform_params.h"

#include <cmath>

namespace vgp {

namespace {

// The angle arithmetic of transforms uses these roundings.
constexpr double kPi = 3.1415926535898;
constexpr double kHalfPi = 1.5707963267949;
constexpr double kTwoPi = 6.2831853071796;

// Points lie as x, y pairs: point i is at 2i and 2i + 1.
PointD At(const double* values, int32_t i) { return {values[2 * i], values[2 * i + 1]}; }
void Put(double* values, int32_t i, PointD p) {
  values[2 * i] = p.x;
  values[2 * i + 1] = p.y;
}

// Quarter and half turns get their own branches because a computed cosine of 90 degrees is a tiny
// non-zero number that would shift the result. About (10,10) with sine 1, (13,14) has u = 3 and v
// = 4 and goes exactly to (6,13).
PointD RotateAbout(PointD p, const TransformParams& t) {
  const double u = p.x - t.centreX, v = p.y - t.centreY;
  if (t.cos == 1) return p;
  if (t.sin == 1) return {t.centreX - v, t.centreY + u};
  if (t.sin == -1) return {t.centreX + v, t.centreY - u};
  if (t.cos == -1) return {2 * t.centreX - p.x, 2 * t.centreY - p.y};
  return {t.centreX + (t.cos * u - t.sin * v), t.centreY + (t.cos * v + t.sin * u)};
}

// Tests the special cases in the same order as RotateAbout, so directions and points agree on
// them.
double Turn(const TransformParams& t) {
  if (t.cos == 1) return 0;
  if (t.sin == 1) return kHalfPi;
  if (t.sin == -1) return -kHalfPi;
  if (t.cos == -1) return kPi;
  double turn = std::atan(t.sin / t.cos);
  // atan covers only half the circle, so a negative cosine needs half a turn more: sine 0.6 and
  // cosine -0.8 give -0.644 + 3.142 = 2.498.
  if (t.cos < 0) turn += kPi;
  return turn;
}

// The foot on the mirror line is the midpoint between the point and its image. Across the x axis,
// (3,4) has foot (3,0) and image (3,-4).
PointD Reflect(PointD p, PointD first, PointD second) {
  PointD foot;
  ProjectPointOnSegment(p, foot, first, false, false, {second.x - first.x, second.y - first.y});
  return {2 * foot.x - p.x, 2 * foot.y - p.y};
}

// The vector reflected across a direction through the origin.
PointD ReflectVector(PointD v, PointD direction) { return Reflect(v, {0, 0}, direction); }

// The sign of count says what the array holds: positive for that many points, 0 for a single
// length, negative for a single angle. Each value is read before its slot is written, so source
// and destination may be the same array.
template <class PointMap, class LengthMap, class AngleMap>
void MapValues(const double* source, double* destination, int32_t count, PointMap point, LengthMap length,
               AngleMap angle) {
  if (count > 0) {
    for (int32_t i = 0; i < count; ++i) Put(destination, i, point(At(source, i)));
  } else if (count == 0) {
    destination[0] = length(source[0]);
  } else {
    destination[0] = angle(source[0]);
  }
}

}  // namespace

// Corrects by one full turn at most, so the input must lie above -3 pi and not exceed 3 pi to end
// in (-pi, pi]. For example, 4.0 becomes about -2.283.
double NormalizeTransformAngle(double angle) {
  if (angle > kPi) return angle - kTwoPi;
  if (angle <= -kPi) return angle + kTwoPi;
  return angle;
}

void PointTransform_Translate(const double* source, double* destination, int32_t count, const TransformParams& params) {
  MapValues(
      source, destination, count,
      [&](PointD p) {
        return PointD{p.x + params.dx, p.y + params.dy};
      },
      [](double l) { return l; }, [](double a) { return a; });
}

void PointTransform_Rotate(const double* source, double* destination, int32_t count, const TransformParams& params) {
  MapValues(
      source, destination, count, [&](PointD p) { return RotateAbout(p, params); }, [](double l) { return l; },
      [&](double a) { return NormalizeTransformAngle(a + Turn(params)); });
}

// Angles pass unchanged even for a negative ratio, though such a dilation also turns directions
// half round; callers have to allow for that.
void PointTransform_Dilate(const double* source, double* destination, int32_t count, const TransformParams& params) {
  MapValues(
      source, destination, count,
      [&](PointD p) {
        return PointD{params.centreX + params.ratio * (p.x - params.centreX),
                      params.centreY + params.ratio * (p.y - params.centreY)};
      },
      [&](double l) { return params.ratio * l; }, [](double a) { return a; });
}

// A direction a across a mirror at phi becomes 2 phi - a: with the mirror at 30 degrees, 10
// becomes 50.
void PointTransform_Reflect(const double* source, double* destination, int32_t count, const TransformParams& params) {
  const double phi =
      std::atan2(params.mirrorSecond.y - params.mirrorFirst.y, params.mirrorSecond.x - params.mirrorFirst.x);
  MapValues(
      source, destination, count, [&](PointD p) { return Reflect(p, params.mirrorFirst, params.mirrorSecond); },
      [](double l) { return l; }, [&](double a) { return NormalizeTransformAngle(2 * phi - a); });
}

void PointTransform_Copy(const double* source, double* destination, int32_t count, const TransformParams& params) {
  (void)params;
  MapValues(
      source, destination, count, [](PointD p) { return p; }, [](double l) { return l; }, [](double a) { return a; });
}

// Takes a drag meant for the image and rewrites it as the drag of the source that produces it.
// Mode 0 converts the displacement, modes 1 and 2 the centre; any other mode leaves the drag
// alone.
void Transform_InvertDrag(uint32_t imageType, const TransformParams& image, int32_t mode, TransformParams& drag) {
  const PointD mirrorDirection{image.mirrorSecond.x - image.mirrorFirst.x, image.mirrorSecond.y - image.mirrorFirst.y};
  if (mode == 0) {
    PointD v{drag.dx, drag.dy};
    switch (imageType) {
      case kTransformRotate:
        // The transposed rotation undoes the image's turn, and a displacement needs no centre.
        // With sine 1, a drag of (0,5) becomes (5,0).
        v = {image.cos * drag.dx + image.sin * drag.dy, image.cos * drag.dy - image.sin * drag.dx};
        break;
      case kTransformDilate:
        // At ratio 2 the source moves 5 for an image drag of 10. At ratio 0 there is no inverse,
        // so the drag stays as it is.
        if (image.ratio != 0) v = {drag.dx / image.ratio, drag.dy / image.ratio};
        break;
      case kTransformReflect:
        v = ReflectVector(v, mirrorDirection);
        break;
      default:
        break;
    }
    drag.dx = v.x;
    drag.dy = v.y;
    return;
  }
  if (mode != 1 && mode != 2) return;
  PointD c{drag.centreX, drag.centreY};
  switch (imageType) {
    case kTransformTranslate:
      c = {c.x - image.dx, c.y - image.dy};
      break;
    case kTransformRotate: {
      const double u = c.x - image.centreX, v = c.y - image.centreY;
      c = {image.centreX + image.cos * u + image.sin * v, image.centreY + image.cos * v - image.sin * u};
      break;
    }
    case kTransformDilate:
      if (image.ratio != 0) {
        c = {image.centreX + (c.x - image.centreX) / image.ratio, image.centreY + (c.y - image.centreY) / image.ratio};
      }
      break;
    case kTransformReflect:
      c = Reflect(c, image.mirrorFirst, image.mirrorSecond);
      // A mirror reverses the sense of turning, so the source must turn the opposite way; the
      // cosine is the same for both.
      drag.sin = -drag.sin;
      break;
    default:
      break;
  }
  drag.centreX = c.x;
  drag.centreY = c.y;
}

// The product applies m2 first and then m1, with an implied last row of 0 0 1. The local result
// lets out be either operand.
void AffineMatrix_Multiply(const AffineMatrix& m1, AffineMatrix& out, const AffineMatrix& m2) {
  const double* a = m1.m;
  const double* b = m2.m;
  AffineMatrix r;
  r.m[0] = a[0] * b[0] + a[1] * b[3];
  r.m[1] = a[0] * b[1] + a[1] * b[4];
  r.m[2] = a[0] * b[2] + a[1] * b[5] + a[2];
  r.m[3] = a[3] * b[0] + a[4] * b[3];
  r.m[4] = a[3] * b[1] + a[4] * b[4];
  r.m[5] = a[3] * b[2] + a[4] * b[5] + a[5];
  out = r;
}

void AffineMatrix_SetIdentity(AffineMatrix& m) { m = AffineMatrix{}; }

void AffineMatrix_Apply(const AffineMatrix& m, const PointD* source, PointD* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // The copy allows transforming in place, since y needs the original x.
    const PointD p = source[i];
    destination[i] = {m.m[0] * p.x + m.m[1] * p.y + m.m[2], m.m[3] * p.x + m.m[4] * p.y + m.m[5]};
  }
}

// Answers 0 and leaves out untouched when the determinant is exactly zero. The entries are copied
// first, so out may be m itself.
int AffineMatrix_Invert(const AffineMatrix& m, AffineMatrix& out) {
  const double a = m.m[0], b = m.m[1], c = m.m[2], d = m.m[3], e = m.m[4], f = m.m[5];
  const double det = a * e - b * d;
  if (det == 0) return 0;
  out.m[0] = e / det;
  out.m[1] = -b / det;
  out.m[3] = -d / det;
  out.m[4] = a / det;
  // The translation taken back through the inverted linear part: a picture
  // scaled by whole factors maps its corners back onto whole pixels exactly.
  out.m[2] = -(out.m[0] * c + out.m[1] * f);
  // Uses the inverted entries set above, so those must come first. Scale 2 with translation (10,6)
  // inverts to scale 0.5 with translation (-5,-3).
  out.m[5] = -(out.m[3] * c + out.m[4] * f);
  return 1;
}

}  // namespace vgp
