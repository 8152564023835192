// The construction data record: the row's parameter-stream routine for each
// stream kind, the refusal of rows and path genera without a file code, and
// the reader's checks of the row a record names.

#include "VGPCore/document/file/construction_data_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/parameter_block_codes.h"

namespace vgp {
namespace {

// Moves parameter blocks to and from their stored form and checks what is accepted. In memory a
// block names its construction by row, while the record starts with the file code, so both
// directions translate: row 60 is stored as code 52. Writing runs a stream routine twice, first to
// measure and then to move; reading is given the row the caller expects and compares it with the
// stored code. The constants here are rows, not codes. The fixture installs the block code tables
// before each test and removes them afterwards.
constexpr int32_t kPointOnPathRow = 15;
constexpr int32_t kUnitPointRow = 60;  // a list of 8-byte numbers
constexpr int32_t kSegmentRow = 2;     // keeps no block in files

class ConstructionDataRecord : public ::testing::Test {
 protected:
  void SetUp() override { InstallParameterBlockCodeTables(); }
  void TearDown() override { RemoveParameterBlockCodeTables(); }

  // The side borrows the block by address, so the block must outlive the transfer.
  static TransferSide Side(ParameterBlockObject& block) {
    TransferSide side;
    side.data = reinterpret_cast<uint8_t*>(&block);
    return side;
  }
  // Measures and writes through a routine; the result of the write pass.
  static int32_t Write(ParameterStreamRoutine routine, ParameterBlockObject& block, std::vector<uint8_t>& out) {
    RecordTransfer t;
    // The first pass has no output buffer; it only leaves the needed length in the file side.
    t.mode = kTransferMeasure;
    t.a = Side(block);
    t.b.form = kFormFile;
    t.b.format = format();
    const int32_t measured = routine(t);
    // A refusal already shows while measuring, and the output then keeps its earlier content. The
    // length test keeps a negative value out of the cast to an unsigned size.
    if (IsFailure(measured) || t.b.length < 0) return measured;
    // With this filling, a code the routine failed to write reads as 0xEEEE, whereas zeros would
    // look like the real code 0.
    out.assign(static_cast<size_t>(t.b.length), 0xEE);
    // The same transfer is reused, so the move runs with the form and format that were measured.
    t.mode = kTransferMove;
    t.b.data = out.data();
    return routine(t);
  }
  static FormatDescriptor format() { return InitFileVersionInfo(kSaveCurrent, 0); }
};

TEST_F(ConstructionDataRecord, EveryStreamHasARoutine) {
  // The loop runs up to the count, so a stream added before it without a routine fails here.
  for (int s = 0; s < static_cast<int>(ParamStreamId::kStreamCount); ++s) {
    const auto id = static_cast<ParamStreamId>(s);
    const bool expected = id != ParamStreamId::kNone;
    EXPECT_EQ(ParameterStreamOf(id) != nullptr, expected) << s;
  }
}

TEST_F(ConstructionDataRecord, RowsAndPathGeneraWithoutAFileCodeAreNotWritten) {
  const ParameterStreamRoutine numbers = ParameterStreamOf(ParamStreamId::kNumbers8);
  std::vector<uint8_t> out;
  // Row 75 carries code 124; the no-construction row 124 carries none.
  ParameterBlockObject real{75, 0, {1, 2}};
  // Fatal, because the next line reads two bytes from the output.
  ASSERT_EQ(Write(numbers, real, out), kResultOk);
  EXPECT_EQ(LoadLe16(out.data()), 124);
  ParameterBlockObject none{static_cast<uint16_t>(RawValue(kNoConstraintRow)), 0, {1, 2}};
  // Writing the row number 124 unchanged would store the code of row 75, and the block would come
  // back as a real construction. The genus below has the same trap with 91, the code of row 72.
  EXPECT_EQ(Write(numbers, none, out), kResultNotSaveable);
  // The genus of transformed pictures carries code 91; the no-genus row none.
  ParameterBlockObject onPicture{kPointOnPathRow, 72, {0, 0}};
  ParameterBlockObject onNothing{kPointOnPathRow, static_cast<uint16_t>(RawValue(kNoGenus)), {0, 0}};
  EXPECT_EQ(Write(&TransferPathParameter, onPicture, out), kResultOk);
  // The genus code follows the two-byte construction code, hence offset 2.
  EXPECT_EQ(LoadLe16(out.data() + 2), 91);
  EXPECT_EQ(Write(&TransferPathParameter, onNothing, out), kResultNotSaveable);
}

TEST_F(ConstructionDataRecord, NumberListsTravelInWholeItems) {
  std::vector<uint8_t> stored = {52, 0, 0, 0};  // construction code 52: row 60
  // The payload is 20 bytes, so 20 / 8 gives two whole items and leaves 4 bytes over. The result
  // reports the surplus, yet the block is still filled.
  for (int i = 0; i < 20; ++i) stored.push_back(static_cast<uint8_t>(i + 1));
  ParameterBlockObject block;
  EXPECT_EQ(ReadConstructionData(ConstraintRow{kUnitPointRow}, stored.data(), static_cast<uint32_t>(stored.size()),
                                 format(), block),
            kResultRecordLonger);
  EXPECT_EQ(block.construction, kUnitPointRow);
  ASSERT_EQ(block.words.size(), 4u) << "two whole 8-byte items of the 20 bytes";
  // The first four payload bytes are 1, 2, 3, 4, read with the lowest byte first.
  EXPECT_EQ(block.words[0], 0x04030201u);
}

TEST_F(ConstructionDataRecord, TheReaderRefusesARecordOfAnotherOrNoConstruction) {
  const struct {
    const char* what;
    std::vector<uint8_t> stored;
    int32_t row;
  } cases[] = {
      {"another row than the header's", {52, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, kPointOnPathRow},
      {"a code of 128 or more", {200, 0, 0, 0}, kUnitPointRow},
      {"a code no row carries", {103, 0, 0, 0}, kUnitPointRow},
      {"a row without a parameter stream", {2, 0, 0, 0}, kSegmentRow},
      {"too short for its code", {52}, kUnitPointRow},
      {"a path genus without a path", {15, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kPointOnPathRow},
  };
  // In the first case code 52 leads to row 60 while the caller expects 15. In the last the
  // construction matches, so the refusal comes from genus code 25 at offset 2, which has no genus
  // row.
  for (const auto& c : cases) {
    ParameterBlockObject block;
    EXPECT_EQ(ReadConstructionData(ConstraintRow{c.row}, c.stored.data(), static_cast<uint32_t>(c.stored.size()),
                                   format(), block),
              kResultObjectsDropped)
        << c.what;
  }
}

TEST_F(ConstructionDataRecord, TheOldestRecordsNameTheirConstructionInOneByte) {
  FormatDescriptor oldest = InitFileVersionInfo(kSaveOldest, 0);
  // The oldest format takes only the first byte, 52, and finds row 60; the current one takes two
  // bytes, 52 + 8 * 256 = 2100.
  const std::vector<uint8_t> stored = {52, 8, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(ConstructionDataRow(stored.data(), 12, oldest), ConstraintRow{kUnitPointRow});
  EXPECT_EQ(ConstructionDataRow(stored.data(), 12, format()), kNoConstraintRow) << "0x0834 is past 127";
  // With a length of zero there is no code to read, so the answer is the sentinel although the
  // pointer is valid.
  EXPECT_EQ(ConstructionDataRow(stored.data(), 0, oldest), kNoConstraintRow);
}

}  // namespace
}  // namespace vgp
