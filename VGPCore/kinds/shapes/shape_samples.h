#pragma once
// The samples of the shape records 0 to 4 (points, straight objects, circles,
// polygons, arcs): their packed layouts, the packers that copy a template's
// present state into one sample, and the hit and rectangle tests over an
// array of them. A packer never changes the template.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/circles/arc_geometry.h"
#include "VGPCore/kinds/lines/straight_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

// Point sample of an iterated image.
struct PointIterationSample {
  double x;
  double y;
  int32_t defined;
};
static_assert(sizeof(PointIterationSample) == 24);

// The states of a locus sample, which join samples into polylines.
enum PointSampleState : int32_t {
  kSampleUndefined = 0,  // ends the current piece
  kSampleDefined = 1,    // starts a piece
  kSampleJoined = 2,     // continues the piece from the previous sample
  kSampleStraight = 3,   // lies on a straight run: skipped, the previous sample stays
};

struct PointLocusSample {
  double x;
  double y;
  double t;
  int32_t state;
};
static_assert(sizeof(PointLocusSample) == 32);

struct StraightSample {
  PointD first;
  PointD second;
  SketchPoint screenStart;
  SketchPoint screenEnd;
  int32_t defined;
};
static_assert(sizeof(StraightSample) == 48);

struct CircleSample {
  PointD centre;
  double radius;
  Rect16 bounds;
  int32_t defined;
};
static_assert(sizeof(CircleSample) == 40);

// A straight arc keeps its two points where ArcGeometry keeps them: the first
// in the centre, the second in (radius, startAngle).
struct ArcSample {
  Rect16 bounds;
  int32_t defined;
  int8_t orientation;
  SketchPoint screenCentre;
  int16_t screenRadius;
  double startPseudoAngle;
  double endPseudoAngle;
  PointD startPoint;
  PointD endPoint;
  PointD centre;
  double radius;
  double startAngle;
  double endAngle;
};
static_assert(sizeof(ArcSample) == 112);

// The packers write one sample at destination.
void PointShape_PackIteration(PointD p, bool defined, PointIterationSample& sample);
// A coordinate of 30000 or more in magnitude cannot be drawn: the sample gets
// state 0 and keeps its old coordinates.
void PointShape_PackLocus(PointD p, bool defined, double t, PointLocusSample& sample);
// The sample of a line or axis holds its drawn segment; a ray's its origin and
// drawn end; a segment's its two points. Undefined samples carry only the flag.
void StraightShape_Pack(const LineRecord& line, LineType type, const StraightScreen& screen, bool defined,
                        StraightSample& sample);
void CircleShape_Pack(PointD centre, double radius, const Rect16& bounds, bool defined, CircleSample& sample);
void PolygonShape_Pack(std::span<const SketchPoint> screen, bool defined, uint8_t* sample);
// Arcs too short to see (a pseudo-angle sweep of 0.1 or less with coinciding
// screen ends), straight arcs whose screen ends coincide and undefined
// templates are stored undefined.
void ArcShape_Pack(const ArcGeometry& arc, ArcSample& sample);

// The per-sample hit and rectangle tests, and their walks over an array.
// Discrete point samples are squares of half size ceil(radius) + 1.
bool PointShape_HitTestDiscrete(const SampleWalk& samples, SketchPoint q, double pointRadius, bool locus);
bool PointShape_IntersectsRectDiscrete(const SampleWalk& samples, const Rect16& rect, bool locus);
// Connected locus samples: the states join them into polylines; a sample of
// state 1 is a square of half size ceil(h) + 1, a joined piece a segment of
// the line width rounded up.
bool PointShape_HitConnected(const SampleWalk& samples, SketchPoint q, double halfSize, double lineWidth,
                             int32_t tolerance);
bool PointShape_RectConnected(const SampleWalk& samples, const Rect16& rect);

bool StraightShape_HitTest(const SampleWalk& samples, SketchPoint q, double lineWidth, int32_t tolerance);
bool StraightShape_IntersectsRect(const SampleWalk& samples, const Rect16& rect);
// Interiors are tested as filled disks with width 1.
bool CircleShape_HitTest(const SampleWalk& samples, SketchPoint q, double lineWidth, bool interiors, int32_t tolerance);
bool PolygonShape_HitTest(const SampleWalk& samples, SketchPoint q, size_t vertexCount);
// The width is 1 for union genera and interiors, the line width rounded up
// for arcs.
bool ArcShape_HitTest(const SampleWalk& samples, SketchPoint q, int32_t width, ArcOutlineKind kind, int32_t tolerance);

}  // namespace vgp
