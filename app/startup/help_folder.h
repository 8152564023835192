#pragma once
// Where the installed help lives: the "Quillory Help/" folder beside the
// program, known by its real place (symbolic links resolved).

#include <QString>
#include <optional>
#include <string>

namespace vgp {

// The help folder's location under programFolder as "file:///...", ending in
// "/"; none when the folder is not there (the help was not installed).
std::optional<std::u16string> HelpFolderUrlUnder(const QString& programFolder);

// The same for the running program's folder, found on first use and kept; the
// routine the core's link resolution calls.
std::optional<std::u16string> InstalledHelpFolderUrl();

}  // namespace vgp
