// The polygon-interior kind: its vertex arrays, solver, genus updates, table routines and registration.

#include "VGPCore/kinds/polygons/polygon_kinds.h"

#include <span>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/polygons/polygon_geometry.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

namespace {

constexpr int32_t kLabelLevelDerived = 2;
// In a geometry record the vertices follow a count of this size, so vertex i starts at 4 + 16 * i;
// vertex 2 starts at byte 36.
constexpr size_t kCountBytes = 4;
constexpr size_t kVertexBytes = 16;

// These views take their length from vertexCount, which must therefore match the allocated size of
// the arrays behind them.
std::span<PointD> Vertices(PolygonObject* polygon) { return {polygon->vertices, polygon->vertexCount}; }
std::span<const PointD> Vertices(const PolygonObject* polygon) { return {polygon->vertices, polygon->vertexCount}; }
std::span<SketchPoint> Screen(PolygonObject* polygon) { return {polygon->screen, polygon->vertexCount}; }
std::span<const SketchPoint> Screen(const PolygonObject* polygon) { return {polygon->screen, polygon->vertexCount}; }

bool IsPolygon(const GObj* object) { return object && object->kind == kPolygonKind; }

const GObj* FirstParent(const GObj* object) { return static_cast<const GObj*>(PointerList_At(object->parents, 0)); }

// The vertex count is fixed when the object is made. A polygon through points gets one vertex per
// parent, repeated parents included, and any other construction takes the count of its first
// parent, or 0 if that is not a polygon.
size_t VertexCountFor(const GObj* object, void* creationData) {
  // For a free polygon the pointer value is itself the count and is never dereferenced.
  if (object->constraint == kFreeRow) return static_cast<size_t>(reinterpret_cast<uintptr_t>(creationData));
  if (object->constraint == kPolygonRow) return PointerList_Count(object->parents);
  const GObj* source = FirstParent(object);
  return IsPolygon(source) ? PolygonOf(source)->vertexCount : 0;
}

// The genus of k distinct vertices; on a change a derived label follows.
void SetGenus(GObj* object, size_t k) {
  const int32_t genus = RawValue(Polygon_GenusForVertexCount(k));
  // Stopping here when nothing changes spares the label and its dependents needless work.
  if (object->genus == genus) return;
  object->genus = genus;
  if (object->label.level == kLabelLevelDerived) SketchServicesInUse().RederiveLabel(object);
  // Names and captions that quote the polygon's type ("triangle ABC") follow
  // the new type whatever the level of the polygon's own label.
  MarkLabelDependents(object);
}

// A stamp one below the current recompute count cannot equal it, which marks the cached edges as
// stale even when the count itself has not moved.
void Invalidate(PolygonObject* polygon) { polygon->edges.stamp = polygon->header.recomputeCount - 1; }

}  // namespace

PolygonObject* PolygonOf(GObj* object) { return reinterpret_cast<PolygonObject*>(object); }
const PolygonObject* PolygonOf(const GObj* object) { return reinterpret_cast<const PolygonObject*>(object); }

// Returns a view and not a copy: the vertices and the cache still belong to the object, so the
// result must not be used after Polygon_Destroy.
PolygonPathGeometry Polygon_PathGeometry(const GObj* object) {
  // The edge cache is the object's scratch: filling it changes no geometry.
  auto* polygon = const_cast<PolygonObject*>(PolygonOf(object));
  PolygonPathGeometry path;
  path.vertices = Vertices(static_cast<const PolygonObject*>(polygon));
  path.cache = &polygon->edges;
  path.recomputeCount = object->recomputeCount;
  path.defined = object->defined != 0;
  path.bounds = object->bounds;
  return path;
}

int Polygon_Init(GObj* object, void* creationData) {
  if (!object) return 0;
  PolygonObject* polygon = PolygonOf(object);
  const size_t n = VertexCountFor(object, creationData);
  // vertexCount has 16 bits, so 65536 vertices would be stored as 0 while the arrays were far
  // larger.
  if (n == 0 || n > UINT16_MAX) return 0;
  polygon->vertices = static_cast<PointD*>(CoreAlloc(sizeof(PointD) * n, kAllocZero));
  polygon->screen = static_cast<SketchPoint*>(CoreAlloc(sizeof(SketchPoint) * n, kAllocZero));
  polygon->edges.edges = static_cast<PolygonEdge*>(CoreAlloc(sizeof(PolygonEdge) * n, kAllocZero));
  polygon->vertexCount = static_cast<uint16_t>(n);
  Invalidate(polygon);
  // The three allocations are checked together after they have been stored, so on failure those
  // that succeeded can still be reached through the record.
  if (!polygon->vertices || !polygon->screen || !polygon->edges.edges) return 0;
  // This needs vertexCount to be set already, because a polygon with no polygon-row ancestor takes
  // its genus from that count.
  Polygon_UpdateGenus(object);
  const Sketch* sketch = CurrentSketch();
  // Only a polygon the user makes now takes the border preference; one read
  // from a file or pasted keeps the flag its record carries.
  if (sketch && sketch->creationContext == 0 && GlobalPreferences().polygonBoundaries) {
    object->flags |= kPolygonFillBorderFlag;
  }
  return 1;
}

