#pragma once
// Captions the property pages take from the core: the plot page's range
// group, which names the unit the domain is shown in, and the value page's
// source button.

#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// "范围", or "范围（在^A ）" with the unit word when the domain is an angle
// or a distance; cut to the buffer at a character boundary and terminated.
void LocusPage_RangeLabel(const GObj* object, std::span<char16_t> text);

// What stands between the two ends of a plot's domain, "≤ x ≤": the
// function's own variable for a plot of a function, "t" for a parametric or
// polar curve, the parameter's name for a locus a parameter drives. Null
// when the object has no domain or its caption cannot be made.
MfsNode* LocusPage_DomainCaption(GObj* object);

// "原计算" for a calculation (a value that is no parameter and descends from
// the measurement genus), "原标签" for any other object; applies is false
// for parameters, whose page offers no source. A null buffer asks only
// whether it applies.
void ValuePage_SourceCaption(const GObj* object, std::span<char16_t> text, bool* applies);

}  // namespace vgp
