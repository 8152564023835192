#pragma once
// How the Locus item reads when the object to trace is itself a point array:
// a locus of a locus, of a plot or of a parametric curve makes a family of
// loci, curves or functions, and the item says which.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct LocusFamilyItem {
  int16_t text = 0;  // item of string list 1
  bool enabled = false;
  int16_t executeIndex = 0;
  int32_t argument = 0;
};

// The item for a traced point array with the chosen driver and path (null
// for a parameter driver). A traced locus that the same driver already
// drives (along the same path) makes no family: the item is unavailable.
LocusFamilyItem LocusFamilyItemFor(const GObj* traced, const GObj* driver, const GObj* path, bool parameterDriver);

}  // namespace vgp
