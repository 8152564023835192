// Untitled, copy and web-link window titles that no open document has yet.

#include "VGPCore/construction/labels/document_naming.h"

#include <string>

#include "VGPCore/base/wide_strings.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds window titles by filling resource templates and asking the host whether each candidate is
// free, up to a fixed number of attempts. A URL yields a title when a usable name stands before
// the extension; otherwise it takes the untitled path, and a name already open takes the copy
// path. The untitled counter lives on between calls, so each call continues after the last number
// tried.
constexpr int kApplicationTextList = 3;
constexpr int kUntitledItem = 9;
constexpr int kCopyItem = 10;
constexpr int kNumberedCopyItem = 11;
constexpr size_t kExtensionLength = 4;
constexpr char16_t kExtension[] = u".vgp";
// A host that calls every title taken must not hang the program: past this
// many attempts the last title is kept.
constexpr uint32_t kMaxAttempts = 100000;

uint32_t g_untitledCounter = 0;

std::u16string Number(uint32_t n) {
  std::u16string text;
  for (char c : std::to_string(n)) text.push_back(static_cast<char16_t>(c));
  return text;
}

// The template with ^A and ^B replaced.
std::u16string Expand(int item, const std::u16string& a, const std::u16string& b = {}) {
  const std::u16string pattern = GetListString(kApplicationTextList, item);
  std::u16string out;
  // Replaced text is not scanned again, so a document name that itself holds ^A stays as it is. A
  // caret before any other character, or at the end, is copied literally.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'^' && i + 1 < pattern.size() && (pattern[i + 1] == u'A' || pattern[i + 1] == u'B')) {
      out += pattern[i + 1] == u'A' ? a : b;
      ++i;
      continue;
    }
    out.push_back(pattern[i]);
  }
  return out;
}

bool IsFree(const char16_t* title) { return Host().CheckDocumentNotOpen(std::u16string_view(title)) != 0; }

bool IsNameCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'%' || c == u'\'' ||
         c == u'_';
}

// The template's title with the extension appended, within the size.
void Compose(char16_t* out, size_t size, const std::u16string& text, const char16_t* extension) {
  WideCopyTruncate(out, text.c_str(), size);
  WideAppendBounded(size, out, extension);
}

}  // namespace

uint32_t UntitledCounter() { return g_untitledCounter; }

void MakeUntitledName(char16_t* title) {
  for (uint32_t attempt = 0; attempt < kMaxAttempts; ++attempt) {
    ++g_untitledCounter;
    WideCopyTruncate(title, Expand(kUntitledItem, Number(g_untitledCounter)).c_str(), kUntitledNameCapacity);
    if (IsFree(title)) return;
  }
}

void MakeUniqueDocumentName(char16_t* title) {
  std::u16string base(title, WideLength(title));
  char16_t extension[kExtensionLength + 1] = {};
  // Any four-unit ending that starts with a dot counts: "Plan.vgp" splits into "Plan" and ".vgp",
  // while ".vgp" alone is too short and stays whole.
  if (base.size() > kExtensionLength && base[base.size() - kExtensionLength] == u'.') {
    base.copy(extension, kExtensionLength, base.size() - kExtensionLength);
    base.resize(base.size() - kExtensionLength);
  }
  char16_t candidate[kUniqueNameCapacity];
  Compose(candidate, kUniqueNameCapacity, Expand(kCopyItem, base), extension);
  // Numbering starts at 2 because the unnumbered copy comes first. Each candidate is built from
  // the base again, so the copy wording does not pile up.
  for (uint32_t n = 2; !IsFree(candidate) && n < kMaxAttempts; ++n) {
    Compose(candidate, kUniqueNameCapacity, Expand(kNumberedCopyItem, base, Number(n)), extension);
  }
  WideCopyTruncate(title, candidate, kUniqueNameCapacity);
}

const char16_t* MatchDocumentExtension(const char16_t* at) {
  for (size_t i = 0; i < kExtensionLength; ++i) {
    // The first mismatch ends the loop, so text shorter than the extension stops at its
    // terminator.
    if (at[i] != LowerAscii(kExtension[i])) return nullptr;
  }
  return at + kExtensionLength;
}

void DocumentNameFromUrl(char16_t* title, const char16_t* url) {
  const size_t length = WideLength(url);
  const std::u16string_view text(url, length);
  const size_t slash = text.rfind(u'/');
  if (slash == std::u16string_view::npos || slash + 1 >= length) {
    MakeUntitledName(title);
    return;
  }
  for (size_t dot = slash + 1; dot + kExtensionLength <= length; ++dot) {
    if (!MatchDocumentExtension(url + dot)) continue;
    // The character before the dot, whatever it is, and the run of name
    // characters before it.
    if (dot == slash + 1) continue;
    // The unit before the dot is taken unchecked and the walk goes left from there: in
    // "/my-plan.vgp" it stops at the hyphen, so the start is the "p" of "plan".
    size_t start = dot - 1;
    while (start > slash + 1 && IsNameCharacter(url[start - 1])) --start;
    if (dot - start < 2) {
      // The loop's own increment adds the fourth step, so the search resumes just after the
      // rejected extension.
      dot += kExtensionLength - 1;
      continue;
    }
    WideCopyTruncate(title, url + start, kUntitledNameCapacity);
    if (!IsFree(title)) MakeUniqueDocumentName(title);
    return;
  }
  MakeUntitledName(title);
}

}  // namespace vgp
