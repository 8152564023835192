// The setting that puts arrowheads on printed and exported lines and rays.

#include "platform/drawing/objects/printed_arrows.h"

namespace vgp {

namespace {
bool g_arrowsOnPrintedLines = false;
}  // namespace

bool ArrowsOnPrintedLines() { return g_arrowsOnPrintedLines; }
void SetArrowsOnPrintedLines(bool on) { g_arrowsOnPrintedLines = on; }

}  // namespace vgp
