// Turning C runtime file failures into result codes, and the file layer's path services.

#include "VGPCore/document/streams/file_errors.h"

#include <cerrno>

#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {

int32_t MapErrnoToFileError(int errorNumber) {
  switch (errorNumber) {
    case 0:
      return kResultOk;
    case ENOENT:
      return kResultNoSuchFile;
    case EBADF:
      return kResultBadFile;
    // A read-only mount, a permission bit or a folder in the file's place is
    // what "locked" means here.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kResultAccessDenied;
    case EEXIST:
      return kResultFileExists;
    case EINVAL:
      return kResultInvalidArgument;
    case EMFILE:
    case ENFILE:
      return kResultTooManyFiles;
    case ENOSPC:
    case EDQUOT:
      return kResultNoSpace;
    default:
      return kResultFileError;
  }
}

int32_t MapErrnoToFileError() { return MapErrnoToFileError(errno); }

int32_t GetOpenFileLength(std::FILE* file, uint32_t& length) {
  length = 0;
  if (file == nullptr) return kResultBadFile;
  errno = 0;
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return errno ? MapErrnoToFileError() : kResultFileError;
  const long end = std::ftell(file);
  const int endErrno = errno;
  if (std::fseek(file, here, SEEK_SET) != 0) return errno ? MapErrnoToFileError() : kResultFileError;
  if (end < 0) return endErrno ? MapErrnoToFileError(endErrno) : kResultFileError;
  if (static_cast<unsigned long>(end) > UINT32_MAX) return kResultNoSpace;
  length = static_cast<uint32_t>(end);
  return kResultOk;
}

bool PathToSystem(std::u16string_view path, std::string& out) {
  out.clear();
  if (path.empty()) return false;
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= path.size() || path[i + 1] < 0xDC00 || path[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  out = EncodeText(kUtf8TextEncoding, path.data(), path.size(), nullptr);
  return !out.empty();
}

}  // namespace vgp
