#pragma once
// Whether printed and exported lines and rays carry arrowheads at their open
// ends: the export preference of the application, never on the screen.

namespace vgp {

bool ArrowsOnPrintedLines();

}  // namespace vgp
