#pragma once
// Opening the items chosen in the resource browser, each through the host's
// link opening, against the sketch that was current when the choice was made.

#include <cstddef>
#include <span>

#include "VGPCore/document/links/resource_collection.h"

namespace vgp {

// Opens the chosen items in order; when several are chosen, collections are
// passed over. Each failure but a cancelled download is shown, and the rest
// are still opened. True when every item opened.
bool OpenResourceItem(const ResourceCollection& collection, std::span<const size_t> selected);

}  // namespace vgp
