#pragma once
// The Escape key: it undoes the innermost thing under way and nothing more.
// A text edit is cancelled, pop-ups fade, marker ink ends; otherwise the
// pointer's tracker is let go and the default tool chosen; only when the tool
// was already the default does Escape clear the selection, then stop sound
// buttons, then stop motions, then erase the traces, one per press.

namespace vgp {

void HandleEscape();

}  // namespace vgp
