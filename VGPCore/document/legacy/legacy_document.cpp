// Reading an older binary document: the header, the object list and the
// trailing sections of native files.

#include "VGPCore/document/legacy/legacy_document.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/parent_genera_report.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/legacy_simplified.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/stored_font_entry.h"
#include "VGPCore/document/legacy/legacy_maps.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Turns the bytes of an old document into a live sketch with one cursor: first the header, then
// the numbered objects, then, in little-endian files only, the trailing sections with the font
// table. The shared LegacyReader carries the byte order, version and code page from the header to
// the later steps, so the header must be read first. Font names are known only after the last
// object, so objects wait in oldFonts with their old font numbers, and caption layout waits until
// the fonts are settled. A failure in the header or in an object ends the read, while a damaged
// trailer does not.
constexpr char kNativeMagic[4] = {'V', 'G', 'P', 'k'};
constexpr int32_t kNativeCodePageRow = 3;
constexpr int32_t kBigEndianCodePageRow = 2;
constexpr int16_t kWindowFrame = 16;
constexpr int16_t kSidePaletteWidth = 32;
constexpr uint32_t kProgressBytesPerStep = 16;
constexpr uint16_t kTrailerEnd = 0;
constexpr uint16_t kFontTableTag = 2001;
constexpr size_t kFontEntryBytes = 34;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kBackgroundColor = 7;
constexpr int32_t kDefaultFont = 1;

int16_t I16(const uint8_t* p) { return static_cast<int16_t>(LegacyU16(p)); }

}  // namespace

