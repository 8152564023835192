// Saving a file through a temporary file beside it and one atomic rename.

#include "VGPCore/document/streams/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/file_write_calls.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/save_records.h"
#include "VGPCore/document/streams/temp_file_stream.h"

namespace vgp {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Room left in a file name for the marks around the document's own name.
constexpr size_t kTempNameRoom = 200;
constexpr char kTempMark[] = ".tmp";
constexpr size_t kTempRandomChars = 6;
// How many links a path may pass through before it counts as a loop.
constexpr int kLinkLimit = 40;

// The start of every temporary name of one target: a hidden name that begins
// with the target's own name (cut on a character boundary), so that the next
// save of the same document finds what a save that never finished left.
std::string TempPrefixOf(const std::string& target) {
  std::string name = NameOf(target);
  if (name.size() > kTempNameRoom) {
    size_t cut = kTempNameRoom;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return FolderOf(target) + "." + name + kTempMark;
}

// The random end of a temporary name.
std::string RandomTempChars() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  std::string chars(kTempRandomChars, 'X');
  for (char& c : chars) c = kChars[pick(generator)];
  return chars;
}

// How many names a save tries before it gives up on the folder.
constexpr int kTempNameAttempts = 100;

// The file a save of path writes: a symbolic link is followed to the file it
// names (which need not exist yet), as each link in turn; false for a loop.
bool ResolveSaveTarget(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int step = 0; step < kLinkLimit; ++step) {
    struct stat info;
    if (::lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(resolved.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) return false;
    link.resize(static_cast<size_t>(length));
    resolved = link.front() == '/' ? link : FolderOf(resolved) + link;
  }
  return false;
}

// The file mode bits a newly created file gets from the process's umask. The
// umask itself cannot be read without setting it, which would race with other
// threads creating files; the kernel reports it in the process status.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8)) & 0777;
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// A rename is only durable once the folder holding the new entry is synced too.
void SyncFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A failure while the new file is made durable: a full disk says so, anything
// else counts as a locked document, as before.
int32_t ReplacementFailure(int errorNumber) {
  return MapErrnoToFileError(errorNumber) == kResultNoSpace ? kResultNoSpace : kResultAccessDenied;
}

// Syncs the temporary file and gives it the target's permission bits and, where
// the system lets us, its owner. 0, or the failure when the data cannot be made
// durable or the bits cannot be set; the owner is best effort, as for any other
// program that saves a file it does not own.
int32_t PrepareReplacement(const std::string& target, const std::string& temporary) {
  const int fd = ::open(temporary.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return kResultAccessDenied;
  struct stat info;
  // Between the close of the stream and this open, the name is all that ties
  // us to the file; a file of another owner under it is not the one we wrote.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
  struct stat old;
  if (ok && ::lstat(target.c_str(), &old) == 0) {
    // Only a plain file is replaced: a folder or device under the name is not a
    // document, and a symbolic link would be replaced by a file, not followed.
    ok = S_ISREG(old.st_mode) && ::access(target.c_str(), W_OK) == 0;
    if (ok) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && (old.st_uid != info.st_uid || old.st_gid != info.st_gid)) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchmod(fd, old.st_mode & 0777);
    }
  } else if (ok) {
    ok = errno == ENOENT && ::fchmod(fd, NewFileMode()) == 0;
  }
  int32_t result = ok ? kResultOk : kResultAccessDenied;
  if (ok && FileWriteCallsInUse().Sync(fd) != 0) result = ReplacementFailure(errno);
  if (::close(fd) != 0 && result == kResultOk) result = ReplacementFailure(errno);
  return result;
}

}  // namespace

