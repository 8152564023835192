#pragma once
// Parent genera templates: for each way of construction, the genera its parents
// must have, in order. A template is a short list of codes ended by 0: genus rows,
// or one of the markers below.

#include <cstdint>
#include <span>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

namespace genera_template {
// Markers lie above every genus row and every result-genus rule.
// The following code applies to this and every remaining parent.
inline constexpr uint16_t kRepeat = 1000;
// The parent must descend from the first of the next two codes, else from the second.
inline constexpr uint16_t kChoice = 1001;
// Ends the check successfully, whatever parents remain.
inline constexpr uint16_t kStop = 1002;
// Accepts every parent.
inline constexpr uint16_t kAny = 1003;
// Only first: followed by a count n and an offset k; with n parents the codes start
// at position 3, otherwise at position k + 3.
inline constexpr uint16_t kCountVariant = 1004;
// Ends a template.
inline constexpr uint16_t kEnd = 0;
}  // namespace genera_template

// The codes of a template; empty for kNoTemplate and indices outside the table.
std::span<const uint16_t> GeneraTemplate(TemplateIndex index);

}  // namespace vgp
