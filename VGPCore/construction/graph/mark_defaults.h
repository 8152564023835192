#pragma once
// Defaults that commands take from the marks when the user marked nothing: a
// centre, a mirror, a coordinate system, the first domain of a function plot.
// A default found this way is marked on the spot, so the next command finds
// it marked.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// What the centre is for.
inline constexpr int32_t kCentreForRotation = 1;
inline constexpr int32_t kCentreForDilation = 2;

// The marked centre, else a point the marks suggest, else the point nearest
// the middle of the view, else a new free point there; marked into slot 0.
GObj* Marks_FindCentre(int32_t purpose);
// The marked mirror, else the straight object or axis that passes nearest the
// middle of the view (visible ones first), marked into slot 1; null when the
// sketch holds none.
GObj* Marks_FindMirror();
// The marked coordinate system (unless searching), else the best other one by
// axis settings and visibility; with create it is shown and marked, or a new
// one is made and marked (the changed flag then set), sized so that the
// extents (the largest coordinates it must show) fit the view.
GObj* Marks_FindCoordinateSystem(int32_t form, int32_t xSetting, int32_t ySetting, bool create, int32_t* changed,
                                 bool search, double xExtent, double yExtent);
// The grid form a command asks for when any coordinate system will do: a
// square grid (form 0 is polar, 2 rectangular).
inline constexpr int32_t kWantedSquareGrid = 1;
// The coordinate system to use for a command that needs one but asks for no
// particular kind: found as above, or made square with plain axes.
GObj* Marks_SystemToUse(int32_t* changed = nullptr);
// The first domain of a new function plot of the form.
void DefaultPlotDomain(GObj* plot, int32_t form);

}  // namespace vgp
