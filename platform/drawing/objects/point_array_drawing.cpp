// How loci draw their samples: point samples as polylines broken where a sample is undefined, or as separate dots;
// copies of segments, circles, polygons and arcs as themselves; and the same through a printing pass's scale.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/loci/point_array.h"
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
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

PointF At(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Collects the joined runs of point samples (a closed array visits its first
// sample again at the end, which closes the run that reaches it).
struct PolylineBuilder {
  GraphicsPort* port;
  ShapePen pen;
  std::vector<PointF> run;

  void Flush() {
    if (run.size() >= 2) port->ShapeDrawPolyline(pen, run);
    run.clear();
  }
  static int Step(void* argument, const uint8_t* bytes, size_t) {
    auto& self = *static_cast<PolylineBuilder*>(argument);
    PointLocusSample sample;
    std::memcpy(&sample, bytes, sizeof sample);
    if (sample.state == kSampleUndefined) {
      self.Flush();
      return 1;
    }
    if (sample.state == kSampleDefined) self.Flush();
    self.run.push_back(At(sample.x, sample.y));
    return 1;
  }
};

void DrawPointSamples(GObj* object, GraphicsPort& port, const ShapePen& pen) {
  const PointArrayObject& array = *PointArrayOf(object);
  if (array.discrete) {
    const ShapeBrush brush{pen.argb};
    const double radius = PointStyleMetrics(object->style[2]).radius;
    const SampleArray samples = PointArray_Samples(array);
    for (size_t i = 0; i < samples.count; ++i) {
      PointLocusSample sample;
      std::memcpy(&sample, samples.data + i * samples.stride, sizeof sample);
      if (sample.state == kSampleUndefined) continue;
      FillEllipseInRect(port, brush, static_cast<float>(sample.x - radius), static_cast<float>(sample.y - radius),
                        static_cast<float>(sample.x + radius), static_cast<float>(sample.y + radius));
    }
    return;
  }
  PolylineBuilder builder{&port, pen, {}};
  PointArray_VisitSamples(object, &PolylineBuilder::Step, &builder);
  builder.Flush();
}

// An arc sample keeps the arc's screen geometry: a circular arc its centre,
// radius and angles, a straight one its two points in the centre and in
// (radius, start angle). Sectors and circular segments are filled.
void DrawArcSample(const GObj& object, const PointArrayObject& array, const uint8_t* bytes, GraphicsPort& port,
                   const ShapePen& pen) {
  ArcSample sample;
  std::memcpy(&sample, bytes, sizeof sample);
  if (!sample.defined) return;
  if (sample.orientation == 0) {
    port.ShapeDrawLine(pen, At(sample.centre.x, sample.centre.y), At(sample.radius, sample.startAngle));
    return;
  }
  const RectF box = RectFFromCorners(
      static_cast<float>(sample.centre.x - sample.radius), static_cast<float>(sample.centre.y - sample.radius),
      static_cast<float>(sample.centre.x + sample.radius), static_cast<float>(sample.centre.y + sample.radius));
  const GObj* traced = array.work.templateObject;
  if (array.sampledKind != kArcInteriorKind || !traced) {
    DrawArcInRect(port, pen, box.left, box.top, box.right, box.bottom, sample.startAngle, sample.endAngle);
    return;
  }
  const ShapeBrush brush{ObjectFillArgb(object)};
  if (Arc_OutlineKindOf(traced) == ArcOutlineKind::kSector) {
    FillPieInRect(port, brush, box.left, box.top, box.right, box.bottom, sample.startAngle, sample.endAngle);
  } else {
    FillChordInRect(port, brush, box, sample.startAngle, sample.endAngle);
  }
}

void DrawObjectSamples(GObj* object, GraphicsPort& port, const ShapePen& pen) {
  const PointArrayObject& array = *PointArrayOf(object);
  const SampleArray samples = PointArray_Samples(array);
  for (size_t i = 0; i < samples.count; ++i) {
    const uint8_t* bytes = samples.data + i * samples.stride;
    switch (array.shape) {
      case kShapeStraight: {
        StraightSample sample;
        std::memcpy(&sample, bytes, sizeof sample);
        if (sample.defined) {
          port.ShapeDrawLine(pen, At(sample.screenStart.x, sample.screenStart.y),
                             At(sample.screenEnd.x, sample.screenEnd.y));
        }
        break;
      }
      case kShapeCircles: {
        CircleSample sample;
        std::memcpy(&sample, bytes, sizeof sample);
        if (!sample.defined) break;
        const float left = static_cast<float>(sample.centre.x - sample.radius);
        const float top = static_cast<float>(sample.centre.y - sample.radius);
        const float right = static_cast<float>(sample.centre.x + sample.radius);
        const float bottom = static_cast<float>(sample.centre.y + sample.radius);
        if (array.work.interior) {
          FillEllipseInRect(port, ShapeBrush{ObjectFillArgb(*object)}, left, top, right, bottom);
        } else {
          DrawEllipseInRect(port, pen, left, top, right, bottom);
        }
        break;
      }
      case kShapePolygons: {
        int32_t defined = 0;
        std::memcpy(&defined, bytes, sizeof defined);
        if (!defined) break;
        std::vector<PointF> corners(static_cast<size_t>(array.work.vertexCount));
        for (size_t k = 0; k < corners.size(); ++k) {
          int16_t xy[2];
          std::memcpy(xy, bytes + sizeof defined + k * sizeof xy, sizeof xy);
          corners[k] = At(xy[0], xy[1]);
        }
        port.ShapeFillPolygon(ShapeBrush{ObjectFillArgb(*object)}, corners);
        break;
      }
      case kShapeArcs:
        DrawArcSample(*object, array, bytes, port, pen);
        break;
      default:
        return;
    }
  }
}

void DrawSamples(GObj* object, GraphicsPort& port, const ShapePen& pen) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || !array->samples) return;
  if (array->shape == kShapePointArrays) return;  // drawn by lending each copy to the traced array
  if (array->shape == kShapePoints) {
    DrawPointSamples(object, port, pen);
  } else {
    DrawObjectSamples(object, port, pen);
  }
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
  ObjectDrawScope scope(*port, *object);
  DrawSamples(object, *port, CreateObjectPen(*port, *object));
}

void PointArrayObject_DrawSelected(GObj* object, GraphicsPort* port) {
  if (IsPictureMesh(object)) {
    PictureLocus_DrawSamplesSelected(port, object);
    return;
  }
  if (DrawFamily(object, port, &PointArrayObject_DrawSelected)) return;
  if (DrawPictureSamples(object, port, false)) return;
  ObjectDrawScope scope(*port, *object);
  DrawSamples(object, *port, CreateHighlightPen(*port));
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
