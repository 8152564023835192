// Picture objects: geometry from the transform, creation and release of their
// picture, transformation, hit tests and the walk to the picture they show.

#include "VGPCore/kinds/pictures/picture_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

// Keeps a picture object's geometry and its hold on the picture table consistent. The transform
// from pixel to sketch coordinates is the basis: Picture_RefreshGeometry derives corners, bounds
// and the defined flag from it, and hit tests use its inverse, cached by recompute count. Code
// that changes the transform or pixel size must refresh before the corners are read. Primary
// pictures are free or hang on points; the others reach theirs through Picture_FindSource. A
// nonzero handle stands for one counted reference, which Picture_Destroy gives back.
constexpr double kLimit = 30000.0;
// As large as kHandleHalf, so the handle squares around the outermost corners still lie within the
// bounds.
constexpr int kBoundsMargin = 4;
// On the scale of 0 to 255; a pixel with a lower alpha lets the click through.
constexpr uint32_t kHitAlpha = 16;
constexpr int32_t kLocusRows[] = {kPathLocusRow, kParameterLocusRow, kPathImageRow};
// Picture_Insert reads the default colour from the colour scheme at this same number through a
// constant of its own, so the two need to agree.
constexpr int32_t kPictureColorClass = 14;
// Creation contexts in which a cropped picture gets a picture of its own.
constexpr int32_t kOwnCropContexts[] = {0, 1, 5, 6};

// The six numbers are two rows: x' = m[0]x + m[1]y + m[2] and y' = m[3]x + m[4]y + m[5].
AffineMatrix MatrixOf(const double m[6]) {
  AffineMatrix out;
  std::copy(m, m + 6, out.m);
  return out;
}

void Store(const AffineMatrix& matrix, double m[6]) { std::copy(std::begin(matrix.m), std::end(matrix.m), m); }

bool IsLocusRow(int32_t row) {
  return std::find(std::begin(kLocusRows), std::end(kLocusRows), row) != std::end(kLocusRows);
}

// Half the side of a resize handle's square.
constexpr int32_t kHandleHalf = 4;

// Halves round upward, so 2.5 gives 3 and -2.5 gives -2. Clamping to 30000 either way keeps the
// result within 16 bits.
int16_t Round16(double v) {
  const double r = std::floor(v + 0.5);
  return static_cast<int16_t>(std::clamp(r, -kLimit, kLimit));
}

}  // namespace

// Null for a null object as well as for another kind, so callers need one test. The cast relies on
// the GObj header being the first member of PictureObject.
PictureObject* PictureOf(GObj* object) {
  return object && object->kind == kPictureKind ? reinterpret_cast<PictureObject*>(object) : nullptr;
}
const PictureObject* PictureOf(const GObj* object) {
  return object && object->kind == kPictureKind ? reinterpret_cast<const PictureObject*>(object) : nullptr;
}

// The range test relies on the rows for pictures on points being numbered without a gap.
bool Picture_IsPrimaryRow(int32_t row) {
  return row == kPictureFreeRow || (row >= kPictureOnPointRow && row <= kPictureThreePointsRow);
}

