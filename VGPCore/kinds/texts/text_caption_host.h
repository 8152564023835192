#pragma once
// Texts quoted by other texts (and tabulated): a text offers no caption types
// of its own, only its whole caption, which it keeps for itself.

#include <cstdint>

#include "VGPCore/kinds/texts/text_host_ops.h"

namespace vgp {

// No types: 0.
int32_t TextCaption_Types(const GObj* object, const int32_t** list);
// The first two flags set; the third exactly when the text is undefined.
void TextCaption_TypeFlags(const GObj* object, int32_t type, TextHostTypeFlags& flags);
// The text's own caption in its appearance, recomputed first when a refresh
// was put off. Type 0 is taken flat and without fonts; any other type wrapped
// in the style. A coordinate or equation text whose shown form starts with a
// choice gives a copy with that choice showing nothing, which the caller owns.
MfsNode* TextCaption_Build(GObj* object, int32_t type, TextCaptionForm& form, MfsStyle& style, bool& owned);
// The text-host slot of texts.
const void* Text_TextHostOps(const GObj* object);

}  // namespace vgp