// Builds the value from single bytes, so neither the host's byte order nor the alignment of p
// matters: 34 12 gives 0x1234. Big-endian records can be read with it once SwapRecordBytes has
// turned them.
uint16_t LegacyU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t LegacyU32(const uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
float LegacyF32(const uint8_t* p) {
  const uint32_t bits = LegacyU32(p);
  float f = 0;
  std::memcpy(&f, &bits, 4);
  return f;
}
// For words taken straight from the cursor and still in the file's order. Fields that a swap
// layout has already turned need LegacyU16, or they would be swapped twice.
uint16_t FileU16(const LegacyReader& reader, const uint8_t* p) {
  return reader.bigEndian ? static_cast<uint16_t>((p[0] << 8) | p[1]) : LegacyU16(p);
}

// Leaves the bytes little-endian in out, whichever order the file has, so callers can use one set
// of readers. When the data runs short, out keeps its former content.
int32_t ReadSwapped(LegacyReader& reader, size_t count, std::span<const SwapStep> layout, std::vector<uint8_t>& out) {
  const uint8_t* bytes = nullptr;
  if (!reader.cursor.Take(count, bytes)) return kResultDamaged;
  out.assign(bytes, bytes + count);
  if (reader.bigEndian) SwapRecordBytes(out, layout);
  return kResultOk;
}

// Both generations are brought into one little-endian header image, so a single set of offsets
// serves the rest of the function. An unknown unit byte changes the result but does not stop the
// remaining fields from being set.
int32_t LegacyDoc_ReadHeader(LegacyReader& reader, LegacyHeader& header, CoreDocument* document, Sketch* sketch) {
  reader.codePage = 0;
  reader.cursor.SeekTo(0);
  const uint8_t* magic = nullptr;
  if (!reader.cursor.Take(4, magic)) return kResultEndOfData;
  std::array<uint8_t, kLegacyHeaderBytes>& h = header.bytes;
  if (std::memcmp(magic, kNativeMagic, 4) == 0) {
    reader.bigEndian = false;
    const uint8_t* bytes = nullptr;
    // In a native file the header image starts after the magic; the four magic bytes are not part
    // of it.
    if (!reader.cursor.Take(kLegacyHeaderBytes, bytes)) return kResultEndOfData;
    std::memcpy(h.data(), bytes, kLegacyHeaderBytes);
    if (LegacyU16(&h[legacy_header::kSizeMark]) != kNativeHeaderMark) return kReadUnreadableVersion;
  } else {
    reader.bigEndian = true;
    reader.scratch.fill(0);
    const int32_t read =
        ReadFieldTable(kBigEndianHeaderBytes, reader.cursor, BigEndianHeaderFields(), h, reader.scratch);
    if (read != kResultOk) return read;
    // The four bytes taken to look for a magic were the start of this header, so they go back to
    // its front before the swaps run over the image.
    std::memcpy(h.data(), magic, 4);
    SwapRecordBytes(std::span(h).first(kLegacyHeaderSplit), HeaderFirstLayout());
    SwapRecordBytes(std::span(h).subspan(kLegacyHeaderSplit), HeaderSecondLayout());
  }
  header.objectCount = LegacyU32(&h[legacy_header::kObjectCount]);
  header.version = LegacyU16(&h[legacy_header::kVersion]);
  // Checked before the count sizes the object table and is narrowed to int32_t. Versions 10, 11
  // and 12 pass.
  if (header.objectCount >= kLegacyObjectLimit || header.version < 10 || header.version > 12) {
    return kReadUnreadableVersion;
  }
  reader.version = header.version;

  int16_t left = I16(&h[legacy_header::kWindow]);
  int16_t top = I16(&h[legacy_header::kWindow + 2]);
  int32_t width = I16(&h[legacy_header::kWindow + 4]);
  int32_t height = I16(&h[legacy_header::kWindow + 6]);
  if (reader.bigEndian) {
    // The stored rectangle is the window's frame; its position comes apart.
    std::array<uint8_t, 4> position{};
    std::copy_n(reader.scratch.begin(), 4, position.begin());
    SwapRecordBytes(position, OneLongLayout());
    // Here width and height still hold the right and bottom edges. With left 10, right 552 and no
    // side palette the width is 552 - 10 - 16 = 526; with the palette it is 494.
    width = width - left - kWindowFrame - (h[legacy_header::kSidePalette] ? kSidePaletteWidth : 0);
    height = height - top - kWindowFrame;
    left = I16(&position[0]);
    top = I16(&position[2]);
  }
  // A rectangle with crossed edges would give a negative size, which becomes 0 here instead of a
  // huge number in the document's unsigned fields.
  width = std::clamp<int32_t>(width, 0, INT16_MAX);
  height = std::clamp<int32_t>(height, 0, INT16_MAX);

  sketch->objectCount = static_cast<int32_t>(header.objectCount);
  // The far edges are capped before the cast: left 100 with width 32767 would make 32867 and wrap
  // to a negative edge, so 32767 is stored.
  sketch->visibleRect = Rect16{left, top, static_cast<int16_t>(std::min<int32_t>(left + width, INT16_MAX)),
                               static_cast<int16_t>(std::min<int32_t>(top + height, INT16_MAX))};
  SketchDefaults& prefs = sketch->preferences;
  prefs.precisions[0] = LegacyU16(&h[legacy_header::kDistancePrecision]);
  prefs.precisions[1] = LegacyU16(&h[legacy_header::kAnglePrecision]);
  prefs.precisions[2] = LegacyU16(&h[legacy_header::kOtherPrecision]);
  int32_t result = kResultOk;
  // A unit byte without a counterpart keeps the sketch's own unit.
  if (const auto unit = LegacyAngleUnit(h[legacy_header::kAngleUnit])) {
    prefs.angleUnit = *unit;
  } else {
    result = kResultRecordLonger;
  }
  if (const auto unit = LegacyDistanceUnit(h[legacy_header::kDistanceUnit])) {
    prefs.distanceUnit = *unit;
  } else {
    result = kResultRecordLonger;
  }
  prefs.colorScheme[kBackgroundColor] = kWhite;
  if (document) {
    document->windowWidth = static_cast<uint16_t>(width);
    document->windowHeight = static_cast<uint16_t>(height);
  }
  reader.gridOption = h[legacy_header::kGridOption] != 0;
  reader.snapToGrid = h[legacy_header::kSnapToGrid] != 0;

  const PreferencesRecord& global = GlobalPreferences();
  // Must be set before the first text is decoded. The user's preference wins over the row chosen
  // by byte order.
  reader.codePage = global.useOldDocumentCodePage ? global.oldDocumentCodePage
                                                  : (reader.bigEndian ? kBigEndianCodePageRow : kNativeCodePageRow);
  return result;
}

// Walks sections made of a two-byte tag, a four-byte length and the data, stepping over unknown
// tags by their length. Afterwards each object waiting in oldFonts gets a font field, even when
// the sections were damaged.
int32_t LegacyDoc_ReadTrailer(LegacyReader& reader, Sketch* sketch) {
  (void)sketch;
  std::map<int32_t, int16_t> fonts;
  bool haveTable = false;
  int32_t result = kResultOk;
  for (;;) {
    // A file that simply ends has no more sections.
    if (reader.cursor.Remaining() == 0) break;
    const uint8_t* head = nullptr;
    if (!reader.cursor.Take(6, head)) {
      result = kResultDamaged;
      break;
    }
    const uint16_t tag = LegacyU16(head);
    const uint32_t length = LegacyU32(head + 2);
    if (tag == kTrailerEnd) break;
    const uint8_t* data = nullptr;
    if (!reader.cursor.Take(length, data)) {
      result = kResultDamaged;
      break;
    }
    if (tag != kFontTableTag) continue;
    haveTable = true;
    // A tail shorter than one entry is ignored: 70 bytes hold two entries and 2 spare bytes. If a
    // font number occurs twice, the later entry wins.
    for (size_t i = 0; i + kFontEntryBytes <= length; i += kFontEntryBytes) {
      fonts[LegacyU16(data + i)] = MapMacFontName(std::span(data + i, kFontEntryBytes));
    }
  }
  const bool failed = result != kResultOk;
  for (auto& [object, oldFont] : reader.oldFonts) {
    int16_t field = kDefaultFont;
    // After damage, entries already collected are not used and the waiting objects take the
    // default font.
    if (!failed && oldFont != 0) {
      const auto found = fonts.find(oldFont);
      // An entry the table lacks takes the first font; the document opens.
      if (found != fonts.end()) {
        field = found->second;
      } else if (haveTable) {
        result = CombineResults(result, kResultRecordLonger);
      }
    }
    object->appearance.fields[kStyleFont] = field;
  }
  // A damaged trailer does not refuse the objects already read.
  return failed ? kResultRecordLonger : result;
}

namespace {

// Appearance classes 0 to 5 carry a caption laid out in the object's style.
constexpr int32_t kLastCaptionAppearanceClass = 5;

int32_t ReadAll(LegacyReader& reader, const SketchProgress* progress, Sketch* sketch, CoreDocument* document) {
  LegacyHeader header;
  int32_t result = LegacyDoc_ReadHeader(reader, header, document, sketch);
  if (IsFailure(result)) return result;
  if (!reader.objects.Create(header.objectCount)) return kResultOutOfMemory;
  // Numbers start at 1 because parent lists count that way and refuse 0. A parent must have a
  // smaller number than its child, so objects are read in file order.
  for (uint32_t number = 1; number <= header.objectCount; ++number) {
    // Both the pointer and the callback behind it may be empty. Progress is counted in steps of 16
    // bytes, so position 4800 reports 300.
    if (progress && *progress) (*progress)(static_cast<uint32_t>(reader.cursor.Position() / kProgressBytesPerStep));
    bool stop = false;
    result = CombineResults(result, LegacyDoc_ReadObject(reader, stop, number));
    if (IsFailure(result)) return result;
    if (stop) {
      // The object that stopped the read is not counted: a stop at number 6 leaves 5.
      sketch->objectCount = static_cast<int32_t>(number - 1);
      break;
    }
  }
  if (!reader.bigEndian) {
    result = CombineResults(result, LegacyDoc_ReadTrailer(reader, sketch));
  } else {
    // No font table is read for these files, yet the field must be filled before the captions are
    // laid out below.
    for (auto& entry : reader.oldFonts) entry.first->appearance.fields[kStyleFont] = kDefaultFont;
  }
  // Captions are laid out once their style is whole, font included: a
  // button whose caption came from the file was never laid out at all, and
  // kept a face without width that no press could hit.
  for (auto& entry : reader.oldFonts) {
    GObj* object = entry.first;
    if (ObjectAppearanceClass(object) <= kLastCaptionAppearanceClass && !IsTextRow(ConstraintRow{object->constraint})) {
      GObj_RefreshLayout(object);
      // As the current format's reader does, in the label's final style: a
      // label the file placed goes to its place, one it did not is placed,
      // so that a save and an open show it where it is now.
      PlaceLabelAfterRead(object);
    }
  }
  // The file's snapping choice is applied only when a coordinate system was read; otherwise the
  // sketch keeps its own setting.
  if (reader.coordinateSystem) sketch->snapToGrid = reader.snapToGrid ? 1 : 0;
  return result;
}

}  // namespace

int32_t LegacyDoc_ReadBytes(const SketchProgress* progress, Sketch* sketch, std::span<const uint8_t> file,
                            CoreDocument* document) {
  // A damaged file can hold thousands of objects whose parents do not fit:
  // one line for the whole read, whoever asked for it.
  const ParentGeneraReportScope mismatches;
  LegacyReader reader(file);
  reader.sketch = sketch;
  // The result is held so that the simplifications gathered so far are noted even after a failed
  // read.
  const int32_t result = ReadAll(reader, progress, sketch, document);
  NoteLegacySimplified(reader.simplified);
  return result;
}

// Loads the whole stream into memory, since the readers move the cursor back as well as forward.
// The seek makes the read start at the beginning, wherever the stream stood.
int32_t LegacyDoc_Read(const SketchProgress* progress, Sketch* sketch, StreamHandle handle, CoreDocument* document) {
  uint32_t size = 0;
  if (const int32_t r = Stream_GetSize(handle, size); r != kResultOk) return r;
  if (const int32_t r = Stream_Seek(handle, 0, 0); r != kResultOk) return r;
  std::vector<uint8_t> file;
  try {
    file.resize(size);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  if (const int32_t r = Stream_Read(handle, file.data(), file.size()); r != kResultOk) return r;
  return LegacyDoc_ReadBytes(progress, sketch, file, document);
}

void RegisterLegacyDocumentReader() { SetLegacyDocumentReader(&LegacyDoc_Read); }
void UnregisterLegacyDocumentReader() { SetLegacyDocumentReader(nullptr); }

}  // namespace vgp
