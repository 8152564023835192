// Iterated images: their sample array, the walk's sampling, the final-only visit and the kind's answers.

#include "VGPCore/kinds/iteration/iterated_image.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/texts/text_shape.h"

namespace vgp {

namespace {

// Creation contexts in which the first depth setting allocates the samples.
constexpr int32_t kStreamContext = 2;
// Both ends count: contexts 2, 3 and 4 leave a new image without an array, while 0, 1, 5 and above
// allocate it in IteratedImage_Init.
constexpr int32_t kLastDeferredContext = 4;
// Bits 3 and 5, cleared from the traits that an image takes over from a polygon.
constexpr uint32_t kPolygonTraitsDropped = 0x28;
constexpr int32_t kImageColorClass = 9;

// A rectangle with right below left or bottom below top is empty: it adds nothing, and the first
// other one replaces it. Without that test the corners of kEmptyRect16 would leak into the minimum
// and maximum. One with left equal to right is not empty and still counts.
void UniteInto(Rect16& into, const Rect16& r) {
  if (r.right < r.left || r.bottom < r.top) return;
  if (into.right < into.left || into.bottom < into.top) {
    into = r;
    return;
  }
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

// The bytes of one packed sample without the colour word. Polygons are the reason for the vertex
// count, so the size holds only while that count stays as it was when the stride was worked out.
uint16_t SampleBytes(int32_t shape, int32_t vertexCount) {
  if (shape == kShapePointArrays) return sizeof(PointArraySample);
  if (shape == kShapeTexts) return TextShape_DescribeSample().size;
  return ShapeKind_DescribeSample(shape, 1, vertexCount).size;
}

// Copies of point arrays and texts own memory of their own (samples, a
// caption); a colour word after each sample can leave them unaligned, so
// they are read and written through a local copy.
template <class Sample>
Sample ReadSample(const uint8_t* bytes) {
  Sample sample;
  std::memcpy(&sample, bytes, sizeof sample);
  return sample;
}

// Frees what count samples from `first` on own, and zeroes them.
void ReleaseSamples(const IteratedImageObject& image, uint8_t* first, size_t count) {
  if (!first) return;
  if (image.shape == kShapePointArrays) {
    PointArraySample_Clear(first, image.stride, count);
    return;
  }
  // Clearing goes through a local copy, so the slot itself still holds the old bytes afterwards.
  // The memset below wipes them, which keeps a later release from finding the same caption again.
  if (image.shape == kShapeTexts) {
    for (size_t i = 0; i < count; ++i) {
      TextSample sample = ReadSample<TextSample>(first + i * image.stride);
      TextShape_ClearSamples(&sample, 1);
    }
  }
  std::memset(first, 0, size_t{image.stride} * count);
}

// Writes one slot of image.stride bytes in the layout of the image's shape. An undefined object is
// packed too, so that a slot's index keeps matching its step of the walk.
void PackSample(const IteratedImageObject& image, const GObj* object, uint8_t* destination) {
  switch (image.shape) {
    case kShapePoints: {
      PointIterationSample sample;
      PointShape_PackIteration(PointPosition(object), object->defined != 0, sample);
      std::memcpy(destination, &sample, sizeof sample);
      break;
    }
    case kShapeStraight:
      Straight_PackSample(object, *reinterpret_cast<StraightSample*>(destination));
      break;
    case kShapeCircles:
      Circle_PackSample(object, *reinterpret_cast<CircleSample*>(destination));
      break;
    case kShapePolygons:
      Polygon_PackSample(object, destination);
      break;
    case kShapeArcs:
      Arc_PackSample(object, *reinterpret_cast<ArcSample*>(destination));
      break;
    case kShapePointArrays: {
      // The slot's present content is read first instead of starting from a blank sample, because
      // it may own memory that a plain overwrite would lose. The same holds for texts below.
      PointArraySample slot = ReadSample<PointArraySample>(destination);
      PointArraySample_Take(object, slot);
      std::memcpy(destination, &slot, sizeof slot);
      break;
    }
    case kShapePictures: {
      PictureSample sample{};
      PictureShape_CopySample(object, sample);
      std::memcpy(destination, &sample, sizeof sample);
      break;
    }
    case kShapeTexts: {
      // Packing lays the caption out through the text's own record.
      TextSample sample = ReadSample<TextSample>(destination);
      TextShape_PackSample(sample, const_cast<GObj*>(object));
      std::memcpy(destination, &sample, sizeof sample);
      break;
    }
    default:
      // Clears the whole stride, colour word included, and so returns before the colour is
      // written.
      std::memset(destination, 0, image.stride);
      return;
  }
  // The colour takes the last four bytes of the stride: with a sample of 24 bytes the stride is 28
  // and the colour lies at offsets 24 to 27.
  if (image.carriesColours) {
    const uint32_t color = object->color;
    std::memcpy(destination + image.stride - sizeof color, &color, sizeof color);
  }
}

// The visit of the last level of a branching walk, which writes depth-first:
// a counter of d - 1 base-m digits names the branch, and each branch's m
// last-level samples lie together.
int VisitLastLevel(const IteratedImageObject& image, uint32_t maps, uint32_t depth, SampleStep step, void* argument) {
  // With 2 maps and depth 3 the 14 samples lie in the order A, AA, AAA, AAB, AB, ABA and so on.
  // The first last-level sample has index 2, after its two ancestors, and the visit yields 2, 3,
  // 5, 6, 9, 10, 12, 13. At depth 0 or 1 there are no digits, and the one group starts at index 0.
  std::vector<uint32_t> digits(depth > 0 ? depth - 1 : 0, 0);
  size_t index = depth > 0 ? depth - 1 : 0;
  for (;;) {
    for (uint32_t k = 0; k < maps; ++k, ++index) {
      // The array may be shorter than the rule's numbers imply. Running off its end counts as a
      // finished visit (1), unlike a stop asked for by the step (0).
      if (index >= image.capacity) return 1;
      if (!step(argument, image.samples + index * image.stride, index)) return 0;
    }
    // Adds one to the branch counter from its last digit, carrying to the left. A carry out of the
    // first digit means that the last branch is done.
    size_t position = digits.size();
    for (;;) {
      if (position == 0) return 1;
      --position;
      if (++digits[position] < maps) break;
      digits[position] = 0;
    }
    // Skips the new branch's ancestors, which are stored before its last-level samples. At depth 3
    // a change of the last digit (position 1) skips one, from 4 to 5; a change of the first
    // (position 0) skips two, from 7 to 9.
    index += depth - (position + 1);
  }
}

// A copy of an iterated point array is hit where the array itself, lent
// the copy's samples, would be.
bool HitLentArrays(const IteratedImageObject& image, SketchPoint point) {
  GObj* templateArray = const_cast<GObj*>(image.work.templateObject);
  const ClassDescriptor* kind = templateArray ? KindDescriptorOf(templateArray) : nullptr;
  if (!kind || !kind->hitTest) return false;
  bool hit = false;
  // Each call overwrites hit, so the callback answers false at the first copy hit to ask for no
  // more; a later miss would otherwise erase the result.
  IteratedImage_LendArrays(&image.header, [&](GObj* lent) {
    hit = kind->hitTest(point, lent) != 0;
    return !hit;
  });
  return hit;
}

}  // namespace

// Having nothing to lend answers true, like a run that nobody stopped. The walk goes through
// IteratedImage_VisitSamples, so a final-only rule limits the copies lent here as well.
bool IteratedImage_LendArrays(const GObj* object, const std::function<bool(GObj* lent)>& use) {
  const IteratedImageObject* image = IteratedImageOf(object);
  if (!image || image->shape != kShapePointArrays || !image->samples) return true;
  GObj* templateArray = const_cast<GObj*>(image->work.templateObject);
  const PointArrayObject* array = PointArrayOf(templateArray);
  if (!array) return true;
  const SampleWalk walk(&IteratedImage_VisitSamples, const_cast<GObj*>(object));
  return PointArraySample_LendSlots(object, templateArray, walk, array->discrete, use);
}

// The kind is the only check before the cast, which relies on the GObj header standing at the
// start of the record. Null and objects of other kinds give null, and callers use that as their
// type test.
IteratedImageObject* IteratedImageOf(GObj* object) {
  return object && object->kind == kIteratedImageKind ? reinterpret_cast<IteratedImageObject*>(object) : nullptr;
}
const IteratedImageObject* IteratedImageOf(const GObj* object) {
  return object && object->kind == kIteratedImageKind ? reinterpret_cast<const IteratedImageObject*>(object) : nullptr;
}

// Parent 0 is the object being iterated and parent 1 the rule; the order in the parent list is
// what tells them apart.
GObj* IteratedImage_Object(const GObj* image) {
  return image ? static_cast<GObj*>(PointerList_At(image->parents, 0)) : nullptr;
}
GObj* IteratedImage_Rule(const GObj* image) {
  return image ? static_cast<GObj*>(PointerList_At(image->parents, 1)) : nullptr;
}

// A refusal here makes IteratedImage_Init set a stride of 0, and the image then gets no array at
// creation.
bool IteratedImage_CanIterate(const GObj* object) {
  const ClassDescriptor* kind = object ? KindDescriptorOf(object) : nullptr;
  if (!kind) return false;
  const int32_t shape = static_cast<int32_t>(kind->shape);
  // Meshes of picture images are not copied into iterations.
  return shape != kShapePictureMeshes && shape <= kShapeTexts;
}

bool IteratedImage_Resize(GObj* object, uint32_t count) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return false;
  if (count == 0) {
    // What the samples own must be released before the array goes, since the only pointers to it
    // are in the slots.
    ReleaseSamples(*image, image->samples, image->capacity);
    ShapeKind_Free(image->samples);
    image->samples = nullptr;
    image->writePosition = nullptr;
    image->capacity = 0;
    return true;
  }
  // Every solve sets the depth again; an array of the size is kept.
  if (count == image->capacity && image->samples) return true;
  // The new array is had before the old one is touched, so a failure leaves samples and capacity
  // as they were.
  auto* fresh = static_cast<uint8_t*>(ShapeKind_Alloc(image->stride, count));
  if (!fresh) return false;
  std::memset(fresh, 0, size_t{image->stride} * count);
  ReleaseSamples(*image, image->samples, image->capacity);
  ShapeKind_Free(image->samples);
  image->samples = fresh;
  // Old samples are not carried over, and nothing is stored until IteratedImage_BeginWalk sets the
  // write position again.
  image->writePosition = nullptr;
  image->capacity = count;
  return true;
}

// Starts a walk: this call first, then IteratedImage_TakeSample once per step, then
// IteratedImage_Solve to publish the result. The array is kept but its slots are emptied, so a
// walk that ends early leaves zeroes behind rather than samples of the walk before.
void IteratedImage_BeginWalk(GObj* object) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return;
  image->writePosition = image->samples;
  ReleaseSamples(*image, image->samples, image->capacity);
  image->pending = 1;
  image->hasDefinedSample = 0;
  image->sampleBounds = kEmptyRect16;
  object->extent = kEmptyRect16;
}

