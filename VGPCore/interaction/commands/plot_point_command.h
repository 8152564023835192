#pragma once
// Plot Points: a point placed by two coordinates, Cartesian (x, y) or polar
// (r, theta), each a typed number or a measured value, in the current
// coordinate system (made when there is none, large enough to show it).

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kPlotPointsExecute = 29;

enum PlotPointMode : int32_t { kPlotPolar = 0, kPlotCartesian = 1 };

// One field of the dialog: a typed number, or a measured value in its place.
struct PlotNumberField {
  double number = 0;
  GObj* value = nullptr;
};

// What the command shares with its dialog.
struct PlotPointModel {
  int32_t mode = kPlotCartesian;
  PlotNumberField first;   // x or r
  PlotNumberField second;  // y or theta, in the sketch's angle unit
  int32_t previousMode = kPlotCartesian;
  int32_t applyRequest = 0;
};

// The construction row of a plotted point: 77..80 Cartesian, 81..84 polar,
// by which fields hold measured values.
int32_t PlotPoint_Row(int32_t mode, bool firstIsValue, bool secondIsValue);

// The model a new dialog starts from: polar (1, 45 degrees or pi/4) over a
// polar grid, else Cartesian (1, 1).
PlotPointModel PlotPoint_InitialModel();

// The dialog's callback: converts the typed numbers to the new mode, and
// applies the model when the dialog's Apply asked for it.
void PlotPoint_ModeChanged(PlotPointModel& model);

// Makes the point (one undo step) and selects it alone; null when it cannot
// be made.
GObj* PlotPoint_Apply(PlotPointModel& model);

// The construction recipes' system for two selected values (the items of
// the Plot Points row that plot them directly): found, or made large enough to
// show the point the values' absolute sizes describe; null when a value has
// no usable number (the recipe then takes the system to use).
GObj* PlotPoint_SystemForValues(const GObj* first, const GObj* second);
// Hands that routine to the construction recipes, or takes it back.
void InstallValueSystemRoutine(bool install);

// Bits 0..29 of the argument belong to other items of the row: the command
// acts only on the plain item.
void Command_PlotPoints(int32_t argument);

}  // namespace vgp
