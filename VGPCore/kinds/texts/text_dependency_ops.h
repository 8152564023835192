#pragma once
// The text-dependency record of kinds that show captions built from names
// (texts, measurements, values, tables): where their caption style lives,
// their caption as MFS text, a new style, whether a change of names must
// rebuild the caption, and the rebuild itself. The naming code reaches it
// through the kind table's slot, for every object whose name a caption shows.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp {

// The kinds of name change a caption may depend on.
inline constexpr int32_t kOwnNameChanged = 0;
inline constexpr int32_t kParentNameChanged = 1;
inline constexpr int32_t kQuotedCaptionChanged = 2;

struct TextDependencyOps {
  // The appearance the captions are drawn in (gathered for a document's
  // shared style table).
  ObjectAppearance* (*styleAddress)(GObj* object) = nullptr;
  // The caption as MFS text; null for a kind with no caption of its own.
  std::u16string (*printCaption)(const GObj* object, MfsPrintOptions* options) = nullptr;
  // Takes a new appearance and lays the captions out in it.
  void (*setStyle)(GObj* object, const ObjectAppearance& appearance) = nullptr;
  // 1 when a name change of that kind must rebuild the caption.
  int (*dependsOnLabels)(const GObj* object, int32_t change) = nullptr;
  // Rebuilds the caption from the names it shows.
  void (*refreshReferences)(GObj* object) = nullptr;
};

// The object's record through its kind's slot; null for kinds without one.
inline const TextDependencyOps* TextDependencyOpsOf(const GObj* object) {
  const ClassDescriptor* kind = object ? KindDescriptorOf(object) : nullptr;
  return kind ? static_cast<const TextDependencyOps*>(kind->textDependencyOps) : nullptr;
}

}  // namespace vgp
