// The shared text-style table: building it, its records, and reading it back
// on a machine whose font list is ordered differently.

#include "VGPCore/document/file/text_style_table.h"

#include <gtest/gtest.h>

#include <deque>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_test_support.h"
#include "VGPCore/kinds/texts/stored_caption_text.h"
#include "VGPCore/kinds/texts/text_dependency_ops.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "file_test_support.h"

namespace vgp {
namespace {

using testing::Join;
using testing::RecordBytes;
using testing::Text;
using testing::U16s;
using testing::Zeros;

std::vector<uint8_t> Rec(uint32_t tag, std::vector<uint8_t> payload) {
  return RecordBytes(tag, std::move(payload), true);
}

constexpr int16_t kTextKind = 0;      // appearance class 1
constexpr int16_t kValueKind = 11;    // appearance class 2
constexpr int16_t kPictureKind = 16;  // no appearance class

// Fills all eleven fields: font first, size second, script level last. The others are fixed, so
// two of these styles differ only by the arguments.
MfsStyle Style(int16_t font, int16_t size, int16_t scriptLevel = 0) {
  MfsStyle s;
  s.field = {font, size, 2, 1, 2, 1, 1, 256, 0, 0, scriptLevel};
  return s;
}

// Tests put objects in with Object, build the shared table from pointers_, and either inspect it
// or write it and read it back through ReadTables. The table, its font slots and the kind table
// are shared state outside the fixture, so they are cleared around each test.
class TextStyleTable : public testing::StreamTableTest {
 protected:
  void SetUp() override {
    StreamTableTest::SetUp();
    // Bare rows: no kind prints a caption unless a test says so.
    ResetKindTable();
  }
  void TearDown() override {
    // Both tables would otherwise carry one test's styles and registered operations into the next.
    FreeSharedStyleTable();
    ResetKindTable();
    StreamTableTest::TearDown();
  }
  GObj* Object(int16_t kind, const MfsStyle& style) {
    GObj& o = objects_.emplace_back();
    o.kind = kind;
    std::copy(style.field.begin(), style.field.end(), o.appearance.fields);
    pointers_.push_back(&o);
    return &o;
  }
  // Only the file version is set, as it decides whether style records follow the font names.
  std::vector<uint8_t> Written(int32_t fileVersion) {
    const StreamHandle h = NewMemory();
    FormatDescriptor format;
    format.fileVersion = fileVersion;
    EXPECT_EQ(WriteSharedStyleTable(h, format), 0);
    return Bytes(h);
  }
  // Reads the records into fresh tables as a stream of the given record version.
  void ReadTables(const std::vector<uint8_t>& bytes, int32_t recordVersion = 5) {
    FormatDescriptor format;
    format.recordVersion = recordVersion;
    // Preparing comes first because it sets the slots the stream starts with, none for the default
    // version. Fonts are read before styles since a style names its font by slot, and the slot
    // must already be filled.
    ASSERT_EQ(PrepareSharedStyleTable(format), 0);
    const StreamHandle h = Over(bytes);
    ASSERT_EQ(ReadFontNameRecords(h), 0);
    ASSERT_EQ(ReadTextStyleRecords(h), 0);
    // Each reader stops at the first record that is not its own; a tag of 0 here means the two
    // together used up the stream.
    EXPECT_EQ(Stream_PeekTag(h), 0u);
  }

  // Arial 1, Courier New 2, Tahoma 3; entry 0 Tahoma.
  std::unique_ptr<testing::ScopedFontList> fonts_ = std::make_unique<testing::ScopedFontList>(
      std::initializer_list<const char16_t*>{u"Tahoma", u"Arial", u"Courier New"});
  // A deque keeps its elements in place as more are appended, so the addresses in pointers_ stay
  // valid; a vector could move them.
  std::deque<GObj> objects_;
  std::vector<GObj*> pointers_;
};

TEST_F(TextStyleTable, EqualStylesShareAnEntryAndObjectsWithoutAStyleTakeNone) {
  // Font numbers are one above the entry in the font list: Arial, entry 1, is font 2 and Courier
  // New, entry 2, is font 3. Font 1 is entry 0, and 0 means inherit.
  const int16_t arial = 2;
  const int16_t courier = 3;
  Object(kTextKind, Style(arial, 12));
  Object(kPictureKind, Style(courier, 30));
  Object(kValueKind, Style(arial, 12));
  Object(kValueKind, Style(courier, 9));
  Object(kTextKind, Style(arial, 12, 1));  // differs only in its script level
  std::vector<int32_t> indexes;
  ASSERT_EQ(BuildSharedStyleTable(pointers_, indexes), 0);
  // One index per object, in order. The picture gets -1 and adds nothing; the first value object
  // shares entry 0 with the first text although their appearance classes differ.
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, -1, 0, 1, 2}));
  EXPECT_EQ(std::vector<int16_t>(StreamFontSlots().begin(), StreamFontSlots().end()),
            (std::vector<int16_t>{arial, courier}));
  ASSERT_EQ(SharedStyles().size(), 3u);
  EXPECT_EQ(SharedStyles()[1].slot, 1);
  // The script level makes a separate style but not a separate font, so this entry points back to
  // Arial's slot 0.
  EXPECT_EQ(SharedStyles()[2].slot, 0);
}