void Polygon_Destroy(GObj* object) {
  PolygonObject* polygon = PolygonOf(object);
  CoreFree(polygon->vertices);
  CoreFree(polygon->screen);
  CoreFree(polygon->edges.edges);
  polygon->vertices = nullptr;
  polygon->screen = nullptr;
  polygon->edges.edges = nullptr;
  // With the count at 0 the vertex and screen views are empty, in keeping with the null pointers.
  polygon->vertexCount = 0;
}

// Must follow every change to the vertices: it drops the cached edges, rounds the screen points
// again and resets the bounds. It can clear the defined flag but never sets it, so a polygon that
// was undefined before the call stays so.
void Polygon_UpdateScreen(GObj* object) {
  PolygonObject* polygon = PolygonOf(object);
  Invalidate(polygon);
  if (!Polygon_UpdateScreenGeometry(Vertices(static_cast<const PolygonObject*>(polygon)), Screen(polygon),
                                    object->bounds)) {
    object->defined = 0;
  }
}

void Polygon_Solve(GObj* object, GObj* const* parents, size_t count) {
  PolygonObject* polygon = PolygonOf(object);
  // The arrays were sized in Polygon_Init and are not resized here, so a different number of
  // parents cannot be stored.
  if (count != polygon->vertexCount) {
    object->defined = 0;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    if (parents[i]->kind != kPointKind) {
      object->defined = 0;
      return;
    }
    // Vertices are copied as the loop goes. If a later parent turns out not to be a point, the
    // earlier ones have already been replaced, while the screen points and bounds keep their old
    // values.
    polygon->vertices[i] = ParentPointPosition(parents[i]);
  }
  Polygon_UpdateScreen(object);
}

// Follows first parents up to the polygon that was built from points and counts its distinct
// neighbours, so an image is named like its original. The image of A, B, B, C has four vertices
// but becomes a triangle, genus 47.
void Polygon_UpdateGenus(GObj* object) {
  const GObj* at = object;
  while (at && at->constraint != kPolygonRow) {
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{at->constraint});
    // A construction of the general naming class does not pass on its source's type; the walk ends
    // and the object's own vertex count decides.
    if (!row || row->namingClass == kGeneralNamingClass) break;
    at = FirstParent(at);
  }
  const size_t k = at && at->constraint == kPolygonRow ? PointerList_CountDistinctNeighbours(at->parents)
                                                       : PolygonOf(object)->vertexCount;
  SetGenus(object, k);
}

// Walks down through polygon children depth first. A child on the polygon row counts its own
// parents and hands that number on; any other takes k from above. Children of other kinds are
// skipped together with whatever depends on them.
void Polygon_PropagateGenus(GObj* object, size_t k) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    GObj* child = children[i];
    if (child->kind != kPolygonKind) continue;
    const size_t own = child->constraint == kPolygonRow ? PointerList_CountDistinctNeighbours(child->parents) : k;
    SetGenus(child, own);
    Polygon_PropagateGenus(child, own);
  }
}

// Merging can turn two neighbouring parents into the same point while vertexCount stays as it was:
// when C of A, B, C, D becomes B, three distinct neighbours remain and the quadrilateral turns
// into a triangle. The object comes first, then the polygons below it.
void Polygon_RefreshGenusAfterMerge(GObj* object) {
  Polygon_UpdateGenus(object);
  const size_t k = object->constraint == kPolygonRow ? PointerList_CountDistinctNeighbours(object->parents)
                                                     : PolygonOf(object)->vertexCount;
  Polygon_PropagateGenus(object, k);
}

int Polygon_HitTest(SketchPoint point, const GObj* object) {
  return Polygon_HitTestGeometry(point, Screen(PolygonOf(object))) ? 1 : 0;
}

int Polygon_HitTestEdges(const GObj* object, SketchPoint point) {
  return Polygon_HitTestEdgesGeometry(point, Screen(PolygonOf(object)), GetHitTolerance()) ? 1 : 0;
}

int Polygon_IntersectsRect(const Rect16& rect, const GObj* object) {
  return Polygon_IntersectsRectGeometry(rect, Screen(PolygonOf(object))) ? 1 : 0;
}

