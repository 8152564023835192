#pragma once
// Building a tool sketch from entries of the current sketch: each given
// becomes a placeholder (or, for a clipboard script, a free copy of itself),
// each step a copy with its parents mapped.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/custom_tools/tool_entries.h"

namespace vgp {

struct Sketch;
struct ToolApplication;

// entries holds N + 1 entries (entry 0 unused) of objects of the current
// sketch, the G givens first. On success *out is a new tool sketch whose
// object table, given table and tool indices are set; 0, 100, or a copy
// error (the partial sketch is then destroyed).
int32_t BuildToolSketch(const ToolEntries& entries, int32_t givenCount, int32_t objectCount, bool freeCopies,
                        Sketch** out);

// The object standing for given index (0-based) inside the tool sketch being
// built (the current sketch); the source given is context's object at that
// tool index. asCopy copies the given itself as a free object.
int32_t CreateGivenPlaceholder(ToolApplication& context, GObj* given, int32_t givenIndex, GObj** out, bool asCopy);

// Labels the givens of the tool sketch being built (the current sketch), the
// last given first: the first coordinate system met becomes assumed; a given
// without a user label gets the next automatic name no labelled given uses.
void AutoLabelToolGivens(ToolApplication& context, const ToolEntries& entries, int32_t givenCount);

// Numbers the tool's objects: givens 0.. in given order, then every object
// whose parents are numbered, in construction order; rebuilds the object
// table. False when memory is short.
bool IndexToolObjects(Sketch* tool);
// A tool read from a file knows its objects in stream order only: numbers
// them unless every object of its table carries its own place. False when
// memory is short.
bool EnsureToolObjectsIndexed(Sketch* tool);

// The assumed mark of a given, kept with its label.
bool IsAssumedGivenObject(const GObj* object);
void SetAssumedGivenMark(GObj* object, bool assumed);

}  // namespace vgp
