#pragma once
// The measured box of one part of a structure (a numerator, a script, a
// radicand), read once so that the layout of fractions and scripts works on
// plain numbers; a missing part has an empty box.

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

struct PartBox {
  int width = 0;
  int overhang = 0;
  int ascent = 0;
  int descent = 0;
  int positions = 0;
};

inline PartBox BoxOf(const MfsNode* part) {
  if (!part) return {};
  return {part->width, part->overhang, part->ascent, part->descent, part->positions};
}

}  // namespace vgp
