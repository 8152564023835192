#pragma once
// The commands of custom transformations: define one from the selection
// (execute 73), apply one from the Transform menu's numbered items, and edit
// the list (execute 74).

#include <cstdint>

namespace vgp {

// Argument 0: a point transformation from the two most recently selected
// objects; 1: a colour transformation from a colour-by-value object of a
// free object; 2: a colour transformation from two selected objects.
void DefineCustomTransformation(int32_t argument);
// Applies transformation n of the current sketch to the selection, as one
// undo step.
void ApplyCustomTransformation(int32_t n);
void EditCustomTransformations(int32_t argument = 0);

// The record reader and writer, and the menu's count for the command states.
void InstallCustomTransformations();
void RemoveCustomTransformations();

}  // namespace vgp
