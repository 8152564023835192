#pragma once
// The incremental walk over a folder tree: one directory entry per step, so
// that an idle task can scan a large tool folder without holding up the user.
// The walk is depth-limited and ends on link loops: a folder that is already
// open further up (the same device and inode) is not entered again. Symbolic
// links are followed; a link whose target is gone is skipped.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vgp {

// Attribute bits handed to the per-file callback, in the values stored files
// and callers know them by.
inline constexpr uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr uint32_t kFileAttributeHidden = 0x02;
inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeNormal = 0x80;

// Called for each file (never for a folder) with its full path, links
// resolved, its name as listed and its attributes. Answering false leaves the
// folder that holds the file; the rest of the walk goes on.
using WalkFileCallback =
    std::function<bool(std::u16string_view fullPath, std::u16string_view name, uint32_t attributes)>;

struct DirectoryWalk {
  struct Folder {
    std::string path;                // UTF-8, ending in "/"
    std::vector<std::string> names;  // the folder's entries, read at its first step
    size_t next = 0;                 // index of the entry the next step handles
    bool listed = false;
    int descriptor = -1;  // the open folder while it is listed
    dev_t device = 0;
    ino_t inode = 0;
  };
  std::vector<Folder> stack;  // at most depthLimit + 1 folders
  int32_t depthLimit = 0;
  WalkFileCallback onFile;
  std::function<void()> onDone;  // called once when the walk ends by itself
  bool active = false;
};

// Prepares an empty walk; false when no memory can be had for its stack.
bool BeginDirectoryWalk(int32_t depthLimit, WalkFileCallback onFile, DirectoryWalk& walk);
// Enters a folder (the root, or a subfolder during a step): refused when the
// stack is full, when the folder is already on the stack, or when it is not a
// folder that can be reached.
bool PushWalkFolder(DirectoryWalk& walk, std::u16string_view path);
// Handles one directory entry; false once the walk has ended, which frees its
// stack and calls its completion callback.
bool StepDirectoryWalk(DirectoryWalk& walk);
// Stops a walk early: closes what is open and frees the stack, without the
// completion callback.
void EndDirectoryWalk(DirectoryWalk& walk);

}  // namespace vgp