// A kind whose caption names fonts 4, 2 and 9, nested in that order.
std::u16string CaptionNamingFonts(const GObj*, MfsPrintOptions* options) {
  // The tree is parsed without options, so it holds the font numbers as written; any change to
  // slots happens in printing, through the options passed in.
  MfsNode* tree = nullptr;
  if (ParseMfs(nullptr, &tree, std::u16string_view(u"<SP4<SP2<SP9<T1xa>>>>")) != kMfsParseOk) return {};
  std::u16string text = PrintMfs(tree, options);
  FreeMfsNode(tree);
  return text;
}

TEST_F(TextStyleTable, FontsInsideTheTextsGetSlotsToo) {
  // Static because the registration refers to it by address and is not reset until TearDown, after
  // the test body's locals are gone.
  static constexpr TextDependencyOps kOps{nullptr, &CaptionNamingFonts};
  KindOperations operations;
  operations.textDependencyOps = &kOps;
  ASSERT_TRUE(RegisterKindOperations(KindId{kTextKind}, operations));
  Object(kTextKind, Style(2, 12));
  std::vector<int32_t> indexes;
  ASSERT_EQ(BuildSharedStyleTable(pointers_, indexes), 0);
  // The object's own font 2 takes slot 0 first. The caption then adds 4 as slot 1, finds 2 already
  // present, and adds 9 as slot 2.
  EXPECT_EQ(std::vector<int16_t>(StreamFontSlots().begin(), StreamFontSlots().end()), (std::vector<int16_t>{2, 4, 9}));
  EXPECT_EQ(FontToSlot(9), 2);
  EXPECT_EQ(SlotToFont(1), 4);
  EXPECT_EQ(FontToSlot(7), 7) << "a font outside the table";
  EXPECT_EQ(SlotToFont(3), 3) << "a slot outside the table";
  // What a stored caption holds: the slots, and the fonts again on reading.
  MfsPrintOptions print;
  UseStoredFontSlots(print);
  const std::u16string stored = CaptionNamingFonts(nullptr, &print);
  // Font 4 is stored as slot 1, 2 as slot 0 and 9 as slot 2. A zero is printed with no digits,
  // hence the bare SP in the middle.
  EXPECT_EQ(stored, u"<SP1<SP<SP2<T1xa>>>>");
  MfsParseOptions parse;
  UseStoredFontSlots(parse);
  MfsNode* tree = nullptr;
  ASSERT_EQ(ParseMfs(&parse, &tree, std::u16string_view(stored)), kMfsParseOk);
  EXPECT_EQ(PrintMfs(tree), u"<SP4<SP2<SP9<T1xa>>>>");
  FreeMfsNode(tree);
  FreeSharedStyleTable();
  // With the table freed the number passes through unchanged; before, 9 gave slot 2.
  EXPECT_EQ(FontToSlot(9), 9) << "no table";
}

