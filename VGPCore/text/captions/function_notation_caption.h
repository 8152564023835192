#pragma once
// The function notation of captions: a name followed by its argument in
// round brackets, each typed text set as a label ("f(x)", "g[1](t) = ").

#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Appended to `parent` when one is given; with `withEquals` the text " = "
// follows. False when memory is short (nothing is then appended).
bool BuildFunctionNotationCaption(std::u16string_view name, std::u16string_view argument, bool italic, MfsNode* parent,
                                  bool withEquals, MfsNode** out = nullptr);

}  // namespace vgp
