#pragma once
// Dragging a free end of a curve of points (a function plot, a parametric
// curve or a locus of a point) to change its domain, and the undo step that
// puts the domain back. One drag at a time, from pointer down to pointer up.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

enum PlotDomainEnd : int32_t {
  kPlotDomainNoEnd = 0,
  kPlotDomainStart = 1,
  kPlotDomainEnd = 2,
};

// Which continuing end lies within 4 pixels (on each axis) of the point: the
// first sample for the start, the last for the end. Only arrays of point
// samples have ends to drag.
int32_t PlotDomain_HitTestEnd(const GObj* plot, SketchPoint point);

// Pointer down on an end: measures how many parameter units one pixel of
// pointer travel is worth there, records the domain for undo and collects
// the dependents to recompute. False (no drag) off an end, where the curve
// cannot be evaluated about the end, or when no undo step can be had.
bool PlotDomain_BeginDrag(GObj* plot, SketchPoint point);
// Pointer move: the dragged end moves by the pointer's distance from the
// press, forward when the pointer went the way the parameter grows.
void PlotDomain_Drag(SketchPoint point);
// Pointer up.
void PlotDomainDrag_Free();
bool PlotDomain_IsDragging();

// One undo step holding the plot's present domain; 0, or 100 without memory.
int32_t PlotDomain_RecordUndo(GObj* plot);
// The undo section's handler: the section's domain and the plot's change
// places, and the plot is recomputed with its dependents.
int32_t PlotDomain_SwapAndRecompute(uint8_t* data, size_t length, bool undo);
void RegisterPlotDomainUndo();

// A function whose form changes takes its plots to the default domain of
// the new form within the edit's own undo step. Without a cursor: adds to
// count one for each plot of the function and answers the bytes their undo
// sections need. With one: writes for each plot a domain section holding
// its default domain for the form, the plot itself left as it is, so that
// applying the sections switches the plots to the default and applying
// them again switches back.
struct UndoCursor;
size_t PlotDomain_SaveUndo(GObj* function, UndoCursor* cursor, int32_t form, size_t& count);
// Applies the domain sections a cursor wrote from `from` on: the plots take
// the domains they hold, the sections the domains the plots had.
void PlotDomain_ApplySections(uint8_t* from, size_t count);

}  // namespace vgp
