// The shared text-style table: building it for a write, its records, and
// rebuilding it while a stream is read.

#include "VGPCore/document/file/text_style_table.h"

#include <algorithm>
#include <memory>
#include <new>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/document/file/stored_font_entry.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/texts/text_dependency_ops.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp {

namespace {

// Objects of these appearance classes and above show no caption style.
constexpr int32_t kFirstClassWithoutStyle = 6;
// Older streams carry no font records: their styles start from a 12-point
// plain style whose font is slot 0's.
constexpr int16_t kOldStyleSize = 12;
// Compared with recordVersion when a stream is read.
constexpr int32_t kFirstVersionWithFontRecords = 3;
// Compared with fileVersion when a stream is written; below it only the font records go out.
constexpr int32_t kFirstFileVersionWithStyleRecords = 4;

// Null while no stream is being written or read. The functions that need the table answer
// kResultInternal, an empty span or a default style in that case.
std::unique_ptr<std::vector<SharedStyleEntry>> g_styles;

// Opens the style table and the font slots as a pair: if the slots cannot be opened, the new style
// table is dropped again, so neither exists alone.
bool NewTables() {
  try {
    g_styles = std::make_unique<std::vector<SharedStyleEntry>>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (OpenStreamFontSlots()) return true;
  g_styles.reset();
  return false;
}

// Finds a style equal in all its fields or appends it, so that styles A, B, A get the indexes 0,
// 1, 0. Indexes are positions in the table and entries are never removed singly, so an index stays
// valid until the table is freed.
int32_t AddStyle(const MfsStyle& style, int32_t& index) {
  auto& styles = *g_styles;
  const auto found = std::find_if(styles.begin(), styles.end(), [&](const auto& e) { return e.style == style; });
  if (found != styles.end()) {
    index = static_cast<int32_t>(found - styles.begin());
    return kResultOk;
  }
  int32_t slot = 0;
  // The style keeps its font number from this machine's list, while the entry notes the slot that
  // is stored in its place.
  if (const int32_t error = AddFontSlot(style[kStyleFont], slot); error != kResultOk) return error;
  try {
    styles.push_back({style, static_cast<int16_t>(slot)});
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  index = static_cast<int32_t>(styles.size() - 1);
  return kResultOk;
}

// Printing a caption to gather its fonts: every font a style node names gets
// a slot, and the first failure is kept for the caller.
uint32_t GatherFont(int font, MfsPrintOptions* options) {
  int32_t& result = *static_cast<int32_t*>(options->userData);
  int32_t slot = 0;
  // An error does not stop the printing; it waits in the caller's result, and later errors do not
  // replace it.
  if (const int32_t error = AddFontSlot(static_cast<int16_t>(font), slot); error != kResultOk && result == kResultOk) {
    result = error;
  }
  return static_cast<uint32_t>(slot);
}

// Finds fonts used within a styled text by printing the caption with GatherFont as the font
// callback; only the slots it adds matter here. Kinds without a caption printer have nothing to
// gather.
int32_t AddFontsInsideTexts(GObj* object) {
  const TextDependencyOps* ops = TextDependencyOpsOf(object);
  if (ops == nullptr || ops->printCaption == nullptr) return kResultOk;
  int32_t result = kResultOk;
  MfsPrintOptions options;
  options.font = GatherFont;
  options.userData = &result;
  try {
    ops->printCaption(object, &options);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  return result;
}

int32_t AddStylesOf(GObj* object, int32_t& index) {
  // Set first, so that an object without a style succeeds with -1; its inner texts are not
  // searched for fonts either.
  index = -1;
  if (ObjectAppearanceClass(object) >= kFirstClassWithoutStyle) return kResultOk;
  if (const int32_t error = AddStyle(GetObjectTextStyle(object), index); error != kResultOk) return error;
  return AddFontsInsideTexts(object);
}

// The font of a slot read from a stream; slot 0 stands in for anything out of
// range, and an empty table gives the list's first font.
int16_t FontOfStoredSlot(int32_t slot) {
  const std::span<const int16_t> fonts = StreamFontSlots();
  if (fonts.empty()) return 1;
  if (slot < 0 || static_cast<size_t>(slot) >= fonts.size()) slot = 0;
  return fonts[static_cast<size_t>(slot)];
}

// Reads the next record when its tag is the one asked for.
int32_t ReadIfNext(StreamHandle handle, uint32_t tag, RecordView& record, bool& found) {
  found = Stream_PeekTag(handle) == tag;
  if (!found) return kResultOk;
  return Stream_ReadNextRecord(handle, record);
}

}  // namespace

MfsStyle GetObjectTextStyle(GObj* object) {
  const TextDependencyOps* ops = TextDependencyOpsOf(object);
  const ObjectAppearance* appearance = ops && ops->styleAddress ? ops->styleAddress(object) : nullptr;
  // Covers kinds without a text-dependency record, those without a styleAddress and those whose
  // styleAddress gives null for this object.
  if (appearance == nullptr) appearance = &object->appearance;
  MfsStyle style;
  std::copy(std::begin(appearance->fields), std::end(appearance->fields), style.field.begin());
  return style;
}

// On success indexes runs parallel to objects, with an entry of -1 where there is no style. On
// failure it is emptied and both tables are freed, so no half-built table can be written.
int32_t BuildSharedStyleTable(std::span<GObj* const> objects, std::vector<int32_t>& indexes) {
  indexes.clear();
  if (!NewTables()) return kResultOutOfMemory;
  int32_t result = kResultOk;
  try {
    indexes.reserve(objects.size());
    for (GObj* object : objects) {
      int32_t index = -1;
      if ((result = AddStylesOf(object, index)) != kResultOk) break;
      indexes.push_back(index);
    }
  } catch (const std::bad_alloc&) {
    result = kResultOutOfMemory;
  }
  if (result != kResultOk) {
    FreeSharedStyleTable();
    indexes.clear();
  }
  return result;
}

// Writes fonts first and styles second. A slot is nothing but the position of its font record, and
// ReadTextStyleRecords checks slots against the fonts already read.
int32_t WriteSharedStyleTable(StreamHandle handle, const FormatDescriptor& format) {
  if (!g_styles) return kResultInternal;
  std::vector<uint8_t> buffer;
  for (const int16_t font : StreamFontSlots()) {
    // The entry is stored in the room the encoder asks for, rounded up to even;
    // the bytes past the name's zero are zeros.
    const auto length = static_cast<uint32_t>(AlignToEven(EncodeFontEntryUtf8(font, nullptr)));
    try {
      buffer.assign(length + 10, 0);
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    // A font beyond the list has length 0 and still gets an empty record; leaving it out would
    // shift the slots of all fonts after it. MapMacFontName reads such a record as font 1.
    if (length != 0) EncodeFontEntryUtf8(font, buffer.data());
    if (const int32_t error = Stream_WriteRecord(handle, kFontNameTag, buffer.data(), length); error != kResultOk) {
      return error;
    }
  }
  if (format.fileVersion < kFirstFileVersionWithStyleRecords) return kResultOk;
  for (const SharedStyleEntry& entry : *g_styles) {
    uint8_t record[kTextStyleRecordSize];
    CopyTextStyleRecord(entry.style, entry.slot, record);
    if (const int32_t error = Stream_WriteRecord(handle, kTextStyleTag, record, sizeof record); error != kResultOk) {
      return error;
    }
  }
  return kResultOk;
}

int32_t PrepareSharedStyleTable(const FormatDescriptor& format) {
  if (!NewTables()) return kResultOutOfMemory;
  // An empty entry maps to font field 1, which becomes slot 0 for streams without font records.
  if (format.recordVersion < kFirstVersionWithFontRecords) return AppendFontSlot(MapMacFontName({}));
  return kResultOk;
}

int32_t ReadFontNameRecords(StreamHandle handle) {
  if (!g_styles) return kResultInternal;
  for (;;) {
    RecordView record;
    bool found = false;
    if (const int32_t error = ReadIfNext(handle, kFontNameTag, record, found); error != kResultOk || !found) {
      return error;
    }
    // A name this machine lacks still passes on a font field, so its record is not skipped and
    // later fonts keep their places.
    if (const int32_t error = AppendFontSlot(MapMacFontName({record.payload, record.length})); error != kResultOk) {
      return error;
    }
  }
}

// Call after ReadFontNameRecords, because each stored slot is checked against the font slots and
// turned into a font here.
int32_t ReadTextStyleRecords(StreamHandle handle) {
  if (!g_styles) return kResultInternal;
  for (;;) {
    RecordView record;
    bool found = false;
    if (const int32_t error = ReadIfNext(handle, kTextStyleTag, record, found); error != kResultOk || !found) {
      return error;
    }
    // A short record keeps the missing fields at 0 (inherit).
    uint8_t bytes[kTextStyleRecordSize] = {};
    std::copy_n(record.payload, std::min<size_t>(record.length, sizeof bytes), bytes);
    int16_t slot = 0;
    // Braces evaluate their parts from left to right, so ReadTextStyleRecord has set slot before
    // it is copied into the entry.
    SharedStyleEntry entry{ReadTextStyleRecord(bytes, slot), slot};
    if (slot < 0 || static_cast<size_t>(slot) >= StreamFontSlots().size()) entry.slot = 0;
    // The style just read holds the stored slot in its font field; from here on it holds a font
    // field of this machine's list.
    entry.style[kStyleFont] = FontOfStoredSlot(entry.slot);
    try {
      g_styles->push_back(entry);
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
  }
}

// Stores the low 16 bits, so an index of -1 would be written as 65535.
int32_t WriteObjectStyleIndex(StreamHandle handle, int32_t index) {
  uint8_t payload[2];
  StoreLe16(payload, static_cast<uint16_t>(index));
  return Stream_WriteRecord(handle, kObjectStyleIndexTag, payload, sizeof payload);
}

// Spells the style out instead of naming its index, so the table must still exist and -1 is
// refused.
int32_t WriteObjectStyleOld(StreamHandle handle, int32_t index) {
  if (!g_styles || index < 0 || static_cast<size_t>(index) >= g_styles->size()) return kResultInternal;
  const SharedStyleEntry& entry = (*g_styles)[static_cast<size_t>(index)];
  // Only the value 2 sets a bit; other values are stored as off. Weight and underline at 2 with
  // another slant give 1 + 4 = 5.
  const uint16_t flags = (entry.style[kStyleWeight] == 2 ? 1 : 0) | (entry.style[kStyleSlant] == 2 ? 2 : 0) |
                         (entry.style[kStyleUnderline] == 2 ? 4 : 0);
  uint8_t payload[6];
  StoreLe16(payload, flags);
  StoreLe16(payload + 2, static_cast<uint16_t>(entry.style[kStyleSize]));
  StoreLe16(payload + 4, static_cast<uint16_t>(entry.slot + 1));
  return Stream_WriteRecord(handle, kObjectStyleOldTag, payload, sizeof payload);
}

MfsStyle StyleOfIndexPayload(std::span<const uint8_t> payload) {
  uint8_t bytes[2] = {};
  // A payload of fewer than two bytes is filled up with zeros, so a single byte 3 reads as index
  // 3.
  std::copy_n(payload.data(), std::min(payload.size(), sizeof bytes), bytes);
  const uint16_t index = LoadLe16(bytes);
  if (g_styles && index < g_styles->size()) return (*g_styles)[index].style;
  return MfsStyle{};
}

// Starts from slot 0's font, size 12 and no flags, then replaces what the record holds. A 4-byte
// payload thus sets flags and size and keeps slot 0's font.
MfsStyle StyleOfOldPayload(std::span<const uint8_t> payload) {
  MfsStyle style;
  style[kStyleFont] = FontOfStoredSlot(0);
  // A short record applies only the words it holds.
  const uint8_t* bytes = payload.data();
  CompactTextStyle compact{0, kOldStyleSize};
  if (payload.size() >= 2) compact.flags = LoadLe16(bytes);
  if (payload.size() >= 4) compact.size = static_cast<int16_t>(LoadLe16(bytes + 2));
  ExpandCompactTextStyle(style, compact);
  // The slot is stored one up, 0 meaning none; a slot the table lacks keeps slot 0's font.
  const int32_t slot = payload.size() >= 6 ? LoadLe16(bytes + 4) - 1 : -1;
  if (slot >= 0 && static_cast<size_t>(slot) < StreamFontSlots().size()) style[kStyleFont] = SlotToFont(slot);
  return style;
}

// The span points into the table itself, so it must not be kept across adding a style or freeing
// the table.
std::span<const SharedStyleEntry> SharedStyles() {
  return g_styles ? std::span<const SharedStyleEntry>(*g_styles) : std::span<const SharedStyleEntry>();
}

void FreeSharedStyleTable() {
  g_styles.reset();
  CloseStreamFontSlots();
}

void CopyTextStyleRecord(const MfsStyle& source, int16_t fontField, uint8_t* destination) {
  StoreLe16(destination, static_cast<uint16_t>(fontField));
  // Starts at 1 because field 0, the font, was stored above from fontField. Field i lies at byte 2
  // * i, and the destination needs kTextStyleRecordSize bytes.
  for (int i = 1; i < kStyleScriptLevel; ++i) StoreLe16(destination + 2 * i, static_cast<uint16_t>(source[i]));
}

// The source must hold all 20 bytes; ReadTextStyleRecords pads short records for this. The
// returned style still has the stored value in its font field, which the caller has to replace.
MfsStyle ReadTextStyleRecord(const uint8_t* source, int16_t& fontField) {
  MfsStyle style;
  for (int i = 0; i < kStyleScriptLevel; ++i) style[i] = static_cast<int16_t>(LoadLe16(source + 2 * i));
  fontField = style[kStyleFont];
  return style;
}

}  // namespace vgp
