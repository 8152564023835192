// The setting that puts arrowheads on printed and exported lines and rays.

#include "platform/drawing/objects/printed_arrows.h"

#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

bool ArrowsOnPrintedLines() { return GlobalPreferences().exportArrowheads != 0; }

}  // namespace vgp
