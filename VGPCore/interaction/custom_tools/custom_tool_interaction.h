#pragma once
// Applying the current custom tool given by given: each press supplies the
// next given that is not found by itself (an object of its type under the
// pointer, or, for a point, a new free point where the press was), every step
// whose parents are known is built at once, and when the last given is in
// the application is committed with one undo record and the tool is ready
// for the next one. The copying is the same as for applying at once.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

// Prepares the interaction for the tool sketch in the current (front)
// sketch: the assumed givens are found and what they allow is built. 0, or
// an error (100 memory; 206 an assumed given was not found).
int32_t ArmAppliedCustomTool(Sketch* tool);
bool IsCustomToolInteractionActive();
// The given the next press supplies, -1 when none.
int32_t CustomToolNextGiven();
// The same, with the genus the given asks for and whether a press places a
// point for it (the given is a point, or a path drawn by its points).
int32_t CustomToolNextGivenGenus(int32_t* genus, bool* placesPoint);
// The existing object a press at the point would take for the next given
// (offered to the user while the pointer is over it); null when the press
// would make a new point or take nothing.
GObj* CustomToolObjectAt(SketchPoint at);
// A press at the point: 0 the interaction goes on, 203 the application was
// completed (and the tool armed again), 202 a step could not be built, 1 the
// press supplied nothing (refused).
int32_t HandleCustomToolPress(SketchPoint at);
// A press on a path or a crossing: the point made there (or the equal one
// that existed) is the next given when that is a point, or one of the points
// of a given drawn by its points. Results as for a press; a point the
// application made goes when it is taken back.
int32_t SupplyCustomToolPoint(GObj* point, bool existed);
// The point that follows the pointer for a point given shows the name the
// given's point will take.
void NameCustomToolProvisional(GObj* point);
// While a given drawn by its points lacks only its last one: the points so
// far and the construction that builds it; 0 otherwise.
int32_t CustomToolDrawnSoFar(std::vector<GObj*>& points);
// Ends the interaction; an unfinished application is taken back (the objects
// it built are removed).
void FinishCustomToolInteraction();

}  // namespace vgp
