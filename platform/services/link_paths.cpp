// Resolving symbolic links in paths.

#include "platform/services/link_paths.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

std::string ToUtf8(std::u16string_view text) {
  return EncodeText(kUtf8TextEncoding, text.data(), text.size(), nullptr);
}

std::u16string FromUtf8(const std::string& text) {
  return DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
}

bool RealPath(const std::string& path, std::string& out) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return false;
  out = real.get();
  return true;
}

}  // namespace

bool ResolveShortcutsInPathUtf8(std::string& resolved, const std::string& path) {
  if (path.empty()) return false;
  std::string absolute = path;
  if (absolute.front() != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
    absolute = std::string(cwd) + "/" + absolute;
  }
  const bool trailingSlash = absolute.size() > 1 && absolute.back() == '/';
  if (RealPath(absolute, resolved)) {
    if (trailingSlash && resolved != "/") resolved += '/';
    return true;
  }
  // Only a missing last component is allowed: resolve its folder and keep the
  // name. A dangling link as the last component is a link that cannot be
  // resolved, not a file about to be made.
  if (errno != ENOENT || trailingSlash) return false;
  const size_t slash = absolute.rfind('/');
  const std::string name = absolute.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  char linkTarget[1];
  if (::readlink(absolute.c_str(), linkTarget, sizeof linkTarget) >= 0) return false;
  std::string folder;
  if (!RealPath(slash == 0 ? std::string("/") : absolute.substr(0, slash), folder)) return false;
  resolved = folder == "/" ? "/" + name : folder + "/" + name;
  return true;
}

bool ResolveShortcutsInPath(std::u16string& resolved, std::u16string_view path) {
  std::string out;
  if (!ResolveShortcutsInPathUtf8(out, ToUtf8(path))) return false;
  resolved = FromUtf8(out);
  return true;
}

}  // namespace vgp
