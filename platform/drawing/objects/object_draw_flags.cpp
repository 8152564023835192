// The transient draw flags of objects, kept beside the records while they are drawn.

#include "platform/drawing/objects/object_draw_flags.h"

#include <unordered_map>

namespace vgp {

namespace {

std::unordered_map<const GObj*, uint8_t>& Flags() {
  static std::unordered_map<const GObj*, uint8_t> flags;
  return flags;
}

}  // namespace

uint8_t DrawFlagsOf(const GObj* object) {
  const auto& flags = Flags();
  // Most paints set no flag at all: skip the lookup then.
  if (flags.empty()) return 0;
  const auto it = flags.find(object);
  return it == flags.end() ? 0 : it->second;
}

void SetDrawFlags(const GObj* object, uint8_t flags) {
  if (flags == 0) {
    Flags().erase(object);
  } else {
    Flags()[object] = flags;
  }
}

void ClearAllDrawFlags() { Flags().clear(); }

}  // namespace vgp
