#pragma once
// What a text shows of a picture it refers to: its name (types 11 and 27) or
// the picture itself inline (type 17), a graphic node as high as one and a
// half lines of the text around it and as wide as the picture's proportions
// make it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr int32_t kPictureInlineCaption = 17;
inline constexpr int32_t kPictureNameCaption = 11;
inline constexpr int32_t kPictureSecondCaption = 27;

// The inline node of the picture with its name caption as its description
// (the node takes the caption); null when it cannot be made (the caption is
// freed then).
MfsNode* CreatePictureNode(GObj* picture, MfsNode* name);

// Gives pictures their text-host record; undone again by the second.
void RegisterPictureCaptions();
void UnregisterPictureCaptions();

}  // namespace vgp