void IteratedImage_TakeSample(GObj* object) {
  IteratedImageObject* image = IteratedImageOf(object);
  const GObj* iterated = IteratedImage_Object(object);
  if (!image || !iterated) return;
  // Definedness and bounds are gathered before the write position is looked at, so they come out
  // right even for an image without an array or with a full one.
  if (iterated->defined) {
    image->hasDefinedSample = 1;
    UniteInto(image->sampleBounds, iterated->bounds);
    const ClassDescriptor* kind = KindDescriptorOf(iterated);
    // The extent is gathered straight into the object, whereas the bounds wait in sampleBounds
    // until the solve.
    if (kind && kind->isUnbounded) UniteInto(object->extent, iterated->extent);
  }
  if (!image->writePosition) return;
  const uint8_t* end = image->samples + size_t{image->stride} * image->capacity;
  if (image->writePosition >= end) return;
  PackSample(*image, iterated, image->writePosition);
  image->writePosition += image->stride;
}

// The one path by which hit tests, rectangle tests and lending reach the samples. It answers 0
// when the step stopped it and 1 otherwise, also when there is nothing to visit.
int IteratedImage_VisitSamples(void* user, SampleStep step, void* argument) {
  const IteratedImageObject* image = IteratedImageOf(static_cast<const GObj*>(user));
  if (!image || !image->samples) return 1;
  const IterationRuleObject* rule = IterationRuleOf(IteratedImage_Rule(&image->header));
  if (!rule || !rule->finalOnly) {
    for (size_t i = 0; i < image->capacity; ++i) {
      if (!step(argument, image->samples + i * image->stride, i)) return 0;
    }
    return 1;
  }
  // Guards the subtraction below: capacity is unsigned, and 0 - 1 would wrap to a huge index.
  if (image->capacity == 0) return 1;
  // With a single map each level has one sample, so the final one is the last slot: index 4 of 5.
  if (rule->mapCount <= 1) {
    const size_t last = image->capacity - 1;
    return step(argument, image->samples + last * image->stride, last) ? 1 : 0;
  }
  return VisitLastLevel(*image, rule->mapCount, rule->depth, step, argument);
}

