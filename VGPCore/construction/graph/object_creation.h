#pragma once
// Building objects from their constructions. Every object a tool, a command, a
// paste or the reader builds goes through CreateObject: it reuses an
// equivalent object instead of building a duplicate, allocates the record,
// links the parents, runs the kind's init, takes the default appearance,
// links the object into the sketch and records the creation for undo.

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// Creation result flags.
inline constexpr uint16_t kCreatedNew = 0;
inline constexpr uint16_t kReusedVisible = 1;
inline constexpr uint16_t kReshown = 2;
inline constexpr uint16_t kReusedReversed = 5;

// Both list handles and the label record are the callee's in every case.
GObj* CreateConstrainedObject(int32_t visibility, ConstraintRow row, ListHandle parents, void* creationData,
                              ListHandle parameterBlock, bool link, bool recordUndo, uint16_t* resultFlags);
GObj* CreateObject(const GObj& prototype, void* creationData, ListHandle parents, ListHandle parameterBlock,
                   const ObjectLabel* label, bool link, bool recordUndo, uint16_t* resultFlags, bool allowReuse);

GObj* FindEquivalentObject(int32_t reuseClass, ListHandle parents, ListHandle parameterBlock, ConstraintRow row,
                           void* creationData, bool newIsHidden, bool* reversed);
bool IsSameConstruction(const GObj* a, const GObj* b);
// Reuse classes 14 (values) and 15 (tick marks) compare what the creation data
// would make with an existing object; their kinds install the comparison.
// Until then nothing is taken for the same.
using ReuseComparison = bool (*)(const GObj* existing, const void* creationData);
void SetReuseComparison(int32_t reuseClass, ReuseComparison comparison);
// True when b lies on a through their constructions: b is a parent of a that
// a's row marks (bits 0x10..0x80), or a is a parent of b that b's row marks
// (bits 0x1..0x8); for two objects of the same construction, asked again of
// their first parents.
bool SharesParentLineage(const GObj* a, const GObj* b);
bool FindCommonPoint(const GObj* a, const GObj* b, const GObj* excluded, GObj** out);

void ApplyDefaultAppearance(GObj* object);
bool SetObjectOpacity(GObj* object, double value);
double MinimumOpacity(const GObj* object);
// Null when the undo step cannot be allocated (the object is then destroyed).
GObj* RecordCreationUndo(GObj* object, bool link, uint16_t resultFlags);
// Where a new object of a kind goes on the screen.
SketchPoint DefaultPositionForKind(int32_t kind);

}  // namespace vgp
