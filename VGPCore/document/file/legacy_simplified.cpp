// The simplifications of the last read of an older document, held until the
// open that ran it takes them.

#include "VGPCore/document/file/legacy_simplified.h"

namespace vgp {

namespace {
uint32_t g_simplified = 0;
}  // namespace

void NoteLegacySimplified(uint32_t simplified) { g_simplified = simplified; }

uint32_t TakeLegacySimplified() {
  const uint32_t taken = g_simplified;
  g_simplified = 0;
  return taken;
}

}  // namespace vgp
