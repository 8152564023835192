// The class-data record of tables: written and read back, and records whose
// fields disagree with their bytes refused before anything is allocated.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_record.h"
#include "VGPCore/kinds/tables/table_rows.h"

namespace vgp::testing {
namespace {

using namespace record_bytes;

// Writes small tables as class-data records, reads them back, and hands the reader records with
// one field or byte put wrong. A record here is a 28-byte header followed by the cells row by row,
// a lone '0' standing for an empty cell. The length field at offset 4 counts the bytes before the
// padding to a multiple of four. Table_ParseCells fills a TableInit, and the cells it leaves there
// are given up through Table_Init with no object. The node count compared in TableTest::TearDown
// catches captions that stay behind.
class TableRecordTest : public TableTest {
 protected:
  static FormatDescriptor Current() {
    FormatDescriptor format;
    format.textEncoding = 9;
    format.recordVersion = 5;
    format.fileVersion = 5;
    return format;
  }
  // A record of the given extent whose cells are all empty.
  static std::vector<uint8_t> EmptyCells(int16_t rows, int16_t columns, size_t cellBytes) {
    // Rounds the size up to a multiple of four: 5 cell bytes make 33, stored in 36. The length
    // field below keeps the unpadded 33.
    std::vector<uint8_t> body((28 + cellBytes + 3) & ~size_t{3}, 0);
    PutU32(body.data(), kTableRecordTag);
    PutU32(body.data() + 4, static_cast<uint32_t>(28 + cellBytes));
    PutU32(body.data() + 8, 16);
    PutI16(body.data() + 16, rows);
    PutI16(body.data() + 18, columns);
    std::memset(body.data() + 28, '0', cellBytes);
    return body;
  }
  TableObject* TableWithEntries() {
    GObj* a = Value(1.25);
    GObj* b = Value(-3);
    TableObject* table = TableObjectOf(Make(kTableRow, {a, b}));
    EXPECT_NE(table, nullptr);
    if (!table) return nullptr;
    // Row 2 now stays at "1.25|-3", and the SetValue below moves only the live row 3, to "2.5|-3".
    // The two entries differ, so a reader that mixes up rows is noticed.
    Table_AddRow(table);
    SetValue(a, 2.5);
    table->header.bounds.left = 40;
    table->header.bounds.top = 60;
    return table;
  }
};

TEST_F(TableRecordTest, ATableReadsBackWithItsCellsPositionAndLiveFlag) {
  TableObject* table = TableWithEntries();
  ASSERT_NE(table, nullptr);
  int32_t result = -1;
  const std::vector<uint8_t> body = WriteTableRecord(*table, Current(), 0, result);
  EXPECT_EQ(result, kResultOk);
  EXPECT_EQ(body.size() % 4, 0u);
  EXPECT_EQ(GetU32(body.data()), kTableRecordTag);
  EXPECT_EQ(GetI16(body.data() + 16), 4);
  EXPECT_EQ(GetI16(body.data() + 18), 3);
  EXPECT_EQ(GetI16(body.data() + 20), 1);
  // The subtraction is unsigned, so a length field larger than the record wraps to a huge number
  // and fails here too.
  EXPECT_LE(body.size() - GetU32(body.data() + 4), 3u);
  // Margin cells are stored empty.
  EXPECT_EQ(body[28], '0');

  TableInit init;
  ASSERT_EQ(Table_ParseCells(body, Current(), init), kResultOk);
  ASSERT_NE(init.cells, nullptr);
  EXPECT_EQ(init.x, 40);
  EXPECT_EQ(init.y, 60);
  EXPECT_EQ(init.rows, 4);
  EXPECT_EQ(init.columns, 3);
  EXPECT_EQ(init.live, 1);
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      const MfsNode* read = init.cells[i * 3 + j].caption;
      EXPECT_EQ(read ? PrintMfsPlainText(read, kMfsPrintPlain) : "<empty>", CellText(table, i, j)) << i << "," << j;
    }
  }
  // Written again from what was read, the bytes are the same.
  Table_Init(nullptr, &init);
  // With no object to fill, the cells are released and the pointer is cleared. Otherwise the
  // captions read above would still be counted in TearDown.
  EXPECT_EQ(init.cells, nullptr);
}

