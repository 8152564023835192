#pragma once
// What a text shows of an object it refers to. A kind that can be quoted in
// a text answers from its text-host slot with this record: the caption types
// it offers, the three flags of a type, and the caption of a type. A kind
// without the record cannot be quoted, and tables do not tabulate it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

// How the quoting text should take a built caption.
struct TextCaptionForm {
  int32_t flattenColumns = 0;  // lines become one row
  int32_t stripFonts = 0;      // the quoting text's font, not the object's
  int32_t wrapInStyle = 0;     // wrapped in the style handed back
};

// What the reference machinery reads of a type: whether the caption follows
// changes of the object, whether it stays in use, and whether the object is
// undefined for it.
struct TextHostTypeFlags {
  int32_t followsChanges = 0;
  int32_t inUse = 0;
  int32_t undefined = 0;
};

struct TextHostOps {
  // The caption types the object offers beyond the whole caption; `list`
  // points at them (null for none). Answers their count.
  int32_t (*types)(const GObj* object, const int32_t** list) = nullptr;
  void (*typeFlags)(const GObj* object, int32_t type, TextHostTypeFlags& flags) = nullptr;
  // The caption of a type with how to take it and its style; `owned` tells
  // whether the caller must free it (otherwise the object keeps it).
  MfsNode* (*build)(GObj* object, int32_t type, TextCaptionForm& form, MfsStyle& style, bool& owned) = nullptr;
  // The item of the caption prefixes (string list 27) that names a type in
  // the menu of parts, or -1 when it goes unnamed.
  int32_t (*typeName)(const GObj* object, int32_t type) = nullptr;
};

// The object's record through its kind's slot; null when it cannot be quoted.
const TextHostOps* TextHostOpsOf(const GObj* object);

// The caption of the given type, always the caller's to free: a caption the
// object keeps for itself is copied through its text form. Null when the
// object cannot be quoted or has no such caption. `form` and `style` (when
// given) receive how the object asks to be quoted.
MfsNode* BuildOwnedHostCaption(GObj* object, int32_t type, TextCaptionForm* form = nullptr, MfsStyle* style = nullptr);

}  // namespace vgp
