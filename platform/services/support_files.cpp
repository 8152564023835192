// Support files are plain files; std::filesystem does the copy.

#include "platform/services/support_files.h"

#include <filesystem>
#include <system_error>

#include "platform/services/string_list_table.h"

namespace vgp {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it is ready whenever it is first called. It has no lock: set the folder
// before other threads read it.
std::u16string& Folder() {
  static std::u16string folder;
  return folder;
}

fs::path PathOf(std::u16string_view text) { return fs::path(std::u16string(text)); }

}  // namespace

void SetProgramFolder(std::u16string folder) { Folder() = std::move(folder); }
const std::u16string& ProgramFolder() { return Folder(); }

std::optional<std::u16string> GetSupportFilePath(std::u16string_view name) {
  if (Folder().empty()) return std::nullopt;
  return (PathOf(Folder()) / PathOf(LoadString(kSupportFolderString)) / PathOf(name)).u16string();
}

int32_t CopyFileIntoFolder(std::u16string_view folder, std::u16string_view file, std::u16string_view name) {
  std::error_code error;
  const fs::path source = PathOf(file);
  // A directory, or a path that cannot be examined, also counts as a missing source.
  if (!fs::is_regular_file(source, error)) return kSupportSourceMissing;
  const fs::path destination = PathOf(folder);
  if (!fs::is_directory(destination, error)) return kSupportCopyFailed;
  const fs::path target = destination / PathOf(name);
  fs::path temporary = target;
  // For "page.js" this is "page.js.copying". Lying in the same folder as the target, it can be
  // renamed over it without a second copy.
  temporary += ".copying";
  // Overwriting clears away a temporary file left by an interrupted copy.
  if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error)) {
    fs::remove(temporary, error);
    return kSupportCopyFailed;
  }
  // Only here does the old target give way, once the new content is completely written.
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return kSupportCopyFailed;
  }
  return 0;
}

}  // namespace vgp
