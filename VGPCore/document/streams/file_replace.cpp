// Saving a file through a temporary file beside it and one atomic rename.

#include "VGPCore/document/streams/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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

// Syncs the temporary file and gives it the target's permission bits and, where
// the system lets us, its owner. False when the data cannot be made durable or
// the bits cannot be set; the owner is best effort, as for any other program
// that saves a file it does not own.
bool PrepareReplacement(const std::string& target, const std::string& temporary) {
  const int fd = ::open(temporary.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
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
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

int32_t MakeTempFileNameBeside(std::u16string_view target, std::u16string& temporary, int& descriptor) {
  temporary.clear();
  descriptor = -1;
  std::string path;
  if (!PathToSystem(target, path)) return kResultInvalidName;
  if (::access(path.c_str(), W_OK) != 0 && errno == EACCES) return kResultAccessDenied;
  std::string pattern = FolderOf(path) + "tmpXXXXXX";
  // mkostemp opens with O_CREAT | O_EXCL: it makes a new file or fails, and never
  // follows a symbolic link that someone placed under the name.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errno == EINVAL ? kResultInvalidName : kResultAccessDenied;
  temporary = DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(pattern.data()), pattern.size(), nullptr);
  descriptor = fd;
  return kResultOk;
}

int32_t ReplaceFileKeepingAttributes(std::u16string_view target, std::u16string_view temporary) {
  std::string to;
  std::string from;
  if (!PathToSystem(temporary, from)) return kResultAccessDenied;
  const bool ok =
      PathToSystem(target, to) && PrepareReplacement(to, from) && std::rename(from.c_str(), to.c_str()) == 0;
  if (!ok) {
    ::unlink(from.c_str());
    return kResultAccessDenied;
  }
  SyncFolderOf(to);
  return kResultOk;
}

int32_t SaveFileReplacing(std::u16string_view target, const std::function<int32_t(StreamHandle)>& write) {
  std::u16string temporary;
  StreamHandle handle = 0;
  if (const int32_t error = Stream_CreateFileInTemp(target, temporary, handle); error != kResultOk) return error;
  int32_t result = write(handle);
  result = CombineResults(result, Stream_GetError(handle));
  // Closing flushes the last buffered bytes; a failure there is a failed write too.
  result = CombineResults(result, Stream_Close(handle, nullptr));
  if (IsFailure(result)) {
    Stream_RemoveFile(temporary);
    return result;
  }
  if (const int32_t error = ReplaceFileKeepingAttributes(target, temporary); error != kResultOk) return error;
  return result;
}

}  // namespace vgp
