// The description of the running system.

#include "platform/services/system_version_text.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Counted in UTF-16 units of the finished text, not in bytes of the UTF-8 source.
constexpr size_t kMaxLength = 255;

// The value of PRETTY_NAME, unquoted; os-release quotes values with double or
// single quotes and escapes with backslashes inside double quotes.
std::string PrettyName(const std::string& osRelease) {
  std::istringstream lines(osRelease);
  std::string line;
  while (std::getline(lines, line)) {
    // A match at position 0 is a prefix test. The name and its equals sign are 12 characters,
    // which the substr below cuts off; the first such line wins.
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    // The length test keeps a lone quote from serving as both opening and closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      const char quote = value.front();
      std::string plain;
      for (size_t i = 1; i + 1 < value.size(); ++i) {
        // Steps over the backslash so that the next character is taken literally. The bound keeps
        // the closing quote out: in "a\" the backslash stands right before it and is kept as text.
        if (quote == '"' && value[i] == '\\' && i + 2 < value.size()) ++i;
        plain += value[i];
      }
      value = plain;
    }
    return value;
  }
  return {};
}

// An unreadable file and an empty one both give an empty string, which sends GetSystemVersionText
// on to its second path.
std::string ReadFile(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

}  // namespace

std::u16string ComposeSystemVersionText(const std::string& osRelease, const std::string& kernelName,
                                        const std::string& kernelRelease, const std::string& machine) {
  std::string kernel = kernelName.empty() ? std::string("Linux") : kernelName;
  if (!kernelRelease.empty()) kernel += " " + kernelRelease;
  if (!machine.empty()) kernel += " " + machine;
  const std::string name = PrettyName(osRelease);
  // With both parts known the result has the form "Name 1 (Linux 6.1 x86_64)"; without a name, the
  // kernel part stands alone.
  std::string text = name.empty() ? kernel : name + " (" + kernel + ")";
  std::u16string wide =
      DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
  // If unit 255 is the first half of a pair, it goes too and 254 units remain.
  if (wide.size() > kMaxLength) {
    wide.resize(kMaxLength);
    // Never leave half of a surrogate pair at the cut.
    if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
  }
  return wide;
}

std::u16string GetSystemVersionText() {
  std::string osRelease = ReadFile("/etc/os-release");
  if (osRelease.empty()) osRelease = ReadFile("/usr/lib/os-release");
  struct utsname system {};
  // Without an answer from uname, the kernel part becomes plain "Linux".
  if (::uname(&system) != 0) return ComposeSystemVersionText(osRelease, "", "", "");
  return ComposeSystemVersionText(osRelease, system.sysname, system.release, system.machine);
}

}  // namespace vgp
