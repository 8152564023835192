#pragma once
// A free text object (row 0) made from a text block as a test needs one,
// without the text tool.

#include <cstdint>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/texts/text_object.h"

namespace vgp::testing {

// The text of the block (whose caption it takes over); null when it cannot
// be made.
inline GObj* CreateFreeText(TextBlockInit& init) {
  GObj prototype{};
  prototype.kind = kTextKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  return CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
}

}  // namespace vgp::testing
