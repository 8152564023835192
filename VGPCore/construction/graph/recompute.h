#pragma once
// Recomputing objects in construction order, and the walks over parents and
// children. A traversal takes a fresh visit stamp and writes it into each
// object it reaches, so membership is one comparison and nothing needs
// clearing afterwards; the walks and collections are therefore not
// re-entrant. The recompute passes are: they keep their membership in a mark
// of their own, so a solver may start any traversal, a recompute included.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Checks the parents and runs the construction's solver. A given of a tool
// definition keeps its state. With a rectangle, the object's area is united
// into it.
void RecomputeObject(GObj* object, Rect16* rect, bool replaceLabel);
void RecomputeAndRedrawObject(GObj* object);
// Recomputes the objects in array order, each one's area before and after
// united into the rectangle (labels placed again): RecomputeObject over a
// list, with the construction and area look-ups kept for the whole pass.
void RecomputeObjectsInOrder(GObj* const* objects, size_t count, Rect16& area);
// Recomputes the objects in array order without marking their areas dirty
// or placing their labels: sampling moves objects and puts them back, so
// nothing of what it does in between is ever drawn.
void RecomputeObjectsQuietly(GObj* const* objects, size_t count);

// Single mode (or a start without a work link): the object and its
// dependents. Chain mode: the members of the chain that starts at *head and
// their dependents, rebuilt in construction order. Answers the chain's count.
size_t CollectDependents(GObj** head, bool single);
// The object and its dependents in construction order, null-terminated, in a
// CoreAlloc block the caller frees; null when memory is short.
GObj** CollectDependentsArray(GObj* object);
// Recomputes the object and all its dependents in construction order, each
// invalidated before and after; they are left chained and stamped as
// CollectDependents leaves them. Answers the number recomputed; without a
// current sketch none (its lists are out of reach).
size_t RecomputeDependents(GObj* object);
// The same for the objects of a chain and their dependents (a chain of one:
// RecomputeDependents).
size_t RecomputeObjects(GObj* chain);
// Recomputes every object of the current sketch in construction order, its
// label placed again, and makes the new areas dirty in one rectangle (with
// withOldBounds, the areas before the recompute too).
void RecomputeAllObjects(bool withOldBounds);

using VisitRoutine = int (*)(GObj* object, intptr_t data);
void VisitAncestors(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object);
void VisitDescendants(VisitRoutine callback, intptr_t data, bool includeStart, GObj* object);
// Answers 0 when the object carries the stamp, else stamps it and answers 1.
int VisitOnce(GObj* object, intptr_t stamp);

// Relation search after new objects are built.
GObj* CollectRelatedObjects(int32_t stamp, GObj* object);
void RefreshRelatedObjects(GObj* chain);

// The centre point object of a circle or arc whose construction names one:
// circles by centre, arcs about a centre point, and arcs on such a circle;
// null for any other object. Two circles or arcs built on the same centre
// point are related.
const GObj* Circle_CentrePoint(const GObj* object);
bool Circle_SameCentre(const GObj* a, const GObj* b);
void UnionObjectBounds(const GObj* object, Rect16& rect);
// Why an object is undefined, into a buffer of capacity characters (256);
// nothing for a defined object. The one undefined parent, when there is
// exactly one, is given back with the position flag set.
void DescribeUndefinedObject(const GObj* object, char16_t* buffer, size_t capacity, int32_t* positionFlag,
                             GObj** parent);

}  // namespace vgp
