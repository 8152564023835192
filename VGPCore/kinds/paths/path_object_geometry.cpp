// The registry of path geometry readers, and reading lines, circles, polygons and arcs off path objects.

#include "VGPCore/kinds/paths/path_object_geometry.h"

#include <array>

#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

namespace {

// Keeps one reader function per object kind in a table and turns what a reader hands out into the
// views that the path classes and intersection code take. Almost every query goes through
// ReadPathObjectGeometry; shape data comes from the reader, while flags, bounds and counts come
// from the object's header. Readers have to be registered first, because a kind with an empty slot
// answers false. The line and circle queries at the end choose by kind, and for arcs by
// orientation.
constexpr int32_t kStraightObjects = 2;
constexpr int32_t kCircles = 3;
constexpr int32_t kCircleInteriors = 5;
constexpr int32_t kAxes = 9;
constexpr int32_t kArcs = 12;
constexpr int32_t kArcInteriors = 13;

std::array<PathGeometryReader, kKindCount> g_readers{};

}  // namespace

bool RegisterPathGeometryReader(KindId kind, PathGeometryReader reader) {
  // The check keeps the index inside the table. Registering a kind again replaces its earlier
  // reader, and a null reader empties the slot.
  if (!IsValidKind(kind)) return false;
  g_readers[static_cast<size_t>(RawValue(kind))] = reader;
  return true;
}

void ResetPathGeometryReaders() {
  g_readers.fill(nullptr);
  // The sampled curves' operations come with their kind, like the readers.
  SetSampledCurveMethods(nullptr);
}

bool ReadPathObjectGeometry(const GObj* object, PathObjectGeometry& out) {
  // The header's kind is a raw number, so both bounds are tested before the cast; a negative kind
  // would turn into a huge index.
  if (!object || object->kind < 0 || object->kind >= kKindCount) return false;
  const PathGeometryReader reader = g_readers[static_cast<size_t>(object->kind)];
  return reader && reader(object, out);
}

LineType LineTypeOfGenus(int32_t genus) {
  const GenusRecord* record = GenusRecordAt(GenusRow{genus});
  // A genus without a record is treated like one whose representative is none of the three cases
  // below: both end as a line.
  if (!record) return kLineTypeLine;
  switch (RawValue(record->representative)) {
    case kLineTypeRay:
      return kLineTypeRay;
    case kLineTypeSegment:
      return kLineTypeSegment;
    case kLineTypeAxis:
      return kLineTypeAxis;
    default:
      return kLineTypeLine;
  }
}

bool ReadStraightPath(const GObj* object, StraightPathGeometry& out) {
  PathObjectGeometry g;
  // Reading into a local first means that a failed read leaves the caller's view untouched.
  if (!ReadPathObjectGeometry(object, g)) return false;
  out.line = g.line;
  out.type = LineTypeOfGenus(object->genus);
  out.defined = object->defined != 0;
  out.bounds = object->bounds;
  // Only the value 1 counts as marked; other nonzero values do not.
  out.toolStepMark = object->toolStepMark == 1;
  return true;
}

bool ReadCirclePath(const GObj* object, CirclePathGeometry& out) {
  PathObjectGeometry g;
  // Nothing here tests the kind: a reader that fills no circle members leaves radius at its
  // default 0 and the view still succeeds, so callers pass circles or circle interiors.
  if (!ReadPathObjectGeometry(object, g)) return false;
  out.centre = g.centre;
  out.radius = g.radius;
  out.defined = object->defined != 0;
  out.bounds = object->bounds;
  return true;
}

bool ReadPolygonPath(const GObj* object, PolygonPathGeometry& out) {
  PathObjectGeometry g;
  // The cache pointer starts null, so a reader that fills no polygon members is refused here.
  if (!ReadPathObjectGeometry(object, g) || !g.polygonCache) return false;
  out.vertices = g.vertices;
  out.cache = g.polygonCache;
  out.recomputeCount = object->recomputeCount;
  out.defined = object->defined != 0;
  out.bounds = object->bounds;
  return true;
}

bool ReadArcPath(const GObj* object, ArcPathGeometry& out) {
  PathObjectGeometry g;
  if (!ReadPathObjectGeometry(object, g) || !g.arc || !g.arcCache) return false;
  out.arc = g.arc;
  out.kind = g.arcKind;
  out.cache = g.arcCache;
  out.recomputeCount = object->recomputeCount;
  return true;
}

const LineRecord* StraightLineRecordOf(const GObj* object) {
  if (!object || (object->kind != kStraightObjects && object->kind != kAxes)) return nullptr;
  // StraightOf views the object as the straight kinds' own record, which is relied on only while
  // their own reader is the installed one. Indexing needs no range test because the kind is
  // already 2 or 9.
  if (g_readers[static_cast<size_t>(object->kind)] != &Straight_ReadPathGeometry) return nullptr;
  return &StraightOf(object)->line;
}

bool GetLineRecord(const GObj* object, LineRecord* line, LineType* type, bool* isArc) {
  if (!object) return false;
  // Cleared before the kind is looked at, so it is also false when a non-null object answers
  // false.
  if (isArc) *isArc = false;
  if (object->kind == kStraightObjects || object->kind == kAxes) {
    // Read in place when the straight objects' own reader is in force:
    // intersections ask for line records in every recompute.
    if (const LineRecord* in = StraightLineRecordOf(object)) {
      if (line) *line = *in;
      if (type) *type = LineTypeOfGenus(object->genus);
      return true;
    }
    PathObjectGeometry g;
    if (!ReadPathObjectGeometry(object, g)) return false;
    if (line) *line = g.line;
    if (type) *type = LineTypeOfGenus(object->genus);
    return true;
  }
  if (object->kind == kArcs) {
    PathObjectGeometry g;
    // Orientation 0 marks a straight arc; a curved one has no line record and answers false.
    if (!ReadPathObjectGeometry(object, g) || !g.arc || g.arc->orientation != 0) return false;
    if (line) *line = StraightArc_LineRecord(*g.arc);
    if (type) *type = kLineTypeSegment;
    if (isArc) *isArc = true;
    return true;
  }
  return false;
}

bool GetCircleLike(const GObj* object, CircleLike& out) {
  if (!object) return false;
  PathObjectGeometry g;
  switch (object->kind) {
    case kCircles:
    case kCircleInteriors:
      if (!ReadPathObjectGeometry(object, g)) return false;
      // Resetting after the successful read clears values left from an earlier use, while a failed
      // read keeps them.
      out = CircleLike{};
      out.centre = g.centre;
      out.radius = g.radius;
      out.kind = object->kind == kCircles ? CircleLikeKind::kCircle : CircleLikeKind::kCircleInterior;
      return true;
    // Orientation splits the arcs of kind 12 between this function and GetLineRecord. A straight
    // arc interior, kind 13, gets an answer from neither.
    case kArcs:
    case kArcInteriors:
      // A straight arc has no circle; its callers take its line record.
      if (!ReadPathObjectGeometry(object, g) || !g.arc || g.arc->orientation == 0) return false;
      out = Arc_AsCircleLike(*g.arc, object->kind == kArcInteriors);
      return true;
    default:
      return false;
  }
}

}  // namespace vgp
