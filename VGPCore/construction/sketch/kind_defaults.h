#pragma once
// The routines that several kinds share in their kind-table slots, and the
// small questions about an object that every part asks through the table.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

struct Sketch;

// --- shared slot routines ------------------------------------------------------------
// Edges included.
int GObj_HitTestBounds(SketchPoint point, const GObj* object);
int GObj_IntersectsBounds(const Rect16& rect, const GObj* object);
// The bounds as an 8-byte record of four 16-bit coordinates. Loading a stored
// record shorter than 8 bytes answers 39 and changes nothing; a longer one is
// read and answers the note 4.
int32_t GObj_TransferBounds(GObj* object, GeometryTransfer& transfer);
// The destination's bounds become the source's, moved by how far the
// transform moves their centre; each coordinate rounded and kept within plus
// or minus 30000. Without parameters the bounds are copied unmoved.
void GObj_TransformBox(const GObj* source, GObj* destination, const TransformParams* parameters,
                       PointTransform transform);
// A detached copy sharing the parameter block; null when memory is short.
GObj* GObj_Clone(GObj* object);
int GObj_HasLabelYes(const GObj* object);
int GObj_HasLabelNo(const GObj* object);
double GObj_FullOpacity(const GObj* object);
// The interior-opacity preference for objects in the layer-ordered category.
double GObj_InteriorOpacity(const GObj* object);
int GObj_AnchorPoint(const GObj* object, int32_t type, SketchPoint& out);
int GObj_AnchorCentre(const GObj* object, int32_t type, SketchPoint& out);
// Unless the object is a given of a tool definition, runs the caption layout
// of its appearance class.
void GObj_RefreshLayout(GObj* object);
// The caption-layout routine of an appearance class (0..5), installed by the
// caption code; null lays out nothing.
void SetCaptionLayoutRoutine(int32_t appearanceClass, ObjectRoutine routine);
// Forgets every caption layout routine a kind installed (ResetKindTable).
void ResetCaptionLayoutRoutines();
// Straight objects, circles, arcs and axes.
uint32_t GObj_OutlineStyleTraits(const GObj* object);
// Polygons and interiors.
uint32_t GObj_InteriorStyleTraits(const GObj* object);

// The bounds of a point at the coordinates: rounded, each kept within
// plus or minus 30000. Inline: every point of every recompute comes here.
inline void Point_UpdateScreenBounds(GObj* point, PointD at) {
  const int16_t x = RoundToSketch(at.x);
  const int16_t y = RoundToSketch(at.y);
  point->bounds = Rect16{x, y, x, y};
}

// --- questions through the table ------------------------------------------------------
inline int32_t ObjectKind(const GObj* object) { return object->kind; }
// The object's genus; for a given of a custom-tool definition of the current
// sketch, the more general genus the definition records for it, which is
// what the tool will accept in its place.
int32_t GetEffectiveGenus(const GObj* object);
// Whether the object can hold a point (the kind's predicate for kinds that decide per object).
bool IsPathObject(const GObj* object);
// The drawing layer and category list of an object; kCategoryPerObject (13)
// when none can be decided.
int32_t GetObjectCategory(const GObj* object);
bool IsLayerOrderedCategory(const GObj* object);
bool IsTextRow(ConstraintRow row);
int32_t ObjectColorClass(const GObj* object);
int32_t KindColorClass(KindId kind);
uint32_t ObjectStyleTraits(const GObj* object);
int32_t ObjectAppearanceClass(const GObj* object);

// The next larger (step above 0) or next smaller font size of the size list.
int32_t FontSize_Step(int32_t size, int32_t step);

// The default appearance of an appearance class (0..5) from the current
// sketch's preferences, or the global ones without a current sketch; the
// first class for a class outside the table.
ObjectAppearance Style_GetDefault(int32_t appearanceClass);
// Makes the appearance the default of an appearance class (0..5) and marks
// that class's default as changed: in the current sketch's preferences when
// they let style changes become defaults, and in the global preferences when
// theirs do. A class outside the table changes nothing.
void Style_SetDefault(int32_t appearanceClass, const ObjectAppearance& appearance);

// An index below count from up to ten draws (count x draw / 32767, truncated,
// until it lies in range); after ten failed draws the last index is kept in
// range. -1 for a count below 1.
int32_t DrawInteriorColorIndex(int32_t count, const std::function<uint32_t()>& draw);
// With at least two custom colours, draws one from the shared random
// generator (up to ten tries for an index in range; after ten the index is
// kept in range) and makes it the sketch's current interior colour. Answers
// the index drawn, or -1 when nothing changed.
int32_t PickRandomInteriorColor(Sketch* sketch);

}  // namespace vgp
