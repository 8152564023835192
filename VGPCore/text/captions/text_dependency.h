#pragma once
// The text-dependency record that texts, measurements and value objects
// share: their caption follows the names it shows.

#include <cstdint>

#include "VGPCore/kinds/texts/text_dependency_ops.h"

namespace vgp {

ObjectAppearance* Text_StyleAddress(GObj* object);
// The caption as MFS text, a value's own caption after it.
std::u16string Text_PrintCaption(const GObj* object, MfsPrintOptions* options);
// The appearance into the header; the caption is measured again in it.
void Text_SetStyle(GObj* object, const ObjectAppearance& appearance);
// Whether a name change of that kind must rebuild the caption: never for a
// given of a tool, while a sketch is read or a tool built, or while the
// caption has a state of its own; otherwise by what the object shows.
int Text_DependsOnLabels(const GObj* object, int32_t change);
// Forgets the caption's nodes and recomputes the object, which builds the
// caption again from the current names.
void Text_RefreshReferences(GObj* object);

const TextDependencyOps* CaptionTextDependencyOps();

}  // namespace vgp
