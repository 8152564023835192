// File-name patterns.

#include "platform/services/file_name_patterns.h"

#include <algorithm>

namespace vgp {

namespace {

// Decides whether a file name fits a list of patterns: MatchFileSpecList takes the patterns one by
// one, skipping empty ones, until MatchPattern accepts the name.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Glob matching with one back-tracking point: a later "*" makes every earlier
// choice final, so the work stays linear in practice.
bool MatchPattern(std::u16string_view name, std::u16string_view pattern) {
  size_t n = 0, p = 0, starAt = std::u16string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::u16string_view::npos) {
      // Lets the last "*" take one more character and tries again. With "*.vgp" and "a.vg.vgp",
      // the first dot matches up to "g", fails at the second dot, and the retries reach that dot
      // and succeed.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchFileSpecList(std::u16string_view name, std::u16string_view patterns) {
  patterns = patterns.substr(0, std::min<size_t>(patterns.size(), 260));
  while (true) {
    const size_t semicolon = patterns.find(u';');
    std::u16string_view pattern = patterns.substr(0, semicolon);
    while (!pattern.empty() && pattern.front() == u' ') pattern.remove_prefix(1);
    // "*.*" is tested apart because MatchPattern would insist on a dot and refuse "README".
    if (!pattern.empty() && (pattern == u"*.*" || MatchPattern(name, pattern))) return true;
    if (semicolon == std::u16string_view::npos) return false;
    patterns.remove_prefix(semicolon + 1);
  }
}

}  // namespace vgp
