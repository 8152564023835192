#pragma once
// Tells the core what the system clipboard holds, now and whenever it
// changes, so that the Paste command shows what it would do.

namespace vgp {

void WatchClipboardForCore();
void StopWatchingClipboard();

}  // namespace vgp