void IteratedImage_Solve(GObj* object, GObj* const*, size_t) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) {
    object->defined = 0;
    return;
  }
  // Without a walk since the last solve there is nothing new to publish, and the earlier
  // definedness and bounds stay.
  if (!image->pending) return;
  object->defined = image->hasDefinedSample ? 1 : 0;
  object->bounds = image->sampleBounds;
  image->pending = 0;
}

int IteratedImage_Init(GObj* object, void* creationData) {
  (void)creationData;
  if (!object) return 1;
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return 0;
  const GObj* iterated = IteratedImage_Object(object);
  const IterationRuleObject* rule = IterationRuleOf(IteratedImage_Rule(object));
  const ClassDescriptor* kind = iterated ? KindDescriptorOf(iterated) : nullptr;
  image->samples = nullptr;
  image->writePosition = nullptr;
  image->pending = 0;
  image->hasDefinedSample = 0;
  image->sampleBounds = kEmptyRect16;
  image->lastDefined = 0;
  image->lastPoint = {};
  image->capacity = rule ? rule->generatedCount : 0;
  image->carriesColours = iterated && iterated->constraint == kColorByValueRow ? 1 : 0;
  image->shape = kind ? static_cast<int32_t>(kind->shape) : kNoShapeKind;
  image->work =
      ShapeWorkArea{iterated, iterated ? iterated->genus : 0, 0, kind && kind->kind == KindId{kCircleInteriorKind}};
  // The stride computed below depends on this count, so it has to be set first.
  if (iterated && iterated->kind == kPolygonKind) image->work.vertexCount = PolygonOf(iterated)->vertexCount;
  const uint16_t bytes =
      iterated && IteratedImage_CanIterate(iterated) ? SampleBytes(image->shape, image->work.vertexCount) : 0;
  // A size of 0 marks an object that cannot be iterated and must stay 0, so the colour's four
  // bytes are added only to a real sample.
  image->stride = static_cast<uint16_t>(bytes + (bytes && image->carriesColours ? 4 : 0));
  const Sketch* sketch = CurrentSketch();
  const int32_t context = sketch ? sketch->creationContext : 0;
  const bool deferred = context >= kStreamContext && context <= kLastDeferredContext;
  if (!deferred && image->capacity > 0 && image->stride > 0) {
    // A failed allocation leaves the image without samples: it draws nothing.
    const uint32_t capacity = image->capacity;
    // Capacity already equals the requested count here, but samples is still null. That is why the
    // resize allocates instead of keeping the array, and why its release of old samples does
    // nothing.
    if (!IteratedImage_Resize(object, capacity)) image->capacity = 0;
  } else {
    image->capacity = 0;
  }
  return 1;
}

