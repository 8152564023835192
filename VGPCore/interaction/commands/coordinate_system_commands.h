#pragma once
// The Graph menu's coordinate-system commands: defining a system from the
// selection, showing the grid or the whole system, snapping, the grid forms
// with the trigonometric axes, and the grid drawn as points.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Execute indices of these commands.
inline constexpr int32_t kDefineCoordinateSystemExecute = 26;
inline constexpr int32_t kShowGridExecute = 27;
inline constexpr int32_t kGridFormExecute = 31;
inline constexpr int32_t kGridPointsExecute = 78;

// The argument of the grid-form command that toggles trigonometric axes.
inline constexpr int32_t kToggleTrigonometricAxes = 3;

// The axes' trigonometric flags a grid command asks for, from the flags the
// axes have now.
struct TrigFlags {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TrigFlags&, const TrigFlags&) = default;
};
enum class TrigTransition { kToPolar, kFromPolar, kTogglePolar, kToggleOther };
TrigFlags TrigFlagTransition(TrigTransition transition, TrigFlags now);

// The sketch's current coordinate system (marked and defined), or null.
GObj* CurrentCoordinateSystem();

// The argument is the selection flags of the system to build (0: from
// nothing). With a system already there the user is asked first; No makes
// the existing one current and shows it.
void Command_DefineCoordinateSystem(int32_t argument);
// Bit 0 hides (clear: shows); bit 1 acts on the whole system, not the grid.
void Command_ShowGridOrAxes(int32_t argument);
void Command_SnapToGrid(int32_t argument);
// 0, 1, 2: the grid form; 3 toggles the trigonometric axes.
void Command_SetGridForm(int32_t argument);
// The grid's appearance: 1 points, 0 lines; the grid is shown as well.
void Command_GridPoints(int32_t argument);

// The undo step of the grid-points command: swaps the appearance and the
// visibility it holds with the system's.
int32_t GridPoints_UndoStep(void* data, int32_t mode, void* out);

}  // namespace vgp