// Returns 1 and marks the object defined when it can be shown. A picture of 100 by 50 pixels moved
// to (10, 20) has corners from (10, 20) to (110, 70) and, with the margin, bounds from (6, 16) to
// (114, 74).
int Picture_RefreshGeometry(PictureObject* picture) {
  PointD pixels[4];
  Picture_PixelCorners(picture->pixelWidth, picture->pixelHeight, pixels);
  AffineMatrix_Apply(MatrixOf(picture->transform), pixels, picture->corners, 4);
  double minX = picture->corners[0].x, maxX = minX, minY = picture->corners[0].y, maxY = minY;
  for (const PointD& c : picture->corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  GObj& header = picture->header;
  // Written so that a NaN corner fails too.
  if (!(minX >= -kLimit && maxX <= kLimit && minY >= -kLimit && maxY <= kLimit)) {
    header.defined = 0;
    return 0;
  }
  // The limit check above must come first: it guarantees that these values fit 16 bits.
  Rect16 bounds{static_cast<int16_t>(std::floor(minX + 0.5)), static_cast<int16_t>(std::floor(minY + 0.5)),
                static_cast<int16_t>(std::floor(maxX + 0.5)), static_cast<int16_t>(std::floor(maxY + 0.5))};
  header.bounds = bounds;
  // Tested before the margin is added, which would make a flat picture look 8 units thick.
  if (bounds.left == bounds.right || bounds.top == bounds.bottom) {
    header.defined = 0;
    return 0;
  }
  header.bounds = {static_cast<int16_t>(bounds.left - kBoundsMargin), static_cast<int16_t>(bounds.top - kBoundsMargin),
                   static_cast<int16_t>(bounds.right + kBoundsMargin),
                   static_cast<int16_t>(bounds.bottom + kBoundsMargin)};
  header.defined = 1;
  return 1;
}

// Places the picture upright: a rectangle 300 wide over 150 pixels gives the scale 2. Without
// pixels the scale is 1, which avoids a division by zero. Any earlier rotation is lost.
void Picture_SetTransformFromRect(const Rect16& rect, PictureObject* picture) {
  double* m = picture->transform;
  m[0] = picture->pixelWidth == 0 ? 1.0 : double(rect.right - rect.left) / picture->pixelWidth;
  m[4] = picture->pixelHeight == 0 ? 1.0 : double(rect.bottom - rect.top) / picture->pixelHeight;
  m[1] = m[3] = 0;
  m[2] = rect.left;
  m[5] = rect.top;
  Picture_RefreshGeometry(picture);
}

void Picture_UpdateInverse(PictureObject* picture) {
  // The stamp ties the inverse to one recompute count, so repeated hit tests do not invert again.
  // The cache follows the transform only as far as that count moves with it.
  if (picture->inverseStamp == picture->header.recomputeCount) return;
  const double* m = picture->transform;
  AffineMatrix inverse;
  // An infinite or NaN determinant is ruled out before inverting. On failure the old inverse stays
  // in place, so readers have to check inverseValid first.
  picture->inverseValid =
      std::isfinite(m[0] * m[4] - m[1] * m[3]) && AffineMatrix_Invert(MatrixOf(m), inverse) != 0 ? 1 : 0;
  if (picture->inverseValid) Store(inverse, picture->inverse);
  picture->inverseStamp = picture->header.recomputeCount;
}

// Takes over a reference the caller already holds and adds none. Use Picture_ShareImage, or add a
// reference beforehand, when the handle stays in use elsewhere.
void Picture_TakeHandle(PictureObject* picture, int32_t handle) {
  if (picture->pictureHandle != 0) PictureTable_Release(picture->pictureHandle);
  picture->pictureHandle = handle;
  ++picture->changeCount;
}

// Unlike Picture_TakeHandle it counts a reference of its own and leaves changeCount alone. A null
// source clears the destination's picture.
void Picture_ShareImage(const PictureObject* from, PictureObject* to) {
  if (from == to) return;
  const int32_t handle = from ? from->pictureHandle : 0;
  if (handle != 0) PictureTable_AddRef(handle);
  if (to->pictureHandle != 0) PictureTable_Release(to->pictureHandle);
  to->pictureHandle = handle;
}

// Measures from the bounds, which include the margin: with bounds.left at 6 and the edge at 10,
// moving to x = 26 shifts by 20 and puts the edge at 30.
void Picture_MoveTo(double x, double y, PictureObject* picture) {
  picture->transform[2] += x - picture->header.bounds.left;
  picture->transform[5] += y - picture->header.bounds.top;
  Picture_RefreshGeometry(picture);
}

namespace {

// {width scale, height scale, angle} of the picture where it stands; false
// for a picture without pixels.
bool ScaledParamsOf(const PictureObject* picture, double params[3]) {
  if (picture->pixelWidth == 0 || picture->pixelHeight == 0) return false;
  const PointD* c = picture->corners;
  // Works from the corners, which must be current. A top edge of 100 pixels running from (0, 0) to
  // (0, 200) gives the width scale 2 and the angle pi/2.
  params[0] = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) / picture->pixelWidth;
  params[1] = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y) / picture->pixelHeight;
  params[2] = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x);
  return true;
}

}  // namespace

void Picture_ParamsFromTransform(PictureObject* picture) {
  double params[3];
  if (!ScaledParamsOf(picture, params)) return;
  if (double* stored = Picture_ScaledParameters(&picture->header)) std::memcpy(stored, params, sizeof params);
}

// The order is top left, top right, bottom right, bottom left. Handle numbers, the scale
// parameters and the edge tests depend on it.
void Picture_PixelCorners(int32_t width, int32_t height, PointD corners[4]) {
  const double w = width, h = height;
  corners[0] = {0, 0};
  corners[1] = {w, 0};
  corners[2] = {w, h};
  corners[3] = {0, h};
}

