#pragma once
// The caret directives of plain resource texts: "^X", or "^X|i" with an
// index letter, replaced by values from an argument array or from a
// callback. The output never passes its capacity, whatever the template.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// One argument of ExpandTemplateText, chosen by the directive letter ("A" is
// element 0).
struct TemplateArgument {
  enum Kind : int32_t {
    kInteger = 0,       // number, in decimal
    kListItem = 1,      // item `second` of string list `number`
    kTypeName = 2,      // type `number`, plural when `second` is 1; the index letter picks the field
    kKindAndLabel = 3,  // the object's type name, a space and its label at level `second`
    kLabel = 4,         // the object's label at level `second`
    kNarrowText = 5,    // 8-bit text widened character by character, at most 255
    kWideText = 6,      // UTF-16 text, whole
  };
  int32_t kind = kInteger;
  int32_t number = 0;
  int32_t second = 0;
  GObj* object = nullptr;
  const char* narrow = nullptr;
  const char16_t* wide = nullptr;
};

// Expands the template into `out` (capacity in characters, terminator
// included; always terminated when the capacity is above 0). A letter with
// no argument reads "<?>"; a value that would not leave room for the rest of
// the template is dropped; literal text is cut at the capacity.
void ExpandTemplateText(char16_t* out, const TemplateArgument* arguments, std::u16string_view templateText,
                        int32_t argumentCount, size_t capacity);

// Answers the full length of the value of a directive; writes at most
// `capacity` characters (no terminator) when `out` is given.
using DirectiveCallback = size_t (*)(char16_t letter, int32_t index, void* context, size_t capacity, char16_t* out);

inline constexpr int32_t kCutKeepsTemplate = 0;  // a value that does not fit becomes "…"
inline constexpr int32_t kCutAtCapacity = 1;     // the text stops at the capacity, ending in "…"

// Expands the template with values from the callback; with no output or a
// capacity of 0 only measures. Answers the characters written (or that would
// be); writes no terminator.
size_t ExpandDirectiveText(DirectiveCallback callback, void* context, std::u16string_view templateText, int32_t cutMode,
                           size_t capacity, char16_t* out);

// Appends at most `count` characters of `text` (all of it for 0) to the
// terminated string in `buffer`, keeping it below `capacity` characters.
// Answers the characters appended; `end` (may be null) receives the position
// of the new terminator.
size_t AppendWideString(size_t count, char16_t* buffer, size_t capacity, std::u16string_view text,
                        size_t* end = nullptr);

// One directive of a template: its letter (0 for a caret at the end), the
// index its "|" letter gives (0 without one) and the characters it takes.
struct CaretDirective {
  char16_t letter = 0;
  int32_t index = 0;
  size_t length = 0;
};
// The directive whose caret lies at `at`.
CaretDirective ReadCaretDirective(std::u16string_view text, size_t at);
// The ellipsis that ends a cut text (string list 3 item 31).
std::u16string_view CutTextEllipsis();
// The field separator of directives and type names (string list 3 item 49).
char16_t DirectiveFieldSeparator();

}  // namespace vgp
