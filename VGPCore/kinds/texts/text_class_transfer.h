#pragma once
// The class-data slot of texts (kind 0): the TextBlock sub-record is the
// whole record. A record read for creation becomes a TextBlockInit in the
// reader's image, released by the kind's Init with a null object.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

int32_t Text_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
