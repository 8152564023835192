// How iterated images draw their samples: through the shared sample drawing of points, straight objects and
// polygons, circles and arcs from each sample's own geometry, and copies of point arrays, pictures and texts
// by their template lent each copy.

#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/texts/text_shape.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/round_sample_scaling.h"
#include "platform/drawing/objects/sample_drawing.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Draws the copies that an iterated image holds as a packed array of samples. DrawImage offers
// them to ShapeSamples_Draw first; when that returns false, point arrays, pictures and texts go to
// DrawLentCopies, which has the template's own draw routine paint each copy. Scaled output maps a
// temporary copy of the samples and puts it in the image while DrawImage runs, so the image's
// samples pointer and the object's bounds are changed for that time and then restored.
SampleSource SourceOf(IteratedImageObject& image) {
  SampleSource source;
  source.owner = &image.header;
  source.samples = SampleWalk(&IteratedImage_VisitSamples, &image.header);
  source.count = image.capacity;
  source.colourBySample = image.carriesColours != 0;
  // The colour is taken from the last four bytes of a sample: a stride of 20 gives offset 16. A
  // stride below 4 gives 0, since the unsigned subtraction would wrap.
  source.colourOffset = image.stride >= 4 ? image.stride - 4u : 0u;
  source.drawAsPoints = true;
  source.vertexCount = image.work.vertexCount;
  source.traced = image.work.templateObject;
  source.interiors = image.work.interior;
  return source;
}

// Copies that are whole objects (point arrays, pictures, texts) are drawn by
// their template's own slot, lent each copy in turn.
enum class CopyDraw { kPlain, kSelected, kScaled };

DrawRoutine TemplateDraw(const GObj* iterated, CopyDraw how) {
  const ClassDescriptor* kind = iterated ? KindDescriptorOf(iterated) : nullptr;
  if (!kind) return nullptr;
  // Scaled drawing has no fallback: a kind without drawScaled gives null here and its copies are
  // not drawn, while a kind without drawSelected uses its plain draw.
  if (how == CopyDraw::kScaled) return kind->drawScaled;
  return how == CopyDraw::kSelected && kind->drawSelected ? kind->drawSelected : kind->draw;
}

struct LentDraw {
  GraphicsPort* port;
  DrawRoutine draw;
  static void Visit(GObj* lent, void* data) {
    auto* self = static_cast<LentDraw*>(data);
    self->draw(lent, self->port);
  }
};

void DrawLentCopies(IteratedImageObject& image, GraphicsPort* port, CopyDraw how) {
  GObj* iterated = const_cast<GObj*>(image.work.templateObject);
  LentDraw visit{port, TemplateDraw(iterated, how)};
  if (!visit.draw) return;
  const SampleWalk walk(&IteratedImage_VisitSamples, &image.header);
  switch (image.shape) {
    case kShapePointArrays:
      IteratedImage_LendArrays(&image.header, [&](GObj* lent) {
        visit.draw(lent, port);
        return true;
      });
      break;
    case kShapePictures:
      PictureShape_VisitSamples(iterated, walk, &LentDraw::Visit, &visit);
      break;
    case kShapeTexts:
      walk.Visit([&](const uint8_t* bytes, size_t) {
        TextSample sample;
        // The bytes may not be aligned for a TextSample, so they are copied to a local rather than
        // read through a cast pointer.
        std::memcpy(&sample, bytes, sizeof sample);
        TextShape_VisitSamples(iterated, &sample, 1, &LentDraw::Visit, &visit);
        return true;
      });
      break;
    default:
      break;
  }
}

void DrawImage(GObj* object, GraphicsPort* port, bool selected) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return;
  // Cleared before the samples are looked at, so an image with nothing to draw stops being pending
  // as well.
  image->pending = 0;
  if (!image->samples) return;
  if (ShapeSamples_Draw(port, SourceOf(*image), image->shape, selected)) return;
  switch (image->shape) {
    case kShapePointArrays:
    case kShapePictures:
    case kShapeTexts:
      DrawLentCopies(*image, port, selected ? CopyDraw::kSelected : CopyDraw::kPlain);
      break;
    default:
      break;
  }
}

bool IsLentShape(int32_t shape) {
  return shape == kShapePointArrays || shape == kShapePictures || shape == kShapeTexts;
}

}  // namespace

void IteratedImageObject_Draw(GObj* object, GraphicsPort* port) { DrawImage(object, port, false); }

void IteratedImageObject_DrawScaled(GObj* object, GraphicsPort* port) {
  IteratedImageObject* image = IteratedImageOf(object);
  if (!image) return;
  image->pending = 0;
  if (!image->samples) return;
  // Copies that are whole objects are printed by their own scaled slot.
  if (IsLentShape(image->shape)) {
    DrawLentCopies(*image, port, CopyDraw::kScaled);
    return;
  }
  const OutputTransform output = CurrentOutputTransform(port);
  // The live samples stay as they are: a copy is mapped and drawn.
  std::vector<uint8_t> scaled(image->samples, image->samples + size_t{image->stride} * image->capacity);
  for (uint32_t i = 0; i < image->capacity; ++i) {
    if (!ScaleHolderSample(image->shape, scaled.data() + size_t{i} * image->stride, object, image->work, output)) {
      // Nothing has been swapped yet, so a sample that cannot be scaled drops the whole drawing
      // with nothing to put back.
      return;
    }
  }
  uint8_t* const kept = image->samples;
  const Rect16 bounds = object->bounds;
  // DrawImage reads the samples through the object, so the scaled ones take their place during the
  // call. The vector owns them, so the kept pointer has to be back before the vector goes out of
  // scope.
  image->samples = scaled.data();
  object->bounds = ShapeKind_ScaledBounds(bounds, output);
  DrawImage(object, port, false);
  image->samples = kept;
  object->bounds = bounds;
}
void IteratedImageObject_DrawSelected(GObj* object, GraphicsPort* port) { DrawImage(object, port, true); }

}  // namespace vgp
