// Looking up fields of the object-type names, with an index of their fields and a small answer cache.

#include "VGPCore/construction/labels/object_type_names.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kApplicationTextList = 3;
constexpr int kSeparatorItem = 49;

struct TypeNameIndex {
  bool built = false;
  char16_t separator = u'|';
  // Indexed by type, form and field. Row 0 stays empty because types start at 1, which lets a type
  // serve as its own index.
  std::array<std::array<std::array<FieldSpan, kIndexedTypeNameFields>, kTypeNameForms>, kLastTypeNameType + 1> fields{};
};

TypeNameIndex g_index;
TypeNameCache g_cache;

// Two items for each type, singular first: type 1 has items 0 and 1, type 89 has 176 and 177.
int ItemOf(int32_t type, int32_t form) { return 2 * type - 2 + form; }

// The resource string of a type's form, cut to the 512-unit buffer.
size_t LoadTypeName(int32_t type, int32_t form, char16_t (&buffer)[kTypeNameStringCapacity]) {
  return GetListString(kTypeNameList, ItemOf(type, form), buffer, kTypeNameStringCapacity);
}

// Copies a span of the text, cut to 255 units and to the text itself.
size_t CopyField(char16_t* out, std::u16string_view text, FieldSpan span) {
  // A start past the end gives an empty field instead of a read outside the text. In 10 units, a
  // span at 8 of length 5 is cut to 2.
  const size_t start = std::min<size_t>(span.start, text.size());
  const size_t length = std::min<size_t>({span.length, text.size() - start, kTypeNameFieldCapacity - 1});
  std::copy_n(text.data() + start, length, out);
  out[length] = 0;
  return length;
}

void EnsureIndex() {
  if (!g_index.built) InitTypeNameTable();
}

}  // namespace

// In "a|bc|d" with n = 1, start moves to 2 and the next separator is at 4, so the span is {2, 2}.
// An n of 0 or less skips nothing and gives the first field.
bool FindSeparatedField(int32_t n, std::u16string_view text, char16_t separator, FieldSpan& out) {
  size_t start = 0;
  bool found = true;
  for (int32_t skipped = 0; skipped < n; ++skipped) {
    const size_t at = text.find(separator, start);
    if (at == std::u16string_view::npos) {
      start = 0;
      found = false;
      break;
    }
    start = at + 1;
  }
  size_t end = text.find(separator, start);
  if (end == std::u16string_view::npos) end = text.size();
  // Spans hold 16-bit values, so larger offsets are clamped instead of wrapping.
  out.start = static_cast<uint16_t>(std::min<size_t>(start, UINT16_MAX));
  out.length = static_cast<uint16_t>(std::min<size_t>(end - start, UINT16_MAX));
  return found;
}

void InitTypeNameTable() {
  char16_t separator[8] = {};
  GetListString(kApplicationTextList, kSeparatorItem, separator, std::size(separator));
  g_index.separator = separator[0] != 0 ? separator[0] : u'|';
  for (int32_t type = kFirstTypeNameType; type <= kLastTypeNameType; ++type) {
    for (int32_t form = 0; form < kTypeNameForms; ++form) {
      char16_t buffer[kTypeNameStringCapacity];
      const size_t length = LoadTypeName(type, form, buffer);
      const std::u16string_view text(buffer, length);
      for (int32_t field = 0; field < kIndexedTypeNameFields; ++field) {
        // The answer is ignored, so a field that the string lacks is indexed as its first field.
        FindSeparatedField(field, text, g_index.separator, g_index.fields[type][form][field]);
      }
    }
  }
  g_index.built = true;
  // Cached answers were cut with the earlier index and separator, so they go when these are
  // rebuilt.
  ClearTypeNameCache();
}

size_t GetTypeNameField(char16_t* out, int32_t type, int32_t form, int32_t field) {
  out[0] = 0;
  if (type < kFirstTypeNameType || type > kLastTypeNameType) return 0;
  if (form < 0 || form >= kTypeNameForms) return 0;
  // Done before the lookup, so that a negative field shares the record of field 0 and cannot match
  // the -1 of an unfilled one.
  if (field < 0) field = 0;
  EnsureIndex();
  for (const TypeNameCacheRecord& record : g_cache.records) {
    if (record.field >= 0 && record.type == type && record.form == form && record.field == field) {
      std::copy_n(record.text, record.length + 1, out);
      return static_cast<size_t>(record.length);
    }
  }
  char16_t buffer[kTypeNameStringCapacity];
  const size_t length = LoadTypeName(type, form, buffer);
  const std::u16string_view text(buffer, length);
  FieldSpan span;
  // A miss loads the string in either case; the index spares only the search for separators.
  if (field < kIndexedTypeNameFields) {
    span = g_index.fields[type][form][field];
  } else {
    FindSeparatedField(field, text, g_index.separator, span);
  }
  TypeNameCacheRecord& record = g_cache.records[g_cache.next];
  // Fills go round 0, 1, 2, 0 and a hit leaves this alone, so the record replaced is the oldest
  // filled, even if it was just used.
  g_cache.next = (g_cache.next + 1) % 3;
  record.type = type;
  record.form = form;
  record.field = field;
  record.length = static_cast<int32_t>(CopyField(record.text, text, span));
  std::copy_n(record.text, record.length + 1, out);
  return static_cast<size_t>(record.length);
}

std::u16string GetTypeNameField(int32_t type, int32_t form, int32_t field) {
  char16_t out[kTypeNameFieldCapacity];
  const size_t length = GetTypeNameField(out, type, form, field);
  return std::u16string(out, length);
}

size_t GetStringListField(int32_t item, int32_t list, char16_t* out, int32_t field) {
  out[0] = 0;
  // Needed for the separator alone; answers from this function are not cached.
  EnsureIndex();
  char16_t buffer[kTypeNameStringCapacity];
  const size_t length = GetListString(list, item, buffer, kTypeNameStringCapacity);
  const std::u16string_view text(buffer, length);
  FieldSpan span;
  FindSeparatedField(std::max(field, 0), text, g_index.separator, span);
  return CopyField(out, text, span);
}

char16_t TypeNameSeparator() {
  EnsureIndex();
  return g_index.separator;
}

// This is the live cache, so later lookups and clearing show through the reference.
const TypeNameCache& TypeNameCacheState() { return g_cache; }

void ClearTypeNameCache() { g_cache = TypeNameCache{}; }

}  // namespace vgp
