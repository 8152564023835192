// The solvers of pictures hung on points and of cropped pictures.

#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// Solves a picture's placement from its parents. Each solver reads the positions it needs and
// writes the six-number transform, which takes picture pixels to sketch coordinates as x' = m0\*x
// + m1\*y + m2 and y' = m3\*x + m4\*y + m5, directly or by way of a rectangle. The geometry is
// refreshed only once the transform is complete. An object that is not a picture, or has too few
// parents, gets no new placement.
int16_t Round16(double v) { return RoundToSketch(v); }

// Starts from scales 1 and 1 and angle 0, then copies at most 24 bytes over them. A block of 16
// bytes therefore sets both scales and leaves the angle at 0.
void ReadScaledParameters(const GObj* object, double out[3]) {
  out[0] = 1.0, out[1] = 1.0, out[2] = 0.0;
  const ListHandle block = object->parameterBlock;
  if (block == 0) return;
  size_t count = 0;
  const size_t bytes = PointerList_Info(block, &count) * kArenaWordBytes;
  std::memcpy(out, PointerList_Data(block), std::min(bytes, sizeof(double) * 3));
}

}  // namespace

void Picture_SolvePoint(GObj* object, GObj* const* parents, size_t count) {
  PictureObject* picture = PictureOf(object);
  if (!picture || count < 1) return;
  const PointD p = ParentPointPosition(parents[0]);
  const int16_t x = Round16(p.x), y = Round16(p.y);
  const Rect16 rect{x, y, static_cast<int16_t>(x + picture->displayWidth),
                    static_cast<int16_t>(y + picture->displayHeight)};
  Picture_SetTransformFromRect(rect, picture);
}

void Picture_SolvePointScaled(GObj* object, GObj* const* parents, size_t count) {
  PictureObject* picture = PictureOf(object);
  if (!picture || count < 1) return;
  const PointD p = ParentPointPosition(parents[0]);
  double params[3];
  ReadScaledParameters(object, params);
  const double w = picture->pixelWidth, h = picture->pixelHeight;
  const double sx = params[0], sy = params[1], c = std::cos(params[2]), s = std::sin(params[2]);
  // T(P) R(theta) S(sx, sy) T(-w/2, -h/2).
  double* m = picture->transform;
  // The translation is derived from the linear part, so m[0], m[1], m[3] and m[4] must be set
  // first. It puts the picture's centre on the point: 100 x 50 pixels at scale 2, angle 0 and
  // point (300, 200) give m[2] = 200 and m[5] = 150, and pixel (50, 25) lands on (300, 200).
  m[0] = c * sx, m[1] = -s * sy, m[3] = s * sx, m[4] = c * sy;
  m[2] = p.x - (m[0] * w / 2 + m[1] * h / 2);
  m[5] = p.y - (m[3] * w / 2 + m[4] * h / 2);
  Picture_RefreshGeometry(picture);
}

void Picture_SolveTwoPoints(GObj* object, GObj* const* parents, size_t count) {
  PictureObject* picture = PictureOf(object);
  if (!picture || count < 2) return;
  const PointD a = ParentPointPosition(parents[0]), b = ParentPointPosition(parents[1]);
  const int16_t ax = Round16(a.x), ay = Round16(a.y), bx = Round16(b.x), by = Round16(b.y);
  // Sorting the coordinates lets the two points be any opposite corners, in either order, without
  // mirroring the picture.
  const Rect16 rect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  picture->displayWidth = static_cast<int16_t>(rect.right - rect.left);
  picture->displayHeight = static_cast<int16_t>(rect.bottom - rect.top);
  if (picture->displayWidth == 0 || picture->displayHeight == 0) {
    object->defined = 0;
    return;
  }
  Picture_SetTransformFromRect(rect, picture);
}

void Picture_SolveThreePoints(GObj* object, GObj* const* parents, size_t count) {
  PictureObject* picture = PictureOf(object);
  if (!picture || count < 3) return;
  const PointD p1 = ParentPointPosition(parents[0]), p2 = ParentPointPosition(parents[1]),
               p3 = ParentPointPosition(parents[2]);
  const double w = picture->pixelWidth, h = picture->pixelHeight;
  // An empty picture would divide by zero below, and a point equal to the third would make one
  // column of the matrix zero.
  if (w * h == 0 || PointsEqual(p2, p3) || PointsEqual(p1, p3)) {
    object->defined = 0;
    return;
  }
  double* m = picture->transform;
  // Pixel (0, 0) goes to p1, (0, h) to p3 and (w, h) to p2. With p1 (10, 20), p2 (110, 70), p3
  // (10, 70) and 200 x 100 pixels, both scales are 0.5, and pixel (200, 100) lands on (110, 70).
  m[0] = (p2.x - p3.x) / w, m[1] = -(p1.x - p3.x) / h, m[2] = p1.x;
  m[3] = (p2.y - p3.y) / w, m[4] = -(p1.y - p3.y) / h, m[5] = p1.y;
  Picture_RefreshGeometry(picture);
}

void Picture_SolveCrop(GObj* object, GObj* const* parents, size_t count) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return;
  // Cleared ahead of the checks, so that each early return below leaves the object undefined.
  object->defined = 0;
  if (count < 2) return;
  PictureObject* source = PictureOf(parents[0]);
  const PolygonObject* polygon = PolygonOf(static_cast<const GObj*>(parents[1]));
  if (!source || !RectsOverlap(source->header.bounds, parents[1]->bounds)) return;
  Picture_UpdateInverse(source);
  if (!source->inverseValid || source->pictureHandle == 0 || picture->pictureHandle == 0) return;
  if (!polygon || parents[1]->kind != kPolygonKind || !polygon->vertices) return;
  PictureData* from = PictureTable_Get(source->pictureHandle);
  PictureData* own = PictureTable_Get(picture->pictureHandle);
  PictureLayer* layer = PictureLayerInUse();
  if (!from || !from->image || !own || !layer) return;
  std::vector<PicturePoint> points(polygon->vertexCount);
  const double* inv = source->inverse;
  for (size_t i = 0; i < points.size(); ++i) {
    const PointD v = polygon->vertices[i];
    // The crop works in the source's pixels, so the polygon's sketch vertices go through the
    // source's inverse.
    points[i] = {inv[0] * v.x + inv[1] * v.y + inv[2], inv[3] * v.x + inv[4] * v.y + inv[5]};
  }
  int32_t origin[2] = {0, 0};
  if (!layer->CropToPolygon(from->image, own->image, points, origin)) return;
  own->pixelWidth = layer->Width(own->image);
  own->pixelHeight = layer->Height(own->image);
  const double* s = source->transform;
  double* m = picture->transform;
  std::memcpy(m, s, sizeof picture->transform);
  // The crop keeps the source's scale and rotation; only its pixel (0, 0) moves, to where the
  // source shows pixel origin. With scale 2, translation (10, 20) and origin (30, 40), the new
  // translation is (70, 100).
  m[2] = s[0] * origin[0] + s[1] * origin[1] + s[2];
  m[5] = s[3] * origin[0] + s[4] * origin[1] + s[5];
  picture->pixelWidth = static_cast<int16_t>(own->pixelWidth);
  picture->pixelHeight = static_cast<int16_t>(own->pixelHeight);
  // The pixels changed under an unchanged pictureHandle, so the handle alone does not show the
  // change.
  ++picture->changeCount;
  Picture_RefreshGeometry(picture);
}

}  // namespace vgp
