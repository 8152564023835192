/*
 * Keeps one program-wide ScriptViewAccess, which the setter replaces whole and the getter hands
 * out by reference.
 */
#include "dialogs/names/script_view_access.h"

#include <utility>

namespace vgp {

namespace {

ScriptViewAccess& Access() {
  static ScriptViewAccess access;
  return access;
}

}  // namespace

void SetScriptViewAccess(ScriptViewAccess access) { Access() = std::move(access); }
const ScriptViewAccess& GetScriptViewAccess() { return Access(); }

}  // namespace vgp
