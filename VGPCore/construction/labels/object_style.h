#pragma once
// Giving objects a text style: one object, the selection, and the defaults
// that a style change leaves for the objects made after it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The command states that show the selection's text style.
inline constexpr int32_t kTextStyleCommandGroup = 14;

// Gives the object the appearance; a non-zero font-size step then moves its
// size to the next larger (step above 0) or smaller size of the size list.
// Texts and values (appearance classes 1 and 2) restyle their caption with
// it; the caption is laid out again (not for a given of a tool definition);
// labels and axes (0 and 5) place their label again. The object is redrawn
// before and after, and a text merged to a point redraws the whole view.
void GObj_SetStyle(int32_t fontSizeStep, GObj* object, const ObjectAppearance& appearance);

// Gives the appearance to every selected object that has a text style
// (appearance class below 6; an object whose label is drawn apart from it
// only while that label shows). Unless keepDefaults, the appearance also
// becomes the default of each object's class, and after a font-size step
// that left every restyled object at one size, that size becomes the default
// size of the classes of the selection.
void ApplyStyleToSelection(const ObjectAppearance& appearance, int32_t fontSizeStep, bool keepDefaults);
// The same with a change of some fields: each object keeps its own fields
// where the change's are 0. False when no selected object has a text style.
bool ApplyStyleChangeToSelection(const ObjectAppearance& change, int32_t fontSizeStep, bool keepDefaults);

// Whether the object has a text style: appearance class below 6, and an
// object whose label is drawn apart from it only while that label shows.
bool TakesTextStyle(const GObj* object);

}  // namespace vgp
