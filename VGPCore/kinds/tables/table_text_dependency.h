#pragma once
// The text-dependency record of tables: their style is the header's
// appearance, their texts are the cells' captions, and a change of names
// heads the columns anew.

#include <cstdint>
#include <string>

#include "VGPCore/kinds/texts/text_dependency_ops.h"

namespace vgp {

ObjectAppearance* Table_StyleAddress(GObj* object);
// The captions of the cells one after another, as the table stores them
// (a document gathers the fonts inside them this way).
std::u16string Table_PrintCaptions(const GObj* object, MfsPrintOptions* options);
// The appearance into the header; the table laid out again in it.
void Table_SetStyle(GObj* object, const ObjectAppearance& appearance);
// 1 for a parent's name or a quoted caption, while the table is neither a
// given of a tool nor being read or copied into a tool.
int Table_DependsOnLabels(const GObj* object, int32_t change);
// Empties the column headings and recomputes the table, which heads them
// again; no entry is taken meanwhile.
void Table_RefreshColumnCaptions(GObj* object);
const TextDependencyOps* TableTextDependencyOps();

}  // namespace vgp