TEST_F(TextStyleTable, TheRecordsAreWrittenByteForByte) {
  Object(kTextKind, Style(2, 12));     // Arial
  // Fonts 1 and 0 both end in Tahoma but are different numbers, so they take separate slots and
  // the name is written twice.
  Object(kTextKind, Style(1, 10, 3));  // entry 0, Tahoma
  Object(kTextKind, Style(0, 11));     // inherit: also entry 0
  std::vector<int32_t> indexes;
  ASSERT_EQ(BuildSharedStyleTable(pointers_, indexes), 0);
  // Each entry: the flags (the test list uses the first letter), the name and
  // its zero, in the room the encoder asks for (n + 4 rounded up to even).
  const auto fontRecords = Join({
      Rec(1201, Join({U16s({'A'}), Text("Arial"), Zeros(1), Zeros(2)})),   // n 6: room 10
      Rec(1201, Join({U16s({'T'}), Text("Tahoma"), Zeros(1), Zeros(3)})),  // n 7: room 12
      Rec(1201, Join({U16s({'T'}), Text("Tahoma"), Zeros(1), Zeros(3)})),
  });
  EXPECT_EQ(Written(3), fontRecords) << "no style records up to file version 3";
  // A style record is ten 16-bit numbers with the slot in place of the font. The second object's
  // script level 3 appears nowhere in it.
  EXPECT_EQ(Written(5), Join({fontRecords, Rec(1203, U16s({0, 12, 2, 1, 2, 1, 1, 256, 0, 0})),
                              Rec(1203, U16s({1, 10, 2, 1, 2, 1, 1, 256, 0, 0})),
                              Rec(1203, U16s({2, 11, 2, 1, 2, 1, 1, 256, 0, 0}))}));
}

TEST_F(TextStyleTable, FontsAreFoundByNameOnAnotherMachine) {
  Object(kTextKind, Style(3, 12));  // Courier New
  Object(kTextKind, Style(2, 14));  // Arial
  std::vector<int32_t> indexes;
  ASSERT_EQ(BuildSharedStyleTable(pointers_, indexes), 0);
  const std::vector<uint8_t> fontRecords = Written(3);
  const std::vector<uint8_t> all = Written(5);
  // The version 3 output is exactly the font part of the version 5 output, so its length marks
  // where the style records begin.
  const std::vector<uint8_t> styleRecords(all.begin() + static_cast<ptrdiff_t>(fontRecords.size()), all.end());
  FreeSharedStyleTable();
  // Another machine: Arial 1, Courier New 3, Symbol 4, Tahoma 5 and an unknown name's slot.
  fonts_.reset();
  testing::ScopedFontList other{u"Arial", u"Tahoma", u"Symbol", u"Courier New", u"Candara"};
  // The unknown font goes in after the two real ones, taking slot 2 and leaving slots 0 and 1 as
  // the styles expect.
  ReadTables(Join({fontRecords, Rec(1201, Join({U16s({0}), Text("Gone Gothic"), Zeros(2)})), styleRecords}));
  // Courier New is entry 3 in this list and so font 4, Arial is entry 1 and font 2, and the name
  // not found falls back to font 1.
  EXPECT_EQ(std::vector<int16_t>(StreamFontSlots().begin(), StreamFontSlots().end()), (std::vector<int16_t>{4, 2, 1}));
  ASSERT_EQ(SharedStyles().size(), 2u);
  EXPECT_EQ(SharedStyles()[0].style, Style(4, 12));
  EXPECT_EQ(SharedStyles()[1].style, Style(2, 14));
}

TEST_F(TextStyleTable, AStyleNamingAMissingSlotTakesSlotZero) {
  const auto font = [](const char* name) { return Rec(1201, Join({U16s({0}), Text(name), Zeros(1)})); };
  // Three fonts fill slots 0 to 2, so 7 and 0xFFFF both miss and fall back, while 2 is the last
  // slot that exists.
  ReadTables(
      Join({font("Courier New"), font("Arial"), font("Tahoma"), Rec(1203, U16s({7, 20, 2, 1, 1, 1, 1, 0, 0, 0})),
            Rec(1203, U16s({0xFFFF, 21, 2, 1, 1, 1, 1, 0, 0, 0})), Rec(1203, U16s({2, 22, 2, 1, 1, 1, 1, 0, 0, 0}))}));
  ASSERT_EQ(SharedStyles().size(), 3u);
  EXPECT_EQ(SharedStyles()[0].style[kStyleFont], 3) << "slot 0: Courier New";
  EXPECT_EQ(SharedStyles()[1].style[kStyleFont], 3);
  EXPECT_EQ(SharedStyles()[2].style[kStyleFont], 1) << "Tahoma is entry 0 first";
}

