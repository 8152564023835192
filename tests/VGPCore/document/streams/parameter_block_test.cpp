// Parameter block records: construction and genus headers, the oldest packed header, code translation and copiers.

#include "VGPCore/document/streams/parameter_block.h"

#include <gtest/gtest.h>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {
namespace {

// The data pointer leads to the object itself, not to stored bytes, and the form keeps its
// default, which stands for an object in memory. The object has to outlive the side.
TransferSide ObjectSide(ParameterBlockObject& object) {
  TransferSide side;
  side.data = reinterpret_cast<uint8_t*>(&object);
  return side;
}

// Writes the object's block through a transfer function in both passes.
std::vector<uint8_t> Write(ParameterBlockObject& object, int32_t recordVersion, int32_t (*function)(RecordTransfer&)) {
  RecordTransfer t;
  // The first pass has no buffer and only works out the length of the stored form; the second
  // writes into a buffer of just that size.
  t.mode = kTransferMeasure;
  t.a = ObjectSide(object);
  t.b.form = kFormFile;
  t.b.format.recordVersion = recordVersion;
  EXPECT_EQ(function(t), 0);
  // The filler 0xEE makes a byte the second pass forgot to write stand out, where a zero could
  // pass for padding.
  std::vector<uint8_t> out(static_cast<size_t>(t.b.length), 0xEE);
  t.mode = kTransferMove;
  t.b.data = out.data();
  EXPECT_EQ(function(t), 0);
  return out;
}

int32_t Read(const std::vector<uint8_t>& stored, int32_t recordVersion, ParameterBlockObject& object,
             int32_t (*function)(RecordTransfer&)) {
  RecordTransfer t;
  t.a.form = kFormFile;
  // The side takes a pointer to writable bytes although this one is the source. The cast only
  // satisfies the type.
  t.a.data = const_cast<uint8_t*>(stored.data());
  t.a.length = static_cast<int64_t>(stored.size());
  t.a.format.recordVersion = recordVersion;
  t.b = ObjectSide(object);
  return function(t);
}

TEST(ParameterBlock, CarriesConstructionAndGenusInItsHeader) {
  ParameterBlockObject object{37, 12, {0x11111111, 0x22222222, 0x33333333, 0x44444444}};
  const std::vector<uint8_t> stored = Write(object, 4, TransferPathParameter);
  // A header of 4 bytes and four words of 4.
  ASSERT_EQ(stored.size(), 20u);
  // The construction takes the low half of the header and the genus the high half: 37 and 12 make
  // 0x000C0025.
  EXPECT_EQ(LoadLe32(stored.data()), 37u | (12u << 16));
  EXPECT_EQ(LoadLe32(stored.data() + 16), 0x44444444u);
  ParameterBlockObject back;
  EXPECT_EQ(Read(stored, 4, back, TransferPathParameter), 0);
  EXPECT_EQ(back.construction, 37);
  EXPECT_EQ(back.pathGenus, 12);
  EXPECT_EQ(back.words, object.words);
}

// A block of plain bytes of whatever size its record has, as the list and
// button parameters are stored.
int32_t PlainParameterBytes(RecordTransfer& transfer) {
  // The size is taken from the source side, so the same function serves both directions. With
  // false the genus is left out of the header.
  return TransferParameterBlock(transfer, ParameterBlock_Size(transfer), false, CopyParameterBytes);
}

TEST(ParameterBlock, PlainBlocksWriteNoGenus) {
  ParameterBlockObject object{5, 12, {7}};
  const std::vector<uint8_t> stored = Write(object, 4, PlainParameterBytes);
  // The object has genus 12, yet the upper half of the header is zero.
  EXPECT_EQ(stored, (std::vector<uint8_t>{5, 0, 0, 0, 7, 0, 0, 0}));
}

TEST(ParameterBlock, TheOldestHeaderIsPackedAsBytesWithACappedCount) {
  ParameterBlockObject object{37, 12, std::vector<uint32_t>(75, 1)};  // 300 bytes
  std::vector<uint8_t> stored = Write(object, 1, PlainParameterBytes);
  ASSERT_EQ(stored.size(), 304u);
  // The second byte is the payload size, which stops at 255 for these 300 bytes. All of them are
  // still stored, as the size of 304 shows.
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 4), (std::vector<uint8_t>{37, 255, 0, 0}));
  object.words.resize(2);
  stored = Write(object, 1, TransferPathParameter);
  // Two words are 8 bytes, which fit the count byte, and this kind of block puts its genus 12 in
  // the third byte.
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 4), (std::vector<uint8_t>{37, 8, 12, 0}));
  ParameterBlockObject back;
  EXPECT_EQ(Read(stored, 1, back, TransferPathParameter), 0);
  EXPECT_EQ(back.construction, 37);
  EXPECT_EQ(back.pathGenus, 12);
}

