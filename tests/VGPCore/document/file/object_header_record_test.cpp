// The object header record: its sizes by file version, the file-code maps in
// both directions, the limits of the older formats and the reader's defaults
// and replacements.

#include "VGPCore/document/file/object_header_record.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {
namespace {

// Checks the object header record at three levels: the tables between file codes and rows, the
// encoder and the decoder. The code tables are spelled out here and compared in both directions,
// so a changed code that would misread stored files fails. The encoder tests go through the sizes
// of 28, 16 and 12 bytes and what the older versions fold, report or refuse. The decoder tests
// feed it records built field by field and check defaults, replacements and dropped objects.
constexpr int32_t kNone = -1;

// The construction file codes, code by code from 0 to 127, as stored files
// use them (kNone: no construction).
std::vector<int32_t> ConstructionMap() {
  // The position in the vector is the code and the entry is its row, so the order of these calls
  // is the data. Where rows stop running in step with codes a new run or list begins: code 16
  // already means row 20.
  std::vector<int32_t> map;
  auto run = [&](int32_t first, int32_t last) {
    for (int32_t row = first; row <= last; ++row) map.push_back(row);
  };
  auto list = [&](std::initializer_list<int32_t> rows) { map.insert(map.end(), rows); };
  run(0, 15);
  run(20, 27);
  run(29, 31);
  run(33, 35);
  run(37, 48);
  run(50, 74);
  // These are codes 67 to 69; the run after them ends with row 89 at code 75, which a case below
  // uses as a code that version 1 cannot hold.
  list({77, 81, 80});
  run(84, 89);
  list({16, 18});
  run(90, 96);
  list({98, 102, 103, 19, 17});
  run(104, 107);
  // Row 109 lands on code 94. The five empty entries are codes 103 to 107, and the reading tests
  // take 103 and 104 from them as codes without a construction.
  list({109, 110, 113, 108, 112, 97, 99, 114, 115, kNone, kNone, kNone, kNone, kNone, 100, 78, 79, 82, 83});
  run(116, 119);
  list({28, 32, 36, 49, 120, 101, 111, 75, 76, 121, 122});
  return map;
}

// The genus file codes from 0 to 99.
std::vector<int32_t> GenusMap() {
  std::vector<int32_t> map;
  auto run = [&](int32_t first, int32_t last) {
    for (int32_t row = first; row <= last; ++row) map.push_back(row);
  };
  auto list = [&](std::initializer_list<int32_t> rows) { map.insert(map.end(), rows); };
  run(0, 19);
  // Ten codes have no genus: 20 to 22, 24 to 26 and 29 to 32. Code 25 serves below as the unused
  // one.
  list({kNone, kNone, kNone, 20, kNone, kNone, kNone, 21, 22, kNone, kNone, kNone, kNone});
  run(28, 50);
  run(53, 56);
  run(77, 80);
  list({51, 52, 23, 24, 26, 27, 57, 25});
  run(81, 83);
  list({58, 59, 61, 62});
  run(64, 69);
  run(84, 87);
  run(70, 72);
  // Row 88 lands on code 92 here, and further down row 63 lands on code 98; both are folded into
  // lower codes by the older formats.
  list({88, 89});
  run(73, 75);
  list({60, 63, 76});
  return map;
}

TEST(ObjectHeaderFileCodes, ConstructionCodesMapAsStoredFilesUseThemBothWays) {
  const std::vector<int32_t> map = ConstructionMap();
  // Guards the indexing below and catches an entry added to or lost from the table, which would
  // shift every code after it.
  ASSERT_EQ(map.size(), 128u);
  for (int32_t code = 0; code < 128; ++code) {
    SCOPED_TRACE(code);
    const ConstraintRow row = ConstraintRowFromCode(ConstraintCode{code});
    // The marker -1 belongs to this table alone; the code under test answers with its own
    // no-construction row, so the two are matched here and not compared as numbers.
    if (map[code] == kNone) {
      EXPECT_EQ(row, kNoConstraintRow);
      continue;
    }
    EXPECT_EQ(row, ConstraintRow{map[code]});
    ASSERT_TRUE(ConstraintCodeOf(row).has_value());
    EXPECT_EQ(*ConstraintCodeOf(row), ConstraintCode{code});
  }
  // Past the table the lookup must still answer with no construction, up to 65535, the largest
  // value a 16-bit field can hold.
  for (int32_t code : {128, 200, 65535}) EXPECT_EQ(ConstraintRowFromCode(ConstraintCode{code}), kNoConstraintRow);
}

TEST(ObjectHeaderFileCodes, GenusCodesMapAsStoredFilesUseThemBothWays) {
  const std::vector<int32_t> map = GenusMap();
  ASSERT_EQ(map.size(), 100u);
  for (int32_t code = 0; code < 100; ++code) {
    SCOPED_TRACE(code);
    const GenusRow row = GenusFromCode(GenusCode{code});
    if (map[code] == kNone) {
      EXPECT_EQ(row, kNoGenus);
      continue;
    }
    EXPECT_EQ(row, GenusRow{map[code]});
    EXPECT_EQ(*GenusCodeOf(row), GenusCode{code});
  }
}

// Takes rows, not file codes: the encoder does the translation. The style is thickness 2, line
// style 1 and point shape 3, and the style traits stay at their default, so the cases built on
// this get no note about a lost style.
ObjectHeaderFields Fields(int32_t constraint, int32_t kind, int32_t genus) {
  ObjectHeaderFields fields;
  fields.constraint = constraint;
  fields.kind = kind;
  fields.genus = genus;
  fields.style = StyleFields{2, 1, 3};
  fields.color = 0x123456;
  fields.opacity = 0.5f;
  fields.layerOrder = 7;
  fields.flags = 0x21;
  return fields;
}

FormatDescriptor Version(int32_t fileVersion, int32_t recordVersion) {
  FormatDescriptor format;
  format.fileVersion = fileVersion;
  format.recordVersion = recordVersion;
  return format;
}

TEST(ObjectHeaderRecord, EachFileVersionWritesItsSizeAndFields) {
  const ObjectHeaderFields fields = Fields(2, 2, 14);  // a segment
  std::vector<uint8_t> out(28, 0xEE);
  // The style packs one nibble per field with the thickness lowest, so {2, 1, 3} becomes 0x312,
  // stored as 12 03. Opacity 0.5 is 0.5 * 65535 = 32767.5, rounded to 0x8000, and the colour
  // 0x123456 is stored as 56 34 12 00.
  ASSERT_EQ(ObjectHeader_Encode(fields, Version(5, 4), out), kResultOk);
  EXPECT_EQ(out, (std::vector<uint8_t>{2,    0, 0,    0,    0, 0, 2, 0, 14, 0, 0x12, 0x03, 0x56, 0x34,
                                       0x12, 0, 0x00, 0x80, 0, 0, 7, 0, 0,  0, 0x21, 0,    0,    0}));
  out.assign(16, 0xEE);
  // Version 4 ends after the colour, and its style field holds a single code, 2 for a medium line,
  // in place of the three nibbles.
  ASSERT_EQ(ObjectHeader_Encode(fields, Version(4, 4), out), kResultOk);
  EXPECT_EQ(out, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 2, 0, 14, 0, 2, 0, 0x56, 0x34, 0x12, 0}));
  out.assign(12, 0xEE);
  // Version 1 ends after the style, so the colour is gone too.
  ASSERT_EQ(ObjectHeader_Encode(fields, Version(1, 1), out), kResultOk);
  EXPECT_EQ(out, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 2, 0, 14, 0, 2, 0}));
  // The buffer is 12 bytes here and version 5 needs 28, so the encoder has to refuse it.
  EXPECT_EQ(ObjectHeader_Encode(fields, Version(5, 4), std::span<uint8_t>(out.data(), 12)), kResultCopyBufferTooSmall);
}

