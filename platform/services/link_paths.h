#pragma once
// Paths with their symbolic links resolved. Links are what stand for folder
// shortcuts here: a tool folder or a help folder reached through a link is
// known by its real place, so that a walk can tell when it comes back to a
// folder it is already in.

#include <string>
#include <string_view>

namespace vgp {

// The path with every symbolic link in it resolved, as an absolute path; false
// when a link on the way cannot be resolved. The last component need not exist
// (a file about to be made), but every folder before it must.
bool ResolveShortcutsInPath(std::u16string& resolved, std::u16string_view path);

// UTF-8 forms of the same, for callers that already hold file-system names.
bool ResolveShortcutsInPathUtf8(std::string& resolved, const std::string& path);

}  // namespace vgp
