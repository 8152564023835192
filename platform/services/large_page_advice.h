#pragma once
// Advice to the machine on backing large blocks of memory with large pages.
//
// A block that will soon be written through from end to end (a block of
// object records) faults in one page at a time with the machine's small
// pages: hundreds of faults a block, which on a virtual machine were most of
// the time a large document's read took. Backed by one large page it faults
// in at once. The advice is only a hint: the block's contents and lifetime
// are untouched whether it is taken or not, so the core gives it without
// knowing whether anyone listens. The program installs the system's advice
// at start-up; with none installed nothing is advised.

#include <cstddef>

namespace vgp {

// Told of a block aligned to its size.
using LargePageAdvice = void (*)(void* block, size_t bytes);

// Installs the routine that takes the advice; null removes it.
void InstallLargePageAdvice(LargePageAdvice advice);
// Gives the advice to the installed routine, if any.
void AdviseLargePages(void* block, size_t bytes);
// The system's own: asks the kernel to back the block with transparent large
// pages. A kernel without them, or a block it cannot back so, keeps the
// ordinary pages.
void SystemLargePageAdvice(void* block, size_t bytes);

}  // namespace vgp