TEST_F(TextStyleTable, ObjectsReferToTheirStyles) {
  const auto font = [](const char* name) { return Rec(1201, Join({U16s({0}), Text(name), Zeros(1)})); };
  // Slot 0 becomes font 2, Arial, and slot 1 font 3, Courier New. The single style uses slot 1, so
  // index 0 must give font 3.
  ReadTables(Join({font("Arial"), font("Courier New"), Rec(1203, U16s({1, 20, 2, 1, 2, 1, 1, 256, 0, 0}))}));
  const struct {
    const char* what;
    bool byIndex;
    std::vector<uint8_t> payload;
    MfsStyle expected;
  } cases[] = {
      {"an index in the table", true, U16s({0}), Style(3, 20)},
      {"an index beyond the table", true, U16s({40000}), MfsStyle{}},
      {"an older style with its flags and slot", false, U16s({1 | 4, 18, 2}),
       MfsStyle{{3, 18, 2, 1, 2, 1, 1, 1, 1, 1, 0}}},
      {"an older style without a slot", false, U16s({2, 9, 0}), MfsStyle{{2, 9, 1, 2, 1, 1, 1, 1, 1, 1, 0}}},
      {"an older style cut after its flags", false, U16s({2}), MfsStyle{{2, 12, 1, 2, 1, 1, 1, 1, 1, 1, 0}}},
      {"an older style with a slot the table lacks", false, U16s({0, 9, 60}),
       MfsStyle{{2, 9, 1, 1, 1, 1, 1, 1, 1, 1, 0}}},
  };
  for (const auto& c : cases) {
    // The older payload is flags, size, then slot plus one: a stored 2 means slot 1, font 3. A
    // stored 0, a missing number or a slot too high falls back to slot 0, font 2. Flags 1, 2 and 4
    // each raise one of the three fields after the size from 1 to 2, and a missing size reads as
    // 12.
    const MfsStyle style = c.byIndex ? StyleOfIndexPayload(c.payload) : StyleOfOldPayload(c.payload);
    EXPECT_EQ(style, c.expected) << c.what;
  }
}

TEST_F(TextStyleTable, ObjectStyleRecordsAreWrittenByteForByte) {
  Object(kTextKind, Style(2, 12));
  Object(kTextKind, Style(3, 16));
  std::vector<int32_t> indexes;
  ASSERT_EQ(BuildSharedStyleTable(pointers_, indexes), 0);
  const StreamHandle h = NewMemory();
  ASSERT_EQ(WriteObjectStyleIndex(h, 1), 0);
  ASSERT_EQ(WriteObjectStyleOld(h, 1), 0);  // weight and underline 2: flags 1 | 4
  // The first record is just the index. The second spells the style out: flags 5, size 16, and 2
  // for slot 1.
  EXPECT_EQ(Bytes(h), Join({Rec(2008, U16s({1})), Rec(2006, U16s({5, 16, 2}))}));
  // Two styles were built, so index 2 is the first past the end.
  EXPECT_EQ(WriteObjectStyleOld(h, 2), kResultInternal) << "no such style";
}

TEST_F(TextStyleTable, OlderStreamsStartWithTheFirstFontInSlotZero) {
  FormatDescriptor format;
  format.recordVersion = 2;
  ASSERT_EQ(PrepareSharedStyleTable(format), 0);
  EXPECT_EQ(std::vector<int16_t>(StreamFontSlots().begin(), StreamFontSlots().end()), (std::vector<int16_t>{1}));
  format.recordVersion = 3;
  // Preparing again replaces the slots left by the first call; from record version 3 on the list
  // starts empty.
  ASSERT_EQ(PrepareSharedStyleTable(format), 0);
  EXPECT_TRUE(StreamFontSlots().empty());
}

TEST_F(TextStyleTable, TheStyleRecordLeavesOutTheScriptLevel) {
  uint8_t bytes[kTextStyleRecordSize + 2];
  // The two bytes beyond the record size are guards: they must still be 0xEE after the copy, which
  // shows that nothing is written past the record.
  std::fill(std::begin(bytes), std::end(bytes), 0xEE);
  CopyTextStyleRecord(Style(9, 24, 5), 3, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes),
            Join({U16s({3, 24, 2, 1, 2, 1, 1, 256, 0, 0}), {0xEE, 0xEE}}));
  int16_t slot = -1;
  // The style comes back with the slot, 3, standing in its font field, not the font 9 it was made
  // with, and with script level 0 in place of 5. Turning the slot into a font is a separate step.
  EXPECT_EQ(ReadTextStyleRecord(bytes, slot), Style(3, 24));
  EXPECT_EQ(slot, 3);
}

}  // namespace
}  // namespace vgp
