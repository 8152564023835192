#pragma once
// Polygon interiors (kind 4): a filled polygon through a list of vertices,
// named triangle to hexagon by its number of distinct vertices and polygon
// otherwise. The vertex, screen and edge arrays are owned by the object and
// sized once at creation: a polygon never changes its vertex count.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/polygons/polygon_path.h"

namespace vgp {

struct PolygonObject {
  GObj header;
  uint16_t vertexCount;
  PointD* vertices;     // owned, vertexCount points
  SketchPoint* screen;  // owned, the vertices rounded
  PolygonEdgeCache edges;
};

// Bit 0 of the header's flags, kept with the header in files: the fill is
// bordered in the polygon's colour.
inline constexpr int32_t kPolygonFillBorderFlag = 0x1;

PolygonObject* PolygonOf(GObj* object);
const PolygonObject* PolygonOf(const GObj* object);

// The perimeter as a path (its edge cache is the object's).
PolygonPathGeometry Polygon_PathGeometry(const GObj* object);

// (polygon, creation data): the vertex count is the creation data (a count
// passed as the pointer's value) for a free polygon, the number of parents for
// a polygon through points, and the source's count for an image. 0 when the
// arrays cannot be had; (null, data) has nothing to release and answers 0.
int Polygon_Init(GObj* object, void* creationData);
void Polygon_Destroy(GObj* object);

// Rounds the vertices; a polygon whose vertices all coincide becomes
// undefined and keeps its old bounds. The edge lengths are measured afresh
// on their next use.
void Polygon_UpdateScreen(GObj* object);

void Polygon_Solve(GObj* object, GObj* const* parents, size_t count);

// The genus by the distinct vertices of the polygon through points that the
// object (or the source it was transformed from) goes back to: ABBC is a
// triangle. A label derived from the old genus is derived again.
void Polygon_UpdateGenus(GObj* object);
// After polygons were merged or split: every polygon descending from this one
// takes the genus of k distinct vertices (or of its own, for a polygon through
// points).
void Polygon_PropagateGenus(GObj* object, size_t k);
// Both for a polygon whose vertices a merge or split changed: its own genus,
// then its descendants'.
void Polygon_RefreshGenusAfterMerge(GObj* object);

int Polygon_HitTest(SketchPoint point, const GObj* object);
// Near one of the edges with width 1 (the arrow tool grabs the boundary).
int Polygon_HitTestEdges(const GObj* object, SketchPoint point);
int Polygon_IntersectsRect(const Rect16& rect, const GObj* object);
// The record {n, vertices}; a body for another vertex count is malformed.
// Exchange swaps the object's vertices with the body's.
int32_t Polygon_TransferGeometry(GObj* object, GeometryTransfer& transfer);
void Polygon_Transform(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform);

// The object's sample ({defined, n screen vertices}, the size the polygon
// shape record describes for n) when it is the template of a locus or iterated image.
void Polygon_PackSample(const GObj* object, uint8_t* sample);

// Printing and export: the vertices mapped by the pass's output transform in
// place while the kind's draw slot draws, from a copy that puts them back;
// nothing is drawn when the copy cannot be made.
void Polygon_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