void IteratedImage_Destroy(GObj* object) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return;
  // Uses capacity as the number of slots, so it must run before capacity is set to 0.
  ReleaseSamples(*image, image->samples, image->capacity);
  ShapeKind_Free(image->samples);
  image->samples = nullptr;
  image->capacity = 0;
}

int IteratedImage_HitTest(SketchPoint point, const GObj* object) {
  const IteratedImageObject* image = IteratedImageOf(object);
  // While a walk is pending the slots may be only partly filled, so nothing is hit.
  if (!image || image->pending || !image->samples) return 0;
  const SampleWalk walk(&IteratedImage_VisitSamples, const_cast<GObj*>(object));
  if (image->shape == kShapePointArrays) return HitLentArrays(*image, point) ? 1 : 0;
  return ShapeKind_HitTestHolder(image->shape, point, object, image->work, walk) ? 1 : 0;
}

int IteratedImage_IntersectsRect(const Rect16& rect, const GObj* object) {
  IteratedImageObject* image = IteratedImageOf(const_cast<GObj*>(object));
  if (!image) return 0;
  image->pending = 0;
  const ShapeKindData* data = ShapeKindAt(image->shape);
  if (data && data->hasRectTest && image->samples) {
    const SampleWalk walk(&IteratedImage_VisitSamples, const_cast<GObj*>(object));
    return ShapeKind_HolderIntersectsRect(image->shape, rect, object, image->work, walk) ? 1 : 0;
  }
  // Lacking samples or a rectangle test for the shape, the image's bounds must lie wholly inside
  // the rectangle; touching is not enough. Bounds from 10 to 50 pass against 0 to 50 but fail
  // against 0 to 49.
  const Rect16& b = object->bounds;
  return b.left >= rect.left && b.top >= rect.top && b.right <= rect.right && b.bottom <= rect.bottom ? 1 : 0;
}

