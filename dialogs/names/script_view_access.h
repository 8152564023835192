#pragma once
// What the tool-name dialog needs of the script view, which lives in the
// shell above the dialogs: whether it shows, and showing or hiding it. The
// shell installs the access with its script view; without one the dialog's
// box stays unticked and greyed.

#include <functional>

namespace vgp {

struct ScriptViewAccess {
  std::function<bool()> isVisible;
  std::function<void(bool show)> show;
};

// Empty members take the access away again.
void SetScriptViewAccess(ScriptViewAccess access);
const ScriptViewAccess& GetScriptViewAccess();

}  // namespace vgp
