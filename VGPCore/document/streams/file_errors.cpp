// Turning C runtime file failures into result codes, and the file layer's path services.

#include "VGPCore/document/streams/file_errors.h"

#include <cerrno>
#include <cstdint>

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
    case ELOOP:
      return kResultLinkLoop;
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
  if (static_cast<unsigned long>(end) > UINT32_MAX) return kResultFileTooLarge;
  length = static_cast<uint32_t>(end);
  return kResultOk;
}

namespace {

// A byte that is not part of valid UTF-8 travels as the lone low surrogate
// U+DC00 + byte: no valid text holds one, so the mapping is one to one and a
// name made of any bytes comes back to the same bytes.
constexpr char16_t kEscapedByteBase = 0xDC00;
constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;
constexpr uint32_t kGbkCodePage = 936;

// The length of the well-formed UTF-8 sequence at bytes[i], or 0 when the
// byte there starts none (overlong forms, encoded surrogates and code points
// past U+10FFFF included); the code point goes to c.
size_t Utf8SequenceAt(std::string_view bytes, size_t i, char32_t& c) {
  const auto at = [&bytes](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b = at(i);
  size_t length = 0;
  char32_t minimum = 0;
  if (b < 0x80) {
    c = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    length = 2, c = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, c = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, c = b & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (at(i + k) & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool PathToSystem(std::u16string_view path, std::string& out) {
  out.clear();
  if (path.empty()) return false;
  // Runs of text go through the UTF-8 conversion; the escaped bytes between
  // them are put back as they were.
  size_t run = 0;
  auto flush = [&](size_t end) {
    if (end > run) out += EncodeText(kUtf8TextEncoding, path.data() + run, end - run, nullptr);
  };
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (c == 0) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= path.size() || path[i + 1] < 0xDC00 || path[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= kFirstEscapedByte && c <= kLastEscapedByte) {
      flush(i);
      out.push_back(static_cast<char>(c - kEscapedByteBase));
      run = i + 1;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      out.clear();
      return false;
    }
  }
  flush(path.size());
  return true;
}

std::u16string PathFromSystem(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t length = Utf8SequenceAt(bytes, i, c);
    if (length == 0) {
      out.push_back(static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += length;
  }
  return out;
}

bool HoldsEscapedBytes(std::u16string_view path) {
  for (char16_t c : path) {
    if (c >= kFirstEscapedByte && c <= kLastEscapedByte) return true;
  }
  return false;
}

std::u16string ReadablePathText(std::u16string_view path) {
  if (!HoldsEscapedBytes(path)) return std::u16string(path);
  std::string bytes;
  if (!PathToSystem(path, bytes)) return std::u16string(path);
  // Names that are not UTF-8 come mostly from Chinese systems (GBK, as zip
  // files and memory sticks made there carry them); a name that reads whole
  // as GBK is shown so. Anything else shows its odd bytes as Latin-1 letters
  // where there are such, and as the replacement character otherwise.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (CodePageAcceptsFlags(kGbkCodePage) && IsCodePageConvertible(kGbkCodePage)) {
    int lossy = 0;
    const size_t length = MultiByteToWideChecked(nullptr, kGbkCodePage, data, bytes.size(), 0, &lossy);
    if (length > 0 && lossy == 0) {
      std::u16string text(length, u'\0');
      lossy = 0;
      if (MultiByteToWideChecked(text.data(), kGbkCodePage, data, bytes.size(), length, &lossy) == length &&
          lossy == 0) {
        return text;
      }
    }
  }
  std::u16string text(path);
  for (char16_t& c : text) {
    if (c < kFirstEscapedByte || c > kLastEscapedByte) continue;
    const char16_t byte = static_cast<char16_t>(c - kEscapedByteBase);
    c = byte >= 0xA0 ? byte : u'\uFFFD';
  }
  return text;
}

}  // namespace vgp
