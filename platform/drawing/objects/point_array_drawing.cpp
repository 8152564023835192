// How loci draw their samples: through the shared sample drawing of points, straight objects, circles, polygons
// and arcs that iterated images use too; families, pictures and meshes by their own routines; and the same
// through a printing pass's scale.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "platform/drawing/mesh/mesh_quad.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/picture_locus_drawing.h"
#include "platform/drawing/objects/round_sample_scaling.h"
#include "platform/drawing/objects/sample_drawing.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// What the shared sample drawing needs to know of a locus: its walk (a
// closed array visits its first sample again), its per-sample colours, how
// its point samples are joined and marked at their ends, and its template.
SampleSource SourceOf(GObj* object, const PointArrayObject& array) {
  SampleSource source;
  source.owner = object;
  source.samples = SampleWalk(&PointArray_VisitSamples, object);
  source.count = static_cast<size_t>(std::max(array.sampleCount, 0));
  source.colourBySample = array.withColor != 0;
  source.colourOffset = array.stride >= 4 ? array.stride - 4u : 0u;
  source.drawAsPoints = array.discrete != 0;
  source.closed = array.endType == kPathEndClosed;
  source.endMarkers = array.endHandles != 0;
  source.startMarker = array.startEndState;
  source.endMarker = array.endEndState;
  source.startAngle = array.startDirection;
  source.endAngle = array.endDirection;
  source.vertexCount = array.work.vertexCount;
  source.traced = array.work.templateObject;
  source.interiors = array.work.interior;
  return source;
}

void DrawSamples(GObj* object, GraphicsPort* port, bool selected) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || !array->samples) return;
  // Families, pictures and meshes are drawn by their own routines.
  ShapeSamples_Draw(port, SourceOf(object, *array), array->shape, selected);
}

bool ScaleSample(const GObj* object, const PointArrayObject& array, uint8_t* bytes, const OutputTransform& output) {
  return ScaleHolderSample(array.shape, bytes, object, array.work, output);
}

// A family of curves: each copy of the traced array drawn by the traced
// array itself, in the family's look.
bool DrawFamily(GObj* object, GraphicsPort* port, void (*draw)(GObj*, GraphicsPort*)) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || array->shape != kShapePointArrays) return false;
  PointArraySample_Lend(object, [&](GObj* lent) {
    draw(lent, port);
    return true;
  });
  return true;
}

// A locus of a picture: the traced picture drawn by its own slot at each
// place the samples kept.
bool DrawPictureSamples(GObj* object, GraphicsPort* port, bool scaled) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || array->shape != kShapePictures || !array->samples || !array->work.templateObject) return false;
  GObj* picture = const_cast<GObj*>(array->work.templateObject);
  const ClassDescriptor* kind = KindDescriptorOf(picture);
  const DrawRoutine draw = kind ? (scaled ? kind->drawScaled : kind->draw) : nullptr;
  if (!draw) return true;
  struct Visit {
    GraphicsPort* port;
    DrawRoutine draw;
  } visit{port, draw};
  PictureShape_VisitSamples(
      picture, SampleWalk(PointArray_Samples(*array)),
      [](GObj* p, void* data) {
        auto* v = static_cast<Visit*>(data);
        v->draw(p, v->port);
      },
      &visit);
  return true;
}

bool IsPictureMesh(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  return array && array->shape == kShapePictureMeshes;
}

// A printing or export pass: a copy of the cells with their corners mapped
// through the output transform is drawn in place of the live ones.
void DrawPictureMeshScaled(GObj* object, GraphicsPort* port) {
  PointArrayObject* array = PointArrayOf(object);
  if (!array || !array->samples) return;
  const OutputTransform output = CurrentOutputTransform(port);
  const size_t bytes = size_t{array->stride} * static_cast<size_t>(std::max(array->sampleCount, 0));
  std::vector<uint8_t> scaled(array->samples, array->samples + bytes);
  for (size_t at = 0; at + sizeof(MeshQuad) <= bytes; at += array->stride) {
    MeshQuad quad;
    std::memcpy(&quad, scaled.data() + at, sizeof quad);
    if (!quad.shown) continue;
    for (auto& corner : quad.corners) {
      const SketchPoint p = OutputTransform_Apply16(output, SketchPoint{corner[0], corner[1]});
      corner[0] = p.x;
      corner[1] = p.y;
    }
    std::memcpy(scaled.data() + at, &quad, sizeof quad);
  }
  uint8_t* const kept = array->samples;
  const Rect16 bounds = object->bounds;
  array->samples = scaled.data();
  object->bounds = ShapeKind_ScaledBounds(bounds, output);
  PictureLocus_DrawSamples(port, object);
  array->samples = kept;
  object->bounds = bounds;
}

}  // namespace

void PointArrayObject_Draw(GObj* object, GraphicsPort* port) {
  if (IsPictureMesh(object)) {
    PictureLocus_DrawSamples(port, object);
    return;
  }
  if (DrawFamily(object, port, &PointArrayObject_Draw)) return;
  if (DrawPictureSamples(object, port, false)) return;
  DrawSamples(object, port, false);
}

void PointArrayObject_DrawSelected(GObj* object, GraphicsPort* port) {
  if (IsPictureMesh(object)) {
    PictureLocus_DrawSamplesSelected(port, object);
    return;
  }
  if (DrawFamily(object, port, &PointArrayObject_DrawSelected)) return;
  if (DrawPictureSamples(object, port, false)) return;
  DrawSamples(object, port, true);
}

void PointArrayObject_DrawScaled(GObj* object, GraphicsPort* port) {
  if (IsPictureMesh(object)) {
    DrawPictureMeshScaled(object, port);
    return;
  }
  if (DrawFamily(object, port, &PointArrayObject_DrawScaled)) return;
  if (DrawPictureSamples(object, port, true)) return;
  PointArrayObject* array = PointArrayOf(object);
  if (!array || !array->samples) return;
  const OutputTransform output = CurrentOutputTransform(port);
  const SampleArray samples = PointArray_Samples(*array);
  // The live samples stay as they are: a copy is mapped and drawn.
  std::vector<uint8_t> scaled(samples.data, samples.data + samples.count * samples.stride);
  for (size_t i = 0; i < samples.count; ++i) {
    if (!ScaleSample(object, *array, scaled.data() + i * samples.stride, output)) return;
  }
  uint8_t* const kept = array->samples;
  const Rect16 bounds = object->bounds;
  array->samples = scaled.data();
  object->bounds = ShapeKind_ScaledBounds(bounds, output);
  PointArrayObject_Draw(object, port);
  array->samples = kept;
  object->bounds = bounds;
}

}  // namespace vgp
