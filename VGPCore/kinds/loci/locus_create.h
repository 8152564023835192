#pragma once
// Making a locus from a driver, its path and a traced object.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The selected objects cannot define a locus.
inline constexpr int32_t kNoLocusError = 113;
// Some objects cannot be traced (or saved in this format).
inline constexpr int32_t kCannotTraceError = 13;

// Builds the chain, creates the locus (row 42 with a path, 108 without) and
// computes it. With recordUndo its creation becomes one undo step. Null with
// error 113 when the traced object does not depend on the driver (or the
// path does), 13 when the traced object cannot be sampled, 100 when memory
// is short.
// resultFlags, when given, tells whether the locus is new (kCreatedNew) or an
// equal one that existed already.
GObj* Locus_Create(GObj* path, GObj* traced, GObj* driver, bool recordUndo, int32_t& error,
                   uint16_t* resultFlags = nullptr);

// The image of a source object under a custom transformation, whose
// pre-image point plays the driver and whose image point the traced object:
// row 114 for a point, 113 for a picture, 115 for a path. Errors as above.
GObj* Locus_CreateTransformed(GObj* source, GObj* image, GObj* preImage, bool recordUndo, int32_t& error,
                              uint16_t* resultFlags = nullptr);

}  // namespace vgp
