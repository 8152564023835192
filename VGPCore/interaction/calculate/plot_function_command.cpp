// Graphs of the selected functions.

#include "VGPCore/interaction/calculate/plot_function_command.h"

#include <algorithm>
#include <array>
#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/trigonometry_units.h"
#include "VGPCore/interaction/commands/construct_commands.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {
namespace {

// By expression form: y = f(x), x = f(y), r = f(theta), theta = f(r).
constexpr std::array<int32_t, 4> kPlotClassOfForm = {1, 1, 0, 0};
constexpr int32_t kSquareGrid = 1;

}  // namespace

// Forms 0 and 1 give 1, forms 2 and 3 give 0, and a form past the table, such as 4, falls back to
// the square grid.
int32_t PlotClassOfForm(uint32_t form) { return form < kPlotClassOfForm.size() ? kPlotClassOfForm[form] : kSquareGrid; }

SystemRequest FunctionPlotRequest(std::span<GObj* const> functions) {
  SystemRequest request;
  // Starting from false for an empty list matters, because an AND over no functions would
  // otherwise ask for both pi axes.
  bool allTrigonometric = !functions.empty();
  bool allInverse = !functions.empty();
  int32_t plotClass = 0;
  for (GObj* f : functions) {
    const ValueObject* value = ValueObjectOf(f);
    const std::span<const ExpressionToken> tokens =
        value && value->tokens ? std::span<const ExpressionToken>(value->tokens, value->tokenCount)
                               : std::span<const ExpressionToken>();
    // This call may put a question to the user, so the loop is more than a scan. A function
    // without tokens passes an empty span, which asks nothing and turns both "all" flags off.
    const TrigonometryUse use = CheckTrigonometryUnits(tokens, kTrigonometryMessage);
    allTrigonometric = allTrigonometric && use.trigonometry;
    allInverse = allInverse && use.inverse;
    // The maximum lets square win: classes 0 and 1 together give 1, and only a wholly polar
    // selection stays 0.
    plotClass = std::max(plotClass, PlotClassOfForm(value ? value->expressionClass : kFormFunctionOfX));
  }
  request.form = plotClass;
  request.xSetting = allTrigonometric ? 1 : 0;
  request.ySetting = allInverse ? 1 : 0;
  return request;
}

void Command_PlotFunction(int32_t) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  std::vector<GObj*> functions;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    // Inserting at the front leaves the functions in the reverse of the selection chain's order.
    if (GenusIsA(GenusRow{o->genus}, GenusRow{kFunctionGenus})) functions.insert(functions.begin(), o);
  }
  if (functions.empty()) return;
  ConstructByRecipe(kPlotFunctionRecipe, FunctionPlotRequest(functions));
}

}  // namespace vgp
