#pragma once
// The "?" placeholders of structures left empty when an edit ends.

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Empties every part of a bracket, radical, fraction or script that still
// holds nothing but its "?" placeholder, so that a finished text shows the
// structure with the part left blank. Text elsewhere, a "?" among other
// characters included, is left as typed. Answers how many were emptied.
int ClearUnfilledPlaceholders(MfsNode* tree);

}  // namespace vgp