int32_t IteratedImage_CheckSavable(GObj* object, int32_t phase) {
  const IteratedImageObject* image = IteratedImageOf(object);
  const FormatDescriptor* format = RecordWriteFormat();
  // The format limits only images of this row, and only in phase 0; anything else passes
  // unchecked.
  if (phase != 0 || !image || !format || object->constraint != kIteratedImageRow) return kResultOk;
  return ShapeTraceableInFileVersion(image->shape, format->fileVersion) ? kResultOk : kResultNotSaveable;
}

double IteratedImage_DefaultOpacity(const GObj* object) {
  const GObj* iterated = IteratedImage_Object(object);
  const ClassDescriptor* kind = iterated ? KindDescriptorOf(iterated) : nullptr;
  // The question goes to the iterated object's kind with that object itself, not the image.
  // Without an answer there the image is opaque.
  return kind && kind->defaultOpacity ? kind->defaultOpacity(iterated) : 1.0;
}

uint32_t IteratedImage_StyleTraits(const GObj* object) {
  const GObj* iterated = IteratedImage_Object(object);
  if (!iterated) return 0;
  uint32_t traits = ObjectStyleTraits(iterated);
  if (GenusIsA(GenusRow{iterated->genus}, GenusRow{kPolygonGenus})) traits &= ~kPolygonTraitsDropped;
  return traits;
}

int32_t IteratedImage_ColorClass(const GObj*) { return kImageColorClass; }

int32_t IteratedImage_Category(const GObj* object) {
  const GObj* iterated = IteratedImage_Object(object);
  const ClassDescriptor* kind = iterated ? KindDescriptorOf(iterated) : nullptr;
  if (!kind) return 0;
  // Some kinds leave the category to each object; the image then takes that of its iterated
  // object. If such a kind has no function for it, the marker value itself is returned.
  if (kind->category == kCategoryPerObject && kind->objectCategory) return kind->objectCategory(iterated);
  return kind->category;
}

}  // namespace vgp
