// The TextBlock sub-record in its three forms: the compact form of the first
// file version, plain text in the document's code page for version 2, styled
// text from version 3 on; and sub-records whose lengths disagree.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/texts/stored_caption_text.h"
#include "VGPCore/kinds/texts/text_block_record.h"
#include "VGPCore/kinds/texts/text_class_transfer.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp::testing {
namespace {

using namespace record_bytes;

TEST(TextBlockRecord, TheLengthCountsTheTextPaddedToAnEvenSize) {
  struct Case {
    const char* text;
    uint32_t length;
    size_t size;
  };
  const Case cases[] = {{"abcde", 24, 24}, {"abcdef", 26, 28}, {"", 20, 20}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = WriteTextBlockRecord({3, 4, c.text}, 5);
    EXPECT_EQ(GetU32(bytes.data() + 4), c.length) << c.text;
    EXPECT_EQ(bytes.size(), c.size) << c.text;
    TextBlockRecordFields back;
    size_t payload = 0;
    ASSERT_EQ(ReadTextBlockRecord(bytes, 5, back, payload), kResultOk);
    EXPECT_EQ(back.text, c.text);
    EXPECT_EQ(payload, c.size);
  }
}

TEST(TextBlockRecord, ATextCountThatDisagreesWithTheLengthIsDamage) {
  std::vector<uint8_t> bytes = WriteTextBlockRecord({3, 4, "abcdef"}, 5);
  bytes.resize(bytes.size() + 8, 0);
  struct Case {
    const char* what;
    uint16_t count;
    uint32_t length;
  };
  const Case cases[] = {
      {"a shorter count", 4, 26},
      {"a longer length", 6, 28},
      {"a length of the odd size", 6, 25},
      {"a count past the length", 9, 26},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = bytes;
    PutU16(damaged.data() + 16, c.count);
    PutU32(damaged.data() + 4, c.length);
    TextBlockRecordFields out;
    size_t payload = 0;
    EXPECT_EQ(ReadTextBlockRecord(damaged, 5, out, payload), kResultDamaged) << c.what;
  }
}

TEST(TextBlockRecord, PlainCaptionsAreReadInTheDocumentsCodePageAndShownLiterally) {
  const long nodes = detail::MfsLiveNodeCount();
  FormatDescriptor format;
  format.fileVersion = 2;
  format.textEncoding = 3;  // code page 1252
  MfsNode* caption = nullptr;
  ASSERT_EQ(ParseStoredCaption("a<b> \xE9t\xE9", format, caption), kResultOk);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(PrintMfsPlainText(caption, kMfsPrintPlain), "a<b> \xC3\xA9t\xC3\xA9");
  FreeMfsNode(caption);
  format.fileVersion = 5;
  EXPECT_EQ(ParseStoredCaption("<not styled", format, caption), kResultObjectsDropped);
  EXPECT_EQ(caption, nullptr);
  EXPECT_EQ(detail::MfsLiveNodeCount(), nodes);
}

class TextRecordWriteTest : public KindSketchTest {
 protected:
  void SetUp() override {
    KindSketchTest::SetUp();
    RegisterTextKind();
  }
  GObj* Text(const char16_t* text) {
    TextBlockInit init;
    init.caption = CreateTextNode(nullptr, text);
    init.hasPosition = true;
    init.x = 12;
    init.y = 34;
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    return CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
  }
  static std::vector<uint8_t> Written(GObj* text, int32_t fileVersion, int32_t encoding, int32_t& result) {
    RecordTransfer transfer;
    transfer.mode = kTransferMove;
    transfer.a.location = kLocationOwn;
    transfer.b.form = kFormFile;
    transfer.b.format.fileVersion = fileVersion;
    transfer.b.format.textEncoding = encoding;
    std::vector<uint8_t> bytes(256, 0xEE);
    transfer.b.data = bytes.data();
    transfer.b.length = static_cast<int64_t>(bytes.size());
    result = Text_TransferClassData(text, &transfer);
    bytes.resize(static_cast<size_t>(transfer.b.length));
    return bytes;
  }
  // The caption a record of a version-5 document reads as, through the slot
  // of a text; the caller frees it.
  static MfsNode* Read(GObj* text, const std::vector<uint8_t>& bytes) {
    RecordTransfer transfer;
    transfer.mode = kTransferMove;
    transfer.a.form = kFormFile;
    transfer.a.format.fileVersion = 5;
    transfer.a.format.textEncoding = 9;
    transfer.a.data = const_cast<uint8_t*>(bytes.data());
    transfer.a.length = static_cast<int64_t>(bytes.size());
    transfer.b.location = kLocationAddress;
    alignas(TextBlockInit) uint8_t init[sizeof(TextBlockInit)];
    transfer.b.data = init;
    transfer.b.length = sizeof init;
    EXPECT_EQ(Text_TransferClassData(text, &transfer), kResultOk);
    return reinterpret_cast<TextBlockInit*>(init)->caption;
  }
};

TEST_F(TextRecordWriteTest, EachFileVersionWritesItsOwnForm) {
  GObj* text = Text(u"\u00e9 < 2");
  ASSERT_NE(text, nullptr);
  int32_t result = -1;
  // Version 1: x, y, n, the plain text in the code page.
  const std::vector<uint8_t> compact = Written(text, 1, 3, result);
  EXPECT_EQ(result, kResultOk);
  ASSERT_EQ(compact.size(), 12u);
  EXPECT_EQ(GetI16(compact.data()), 12);
  EXPECT_EQ(GetU16(compact.data() + 4), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(compact.data() + 6), 5), "\xE9 < 2");
  // Version 2: tagged, still plain text in the code page.
  const std::vector<uint8_t> plain = Written(text, 2, 3, result);
  EXPECT_EQ(result, kResultOk);
  EXPECT_EQ(GetU32(plain.data()), kTextBlockRecordTag);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data() + 18), 5), "\xE9 < 2");
  // Characters the code page lacks are lost, and said to be.
  GObj* greek = Text(u"\u03b8");
  ASSERT_NE(greek, nullptr);
  Written(greek, 2, 3, result);
  EXPECT_EQ(result, kResultTextLost);
  // Version 5: styled text, read back to the same caption.
  const std::vector<uint8_t> styled = Written(text, 5, 9, result);
  EXPECT_EQ(result, kResultOk);
  TextBlockRecordFields fields;
  size_t payload = 0;
  ASSERT_EQ(ReadTextBlockRecord(styled, 5, fields, payload), kResultOk);
  EXPECT_EQ(fields.text.front(), '<');
  FormatDescriptor format;
  format.fileVersion = 5;
  format.textEncoding = 9;
  MfsNode* back = nullptr;
  ASSERT_EQ(ParseStoredCaption(fields.text, format, back), kResultOk);
  EXPECT_EQ(PrintMfsPlainText(back, kMfsPrintPlain), "\xC3\xA9 < 2");
  FreeMfsNode(back);
}

