#pragma once
// The caption of each token the calculator shows, and its measure.

#include <cstddef>

#include "VGPCore/interaction/calculator/calculator_layout.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

struct MfsNode;
class GraphicsPort;

// The style the formula is measured and drawn in: the dialog's face at 14
// points, upright, black, no decoration.
const MfsStyle& CalculatorTextStyle();
void SetCalculatorTextStyle(const MfsStyle& style);

// A new caption for the token in the open calculator (its form names the
// variable, its value list the parents); null when memory is short.
MfsNode* CreateTokenCaption(ExpressionToken t);
// The caption of item `index`, built on first use and kept in the item.
MfsNode* CalculatorItemCaption(CalculatorState& state, size_t index);
// The caption laid out on the port (the measuring port when none is given).
CalculatorCaptionSize MeasureCalculatorCaption(CalculatorState& state, size_t index, GraphicsPort* port);

}  // namespace vgp
