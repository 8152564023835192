#pragma once
// A free value object made the way the calculator makes one from its
// parameters, before anything computes it.

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp::testing {

inline GObj* CreateFreeValueObject(ValueObjectParams params) {
  uint16_t flags = 0;
  return vgp::CreateFreeValueObject(&params, &flags);
}

}  // namespace vgp::testing