// The width a text wraps at is written whether or not a row broke softly at
// it, and read back as written; a caption as files have always held it, its
// soft breaks recorded, reads with the same rows and writes the same bytes.
TEST_F(TextRecordWriteTest, AWrapWidthIsWrittenAndReadBackWhetherOrNotARowBrokeSoftly) {
  struct Case {
    const char16_t* stored;
    int32_t width;  // set on the read caption before it is written; 0: as read
    int32_t read;   // the wrap width read back
    int rows;
  } cases[] = {
      {u"<T5xab cd>", 150, 150, 1},
      {u"<VL<T3xaaa><T3xbbb><F19xx1Ex20x8x>>", 0, 30, 2},
      {u"<VL<T3xaaa><T3xbbb>>", 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored)));
    GObj* text = Text(u"");
    ASSERT_NE(text, nullptr);
    TextObject* record = TextObjectOf(text);
    FreeMfsNode(record->caption);
    record->caption = nullptr;
    MfsParseOptions options;
    options.flags = kMfsParseKeepWrapWidth;
    ASSERT_LE(ParseMfs(&options, &record->caption, std::u16string_view(c.stored)), kMfsParseWarning);
    if (c.width != 0) {
      ASSERT_TRUE(SetTextWrapWidth(&record->caption, 1, c.width));
    }
    int32_t result = -1;
    const std::vector<uint8_t> bytes = Written(text, 5, 9, result);
    ASSERT_EQ(result, kResultOk);
    MfsNode* back = Read(text, bytes);
    ASSERT_NE(back, nullptr);
    MfsColumnNode* column = FindColumnNode(back);
    EXPECT_EQ(column ? column->wrapWidth : 0, c.read);
    EXPECT_EQ(column ? MfsChildCountOf(column) : 1, c.rows);
    if (c.width == 0) {
      EXPECT_EQ(PrintMfs(back), c.stored);
    }
    FreeMfsNode(back);
  }
}

}  // namespace
}  // namespace vgp::testing
