#pragma once
// What an older document held that this generation could only rebuild in a
// nearer, simpler form: the reader keeps such objects rather than dropping
// them, and the open tells the user once per document what was left out.

#include <cstdint>

namespace vgp {

namespace legacy_simplified {
// The label and text styles of the older platform, kept as stored.
inline constexpr uint32_t kOlderPlatformStyles = 0x4;
// Texts, opened without the width they were wrapped to.
inline constexpr uint32_t kTextWrapWidth = 0x8;
}  // namespace legacy_simplified

// The last older document's read leaves its set here; opening takes it (and
// clears it) for its outcome.
void NoteLegacySimplified(uint32_t simplified);
uint32_t TakeLegacySimplified();

}  // namespace vgp
