#pragma once
// Registering picture objects with the kind table; the platform adds the
// drawing.

namespace vgp {

void RegisterPictureKind();

}  // namespace vgp
