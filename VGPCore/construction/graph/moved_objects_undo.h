#pragma once
// The undo sections of moved objects: their layout, the entries a recorder writes, and the exchange that undo and redo
// run.
//
// A step that moved objects keeps what it needs to put them back in one
// record: a list of the moved objects (section 21, or 17), then, as
// sub-sections of that list, their geometry records in the same order (22),
// one parameter block per point that rode along a moving path (23) and the
// values of parameters (24). Undo and redo are one and the same exchange:
// what the objects hold goes into the sections and what the sections held
// goes into the objects, so each application reverses the one before. The
// record owns nothing outside its block, so freeing it releases nothing.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Section 22 holds one entry per listed object: its record's byte count as a
// 64-bit word, then the record padded to 8 bytes. A kind without a geometry
// record gives an empty entry, and its object keeps its geometry; so does an
// object whose kind measured a record it then could not write (its entry
// keeps the room, flagged, so that the entries after it are still found).
inline constexpr size_t kMovedGeometryLengthBytes = 8;
// The bytes of the object's geometry record (0 when its kind has none).
size_t GeometryRecordBytes(GObj* object);
inline size_t MovedGeometryEntryBytes(GObj* object) {
  return kMovedGeometryLengthBytes + UndoPadded(GeometryRecordBytes(object));
}
// Writes the object's entry at the cursor (the section header is the
// caller's); the entry takes exactly MovedGeometryEntryBytes.
void WriteMovedGeometryEntry(GObj* object, UndoCursor& cursor);

// Section 23, one per point: the object, the number of words of its
// parameter block, and the words.
size_t MovedParameterBlockBytes(const GObj* object);
void AppendMovedParameterBlockSection(GObj* object, UndoCursor& cursor);

// Section 24: entries of a parameter and its value, ended by an empty entry.
struct MovedParameterValue {
  GObj* object;
  double value;
};
inline constexpr size_t MovedParameterValuesBytes(size_t count) { return (count + 1) * sizeof(MovedParameterValue); }

// Applies a list of moved objects with the sub-sections that follow it:
// swaps the parameter blocks and values, exchanges each object's geometry,
// lets points with a free parameter take it from their position, lays out
// captions again, and recomputes the objects and everything depending on
// them. The same in both senses; answers 0.
int32_t ApplyMovedObjectsSection(uint8_t* data, size_t length);

}  // namespace vgp