TEST(ObjectHeaderRecord, OlderFormatsFoldOrRefuseWhatTheyCannotCarry) {
  std::vector<uint8_t> out(28);
  // The last column is the genus code found in the record. Code 92 is folded to 63 without a word,
  // whereas folding 98 to 78 is reported in version 4 and refused in version 1.
  const struct {
    const char* what;
    ObjectHeaderFields fields;
    FormatDescriptor format;
    int32_t result;
    uint16_t storedGenus;
  } cases[] = {
      {"construction code 75 in version 1", Fields(89, 11, 26), Version(1, 1), kResultNotSaveable, 0},
      {"genus code 92 in version 1", Fields(0, 1, 88), Version(1, 1), kResultOk, 63},
      {"genus code 92 in version 4", Fields(0, 1, 88), Version(4, 4), kResultOk, 63},
      {"genus code 98 in version 4", Fields(0, 1, 63), Version(4, 4), kResultValueChanged, 78},
      {"genus code 98 in version 1", Fields(0, 1, 63), Version(1, 1), kResultNotSaveable, 0},
      {"kind 12 in version 1", Fields(0, 12, 24), Version(1, 1), kResultNotSaveable, 0},
      {"kind 18 in version 4", Fields(0, 18, 4), Version(4, 4), kResultNotSaveable, 0},
      {"construction code 94 in version 4", Fields(109, 1, 4), Version(4, 4), kResultNotSaveable, 0},
      {"the no-construction row", Fields(124, 1, 4), Version(5, 4), kResultNotSaveable, 0},
      {"the no-genus row", Fields(0, 1, 91), Version(5, 4), kResultNotSaveable, 0},
      {"a kind past the table", Fields(0, 20, 4), Version(5, 4), kResultNotSaveable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ObjectHeader_Encode(c.fields, c.format, out), c.result);
    // A refused object has no record worth reading, so the 0 in the rows of refused cases is never
    // compared.
    if (c.result != kResultNotSaveable) {
      EXPECT_EQ(LoadLe16(out.data() + 8), c.storedGenus);
    }
  }
  // A visibility the old format cannot hold is stored as 1, and the result reports the change.
  ObjectHeaderFields hidden = Fields(0, 1, 4);
  hidden.visibility = 5;
  EXPECT_EQ(ObjectHeader_Encode(hidden, Version(1, 1), out), kResultValueChanged);
  EXPECT_EQ(LoadLe16(out.data() + 2), 1);
}