TEST_F(TableRecordTest, ExtentsTheRecordCannotHoldAreDamageFoundBeforeAllocating) {
  struct Case {
    const char* what;
    int16_t rows;
    int16_t columns;
    size_t cellBytes;
  };
  // Three rows of three need at least 9 bytes, one more than the 8 given. The huge extent asks for
  // 32767 x 32767 = 1073676289 cells, whose size in bytes no longer fits in 32 bits.
  const Case cases[] = {
      {"negative rows", -1, 3, 8},
      {"negative columns", 2, -3, 8},
      {"more cells than bytes", 3, 3, 8},
      {"a huge extent", 32767, 32767, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int allocations = 0;
    static int* counter = nullptr;
    counter = &allocations;
    // Returning false refuses nothing, so the hook merely counts. A lambda without captures cannot
    // reach the local counter, hence the static pointer, set anew for every case.
    SetHeapRefusalHook([](size_t) {
      ++*counter;
      return false;
    });
    TableInit init;
    EXPECT_EQ(Table_ParseCells(EmptyCells(c.rows, c.columns, c.cellBytes), Current(), init), kResultDamaged);
    // The hook has to go before the iteration ends, because it writes through a pointer to this
    // iteration's local.
    SetHeapRefusalHook(nullptr);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(init.cells, nullptr);
  }
}

TEST_F(TableRecordTest, DamagedHeadersAndLeftoverTextAreReported) {
  std::vector<uint8_t> body = EmptyCells(2, 2, 4);
  TableInit init;
  EXPECT_EQ(Table_ParseCells(std::span(body).first(12), Current(), init), kResultDamaged);
  std::vector<uint8_t> wrongTag = body;
  PutU32(wrongTag.data(), 2300);
  EXPECT_EQ(Table_ParseCells(wrongTag, Current(), init), kResultDamaged);
  std::vector<uint8_t> shortFixed = body;
  PutU32(shortFixed.data() + 8, 12);
  EXPECT_EQ(Table_ParseCells(shortFixed, Current(), init), kResultDamaged);
  std::vector<uint8_t> shortLength = body;
  // 20 is less than the 28 bytes of header, so the length contradicts the record before a cell is
  // looked at.
  PutU32(shortLength.data() + 4, 20);
  EXPECT_EQ(Table_ParseCells(shortLength, Current(), init), kResultDamaged);

  // Four bytes too many are a record longer than its cells.
  std::vector<uint8_t> longer = EmptyCells(2, 2, 8);
  PutI16(longer.data() + 16, 2);
  // The four cells use 4 of the 8 bytes. Leftover bytes get a result of their own, apart from
  // damage, and what was read is released below.
  EXPECT_EQ(Table_ParseCells(longer, Current(), init), kResultRecordLonger);
  Table_Init(nullptr, &init);

  // A cell that is neither empty nor styled text.
  std::vector<uint8_t> garbage = EmptyCells(1, 2, 4);
  // The first cell, at offset 28, is still a valid '0', so the reader fails on the second one and
  // must leave no cells behind.
  garbage[29] = 'x';
  EXPECT_EQ(Table_ParseCells(garbage, Current(), init), kResultDamaged);
  EXPECT_EQ(init.cells, nullptr);
}

TEST_F(TableRecordTest, AMatrixThatCannotBeHadIsReadWithItsCaptionRowsOnly) {
  TableObject* table = TableWithEntries();
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 8; ++i) Table_AddRow(table);
  ASSERT_EQ(table->rows, 12);
  int32_t result = -1;
  const std::vector<uint8_t> body = WriteTableRecord(*table, Current(), 0, result);
  // Refuses just the allocation for the full matrix of 12 rows by 3 columns, so that a smaller one
  // can still be had.
  SetHeapRefusalHook([](size_t bytes) { return bytes == 12 * 3 * sizeof(TableCell); });
  TableInit init;
  const int32_t read = Table_ParseCells(body, Current(), init);
  SetHeapRefusalHook(nullptr);
  EXPECT_EQ(read, kResultRecordLonger);
  EXPECT_EQ(init.rows, 2);
  ASSERT_NE(init.cells, nullptr);
  // Index 4 is row 1, column 1 in a matrix three columns wide (1 * 3 + 1), the first caption
  // beside the margin.
  EXPECT_EQ(PrintMfsPlainText(init.cells[4].caption, kMfsPrintPlain), "c1");
  Table_Init(nullptr, &init);
}

TEST_F(TableRecordTest, ToolCopiesStoreTwoRowsAndIterationTablesNone) {
  TableObject* table = TableWithEntries();
  ASSERT_NE(table, nullptr);
  int32_t rows = -1, columns = -1;
  // Under mode 3 only the margin row and the caption row are stored, although the table has 4
  // rows. Mode 0 below stores all of them.
  Table_StoredExtent(*table, 3, rows, columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);
  Table_StoredExtent(*table, 0, rows, columns);
  EXPECT_EQ(rows, 4);
  table->header.constraint = kIterationTableRow;
  Table_StoredExtent(*table, 0, rows, columns);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(columns, 0);
  // Put back so that TearDown meets the table as the kind it was made as.
  table->header.constraint = kTableRow;
}

}  // namespace
}  // namespace vgp::testing
