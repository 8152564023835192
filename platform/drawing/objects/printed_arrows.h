#pragma once
// Whether printed and exported lines and rays carry arrowheads at their open
// ends (an application setting; never on the screen).

namespace vgp {

bool ArrowsOnPrintedLines();
void SetArrowsOnPrintedLines(bool on);

}  // namespace vgp
