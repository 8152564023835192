// The incremental directory walk.

#include "platform/services/directory_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "platform/services/code_page_table.h"
#include "platform/services/link_paths.h"

namespace vgp {

namespace {

// Walks a folder tree depth first, a step at a time, with an explicit stack of open folders in
// place of recursion. BeginDirectoryWalk resets the walk, PushWalkFolder puts the root on the
// stack, and repeated StepDirectoryWalk calls work on the topmost folder: list it, hand over its
// files or push its subfolders, and pop it once its names run out. Each folder keeps its own
// position, so after a subfolder the walk resumes in the parent at the next name. When the stack
// runs empty, FinishWalk clears the walk and calls the completion callback.
std::u16string FromUtf8(std::string_view text) {
  return DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
}

// Names in the order a listing shows them whatever the file system keeps: by
// their bytes with ASCII letters folded, then by their bytes.
bool ListedBefore(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y;
  }
  // Here one folded name is a prefix of the other or equal to it: "ab" goes before "ABC" on
  // length, "AB" before "ab" on raw bytes. Two different names therefore never tie.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The folder stays open while it is on the stack, so that its entries are
// looked up relative to it rather than through their whole path.
bool ListFolder(DirectoryWalk::Folder& folder) {
  folder.listed = true;
  folder.descriptor = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder.descriptor < 0) return false;
  // closedir closes the descriptor it works on, so the listing gets a duplicate and
  // folder.descriptor stays open for the later fstatat calls. If listing fails, LeaveFolder closes
  // the original.
  const int listing = ::dup(folder.descriptor);
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (dir == nullptr) {
    if (listing >= 0) ::close(listing);
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") folder.names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(folder.names.begin(), folder.names.end(), ListedBefore);
  return true;
}

void LeaveFolder(DirectoryWalk& walk) {
  if (walk.stack.back().descriptor >= 0) ::close(walk.stack.back().descriptor);
  walk.stack.pop_back();
}

// A read-only file named ".rc" gives 0x01 | 0x02 = 0x03; the normal bit appears only when no other
// bit is set.
uint32_t AttributesOf(const struct stat& info, const std::string& name) {
  uint32_t attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= kFileAttributeDirectory;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kFileAttributeReadOnly;
  if (!name.empty() && name.front() == '.') attributes |= kFileAttributeHidden;
  return attributes == 0 ? kFileAttributeNormal : attributes;
}

bool PushResolvedFolder(DirectoryWalk& walk, std::string path, const struct stat& info) {
  // With depthLimit 2, sizes 0, 1 and 2 pass and 3 is refused: the root and two levels below it.
  if (static_cast<int32_t>(walk.stack.size()) > walk.depthLimit) return false;
  // Only folders still open are compared, so a folder reached through two separate links is walked
  // twice, while a link back to an ancestor is refused.
  for (const DirectoryWalk::Folder& open : walk.stack)
    if (open.device == info.st_dev && open.inode == info.st_ino) return false;
  if (path.empty() || path.back() != '/') path += '/';
  DirectoryWalk::Folder folder;
  folder.path = std::move(path);
  folder.device = info.st_dev;
  folder.inode = info.st_ino;
  walk.stack.push_back(std::move(folder));
  return true;
}

void FinishWalk(DirectoryWalk& walk) {
  // Taken out first because EndDirectoryWalk clears onDone. The callback runs last and finds the
  // walk inactive with an empty stack.
  std::function<void()> done = std::move(walk.onDone);
  EndDirectoryWalk(walk);
  if (done) done();
}

}  // namespace

bool BeginDirectoryWalk(int32_t depthLimit, WalkFileCallback onFile, DirectoryWalk& walk) {
  // This also clears onDone, so a completion callback must be set after BeginDirectoryWalk
  // returns.
  EndDirectoryWalk(walk);
  walk.depthLimit = std::max(depthLimit, 0);
  try {
    walk.stack.reserve(static_cast<size_t>(walk.depthLimit) + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  walk.onFile = std::move(onFile);
  walk.active = true;
  return true;
}

bool PushWalkFolder(DirectoryWalk& walk, std::u16string_view path) {
  if (!walk.active) return false;
  std::u16string resolved;
  if (!ResolveShortcutsInPath(resolved, path)) return false;
  const std::string utf8 = EncodeText(kUtf8TextEncoding, resolved.data(), resolved.size(), nullptr);
  struct stat info {};
  // The resolver accepts a path whose last component does not exist, so existence is checked here.
  if (::stat(utf8.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return PushResolvedFolder(walk, utf8, info);
}

bool StepDirectoryWalk(DirectoryWalk& walk) {
  if (!walk.active) return false;
  if (walk.stack.empty()) {
    FinishWalk(walk);
    return false;
  }
  DirectoryWalk::Folder& top = walk.stack.back();
  if (!top.listed && !ListFolder(top)) {
    LeaveFolder(walk);
    if (walk.stack.empty()) FinishWalk(walk);
    return walk.active;
  }
  if (top.next >= top.names.size()) {
    LeaveFolder(walk);
    if (walk.stack.empty()) FinishWalk(walk);
    return walk.active;
  }
  // The position moves on before the entry is handled, so an entry that is skipped or fails is not
  // tried again.
  const std::string name = top.names[top.next++];
  const std::string listed = top.path + name;
  // The folder's own path is resolved already, so only the entry itself may
  // be a link: most entries cost one status call.
  std::string full = listed;
  struct stat info {};
  if (::fstatat(top.descriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISLNK(info.st_mode) && (!ResolveShortcutsInPathUtf8(full, listed) || ::stat(full.c_str(), &info) != 0))
    return true;
  if (S_ISDIR(info.st_mode)) {
    // A refusal, too deep or already open, is ignored: the subfolder is passed over and the walk
    // goes on.
    PushResolvedFolder(walk, full, info);
    return true;
  }
  // For a link, the path and the mode bits are the target's, but the name, and with it the hidden
  // bit, is the link's own. Answering false also drops the folder's subfolders not yet reached.
  if (walk.onFile && !walk.onFile(FromUtf8(full), FromUtf8(name), AttributesOf(info, name))) {
    LeaveFolder(walk);
    if (walk.stack.empty()) FinishWalk(walk);
  }
  return walk.active;
}

void EndDirectoryWalk(DirectoryWalk& walk) {
  while (!walk.stack.empty()) LeaveFolder(walk);
  walk.stack.shrink_to_fit();
  walk.onFile = nullptr;
  walk.onDone = nullptr;
  walk.active = false;
}

}  // namespace vgp
