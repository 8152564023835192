#pragma once
// The core's way to the script view: the script model's requests (show a
// script, refill, redraw, scroll, title, visibility, the comment) carried
// out on the live view. While no view exists the plain answers stand.

namespace vgp {

class CScriptView;

void InstallScriptViewLink(CScriptView* view);
void RemoveScriptViewLink();

}  // namespace vgp
