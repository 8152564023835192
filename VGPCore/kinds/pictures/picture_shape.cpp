// The sample arrays of traced pictures.

#include "VGPCore/kinds/pictures/picture_shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/kinds/pictures/picture_object.h"

namespace vgp {
namespace {

// Keeps a picture's placement for each sample as a transform with bounds, and uses these samples
// for hit tests and visits. The pixel size is not part of a sample, so hits combine the sample's
// transform with the size of the template picture. Visiting lends each sample's transform to the
// live object in turn and puts the object's own back at the end.
constexpr int16_t kBoundsMargin = 4;
constexpr double kCoordinateLimit = 30000;

// Halves round upward, so 2.5 gives 3 and -2.5 gives -2. NaN is caught first because the clamp
// would let it through to the integer cast.
int16_t Clamp16(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit) + 0.5));
}

// Copies the bytes out, so the sample's address need not be aligned for doubles.
PictureSample SampleAt(const uint8_t* bytes) {
  PictureSample sample;
  std::memcpy(&sample, bytes, sizeof sample);
  return sample;
}

}  // namespace

// An undefined sample gets only its flag; transform and bounds keep their earlier contents, so
// readers must test the flag first.
void PictureShape_CopySample(const GObj* object, PictureSample& sample) {
  const PictureObject* picture = PictureOf(object);
  sample.defined = picture && object->defined ? 1 : 0;
  if (!sample.defined) return;
  std::copy(std::begin(picture->transform), std::end(picture->transform), sample.transform);
  const Rect16& b = object->bounds;
  sample.bounds = Rect16{static_cast<int16_t>(b.left + kBoundsMargin), static_cast<int16_t>(b.top + kBoundsMargin),
                         static_cast<int16_t>(b.right - kBoundsMargin), static_cast<int16_t>(b.bottom - kBoundsMargin)};
}

bool PictureShape_HitSample(SketchPoint point, const GObj* object, const PictureSample& sample) {
  const PictureObject* picture = PictureOf(object);
  if (!picture || !sample.defined) return false;
  const Rect16& b = sample.bounds;
  // A cheap rejection before the corners are mapped; points on the edge of the bounds go on to the
  // polygon test.
  if (point.x < b.left || point.x > b.right || point.y < b.top || point.y > b.bottom) return false;
  const double w = picture->pixelWidth, h = picture->pixelHeight;
  // The corners run around the outline, (0,0), (w,0), (w,h), (0,h); another order could make the
  // polygon cross itself.
  const double u[4] = {0, w, w, 0}, v[4] = {0, 0, h, h};
  const double* m = sample.transform;
  SketchPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = {Clamp16(m[0] * u[i] + m[1] * v[i] + m[2]), Clamp16(m[3] * u[i] + m[4] * v[i] + m[5])};
  }
  return PointInPolygon(point, corners, 4);
}

bool PictureShape_HitTestSamples(SketchPoint point, const GObj*, const ShapeWorkArea& work, const SampleWalk& samples) {
  const GObj* picture = work.templateObject;
  if (!PictureOf(picture)) return false;
  return AnySample(samples,
                   [&](const uint8_t* bytes) { return PictureShape_HitSample(point, picture, SampleAt(bytes)); });
}

// The visitor receives the same object each time, holding the current sample only during the call.
// Samples that are undefined, or whose geometry does not come out defined, are skipped.
void PictureShape_VisitSamples(GObj* object, const SampleWalk& samples, void (*visit)(GObj* picture, void* data),
                               void* data) {
  PictureObject* picture = PictureOf(object);
  if (!picture || !visit) return;
  double saved[6];
  std::copy(std::begin(picture->transform), std::end(picture->transform), saved);
  const Rect16 bounds = object->bounds;
  const int32_t defined = object->defined;
  samples.Visit([&](const uint8_t* bytes, size_t) {
    const PictureSample sample = SampleAt(bytes);
    if (!sample.defined) return true;
    std::copy(std::begin(sample.transform), std::end(sample.transform), picture->transform);
    if (Picture_RefreshGeometry(picture)) visit(object, data);
    return true;
  });
  std::copy(std::begin(saved), std::end(saved), picture->transform);
  // A defined picture recomputes its geometry from the restored transform; an undefined one takes
  // back its saved bounds and stays undefined.
  if (defined) {
    Picture_RefreshGeometry(picture);
  } else {
    object->bounds = bounds;
    object->defined = 0;
  }
}

}  // namespace vgp
