// The preference records: their bytes as written, and each reader rule.

#include "VGPCore/document/file/preference_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_test_support.h"
#include "file_test_support.h"
#include "platform/services/code_page_table.h"

namespace vgp {
namespace {

using testing::Join;
using testing::RecordBytes;
using testing::Text;
using testing::U16s;
using testing::U32;
using testing::Zeros;

// Checks the preference records in both directions: the exact bytes the writers produce, and what
// the readers make of good, odd and damaged records. Expected bytes are put together by hand from
// small helpers and compared with a memory stream, while reader tests wrap a built record in a
// stream and look at the fields it leaves. Tags from 10000 belong to the sketch defaults and tags
// from 20000 to the application settings, each with its own reader that takes one record per call.
// The fixture's font list fixes the font numbers, so results do not depend on the fonts installed.
std::vector<uint8_t> Rec(uint32_t tag, std::vector<uint8_t> payload) {
  return RecordBytes(tag, std::move(payload), true);
}

// Copies the bits of the double and stores the low 32 bits first. For 1.0, whose bits are
// 0x3FF0000000000000, that is a word of 0 and then 0x3FF00000.
std::vector<uint8_t> F64(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Join({U32(static_cast<uint32_t>(bits)), U32(static_cast<uint32_t>(bits >> 32))});
}

class PreferenceRecords : public testing::StreamTableTest {
 protected:
  // Sorted: Arial 1, Courier New 2, Tahoma 3, Times New Roman 4; entry 0 Tahoma.
  testing::ScopedFontList fonts_{u"Times New Roman", u"Courier New", u"Tahoma", u"Arial"};

  // A font field is the list position plus one, leaving 0 to mean inherit; Arial at position 1 has
  // the field 2.
  static int16_t Arial() { return testing::ScopedFontList::Field(u"Arial"); }
  static int16_t Tahoma() { return testing::ScopedFontList::Field(u"Tahoma"); }

  // Only the font and the size vary. The last of the eleven values, 4, is the script level, which
  // the record does not carry.
  static ObjectAppearance Style(int16_t font, int16_t size) {
    return ObjectAppearance{{font, size, 2, 1, 1, 1, 3, 0, 256, -1, 4}};
  }
  // The stored style record of Style(): the font field as given, no script level.
  static std::vector<uint8_t> StyleRecord(int16_t font, int16_t size) {
    // Ten 16-bit words make 20 bytes, with -1 appearing as 0xFFFF. After the 4 bytes that start a
    // 10044 payload, the font entry therefore begins at byte 24.
    return U16s({static_cast<uint16_t>(font), static_cast<uint16_t>(size), 2, 1, 1, 1, 3, 0, 256, 0xFFFF});
  }

  // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; a
  // failed write shows up here and again in the caller's comparison.
  std::vector<uint8_t> WrittenSketchDefaults(const SketchDefaults& sketch) {
    const StreamHandle h = NewMemory();
    EXPECT_EQ(Prefs_WriteSketchDefaults(sketch, h), 0);
    return Bytes(h);
  }
};

TEST_F(PreferenceRecords, SketchDefaultsAreWrittenByteForByteInTheirOrder) {
  SketchDefaults s;
  // The 5 in the third place shows that an option is stored as a flag: it must go out as 1.
  const int32_t options[7] = {1, 0, 5, 1, 0, 1, 0};
  std::copy(std::begin(options), std::end(options), s.textOptions);
  // The three channels follow different formulas, so swapped channels or indexes change the bytes;
  // colour 4 is 4, 8, 13.
  for (int i = 0; i < kColorSchemeSize; ++i) s.colorScheme[i] = MakeColorRef(i, 2 * i, 3 * i + 1);
  s.traceFading = -3;  // fading off: stored as 0
  s.updateObjectsWithNewColor = 0;
  // Another flag with an unusual value: 7 is expected in the file as 1.
  s.randomInteriorColors = 7;
  // Each precision shares a 16-bit word with its class, class in the high byte and value in the
  // low one, so 4 for class 1 is stored as 0x0104.
  s.precisions[0] = 1;
  s.precisions[1] = 4;
  s.precisions[2] = 0;
  s.distanceUnit = 2;
  s.angleUnit = 0;
  s.textStyles[0] = Style(Arial(), 12);
  s.textStyles[1] = Style(Tahoma(), 13);
  s.textStyles[2] = Style(0, 14);   // inherit: the entry of the default family, entry 0
  s.textStyles[3] = Style(99, 15);  // beyond the list: no entry
  s.textStyles[4] = Style(Arial(), 16);
  s.textStyles[5] = Style(Arial(), 17);

  std::vector<uint8_t> expected;
  auto add = [&](const std::vector<uint8_t>& bytes) { expected.insert(expected.end(), bytes.begin(), bytes.end()); };
  // The first six options take consecutive tags. The seventh has tag 10008 and is written later,
  // after the colour settings, so the order of records is not the order of tags.
  for (uint32_t tag = 10002, k = 0; tag <= 10007; ++tag, ++k)
    add(Rec(tag, U16s({static_cast<uint16_t>(k == 2 ? 1 : options[k])})));
  for (uint8_t i = 0; i < 15; ++i) {
    add(Rec(10020, {i, 0, i, static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i + 1), 0}));
  }
  add(Rec(10021, U16s({0})));
  add(Rec(10022, U16s({0})));
  add(Rec(10023, U16s({1})));
  add(Rec(10008, U16s({0})));
  add(Rec(10040, U16s({0x0001})));
  add(Rec(10040, U16s({0x0104})));
  add(Rec(10040, U16s({0x0200})));
  add(Rec(10041, U16s({2})));
  add(Rec(10042, U16s({0})));
  // Entries: flags (the test list uses the first letter), the name, its zero;
  // the room is the name's bytes with its zero plus 4, rounded up to even.
  const auto arial = Join({U16s({'A'}), Text("Arial"), Zeros(1)});    // n 6, room 10
  const auto tahoma = Join({U16s({'T'}), Text("Tahoma"), Zeros(1)});  // n 7, room 12
  // The payload is 28 bytes plus the room. For Arial that is 38: 24 bytes before the entry, 8 of
  // flags and name, and 6 zeros. For Tahoma it is 40: 24, then 9, then 7 zeros.
  add(Rec(10044, Join({U16s({0, 0}), StyleRecord(Arial(), 12), arial, Zeros(28 + 10 - 24 - 8)})));
  add(Rec(10044, Join({U16s({1, 0}), StyleRecord(Tahoma(), 13), tahoma, Zeros(28 + 12 - 24 - 9)})));
  // The font field stays 0 for inherit, while the entry still names the default family.
  add(Rec(10044, Join({U16s({2, 0}), StyleRecord(0, 14), tahoma, Zeros(28 + 12 - 24 - 9)})));
  // With no font at 99 the number is written as it is, followed by four zero bytes where an entry
  // would be, which makes a payload of 28 bytes.
  add(Rec(10044, Join({U16s({3, 0}), StyleRecord(99, 15), Zeros(4)})));
  add(Rec(10044, Join({U16s({4, 0}), StyleRecord(Arial(), 16), arial, Zeros(28 + 10 - 24 - 8)})));
  add(Rec(10044, Join({U16s({5, 0}), StyleRecord(Arial(), 17), arial, Zeros(28 + 10 - 24 - 8)})));

