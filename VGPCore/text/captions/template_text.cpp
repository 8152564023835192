// Expanding caret directives from arguments and from callbacks.

#include "VGPCore/text/captions/template_text.h"

#include <algorithm>
#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Replaces caret directives in a text by values, with one directive reader serving both expanders.
// One expander takes its values from an argument array and terminates its output; the other asks a
// callback for the length first and then for the characters, and can run without a buffer to
// measure. Both walk the template from left to right, alternating literal runs and directives. A
// separate helper appends text to a terminated buffer.
constexpr int kApplicationTextList = 3;
constexpr int kEllipsisItem = 31;
constexpr size_t kValueLimit = 256;
constexpr size_t kNarrowLimit = 255;
constexpr std::u16string_view kMissingArgument = u"<?>";

using Directive = CaretDirective;

// A directive at `at` (the caret); the index form only when its letter lies
// inside the template.
Directive ReadDirective(std::u16string_view text, size_t at) {
  Directive d;
  // A caret as the last character has length 1 and keeps letter 0, which gives "<?>" in the
  // argument expander and nothing in the callback one.
  if (at + 1 >= text.size()) {
    d.length = text.size() - at;
    return d;
  }
  d.letter = text[at + 1];
  d.length = 2;
  // With "|" as separator, "^A|b" gives index 1 and length 4. "^A|" at the end of the text has
  // length 2, and its "|" is then copied as literal text.
  if (at + 3 < text.size() && text[at + 2] == DirectiveFieldSeparator()) {
    const char16_t index = text[at + 3];
    d.index = index >= u'a' ? index - u'a' : 0;
    d.length = 4;
  }
  return d;
}

std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

std::u16string ArgumentText(const TemplateArgument& a, int32_t index) {
  switch (a.kind) {
    case TemplateArgument::kInteger: {
      const std::string digits = std::to_string(a.number);
      return std::u16string(digits.begin(), digits.end());
    }
    case TemplateArgument::kListItem:
      return Cut(GetListString(a.number, a.second & 0xFFFF), kValueLimit);
    case TemplateArgument::kTypeName:
      return GetTypeNameField(a.number, a.second, index);
    case TemplateArgument::kKindAndLabel: {
      if (!a.object) return {};
      std::u16string text = GetTypeNameField(GetEffectiveGenus(a.object), 0, index);
      text += u' ';
      text += GetLabelText(a.object, a.second);
      return Cut(std::move(text), kValueLimit);
    }
    case TemplateArgument::kLabel:
      return a.object ? Cut(std::u16string(GetLabelText(a.object, a.second)), kValueLimit) : std::u16string();
    case TemplateArgument::kNarrowText: {
      std::u16string text;
      // Widened through unsigned char, so that byte 0xE9 becomes 0x00E9 where a signed char would
      // give 0xFFE9.
      for (const char* p = a.narrow; p && *p && text.size() < kNarrowLimit; ++p)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
      return text;
    }
    case TemplateArgument::kWideText:
      return a.wide ? std::u16string(a.wide) : std::u16string();
    default:
      return {};
  }
}

}  // namespace

std::u16string_view CutTextEllipsis() {
  // Read from the string list on the first call and then kept; the returned view points into this
  // static string, so it outlives the call.
  static const std::u16string ellipsis = [] {
    std::u16string text = GetListString(kApplicationTextList, kEllipsisItem);
    return text.empty() ? std::u16string(u"\u2026") : text;
  }();
  return ellipsis;
}

CaretDirective ReadCaretDirective(std::u16string_view text, size_t at) { return ReadDirective(text, at); }

char16_t DirectiveFieldSeparator() { return TypeNameSeparator(); }