int32_t MakeTempFileNameBeside(std::u16string_view target, std::u16string& temporary, int& descriptor) {
  temporary.clear();
  descriptor = -1;
  std::string path;
  if (!PathToSystem(target, path) || NameOf(path).empty()) return kResultInvalidName;
  if (::access(path.c_str(), W_OK) != 0 && errno == EACCES) return kResultAccessDenied;
  const std::string prefix = AbsoluteSystemPath(TempPrefixOf(path));
  const SaveOwner owner = CurrentSaveOwner();
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string name = prefix + RandomTempChars();
    // A name that is taken is never recorded: the record of a killed save
    // must name only what that save itself made.
    struct stat taken;
    if (::lstat(name.c_str(), &taken) == 0) continue;
    // The record comes first, so that a save killed at any later moment
    // leaves nothing unknown behind.
    SaveRecord_Add(SaveRecord{name, owner});
    // An exclusive creation: it makes a new file or fails, and never follows
    // a symbolic link that someone placed under the name.
    const int fd = FileWriteCallsInUse().CreateTemporary(name.c_str());
    if (fd < 0) {
      const int error = errno;
      SaveRecord_Remove(name, owner);
      if (error == EEXIST) continue;
      const int32_t mapped = MapErrnoToFileError(error);
      // The folder itself is not there (or a file stands in its place).
      if (mapped == kResultNoSuchFile || error == ENOTDIR) return kResultFolderMissing;
      if (mapped == kResultInvalidArgument || error == ENAMETOOLONG) return kResultInvalidName;
      if (mapped == kResultNoSpace || mapped == kResultLinkLoop) return mapped;
      return kResultAccessDenied;
    }
    struct stat made;
    if (::fstat(fd, &made) == 0) {
      SaveRecord_NoteMade(name, owner, static_cast<uint64_t>(made.st_dev), static_cast<uint64_t>(made.st_ino));
    }
    // The lock says that a save is still writing the file; it goes with the
    // last descriptor of this opening, also when the program is killed.
    ::flock(fd, LOCK_EX | LOCK_NB);
    temporary = PathFromSystem(name);
    descriptor = fd;
    return kResultOk;
  }
  return kResultAccessDenied;
}

int32_t ReplaceFileKeepingAttributes(std::u16string_view target, std::u16string_view temporary) {
  std::string to;
  std::string from;
  if (!PathToSystem(temporary, from)) return kResultAccessDenied;
  int32_t result = PathToSystem(target, to) ? PrepareReplacement(to, from) : kResultAccessDenied;
  if (result == kResultOk && FileWriteCallsInUse().Rename(from.c_str(), to.c_str()) != 0) {
    result = ReplacementFailure(errno);
  }
  if (result != kResultOk) {
    ::unlink(from.c_str());
    return result;
  }
  SyncFolderOf(to);
  return kResultOk;
}

int32_t SaveFileReplacing(std::u16string_view target, const std::function<int32_t(StreamHandle)>& write) {
  std::string path;
  std::string resolved;
  if (!PathToSystem(target, path)) return kResultInvalidName;
  // Saving over a link writes the file it names, with the same atomic
  // replace; the link stays a link.
  if (!ResolveSaveTarget(path, resolved)) return kResultLinkLoop;
  const std::u16string file = PathFromSystem(resolved);
  RemoveKilledSavesLeftovers();
  std::u16string temporary;
  StreamHandle handle = 0;
  int keeper = -1;
  if (const int32_t error = Stream_CreateLockedFileInTemp(file, temporary, handle, keeper); error != kResultOk) {
    return error;
  }
  int32_t result = write(handle);
  result = CombineResults(result, Stream_GetError(handle));
  // Closing flushes the last buffered bytes; a failure there is a failed write too.
  result = CombineResults(result, Stream_Close(handle, nullptr));
  if (IsFailure(result)) {
    Stream_RemoveFile(temporary);
  } else if (const int32_t error = ReplaceFileKeepingAttributes(file, temporary); error != kResultOk) {
    result = error;
  }
  // The lock is held until the temporary file is gone one way or the other;
  // so is the record.
  if (std::string name; PathToSystem(temporary, name)) SaveRecord_Remove(AbsoluteSystemPath(name), CurrentSaveOwner());
  if (keeper >= 0) ::close(keeper);
  return result;
}

}  // namespace vgp
