#pragma once
// Walking the objects of the sketch with Tab: the objects fall into seven
// groups by type (points first, then texts and buttons, straight objects,
// curves, pictures, polygons, everything else), and within a group Tab
// steps along a tour that goes from each object to the one nearest it, or
// across the window in reading order for texts and pictures.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kTraversalGroupCount = 7;
inline constexpr int32_t kNoTraversalGroup = -1;

// The first group one of whose types the object descends from.
int32_t TraversalGroupOf(const GObj* object);
// The group's filter: defined, shown, not selected, in the window, and in
// that group.
bool TraversalCandidate(const GObj* object, int32_t group);

// Without a selection, selects the best object of the first group that has
// one; with a selection, replaces its newest object by its successor in its
// group's tour (with extend, adds the successor). Stops a construction in
// progress and ends marker ink first. True when the key was taken.
bool TraverseObjects(bool extend);

}  // namespace vgp