ListHandle Picture_ScaledBlock(const PictureObject* picture) {
  double params[3] = {1.0, 1.0, 0.0};
  // The result can be ignored: without pixels nothing is written and the defaults of 1, 1 and 0
  // remain.
  if (picture) ScaledParamsOf(picture, params);
  const size_t words = ListWordsForBytes(sizeof params);
  ListHandle block = 0;
  if (!PointerList_AllocCounted(words, &block, words)) return 0;
  std::memcpy(PointerList_Data(block), params, sizeof params);
  return block;
}

double* Picture_ScaledParameters(GObj* object) {
  const ListHandle block = object->parameterBlock;
  size_t count = 0;
  // Three doubles take 24 bytes; a shorter block is treated like a missing one, so callers must
  // expect null.
  if (block == 0 || PointerList_Info(block, &count) * kArenaWordBytes < sizeof(double) * 3) return nullptr;
  return static_cast<double*>(PointerList_Data(block));
}

// Climbs from an object to the primary picture behind it. Derived pictures, iterated images and
// loci lead on through their first parent, transformed pictures through their second; another
// object on the way ends the search with null.
GObj* Picture_FindSource(GObj* object) {
  // A chain of derived pictures ends at a primary one or nowhere; the step
  // count guards against a damaged graph.
  for (int steps = 0; object && steps < 1 << 20; ++steps) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    if (object->kind == kPictureKind) {
      if (Picture_IsPrimaryRow(object->constraint)) return object;
      object = count > 0 ? parents[0] : nullptr;
    } else if (GenusIsA(GenusRow{object->genus}, GenusRow{kTransformedPictureGenus})) {
      object = count > 1 ? parents[1] : nullptr;
    } else if (object->constraint == kIteratedImageRow || IsLocusRow(object->constraint)) {
      object = count > 0 ? parents[0] : nullptr;
    } else {
      return nullptr;
    }
  }
  return nullptr;
}

// A picture on points is anchored, a free one is not, and a derived one copies its first parent.
// The object's own flag is therefore set before descending, because the children read it.
void Picture_UpdateAnchored(GObj* object, bool recursive) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return;
  const int32_t row = object->constraint;
  if (row >= kPictureOnPointRow && row <= kPictureThreePointsRow) {
    picture->anchored = 1;
  } else if (row == kPictureFreeRow) {
    picture->anchored = 0;
  } else {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    const PictureObject* parent = count > 0 ? PictureOf(parents[0]) : nullptr;
    picture->anchored = parent ? parent->anchored : 0;
  }
  if (!recursive) return;
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    if (children[i]->kind == kPictureKind) Picture_UpdateAnchored(children[i], true);
  }
}

// Returns 0 when a crop cannot get its own picture. Handle and transform get definite values
// first, so Picture_Destroy, which skips a zero handle, has nothing stray to release.
int Picture_Init(GObj* object, void* creationData) {
  if (!object) return 1;  // nothing of the creation data needs releasing
  PictureObject* picture = PictureOf(object);
  picture->pictureHandle = 0;
  picture->changeCount = 0;
  picture->activeHandle = kNoActiveHandle;
  AffineMatrix identity;
  AffineMatrix_SetIdentity(identity);
  Store(identity, picture->transform);
  // One off from the current count, so the first Picture_UpdateInverse is sure to compute.
  picture->inverseStamp = object->recomputeCount - 1;
  if (creationData) {
    const auto* data = static_cast<const PictureCreation*>(creationData);
    picture->displayWidth = data->displayWidth;
    picture->displayHeight = data->displayHeight;
    picture->pixelWidth = data->pixelWidth;
    picture->pixelHeight = data->pixelHeight;
  }
  const int32_t row = object->constraint;
  if (!Picture_IsPrimaryRow(row)) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    const PictureObject* parent = count > 0 ? PictureOf(parents[0]) : nullptr;
    if (row == kPictureCropRow) {
      const Sketch* sketch = CurrentSketch();
      const int32_t context = sketch ? sketch->creationContext : 0;
      if (std::find(std::begin(kOwnCropContexts), std::end(kOwnCropContexts), context) != std::end(kOwnCropContexts)) {
        PictureLayer* layer = PictureLayerInUse();
        if (!parent || parent->pictureHandle == 0 || !layer) return 0;
        // The crop starts with an empty image of the parent's size to hold its own pixels. In the
        // other creation contexts it is left without a handle here.
        PictureImage* blank = layer->CreateBlank(parent->pixelWidth, parent->pixelHeight);
        PictureData* data = blank ? PictureData_Create(blank) : nullptr;
        if (!data) return 0;
        picture->pictureHandle = PictureTable_Intern(data, true);
        if (picture->pictureHandle == 0) return 0;
        picture->displayWidth = parent->displayWidth, picture->displayHeight = parent->displayHeight;
        picture->pixelWidth = parent->pixelWidth, picture->pixelHeight = parent->pixelHeight;
      }
    } else if (parent) {
      picture->displayWidth = parent->displayWidth, picture->displayHeight = parent->displayHeight;
      picture->pixelWidth = parent->pixelWidth, picture->pixelHeight = parent->pixelHeight;
      if (parent->pictureHandle != 0) {
        // Both objects now name the same table entry, and each will release it in Picture_Destroy,
        // so the sharing has to be counted.
        PictureTable_AddRef(parent->pictureHandle);
        picture->pictureHandle = parent->pictureHandle;
        picture->changeCount = parent->changeCount;
      }
    }
  }
  Picture_UpdateAnchored(object, false);
  return 1;
}

