#pragma once
// Defining a custom tool from the selection of the current sketch.

#include <cstdint>

namespace vgp {

struct Sketch;

// Classifies the selection, generalises its givens, builds the tool sketch
// and asks for its name. 0 with *out the new tool; 200 nothing to define,
// 100 out of memory, 105 naming cancelled, or a copy error.
int32_t DefineToolSketch(Sketch** out);

// The command: the new tool joins the front document's tool table (replacing
// a tool of the same name) and becomes the current tool and script. Errors
// are shown; the result is the error (0 on success).
int32_t DefineToolFromSelection();

}  // namespace vgp