// The older formats keep three lines (thin dashed, thin solid, medium solid)
// and one point size (small): a width, pattern or size the object's kind draws
// with that reads back otherwise is a value changed to fit, as a folded genus
// is, so that the save tells the user. What the kind does not draw with may
// read back as it will.
TEST(ObjectHeaderRecord, OlderFormatsSayWhenALineStyleOrPointSizeCannotBeKept) {
  constexpr uint32_t kLine = style_trait::kThickness | style_trait::kLineStyle;
  constexpr uint32_t kPoint = style_trait::kPointShape;
  std::vector<uint8_t> out(28);
  // The style triples are thickness (0 hairline, 1 thin, 2 medium, 3 thick), line style (0 dotted,
  // 1 dashed, 2 solid) and point shape (0 dot, 1 small, 2 medium, 3 large). The traits say which
  // of them the object draws with.
  const struct {
    const char* what;
    StyleFields style;
    uint32_t traits;
    FormatDescriptor format;
    int32_t result;
  } cases[] = {
      {"a thick line in version 4", {3, 2, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a hairline in version 4", {0, 2, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a thick dashed line in version 4", {3, 1, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a medium line in version 4", {2, 2, 1}, kLine, Version(4, 4), kResultOk},
      {"a thin line in version 4", {1, 2, 1}, kLine, Version(4, 4), kResultOk},
      {"a thin dashed line in version 4", {1, 1, 1}, kLine, Version(4, 4), kResultOk},
      {"a thin dotted line in version 4", {1, 0, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a medium dashed line in version 4", {2, 1, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a medium dotted line in version 4", {2, 0, 1}, kLine, Version(4, 4), kResultValueChanged},
      {"a point's unused pattern field", {1, 0, 1}, kPoint, Version(4, 4), kResultOk},
      {"a large point in version 4", {1, 2, 3}, kPoint, Version(4, 4), kResultValueChanged},
      {"a medium point in version 4", {1, 2, 2}, kPoint, Version(4, 4), kResultValueChanged},
      {"a dot in version 4", {1, 2, 0}, kPoint, Version(4, 4), kResultValueChanged},
      {"a small point in version 4", {1, 2, 1}, kPoint, Version(4, 4), kResultOk},
      {"a point's unused width field", {3, 2, 1}, kPoint, Version(4, 4), kResultOk},
      {"a line's unused point field", {1, 2, 3}, kLine, Version(4, 4), kResultOk},
      {"fields made by hand, no traits", {3, 2, 3}, 0, Version(4, 4), kResultOk},
      {"a thick line in version 1", {3, 2, 1}, kLine, Version(1, 1), kResultValueChanged},
      {"a large point in version 1", {1, 2, 3}, kPoint, Version(1, 1), kResultValueChanged},
      {"a thick line in version 5", {3, 2, 1}, kLine, Version(5, 4), kResultOk},
      {"a large point in version 5", {1, 2, 3}, kPoint, Version(5, 4), kResultOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectHeaderFields fields = Fields(2, 2, 14);
    fields.style = c.style;
    fields.styleTraits = c.traits;
    ASSERT_EQ(ObjectHeader_Encode(fields, c.format, out), c.result);
    // The record is written whole either way: only the note tells the loss.
    ObjectHeaderFields back;
    // The buffer is always 28 bytes long, so it is cut to the size of the format; otherwise the
    // decoder would take an older record for one that is too long.
    ASSERT_EQ(ObjectHeader_Decode(std::span<const uint8_t>(out.data(), ObjectHeader_Size(c.format)), c.format, back),
              kResultOk);
    // Only fields whose trait is set are compared. A thick line {3, 2, 1} in version 4 cannot come
    // back with thickness 3, so it is not kept, while the same triple on a point is judged by its
    // shape 1 alone and is kept.
    const bool kept = (!(c.traits & style_trait::kThickness) || back.style.thickness == c.style.thickness) &&
                      (!(c.traits & style_trait::kLineStyle) || back.style.lineStyle == c.style.lineStyle) &&
                      (!(c.traits & style_trait::kPointShape) || back.style.pointShape == c.style.pointShape);
    EXPECT_EQ(kept, c.result == kResultOk) << "the note is given exactly when the read-back differs";
  }
}

// Takes file codes as they stand in the record, not rows, so codes that the encoder would never
// write can be tried on the decoder.
std::vector<uint8_t> Stored(uint16_t construction, uint16_t visibility, uint16_t kind, uint16_t genus, uint16_t style,
                            size_t size) {
  // Filled as a full record, then cut to the size the case asks for.
  std::vector<uint8_t> body(std::max<size_t>(size, 28), 0);
  StoreLe16(body.data(), construction);
  StoreLe16(body.data() + 2, visibility);
  StoreLe16(body.data() + 6, kind);
  StoreLe16(body.data() + 8, genus);
  StoreLe16(body.data() + 10, style);
  if (size >= 16) StoreLe32(body.data() + 12, 0x00ABCDEF);
  // Only a full record gets these: opacity 0x4000, about a quarter, a negative layer order to show
  // that the field is signed, and the flags.
  if (size >= 28) {
    StoreLe16(body.data() + 16, 0x4000);
    StoreLe32(body.data() + 20, static_cast<uint32_t>(-3));
    StoreLe32(body.data() + 24, 9);
  }
  body.resize(size);
  return body;
}

TEST(ObjectHeaderRecord, ReadingFillsWhatTheHeaderHoldsAndDefaultsTheRest) {
  ObjectHeaderFields fields;
  // Style 0x312 is unpacked from the lowest nibble up: thickness 2, line style 1, point shape 3.
  ASSERT_EQ(ObjectHeader_Decode(Stored(2, 0, 2, 14, 0x312, 28), Version(5, 4), fields), kResultOk);
  EXPECT_EQ(fields.constraint, 2);
  EXPECT_EQ(fields.genus, 14);
  EXPECT_EQ(fields.style, (StyleFields{2, 1, 3}));
  EXPECT_EQ(fields.color, 0xABCDEFu);
  EXPECT_NEAR(fields.opacity, 0x4000 / 65535.0, 1e-7);
  EXPECT_EQ(fields.layerOrder, -3);
  EXPECT_EQ(fields.flags, 9);

  // Uses the same fields object again, which still holds opacity 0.25, layer order -3 and flags 9,
  // so the defaults below must be set by the decoder and not merely left alone. Old style code 1
  // reads as a thin solid line with a small point.
  ASSERT_EQ(ObjectHeader_Decode(Stored(2, 0, 2, 14, 1, 16), Version(4, 4), fields), kResultOk);
  EXPECT_EQ(fields.opacity, 1.0f);
  EXPECT_EQ(fields.layerOrder, kLayerOrderUnset);
  EXPECT_EQ(fields.flags, 0);
  EXPECT_EQ(fields.style, (StyleFields{1, 2, 1}));
  EXPECT_TRUE(fields.hasColor);

  // The 12-byte record has no colour, so the flag left true by the read before has to be cleared.
  ASSERT_EQ(ObjectHeader_Decode(Stored(2, 0, 2, 14, 2, 12), Version(1, 1), fields), kResultOk);
  EXPECT_FALSE(fields.hasColor) << "the oldest records take their colour class's colour";
  EXPECT_EQ(fields.style, (StyleFields{2, 2, 1}));

  // A 16-byte record is a valid size for version 4 but not for version 5, where it is reported as
  // shorter and not as damaged.
  EXPECT_EQ(ObjectHeader_Decode(Stored(2, 0, 2, 14, 0x111, 16), Version(5, 4), fields), kResultRecordShorter);
}

TEST(ObjectHeaderRecord, ReadingReplacesValuesOutOfRangeOrDropsTheObject) {
  ObjectHeaderFields fields;
  // A bad visibility or style is replaced, and the result is the same as for a record two bytes
  // too long. In 0x141 the line style nibble is 4, out of range; 0x1111 has a fourth nibble that
  // no field uses. An unknown construction or kind has no replacement, so the object is dropped.
  const struct {
    const char* what;
    std::vector<uint8_t> body;
    FormatDescriptor format;
    int32_t result;
  } cases[] = {
      {"11 bytes", Stored(2, 0, 2, 14, 0, 11), Version(4, 4), kResultDamaged},
      {"30 bytes", Stored(2, 0, 2, 14, 0x111, 30), Version(5, 4), kResultRecordLonger},
      {"visibility 7", Stored(2, 7, 2, 14, 0, 16), Version(4, 4), kResultRecordLonger},
      {"legacy style 3", Stored(2, 0, 2, 14, 3, 16), Version(4, 4), kResultRecordLonger},
      {"style nibble out of range", Stored(2, 0, 2, 14, 0x141, 28), Version(5, 4), kResultRecordLonger},
      {"style code past 12 bits", Stored(2, 0, 2, 14, 0x1111, 28), Version(5, 4), kResultRecordLonger},
      {"unused genus with unused construction", Stored(103, 0, 2, 25, 0, 16), Version(4, 4), kResultObjectsDropped},
      {"unused construction", Stored(104, 0, 2, 14, 0, 16), Version(4, 4), kResultObjectsDropped},
      {"construction code 200", Stored(200, 0, 2, 14, 0, 16), Version(4, 4), kResultObjectsDropped},
      {"kind 20", Stored(0, 0, 20, 4, 0, 16), Version(4, 4), kResultObjectsDropped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ObjectHeader_Decode(c.body, c.format, fields), c.result);
  }
  // Three bad values in one record: each is replaced on its own. Genus code 25 can be mended only
  // because construction 2 is known and supplies its result genus; with code 103 above there is
  // none to take.
  ASSERT_EQ(ObjectHeader_Decode(Stored(2, 7, 2, 25, 3, 16), Version(4, 4), fields), kResultRecordLonger);
  EXPECT_EQ(fields.visibility, 1);
  EXPECT_EQ(fields.genus, 14) << "the segment's result genus stands in for an unused genus code";
  EXPECT_EQ(fields.style, (StyleFields{1, 2, 1}));
}

}  // namespace
}  // namespace vgp