void Picture_Destroy(GObj* object) {
  PictureObject* picture = PictureOf(object);
  if (!picture || picture->pictureHandle == 0) return;
  PictureTable_Release(picture->pictureHandle);
  // Clearing the handle makes a second call harmless to the count.
  picture->pictureHandle = 0;
}

void Picture_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform) {
  const PictureObject* from = PictureOf(source);
  PictureObject* to = PictureOf(destination);
  if (!from || !to) return;
  AffineMatrix m;
  AffineMatrix_SetIdentity(m);
  if (parameters && transform) {
    // The points (0, 0), (1, 0) and (0, 1) are transformed to read off the matrix. A shift by (5,
    // 7) turns them into (5, 7), (6, 7) and (5, 8), which gives the rows 1, 0, 5 and 0, 1, 7. This
    // holds for affine transforms.
    double q[6] = {0, 0, 1, 0, 0, 1};
    transform(q, q, 3, *parameters);
    m.m[0] = q[2] - q[0], m.m[1] = q[4] - q[0], m.m[2] = q[0];
    m.m[3] = q[3] - q[1], m.m[4] = q[5] - q[1], m.m[5] = q[1];
  }
  AffineMatrix result;
  // The product goes into a separate matrix, so source and destination may be the same object.
  AffineMatrix_Multiply(m, result, MatrixOf(from->transform));
  Store(result, to->transform);
  if (from != to) {
    to->displayWidth = from->displayWidth, to->displayHeight = from->displayHeight;
    to->pixelWidth = from->pixelWidth, to->pixelHeight = from->pixelHeight;
  }
  to->changeCount = from->changeCount;
  Picture_RefreshGeometry(to);
}

int Picture_HitTest(SketchPoint point, const GObj* object) {
  // The constness is cast away because the cached inverse may have to be brought up to date.
  auto* picture = const_cast<PictureObject*>(PictureOf(object));
  if (!picture) return 0;
  Picture_UpdateInverse(picture);
  PictureData* data = PictureTable_Get(picture->pictureHandle);
  PictureLayer* layer = PictureLayerInUse();
  PixelLock lock;
  // The lock comes last in the condition, so no earlier failure leaves it held. Without readable
  // pixels the handles can still be hit.
  if (!picture->inverseValid || !data || !layer || !layer->Lock(data->image, lock)) {
    return Picture_HitHandle(point, object) >= 0 ? 1 : 0;
  }
  // Samples the four places next to the point, not the point itself; one visible pixel among them
  // is enough.
  const int dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
  bool hit = false;
  for (int i = 0; i < 4 && !hit; ++i) {
    const PointD neighbour{double(point.x + dx[i]), double(point.y + dy[i])};
    PointD p;
    // Maps back to pixels: at scale 2 and offset 10, x = 30 gives pixel position 10, and 10.5
    // truncates to pixel 10.
    AffineMatrix_Apply(MatrixOf(picture->inverse), &neighbour, &p, 1);
    const double u = p.x + 0.5, v = p.y + 0.5;
    // Truncation toward zero: -0.5 .. 0 still reads pixel 0, as it always has.
    if (!(u > -1 && v > -1 && u < lock.width && v < lock.height)) continue;
    const auto x = static_cast<int32_t>(u), y = static_cast<int32_t>(v);
    hit = (*PicturePixelAddress(lock, x, y) >> 24) >= kHitAlpha;
  }
  layer->Unlock(lock);
  // A transparent place is no hit, but the handles on the corners are.
  return hit || Picture_HitHandle(point, object) >= 0 ? 1 : 0;
}

