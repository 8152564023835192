#pragma once
// The function notation of captions: a name followed by its argument in
// round brackets, each typed text set as a label ("f(x)", "g[1](t) = "), and
// the definition of a function as the calculator shows it.

#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Appended to `parent` when one is given; with `withEquals` the text " = "
// follows. False when memory is short (nothing is then appended).
bool BuildFunctionNotationCaption(std::u16string_view name, std::u16string_view argument, bool italic, MfsNode* parent,
                                  bool withEquals, MfsNode** out = nullptr);

// "f(x) = expression" for a function, "f: y = expression" without function
// notation, "f(x): defined by data" for a data function, the name caption of
// a calculation; null when the template does not parse.
MfsNode* BuildFunctionDefinitionCaption(GObj* object);

}  // namespace vgp