void ExpandTemplateText(char16_t* out, const TemplateArgument* arguments, std::u16string_view templateText,
                        int32_t argumentCount, size_t capacity) {
  if (!out || capacity == 0) return;
  size_t room = capacity - 1;
  size_t written = 0;
  auto put = [&](std::u16string_view text) {
    const size_t n = std::min(text.size(), room);
    std::copy_n(text.data(), n, out + written);
    written += n;
    room -= n;
  };
  size_t at = 0;
  while (at < templateText.size()) {
    const size_t caret = templateText.find(u'^', at);
    const size_t literalEnd = caret == std::u16string_view::npos ? templateText.size() : caret;
    // The template's own text is cut at the capacity like any other.
    put(templateText.substr(at, literalEnd - at));
    if (literalEnd == templateText.size()) break;
    const Directive d = ReadDirective(templateText, caret);
    at = caret + d.length;
    const int32_t slot = d.letter - u'A';
    std::u16string value;
    if (d.letter < u'A' || slot >= argumentCount || !arguments) {
      value = kMissingArgument;
    } else {
      value = ArgumentText(arguments[slot], d.index);
    }
    const size_t rest = templateText.size() - at;
    // The test is strict and counts the remaining template as written, directives included. For
    // "^A cm" with capacity 10, room is 9 and rest is 3: a value of 5 characters goes in (8 < 9),
    // one of 6 is dropped (9 < 9 fails) and " cm" alone is written.
    if (value.size() + rest < room) put(value);
  }
  out[written] = 0;
}

size_t ExpandDirectiveText(DirectiveCallback callback, void* context, std::u16string_view templateText, int32_t cutMode,
                           size_t capacity, char16_t* out) {
  const bool writing = capacity > 0 && out;
  const std::u16string_view ellipsis = CutTextEllipsis();
  size_t written = 0;
  bool cut = false;
  size_t at = 0;
  while (at < templateText.size() && !(writing && cut && cutMode == kCutAtCapacity)) {
    const size_t caret = templateText.find(u'^', at);
    const size_t literalEnd = caret == std::u16string_view::npos ? templateText.size() : caret;
    size_t run = literalEnd - at;
    // Literal text that does not fit is cut in either mode, and the cut ends the loop.
    if (writing && written + run > capacity) {
      run = capacity - written;
      cut = true;
    }
    if (writing) std::copy_n(templateText.data() + at, run, out + written);
    written += run;
    if (literalEnd == templateText.size() || (writing && cut)) break;
    const Directive d = ReadDirective(templateText, caret);
    at = caret + d.length;
    if (!d.letter || !callback) continue;
    // First call: no buffer, just the full length, so the choice between writing, cutting and the
    // ellipsis is made before any of the value is written.
    const size_t full = callback(d.letter, d.index, context, 0, nullptr);
    if (!writing) {
      written += full;
      continue;
    }
    size_t free = capacity - written;
    if (cutMode == kCutKeepsTemplate) {
      // Holds back space for the rest of the template: capacity 10 and "^A cm" leave 7 for the
      // value, so one of 8 characters becomes the ellipsis.
      const size_t still = templateText.size() - at;
      free = free > still ? free - still : 0;
    }
    if (full <= free) {
      written += std::min(callback(d.letter, d.index, context, full, out + written), full);
    } else if (cutMode == kCutAtCapacity) {
      // The callback answers the full length even when it gets less room, so the count is clamped
      // to what it may have written.
      written += std::min(callback(d.letter, d.index, context, free, out + written), free);
      cut = true;
    } else if (written + ellipsis.size() <= capacity) {
      std::copy(ellipsis.begin(), ellipsis.end(), out + written);
      written += ellipsis.size();
    }
  }
  if (writing && cut && capacity >= ellipsis.size()) {
    // The ellipsis overwrites the end of the text: 10 characters written and an ellipsis of 1 give
    // from 9, and the length stays 10.
    const size_t from = std::min(written, capacity) - std::min(std::min(written, capacity), ellipsis.size());
    std::copy(ellipsis.begin(), ellipsis.end(), out + from);
    written = from + ellipsis.size();
  }
  return written;
}

size_t AppendWideString(size_t count, char16_t* buffer, size_t capacity, std::u16string_view text, size_t* end) {
  if (!buffer || capacity == 0) return 0;
  size_t length = 0;
  while (length < capacity && buffer[length]) ++length;
  if (length >= capacity) {
    // Not terminated within its capacity: treat as full, and terminate it.
    buffer[capacity - 1] = 0;
    if (end) *end = capacity - 1;
    return 0;
  }
  size_t n = count == 0 ? text.size() : std::min(count, text.size());
  // One place stays for the terminator: capacity 8 holding 5 characters leaves room for 2.
  n = std::min(n, capacity - 1 - length);
  std::copy_n(text.data(), n, buffer + length);
  buffer[length + n] = 0;
  if (end) *end = length + n;
  return n;
}

}  // namespace vgp
