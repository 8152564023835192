#pragma once
// Samples that are themselves point arrays: a locus of a locus, of a plot or
// of a parametric curve (a family of curves) keeps, for each sample, its own
// copy of the traced array's samples with that array's bounds and defined
// flag. Drawing and hit testing lend each copy back to the traced array (the
// template) for a moment, dressed in the family's look, and let the
// template's own slots do the work.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

struct PointArrayObject;

struct PointArraySample {
  uint8_t* samples;  // owned copy of the template's samples; null when none
  uint32_t bytes;    // its size
  Rect16 bounds;     // the template's bounds when it was taken
  int32_t defined;
};

// Takes the template's present samples into the slot, reusing the slot's
// buffer when the size is the same; a copy that cannot be made leaves the
// slot undefined.
void PointArraySample_Take(const GObj* traced, PointArraySample& slot);
// Frees the copies held by count slots from `first` on and zeroes the slots.
void PointArraySample_Clear(uint8_t* first, uint16_t stride, size_t count);

// Runs `use` on the template once for each defined slot of the family (in
// order, the first sample again at the end of a closed family), the template
// wearing the family's visibility, opacity, style, colour, header flags and
// discrete flag with its end handles off, and holding the slot's samples,
// bounds and count. Stops when `use` answers false; false then. Everything
// lent is put back before the call returns.
bool PointArraySample_Lend(const GObj* family, const std::function<bool(GObj* lent)>& use);
// The same for any holder of such slots (an iterated image of a point array
// among them): the template wears the holder's look with the given discrete
// flag and takes each defined slot the walk hands out, once.
bool PointArraySample_LendSlots(const GObj* holder, GObj* templateArray, const SampleWalk& slots, int32_t discrete,
                                const std::function<bool(GObj* lent)>& use);

}  // namespace vgp
