#pragma once
// The names of the object types. Each type 1..89 has a singular form (short
// name, name with its counting word, full name) and a plural form, each one
// resource string of fields joined by a separator. Messages, descriptions and
// menus ask for single fields over and over, so the fields of every string
// are indexed once and the last three answers are kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

inline constexpr int32_t kFirstTypeNameType = 1;
inline constexpr int32_t kLastTypeNameType = 89;
inline constexpr int32_t kTypeNameForms = 2;           // 0 singular, 1 plural
inline constexpr int32_t kIndexedTypeNameFields = 6;   // fields 0..5 are indexed
inline constexpr size_t kTypeNameFieldCapacity = 256;  // 255 units and the terminator
inline constexpr size_t kTypeNameStringCapacity = 512;
inline constexpr int kTypeNameList = 0;

struct FieldSpan {
  uint16_t start = 0;
  uint16_t length = 0;
};

struct TypeNameCacheRecord {
  int32_t type = 0;
  int32_t form = 0;
  int32_t field = -1;  // -1: the record holds nothing yet
  int32_t length = 0;
  char16_t text[kTypeNameFieldCapacity] = {};
};

struct TypeNameCache {
  TypeNameCacheRecord records[3];
  int32_t next = 0;  // the record the next miss fills
};

// Reads the field separator and indexes fields 0..5 of every type's two forms.
void InitTypeNameTable();

// Skips n separators of the text; the field runs from there to the next
// separator or the end. With fewer than n separators the field is the first
// one and the answer false.
bool FindSeparatedField(int32_t n, std::u16string_view text, char16_t separator, FieldSpan& out);

// One field of one form of a type's name into out (kTypeNameFieldCapacity
// units): at most 255 characters and a terminator. A type outside 1..89 gives
// the empty text. Answers the length.
size_t GetTypeNameField(char16_t* out, int32_t type, int32_t form, int32_t field);
std::u16string GetTypeNameField(int32_t type, int32_t form, int32_t field);

// Field n of item `item` of string list `list` into out (kTypeNameFieldCapacity
// units), at most 255 characters and a terminator. Answers the length.
size_t GetStringListField(int32_t item, int32_t list, char16_t* out, int32_t field);

// The field separator (the index is built on first use).
char16_t TypeNameSeparator();
// The cache as it stands; for tests and diagnostics.
const TypeNameCache& TypeNameCacheState();
// Empties the cache (the index stays).
void ClearTypeNameCache();

}  // namespace vgp
