#pragma once
// Plot Function (execute 50): the graph of each selected function in the
// coordinate system that suits them all, made as one undo step; a sketch
// without a coordinate system gets a new one.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/commands/construction_recipes.h"

namespace vgp {

inline constexpr int32_t kPlotFunctionExecute = 50;
// The recipe that makes one graph per function in a requested system.
inline constexpr size_t kPlotFunctionRecipe = 118;

// The grid form a function's form asks for: 1 square, 0 polar.
int32_t PlotClassOfForm(uint32_t form);

// What the functions ask of the system: the largest plot class, the x axis
// in multiples of pi when every function uses trigonometry, the y axis so
// when every function uses inverse trigonometry. Asks the radians question
// (message 142) as it scans each function.
SystemRequest FunctionPlotRequest(std::span<GObj* const> functions);

void Command_PlotFunction(int32_t argument);

}  // namespace vgp
