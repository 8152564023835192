#pragma once
// What the value objects and their captions ask of each other. The solvers
// live beside the captions on one layer, so neither includes the other: the
// captions install the refresh that a recompute runs, the value objects the
// answer to what units a value has.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

struct ValueCaptionRoutines {
  // Brings the caption up to date with the value (run after every recompute).
  void (*refresh)(GObj* object) = nullptr;
  // Changes the display mode and rebuilds the caption to show it.
  void (*setDisplayMode)(GObj* object, int32_t mode) = nullptr;
};

struct ValueUnitRoutines {
  // The powers of angle and distance of the object's value.
  ExpressionUnits (*units)(const GObj* object) = nullptr;
};

// Installs the routines (all null: the plain answers again).
void SetValueCaptionRoutines(const ValueCaptionRoutines& routines);
void SetValueUnitRoutines(const ValueUnitRoutines& routines);

// Through the installed routines; without them nothing happens and a value
// has no units.
void RefreshValueCaptionOf(GObj* object);
// After the definition changed: the caption, which shows the definition, is
// built again from it rather than only given its new number.
void RebuildValueCaptionOf(GObj* object);
ExpressionUnits ValueUnitsOf(const GObj* object);
// Without the caption routines only the stored mode changes.
void SetValueDisplayModeOf(GObj* object, int32_t mode);

// Frees a value's caption, its references and the user's caption, as the
// value's destroy does.
void ReleaseValueCaption(GObj* object);

}  // namespace vgp