TEST(ParameterBlock, UnknownCodesReadAsTheNoneCodes) {
  // Construction 200 and genus 120 with 4 bytes of payload, half a double. The half is not copied:
  // the word is there but stays 0, although 1 is stored.
  std::vector<uint8_t> stored = {200, 0, 120, 0, 1, 0, 0, 0};
  ParameterBlockObject back;
  EXPECT_EQ(Read(stored, 4, back, TransferPathParameter), 0);
  EXPECT_EQ(back.words, (std::vector<uint32_t>{0})) << "only whole doubles are taken";
  EXPECT_EQ(back.construction, kConstructionCodeNone);
  EXPECT_EQ(back.pathGenus, kGenusCodeNone);
  // These two codes are still known and come back unchanged, so they fall on the other side of the
  // limit from 200 and 120.
  stored = {127, 0, 99, 0};
  EXPECT_EQ(Read(stored, 4, back, TransferPathParameter), 0);
  EXPECT_EQ(back.construction, 127);
  EXPECT_EQ(back.pathGenus, 99);
  EXPECT_TRUE(back.words.empty());
}

TEST(ParameterBlock, ExternalCodesAreTranslatedBothWays) {
  ExternalCodeTables tables;
  // Each pair undoes the other: construction 20 is stored as 120 and read as 20, genus 30 is
  // stored as 60 and read as 30.
  tables.constructionToFile = [](uint16_t row) { return static_cast<uint16_t>(row + 100); };
  tables.constructionFromFile = [](uint16_t code) { return static_cast<uint16_t>(code - 100); };
  tables.genusToFile = [](uint16_t genus) { return static_cast<uint16_t>(genus * 2); };
  tables.genusFromFile = [](uint16_t code) { return static_cast<uint16_t>(code / 2); };
  InstallExternalCodeTables(tables);
  ParameterBlockObject object{20, 30, {1, 2}};
  const std::vector<uint8_t> stored = Write(object, 4, TransferPathParameter);
  EXPECT_EQ(LoadLe32(stored.data()), 120u | (60u << 16));
  ParameterBlockObject back;
  EXPECT_EQ(Read(stored, 4, back, TransferPathParameter), 0);
  EXPECT_EQ(back.construction, 20);
  EXPECT_EQ(back.pathGenus, 30);
  // The tables stay installed for the whole process. Without this reset, later tests would read
  // and write translated codes.
  InstallExternalCodeTables({});
}

TEST(ParameterBlock, ReadsIntoABlockOfTheAskedSize) {
  // A header with construction 1, then 8 bytes of payload.
  const std::vector<uint8_t> stored = {1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  auto readSized = [&](int64_t size, ParameterBlockObject& back) {
    RecordTransfer t;
    t.a.form = kFormFile;
    t.a.data = const_cast<uint8_t*>(stored.data());
    t.a.length = static_cast<int64_t>(stored.size());
    t.b.data = reinterpret_cast<uint8_t*>(&back);
    return TransferParameterBlock(t, size, false, CopyParameterBytes);
  };
  ParameterBlockObject back;
  // Only the first 4 of the 8 stored bytes are taken, and the code says that the record holds
  // more.
  EXPECT_EQ(readSized(4, back), kResultRecordLonger);
  EXPECT_EQ(back.words, (std::vector<uint32_t>{0x04030201}));
  EXPECT_EQ(readSized(10, back), kResultRecordShorter);
  // 10 bytes need three words, so the block is rounded up to 12. The record fills the first 8
  // bytes and the rest is zero.
  EXPECT_EQ(back.words, (std::vector<uint32_t>{0x04030201, 0x08070605, 0}));
}

TEST(ParameterBlock, ARecordWithoutAWholeHeaderIsDamaged) {
  ParameterBlockObject back{3, 0, {9}};
  EXPECT_EQ(Read({1, 0, 0}, 4, back, PlainParameterBytes), kResultDamaged);
  // Three bytes are less than the header of 4, and the object keeps the words it had.
  EXPECT_EQ(back.words, (std::vector<uint32_t>{9}));
}

TEST(ParameterBlock, ElementCopiers) {
  uint8_t source[24], destination[24] = {};
  for (int i = 0; i < 24; ++i) source[i] = static_cast<uint8_t>(i + 1);
  // 20 bytes hold two whole doubles, so 16 are copied and reported. The byte after them stays 0.
  EXPECT_EQ(CopyWholeDoubles(destination, source, 20), 16u);
  EXPECT_EQ(destination[15], 16);
  EXPECT_EQ(destination[16], 0);
  EXPECT_EQ(CopyParameterBytes(destination, source, 20), 20u);
  EXPECT_EQ(destination[19], 20);
}

TEST(ParameterBlock, SizeOfEitherSide) {
  ParameterBlockObject object{1, 0, {1, 2, 3}};
  RecordTransfer t;
  t.a = ObjectSide(object);
  EXPECT_EQ(ParameterBlock_Size(t), 12);
  t.a = TransferSide{};
  t.a.form = kFormFile;
  t.a.length = 10;
  // The stored length counts the 4 header bytes, so 10 leaves 6 for the block. A length shorter
  // than the header gives 0 and not a negative size.
  EXPECT_EQ(ParameterBlock_Size(t), 6);
  t.a.length = 2;
  EXPECT_EQ(ParameterBlock_Size(t), 0);
}

}  // namespace
}  // namespace vgp