  EXPECT_EQ(WrittenSketchDefaults(s), expected);
}

TEST_F(PreferenceRecords, AppSettingsAreWrittenByteForByteInTheirOrder) {
  PreferencesRecord p;
  // Goes out as 1 in record 20002, not as 3: the file holds a flag here.
  p.backgroundTickDelay = 3;
  // Stored on another scale, times 50 / 99, so 1.188 is written as 0.6; the reader turns 0.6 back
  // into 1.188.
  p.motionSpeed = 1.188;
  p.resolutionSetting = 144;
  p.screenResolution = 96;  // the resolution in effect is not what the file keeps
  p.locusSamples = 500;
  p.plotSamples = 750;
  p.maximumSamples = 250000;
  p.maximumIterationSamples = 100000;
  p.startCount = 7;
  // Both texts are written at a fixed 256 bytes filled with zeros: 5 letters and 251 zeros here, 4
  // and 252 for the next.
  std::strcpy(p.textA, "alpha");
  std::strcpy(p.textB, "beta");
  p.exportArrowheads = 1;
  p.clipboardBitmapScale = 4;
  p.oldDocumentCodePage = 12;
  p.useOldDocumentCodePage = 0;
  p.pictureColor = MakeColorRef(1, 2, 3);
  p.oldInteriorOpacity = 0.75f;
  p.doubleClickDeselects = 1;
  p.pickRadius = 5;
  p.accelerationMode = 1;
  p.clipboardBitmapOnly = 0;
  p.polygonBoundaries = 1;
  p.informationMode = 2;
  p.buttonFlags = 3;
  // Scaled by 65535 and truncated like the other opacity: 32767.5 becomes 32767.
  p.newInteriorOpacity = 0.5f;
  p.markerInk = 1;
  p.markerThick = 1;
  std::strcpy(p.toolFolder, "/home/u/tools");
  // The record starts with a 32-bit count, here 2, followed by 4 bytes for each colour.
  CustomColorList colors{{MakeColorRef(10, 20, 30), MakeColorRef(40, 50, 60)}};

  const StreamHandle h = NewMemory();
  ASSERT_EQ(Prefs_WriteAppSettings(p, &colors, h), 0);
  // The records are in the order the writer emits them, which is not numeric: 20018 stands between
  // 20008 and 20009.
  const std::vector<uint8_t> expected = Join({
      Rec(20002, U16s({1})),
      Rec(20003, F64(1.188 * 50 / 99)),
      Rec(20004, U16s({144})),
      Rec(20006, U32(500)),
      Rec(20007, U32(750)),
      Rec(20008, U32(250000)),
      Rec(20018, U32(100000)),
      Rec(20009, U32(7)),
      Rec(20010, Join({Text("alpha"), Zeros(251)})),
      Rec(20011, Join({Text("beta"), Zeros(252)})),
      Rec(20012, Join({U32(2), {10, 20, 30, 0, 40, 50, 60, 0}})),
      Rec(20014, U16s({1})),
      Rec(20016, U16s({4})),
      Rec(20021, U32(12)),
      Rec(20022, U16s({0})),
      Rec(20023, {1, 2, 3, 0}),
      Rec(20024, U16s({49151})),  // 0.75 x 65535, truncated
      Rec(20025, U16s({1})),
      Rec(20026, U16s({5})),
      Rec(20027, U16s({1})),
      Rec(20028, U16s({0})),
      Rec(20029, U16s({1})),
      Rec(20030, U16s({2})),
      Rec(20032, U16s({3})),
      Rec(20033, U16s({32767})),
      Rec(20034, U16s({1})),
      Rec(20035, U16s({1})),
      Rec(20036, Text("/home/u/tools")),  // odd: one pad byte follows
  });
  EXPECT_EQ(Bytes(h), expected);
}

TEST_F(PreferenceRecords, WithoutACustomColourMenuItsRecordIsLeftOut) {
  PreferencesRecord p;
  const StreamHandle h = NewMemory();
  ASSERT_EQ(Prefs_WriteAppSettings(p, nullptr, h), 0);
  const StreamHandle r = Over(Bytes(h));
  std::vector<uint32_t> tags;
  // A tag of 0 marks the end of the stream.
  while (Stream_PeekTag(r) != 0) {
    RecordView record;
    // Must be a fatal check: a read that failed without moving on would leave the same tag in
    // place and the loop would not end.
    ASSERT_EQ(Stream_ReadNextRecord(r, record), 0);
    tags.push_back(record.tag);
  }
  // Only 20012 is absent, between 20011 and 20014; the other records keep their order.
  EXPECT_EQ(tags, (std::vector<uint32_t>{20002, 20003, 20004, 20006, 20007, 20008, 20018, 20009, 20010,
                                         20011, 20014, 20016, 20021, 20022, 20023, 20024, 20025, 20026,
                                         20027, 20028, 20029, 20030, 20032, 20033, 20034, 20035, 20036}));
}

// One record read over known values, and what it must leave.
struct ReadCase {
  const char* what;
  uint32_t tag;
  std::vector<uint8_t> payload;
  // Looks at the record after one read. It returns a bool instead of asserting, so the loop can
  // report the failure under the case's name.
  std::function<bool(const PreferencesRecord&)> holds;
};

// Gives the fields under test starting values that differ from what an accepted record would
// leave, so a refused value shows as an unchanged field. Fields not set here, such as the sample
// counts, keep their defaults.
PreferencesRecord Known() {
  PreferencesRecord p;
  for (int32_t& o : p.sketch.textOptions) o = 0;
  p.sketch.traceFading = 3;
  p.sketch.distanceUnit = 1;
  p.sketch.precisions[0] = p.sketch.precisions[1] = p.sketch.precisions[2] = 2;
  p.pickRadius = 2;
  p.motionSpeed = 1.0;
  p.resolutionSetting = p.screenResolution = 96;
  p.oldInteriorOpacity = 0.75f;
  p.newInteriorOpacity = 0.5f;
  p.informationMode = 0;
  p.markerThick = 0;
  p.clipboardBitmapScale = 1;
  p.oldDocumentCodePage = 3;
  return p;
}

TEST_F(PreferenceRecords, EachRecordIsReadByItsRule) {
  // Both texts are longer than their fields, so they must be cut with room left for the closing
  // zero: 255 of 300 bytes and 2047 of 3000.
  const std::string longText(300, 'x');
  const std::string longFolder(3000, 'd');
  // The readers treat bad values in different ways. Some are pulled into range, as a pick radius
  // of 12 becomes 9 and a fading of 40 becomes 16; others leave the field alone, as a distance
  // unit of 3 or a count stored in 2 bytes instead of 4.
  const ReadCase cases[] = {
      {"a text option: any value but 0 sets it", 10004, U16s({7}),
       [](auto& p) { return p.sketch.textOptions[2] == 1; }},
      {"a text option of the wrong length", 10004, {1, 0, 0}, [](auto& p) { return p.sketch.textOptions[2] == 0; }},
      {"a scheme colour",
       10020,
       {14, 0, 9, 8, 7, 0},
       [](auto& p) { return p.sketch.colorScheme[14] == MakeColorRef(9, 8, 7); }},
      {"a scheme colour beyond the scheme",
       10020,
       {15, 0, 9, 8, 7, 0},
       [](auto& p) { return p.sketch.colorScheme[14] == 0; }},
      {"a short scheme colour", 10020, {1, 0, 9, 8, 7}, [](auto& p) { return p.sketch.colorScheme[1] == 0; }},
      {"trace fading from 17 on is 16", 10021, U16s({40}), [](auto& p) { return p.sketch.traceFading == 16; }},
      {"trace fading", 10021, U16s({5}), [](auto& p) { return p.sketch.traceFading == 5; }},
      {"a precision of the angle class", 10040, U16s({0x0105}), [](auto& p) { return p.sketch.precisions[1] == 5; }},
      {"a precision of no class", 10040, U16s({0x0301}),
       [](auto& p) {
         // The word 0x0301 names class 3, but the classes run from 0 to 2, so all three precisions
         // must still be 2.
         return p.sketch.precisions[0] == 2 && p.sketch.precisions[1] == 2 && p.sketch.precisions[2] == 2;
       }},
      {"a distance unit", 10041, U16s({2}), [](auto& p) { return p.sketch.distanceUnit == 2; }},
      {"a distance unit out of range", 10041, U16s({3}), [](auto& p) { return p.sketch.distanceUnit == 1; }},
      {"a sketch tag without a rule", 10030, U16s({1}), [](auto& p) { return p.sketch.traceFading == 3; }},
      {"a pick radius of 0 is 1", 20026, U16s({0}), [](auto& p) { return p.pickRadius == 1; }},
      {"a pick radius of 12 is 9", 20026, U16s({12}), [](auto& p) { return p.pickRadius == 9; }},
      {"a motion speed of 0.6 is 1.188", 20003, F64(0.6),
       [](auto& p) { return std::abs(p.motionSpeed - 1.188) < 1e-12; }},
      {"a motion speed that is no number", 20003, F64(std::nan("")), [](auto& p) { return p.motionSpeed == 1.0; }},
      {"a resolution sets both fields", 20004, U16s({120}),
       [](auto& p) { return p.resolutionSetting == 120 && p.screenResolution == 120; }},
      {"a resolution of 0", 20004, U16s({0}), [](auto& p) { return p.screenResolution == 96; }},
      {"an old opacity of 0 is refused", 20024, U16s({0}), [](auto& p) { return p.oldInteriorOpacity == 0.75f; }},
      {"a new opacity of 0 is taken", 20033, U16s({0}), [](auto& p) { return p.newInteriorOpacity == 0.0f; }},
      {"a full old opacity", 20024, U16s({65535}), [](auto& p) { return p.oldInteriorOpacity == 1.0f; }},
      {"an information mode above 2 is 2", 20030, U16s({9, 0}), [](auto& p) { return p.informationMode == 2; }},
      {"marker thick from a longer record", 20035, {1, 0, 0, 0}, [](auto& p) { return p.markerThick == 1; }},
      {"marker thick from a record too short", 20035, {1}, [](auto& p) { return p.markerThick == 0; }},
      {"a clipboard scale the menu offers", 20016, U16s({8}), [](auto& p) { return p.clipboardBitmapScale == 8; }},
      {"a clipboard scale it does not", 20016, U16s({0}), [](auto& p) { return p.clipboardBitmapScale == 1; }},
      {"a count of the wrong length", 20006, U16s({100}), [](auto& p) { return p.locusSamples == 0; }},
      {"a count", 20006, U32(1234), [](auto& p) { return p.locusSamples == 1234; }},
      {"a text is cut and ends in a zero", 20010, Text(longText),
       [&](auto& p) { return std::string(p.textA) == std::string(255, 'x'); }},
      {"a tool folder is cut at 2047 bytes", 20036, Text(longFolder),
       [&](auto& p) { return std::string(p.toolFolder) == std::string(2047, 'd'); }},
      {"an empty tool folder", 20036, {}, [](auto& p) { return p.toolFolder[0] == 0; }},
      {"a code page the table has", 20021, U32(kUtf8TextEncoding),
       [](auto& p) { return p.oldDocumentCodePage == kUtf8TextEncoding; }},
      {"a code page the table lacks", 20021, U32(100000), [](auto& p) { return p.oldDocumentCodePage == 3; }},
      {"the picture colour", 20023, {4, 5, 6, 0}, [](auto& p) { return p.pictureColor == MakeColorRef(4, 5, 6); }},
      {"a tag never written", 20005, U32(1), [](auto& p) { return p.pickRadius == 2; }},
  };
  for (const ReadCase& c : cases) {
    // Starts afresh for each case, so one record's effect cannot carry over to the next.
    PreferencesRecord p = Known();
    std::unique_ptr<CustomColorList> colors;
    const StreamHandle h = Over(Rec(c.tag, c.payload));
    // The tag decides the reader, because each one refuses the other's records.
    const int32_t result = c.tag < 20000 ? Prefs_ReadSketchDefaults(h, p.sketch) : Prefs_ReadAppSetting(h, p, colors);
    // The result is 0 even for cases whose value is refused: an unusable value is skipped and does
    // not stop the reading of the preferences.
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(Stream_PeekTag(h), 0u) << c.what << ": the record is consumed";
    EXPECT_TRUE(c.holds(p)) << c.what;
    Stream_CloseMemory(h);
  }
}

TEST_F(PreferenceRecords, ARecordOfTheOtherPartIsRefusedAndLeftInPlace) {
  PreferencesRecord p = Known();
  std::unique_ptr<CustomColorList> colors;
  // Three records in a row: one application setting, one sketch default, and a tag that neither
  // reader accepts.
  const StreamHandle h = Over(Join({Rec(20026, U16s({5})), Rec(10021, U16s({5})), Rec(30000, {})}));
  // A refusal must not move the stream, because the next call has to find the same record and take
  // it with the right reader.
  EXPECT_EQ(Prefs_ReadSketchDefaults(h, p.sketch), kResultInvalidArgument);
  EXPECT_EQ(Prefs_ReadAppSetting(h, p, colors), 0);
  EXPECT_EQ(Prefs_ReadAppSetting(h, p, colors), kResultInvalidArgument);
  EXPECT_EQ(Prefs_ReadSketchDefaults(h, p.sketch), 0);
  EXPECT_EQ(Prefs_ReadAppSetting(h, p, colors), kResultInvalidArgument);
  // The last tag was offered to the application reader and refused, so it is still the next one.
  EXPECT_EQ(Stream_PeekTag(h), 30000u);
  EXPECT_EQ(p.pickRadius, 5);
  EXPECT_EQ(p.sketch.traceFading, 5);
}

TEST_F(PreferenceRecords, TheColourMenuTakesNoMoreThanTheRecordAndTheMenuHold) {
  // The expected size is the smallest of the stated count, the colours really present and the 16
  // places of the menu: a count of 20 over 3 colours gives 3, and 40 over 40 gives 16.
  const struct {
    uint32_t count;
    size_t colorsInRecord;
    size_t expected;
  } cases[] = {{2, 2, 2}, {20, 3, 3}, {40, 40, 16}, {0, 4, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    std::vector<uint8_t> payload = U32(c.count);
    // The first channel holds the colour's position, so the last colour kept shows where the list
    // was cut.
    for (size_t i = 0; i < c.colorsInRecord; ++i) payload.insert(payload.end(), {uint8_t(i), 1, 2, 0});
    PreferencesRecord p;
    std::unique_ptr<CustomColorList> colors;
    const StreamHandle h = Over(Rec(20012, payload));
    ASSERT_EQ(Prefs_ReadAppSetting(h, p, colors), 0);
    // When nothing can be taken no list is created at all: the pointer stays null instead of
    // holding an empty list.
    if (c.expected == 0) {
      EXPECT_EQ(colors, nullptr) << c.count;
      continue;
    }
    ASSERT_NE(colors, nullptr) << c.count;
    ASSERT_EQ(colors->colors.size(), c.expected) << c.count;
    // Kept colours come from the front of the record; with 16 kept, the last one has 15 in its
    // first channel.
    EXPECT_EQ(colors->colors.back(), MakeColorRef(uint8_t(c.expected - 1), 1, 2));
  }
}

TEST_F(PreferenceRecords, AStyleDefaultFindsItsFontByNameOnThisMachine) {
  // The expected font is the list position plus one: Courier New at position 2 gives 3. A name
  // that is not found, or no entry, gives 1, which is entry 0.
  const struct {
    const char* what;
    std::vector<uint8_t> entry;
    int16_t font;
  } cases[] = {
      {"a listed name, case aside", Join({U16s({0}), Text("times new roman"), Zeros(1)}), 5},
      {"an old name for Arial", Join({U16s({0}), Text("Geneva"), Zeros(3)}), 1 + 1},
      {"an old name for Times", Join({U16s({0}), Text("Times"), Zeros(1)}), 4 + 1},
      {"an unknown name", Join({U16s({0}), Text("Nowhere Sans"), Zeros(1)}), 1},
      {"a name without its zero", Join({U16s({0}), Text("Courier New")}), 2 + 1},
      {"no entry at all", {0, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SketchDefaults s;
    // The stored number 77 is no font in this list and must not come through; the name alone
    // decides.
    const StreamHandle h = Over(Rec(10044, Join({U16s({3, 0}), StyleRecord(77, 20), c.entry})));
    ASSERT_EQ(Prefs_ReadSketchDefaults(h, s), 0) << c.what;
    // The stored 0xFFFF reads back as -1, and the last value is 0 because the record has no script
    // level.
    const ObjectAppearance expected{{c.font, 20, 2, 1, 1, 1, 3, 0, 256, -1, 0}};
    EXPECT_EQ(s.textStyles[3], expected) << c.what;
  }
}

TEST_F(PreferenceRecords, AStyleDefaultOfNoStyleOrTooShortIsSkipped) {
  // The first payload names style 6, one past the last index of 5. The second has 4 + 20 + 3 = 27
  // bytes, one fewer than the 28 of a record without a font entry.
  for (const auto& payload :
       {Join({U16s({6, 0}), StyleRecord(1, 20), Zeros(4)}), Join({U16s({1, 0}), StyleRecord(1, 20), Zeros(3)})}) {
    SketchDefaults s;
    const StreamHandle h = Over(Rec(10044, payload));
    ASSERT_EQ(Prefs_ReadSketchDefaults(h, s), 0);
    // Skipping means that no style changes, not just the one named in the record.
    for (const auto& style : s.textStyles) EXPECT_EQ(style, ObjectAppearance{});
  }
}

TEST_F(PreferenceRecords, SketchDefaultsReadBackAsTheyWereWritten) {
  SketchDefaults s;
  for (int i = 0; i < 7; ++i) s.textOptions[i] = i % 2;
  for (int i = 0; i < kColorSchemeSize; ++i) s.colorScheme[i] = MakeColorRef(200 - i, i, 7);
  // Lies within the range the reader keeps as it is; a value from 17 on would come back as 16 and
  // break the comparison.
  s.traceFading = 9;
  s.updateObjectsWithNewColor = 1;
  s.precisions[2] = 6;
  s.distanceUnit = 0;
  s.angleUnit = 2;
  // Not Tahoma: entry 0 doubles the default family, whose name reads back as entry 0.
  for (int k = 0; k < kDefaultTextStyles; ++k) {
    // Fonts alternate and sizes rise from 10, so two neighbouring styles that changed places would
    // be noticed.
    s.textStyles[k] = Style(testing::ScopedFontList::Field(k % 2 ? u"Arial" : u"Courier New"), 10 + k);
  }
  const StreamHandle h = Over(WrittenSketchDefaults(s));
  // Filled by reading record after record until the stream is empty, since each call takes just
  // one.
  SketchDefaults back;
  while (Stream_PeekTag(h) != 0) ASSERT_EQ(Prefs_ReadSketchDefaults(h, back), 0);
  // The script level is not stored.
  for (auto& style : s.textStyles) style.fields[10] = 0;
  // Compares the bytes up to styleChangesBecomeDefaults and leaves out that member and what
  // follows. A field that should survive a save has to be declared before it to be covered here.
  EXPECT_EQ(std::memcmp(&back, &s, offsetof(SketchDefaults, styleChangesBecomeDefaults)), 0);
}

}  // namespace
}  // namespace vgp
