#pragma once
// Removing "." and ".." segments from a file URL before it is handed on, so
// that a link cannot climb above the place its text names.

#include <cstdint>
#include <string>

namespace vgp {

inline constexpr int32_t kResultLinkFailed = 403;

// Rewrites the URL in place; 403 when a ".." has no segment before it to
// remove (the URL is then left partly rewritten and must not be used).
int32_t NormalizeFileUrlPath(std::u16string& url);

}  // namespace vgp