// Tells which corners can be dragged. Pictures on two or three points get none here, and one on a
// single point gets the bottom right corner alone. The outputs are written only when the result is
// true.
bool Picture_HandleRange(const GObj* object, int32_t* first, int32_t* last) {
  if (!PictureOf(object) || object->nextSelected == kNoLink || object->handlesFlag == 0) return false;
  if (object->constraint == kPictureFreeRow || object->constraint == kPictureScaledRow) {
    *first = 0;
    *last = 3;
    return true;
  }
  if (object->constraint == kPictureOnPointRow) {
    *first = *last = 2;
    return true;
  }
  return false;
}

int32_t Picture_HitHandle(SketchPoint point, const GObj* object) {
  int32_t first = 0, last = -1;
  if (!Picture_HandleRange(object, &first, &last)) return -1;
  const PictureObject* picture = PictureOf(object);
  const int32_t half = GetHitTolerance() / 2;
  for (int32_t i = first; i <= last; ++i) {
    const int32_t x = Round16(picture->corners[i].x), y = Round16(picture->corners[i].y);
    // Two squares are tested for overlap, the tolerance around the point and the handle. With a
    // tolerance of 6, a handle at x = 100 is hit from 93 to 107. Where handles overlap, the lowest
    // number wins.
    if (point.x + half >= x - kHandleHalf && point.x - half <= x + kHandleHalf && point.y + half >= y - kHandleHalf &&
        point.y - half <= y + kHandleHalf) {
      return i;
    }
  }
  return -1;
}

int Picture_IntersectsRect(const Rect16& rect, const GObj* object) {
  const PictureObject* picture = PictureOf(object);
  if (!picture) return 0;
  SketchPoint c[4];
  for (int i = 0; i < 4; ++i) c[i] = {Round16(picture->corners[i].x), Round16(picture->corners[i].y)};
  // The four edges are tested and not the area, so a rectangle wholly inside the picture gives 0.
  return SegmentHitsRect(rect, c[3], c[0]) || SegmentHitsRect(rect, c[0], c[1]) || SegmentHitsRect(rect, c[1], c[2]) ||
                 SegmentHitsRect(rect, c[2], c[3])
             ? 1
             : 0;
}

// Drawings can take a colour besides opacity, since their ink is recoloured; other pictures have
// opacity alone. A null object counts as an ordinary picture.
uint32_t Picture_StyleTraits(const GObj* object) {
  constexpr int32_t kFirstPlainGenus = 77;
  const bool drawing = object && object->genus < kFirstPlainGenus &&
                       (object->genus == kDrawingGenus || GenusIsA(GenusRow{object->genus}, GenusRow{kDrawingGenus}));
  return drawing ? style_trait::kOpacity | style_trait::kColor : style_trait::kOpacity;
}

int32_t Picture_ColorClass(const GObj*) { return kPictureColorClass; }

// Puts output coordinates into the object itself for the length of the drawing call, because the
// kind's routine reads them from there. The saved values must go back afterwards, or the sketch
// would keep the scaled geometry.
void Picture_DrawScaled(GObj* object, GraphicsPort* port) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return;
  double savedTransform[6];
  PointD savedCorners[4];
  std::copy(std::begin(picture->transform), std::end(picture->transform), savedTransform);
  std::copy(std::begin(picture->corners), std::end(picture->corners), savedCorners);
  const Rect16 savedBounds = object->bounds;
  const OutputTransform output = CurrentOutputTransform(port);
  const double k = output.scale;
  for (PointD& c : picture->corners) c = OutputTransform_Apply(output, c);
  double* m = picture->transform;
  m[0] *= k, m[1] *= k, m[3] *= k, m[4] *= k;
  // The offset is added before scaling, as for the corners: at scale 2 and offset 5, m[2] = 10
  // becomes 30. Pixel 4 at scale 1 stood at 14 and now lands on 2 * 4 + 30 = 38, which is (14 + 5)
  // * 2.
  m[2] = (m[2] + output.offsetX) * k;
  m[5] = (m[5] + output.offsetY) * k;
  object->bounds = {Round16((savedBounds.left + output.offsetX) * k), Round16((savedBounds.top + output.offsetY) * k),
                    Round16((savedBounds.right + output.offsetX) * k),
                    Round16((savedBounds.bottom + output.offsetY) * k)};
  DrawWithKindRoutine(object, port);
  std::copy(std::begin(savedTransform), std::end(savedTransform), picture->transform);
  std::copy(std::begin(savedCorners), std::end(savedCorners), picture->corners);
  object->bounds = savedBounds;
}

}  // namespace vgp