int32_t Polygon_TransferGeometry(GObj* object, GeometryTransfer& transfer) {
  using namespace record_bytes;
  PolygonObject* polygon = PolygonOf(object);
  const size_t size = Polygon_GeometryBytes(polygon->vertexCount);
  // Measuring is answered before the buffer test because it needs no buffer.
  if (transfer.mode == GeometryTransferMode::kMeasure) {
    transfer.length = size;
    return kGeometryRecordOk;
  }
  if (!transfer.buffer) return kGeometryRecordMalformed;
  switch (transfer.mode) {
    case GeometryTransferMode::kMeasure:
      break;
    case GeometryTransferMode::kStore:
      if (transfer.capacity < size) return kGeometryRecordMalformed;
      transfer.length =
          Polygon_EncodeGeometry(Vertices(static_cast<const PolygonObject*>(polygon)), {transfer.buffer, size});
      return kGeometryRecordOk;
    case GeometryTransferMode::kLoad: {
      const int32_t result = Polygon_DecodeGeometry({transfer.buffer, transfer.length}, Vertices(polygon));
      // A malformed record skips the refresh; any other result is treated as having supplied
      // vertices, so the screen data must follow them.
      if (result != kGeometryRecordMalformed) Polygon_UpdateScreen(object);
      return result;
    }
    case GeometryTransferMode::kExchange: {
      uint16_t count = 0;
      const std::span<const uint8_t> body{transfer.buffer, transfer.length};
      // Everything is checked before the first swap, so a refused exchange leaves both the object
      // and the buffer as they were.
      if (transfer.capacity < size || Polygon_GeometryVertexCount(body, count) != kGeometryRecordOk ||
          count != polygon->vertexCount || transfer.length < size) {
        return kGeometryRecordMalformed;
      }
      // Swapped vertex by vertex in place: undo needs no second copy.
      for (size_t i = 0; i < count; ++i) {
        uint8_t* at = transfer.buffer + kCountBytes + kVertexBytes * i;
        // The stored position is read out before its bytes are overwritten. The count ahead of the
        // vertices is equal on both sides and stays in place, so a second exchange restores the
        // first state.
        const PointD stored{GetF64(at), GetF64(at + 8)};
        PutF64(at, polygon->vertices[i].x);
        PutF64(at + 8, polygon->vertices[i].y);
        polygon->vertices[i] = stored;
      }
      transfer.length = size;
      Polygon_UpdateScreen(object);
      return kGeometryRecordOk;
    }
  }
  return kGeometryRecordMalformed;
}

void Polygon_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform) {
  const PolygonObject* from = PolygonOf(source);
  PolygonObject* to = PolygonOf(destination);
  // The destination keeps the arrays it was created with, so a source with another number of
  // vertices makes it undefined instead of being copied in part.
  if (from->vertexCount != to->vertexCount) {
    destination->defined = 0;
    return;
  }
  // Without parameters or a transform the vertices are copied unchanged.
  if (parameters && transform) {
    Polygon_TransformGeometry(Vertices(from), Vertices(to), *parameters, transform);
  } else {
    for (size_t i = 0; i < from->vertexCount; ++i) to->vertices[i] = from->vertices[i];
  }
  Polygon_UpdateScreen(destination);
}

void Polygon_PackSample(const GObj* object, uint8_t* sample) {
  PolygonShape_Pack(Screen(PolygonOf(object)), object->defined != 0, sample);
}

// Draws by putting output coordinates into the object itself for the length of the call, so the
// ordinary drawing routine can be used, and then putting everything back. Until it returns, the
// vertices, screen points and bounds are not in sketch coordinates.
void Polygon_DrawScaled(GObj* object, GraphicsPort* port) {
  PolygonObject* polygon = PolygonOf(object);
  const size_t n = polygon->vertexCount;
  // Asks for at least one element, so an empty polygon does not lead to a request for zero bytes.
  // The allocation comes before any change, so on failure the object is untouched and nothing is
  // drawn.
  auto* copy = static_cast<PointD*>(CoreAlloc(sizeof(PointD) * (n == 0 ? 1 : n)));
  if (!copy) return;
  // Both values are saved because Polygon_UpdateScreen overwrites the bounds and may clear the
  // defined flag.
  const Rect16 bounds = object->bounds;
  const int32_t defined = object->defined;
  const OutputTransform output = CurrentOutputTransform(port);
  for (size_t i = 0; i < n; ++i) {
    copy[i] = polygon->vertices[i];
    polygon->vertices[i] = OutputTransform_Apply(output, copy[i]);
  }
  Polygon_UpdateScreen(object);
  if (object->defined) DrawWithKindRoutine(object, port);
  for (size_t i = 0; i < n; ++i) polygon->vertices[i] = copy[i];
  CoreFree(copy);
  // Rounds the restored vertices again and drops edges cached from output coordinates; the
  // recompute count has not changed, so it would not reveal them as stale. The saved bounds and
  // flag go back last because this call can alter both.
  Polygon_UpdateScreen(object);
  object->bounds = bounds;
  object->defined = defined;
}

void RegisterPolygonKind() {
  KindOperations ops;
  ops.instanceSize = sizeof(PolygonObject);
  ops.hitTest = &Polygon_HitTest;
  ops.drawScaled = &Polygon_DrawScaled;
  ops.intersectsRect = &Polygon_IntersectsRect;
  ops.init = &Polygon_Init;
  ops.destroy = &Polygon_Destroy;
  ops.transferGeometry = &Polygon_TransferGeometry;
  ops.transform = &Polygon_Transform;
  ops.anchorPoint = &Path_AnchorPoint;
  RegisterKindOperations(KindId{kPolygonKind}, ops);
  RegisterSolver(SolverId::Polygon_Solve, &Polygon_Solve);
  // Hands over the genus refresh as a callback, so it can be run on a polygon without naming this
  // kind's routines.
  SetPolygonGenusRefresh(&Polygon_RefreshGenusAfterMerge);
}

}  // namespace vgp
