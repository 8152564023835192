#pragma once
// A free value object made the way the calculator makes one from its
// parameters, before anything computes it.

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp::testing {

inline GObj* CreateFreeValueObject(ValueObjectParams params) {
  GObj prototype{};
  prototype.kind = kValueKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  return CreateObject(prototype, &params, 0, 0, nullptr, true, false, &flags, false);
}

}  // namespace vgp::testing
