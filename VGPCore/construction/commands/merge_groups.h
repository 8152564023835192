#pragma once
// The merge groups of a point: the objects built on it that must keep one
// common point. Axes, coordinate systems and iteration rules (constructions
// that take their parents as a set) hold together with everything that
// shares a parent with them; every other child stands alone. Splitting a
// point gives each group a point of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct MergeGroups {
  std::vector<GObj*> children;  // each child once, in the order of the children list
  std::vector<int32_t> group;   // the group of each child, numbered in order of first appearance
  int32_t count = 0;
};

MergeGroups FindMergeGroups(GObj* point);
int32_t CountMergeGroups(GObj* point);

}  // namespace vgp
