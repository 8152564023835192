#pragma once
// Where the program's support files lie, and copying one into a folder: the
// installed folder beside the program file holds what an exported page loads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vgp {

// The folder of the program file, set once at start-up; empty until then.
void SetProgramFolder(std::u16string folder);
const std::u16string& ProgramFolder();

// Resource string 1704, the name of the support-files folder.
inline constexpr uint16_t kSupportFolderString = 1704;

// The program's folder / the support-files folder / name; none when the
// program's own path is not known.
std::optional<std::u16string> GetSupportFilePath(std::u16string_view name);

// Copies file into folder under name, replacing a file already there through a
// temporary file beside it so that a failed copy leaves the old one whole.
// 0; 455 when the source file is missing; 456 for any other failure (also a
// destination folder that does not exist).
int32_t CopyFileIntoFolder(std::u16string_view folder, std::u16string_view file, std::u16string_view name);

inline constexpr int32_t kSupportSourceMissing = 455;
inline constexpr int32_t kSupportCopyFailed = 456;

}  // namespace vgp
