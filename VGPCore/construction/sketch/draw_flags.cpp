// Setting and clearing an object's draw flags, with the redraw that shows the change.

#include "VGPCore/construction/sketch/draw_flags.h"

#include "VGPCore/construction/sketch/dirty_areas.h"

namespace vgp {

bool SetObjectDrawFlag(GObj* object, uint8_t flag, bool on) {
  if (!object) return false;
  const uint8_t before = object->drawFlags;
  const uint8_t after = on ? static_cast<uint8_t>(before | flag) : static_cast<uint8_t>(before & ~flag);
  if (after != before) {
    object->drawFlags = after;
    InvalidateObject(object);
  }
  return (before & flag) == flag;
}

void SetChainDrawFlag(GObj* chain, uint8_t flag, bool on) {
  for (GObj* object = chain; object && object != kNoLink; object = object->workLink) {
    SetObjectDrawFlag(object, flag, on);
  }
}

}  // namespace vgp
