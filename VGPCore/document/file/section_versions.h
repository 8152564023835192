#pragma once
// The versions of the document's section kinds, written and required, and
// the notice this program puts before a section of each kind.

#include <cstdint>

#include "VGPCore/document/file/document_file.h"

namespace vgp {

// What this reader knows of a kind: the version it writes; 0 for a kind it
// does not know.
int32_t KnownSectionVersion(int32_t kind);
// The notice before a section of the kind in the save type; onlyContent when
// the section is the document's one page and nothing else.
VersionNotice SectionNotice(int32_t kind, int32_t saveType, bool onlyContent);

}  // namespace vgp
