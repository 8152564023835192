// The class-data record of tables.

#include "VGPCore/kinds/tables/table_record.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/texts/stored_caption_text.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp {
namespace {

using namespace record_bytes;

// Turns a table's cell captions into a byte record, and such a record back into a newly allocated
// cell matrix. Table_TransferClassData is the way in: from the forms of its two sides it decides
// whether to copy file bytes through, write a table or parse into a TableInit, and in measuring
// mode it only reports a length. The writer and the parser share the offsets below, so a change of
// layout must be made in both. Cells follow one another row by row with no separators or lengths,
// so a cell is found only by parsing those before it.
constexpr size_t kFixedOffset = 12;
constexpr uint32_t kFixedLength = 16;
constexpr size_t kCellsOffset = kFixedOffset + kFixedLength;
constexpr int32_t kToolCopyContext = 3;
// Tables copied into a tool keep their captions and one entry.
constexpr int32_t kToolCopyRows = 2;
// Stands for a cell without a caption. It takes one byte in every encoding, the wide one included.
constexpr char kEmptyCell = '0';
constexpr int32_t kCaptionRows = 2;

// Rounds up to a multiple of four: 34 gives 36, and 36 stays 36.
constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

// The caption as styled text in the encoding; UTF-16 text goes little-endian.
std::string CellText(const MfsNode* caption, int32_t encoding, bool& lost) {
  MfsPrintOptions options;
  options.encoding = encoding;
  UseStoredFontSlots(options);
  if (encoding == kMfsWideEncoding) {
    const std::u16string wide = PrintMfs(caption, &options);
    std::string bytes;
    bytes.reserve(wide.size() * 2);
    for (const char16_t unit : wide) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
  }
  std::string text = PrintMfsNarrow(caption, &options);
  if (options.flags & kMfsPrintLost) lost = true;
  return text;
}

// Running out of memory is tested first so that it keeps its own code instead of being reported as
// damage. A mere warning still counts as parsed.
int32_t MfsResult(int parsed, const MfsParseOptions& options) {
  if (parsed == kMfsParseNoMemory) return kResultOutOfMemory;
  if (parsed > kMfsParseWarning) return kResultDamaged;
  return options.lossy ? kResultTextLost : kResultOk;
}

}  // namespace

// The extent stays 0 by 0 for a table of another constraint or without cells, so the writer's
// loops then add nothing and the record ends after its fixed part.
void Table_StoredExtent(const TableObject& table, int32_t creationContext, int32_t& rows, int32_t& columns) {
  rows = columns = 0;
  if (table.header.constraint != kTableRow || !table.cells) return;
  rows = table.rows;
  columns = table.columns;
  if (creationContext == kToolCopyContext) rows = std::min(rows, kToolCopyRows);
}

// Losing characters is only a note: the full record is returned all the same. One lossy cell is
// enough, since CellText sets the flag and does not clear it.
std::vector<uint8_t> WriteTableRecord(const TableObject& table, const FormatDescriptor& format, int32_t creationContext,
                                      int32_t& result) {
  result = kResultOk;
  int32_t rows = 0, columns = 0;
  Table_StoredExtent(table, creationContext, rows, columns);
  std::string cells;
  bool lost = false;
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const MfsNode* caption = table.Cell(i, j).caption;
      if (caption) {
        cells += CellText(caption, format.textEncoding, lost);
      } else {
        cells.push_back(kEmptyCell);
      }
    }
  }
  if (lost) result = kResultTextLost;
  // The zero fill supplies the padding and the unused bytes 22 to 27 of the fixed part. Six empty
  // cells make 28 + 6 = 34 bytes, stored in 36.
  std::vector<uint8_t> out(RoundUp4(kCellsOffset + cells.size()), 0);
  PutU32(out.data(), kTableRecordTag);
  // The stored length leaves out the padding: 34 in the example above, not 36.
  PutU32(out.data() + 4, static_cast<uint32_t>(kCellsOffset + cells.size()));
  PutU32(out.data() + 8, kFixedLength);
  PutI16(out.data() + 12, table.header.bounds.left);
  PutI16(out.data() + 14, table.header.bounds.top);
  PutI16(out.data() + 16, static_cast<int16_t>(rows));
  PutI16(out.data() + 18, static_cast<int16_t>(columns));
  PutI16(out.data() + 20, static_cast<int16_t>(table.live ? 1 : 0));
  std::copy(cells.begin(), cells.end(), out.begin() + kCellsOffset);
  return out;
}

// The form is reset first and receives its cells only at the very end, so each failing return
// leaves it without a matrix. After success the matrix belongs to the form.
int32_t Table_ParseCells(std::span<const uint8_t> body, const FormatDescriptor& format, TableInit& out) {
  out = TableInit{};
  if (body.size() < 16 || GetU32(body.data()) != kTableRecordTag) return kResultDamaged;
  const uint32_t length = GetU32(body.data() + 4);
  const uint32_t fixed = GetU32(body.data() + 8);
  // The first test keeps the sum from wrapping where size_t has 32 bits. Passing all four means at
  // least 28 bytes are present, which covers the fixed fields read below.
  if (fixed > UINT32_MAX - kFixedOffset || length < fixed + kFixedOffset || fixed < kFixedLength ||
      length > body.size()) {
    return kResultDamaged;
  }
  if (body.size() < kCellsOffset) return kResultDamaged;
  int32_t result = fixed > kFixedLength ? kResultRecordLonger : kResultOk;
  const size_t cellsAt = kFixedOffset + fixed;
  if (cellsAt > body.size()) return kResultDamaged;
  out.x = GetI16(body.data() + 12);
  out.y = GetI16(body.data() + 14);
  int32_t rows = GetI16(body.data() + 16);
  const int32_t columns = GetI16(body.data() + 18);
  out.live = GetI16(body.data() + 20) != 0 ? 1 : 0;
  const std::string_view text(reinterpret_cast<const char*>(body.data() + cellsAt), body.size() - cellsAt);
  // The extent comes from the file: every cell takes at least a byte, so an
  // extent the record cannot hold is damage, found before any allocation.
  if (rows < 0 || columns < 0) return kResultDamaged;
  // Multiplied in 64 bits, because two 16-bit extents can reach 32767 * 32767 and the bound must
  // hold before anything is allocated.
  const int64_t cellCount = static_cast<int64_t>(rows) * columns;
  if (cellCount > static_cast<int64_t>(text.size())) return kResultDamaged;
  if (cellCount == 0) {
    // Up to three bytes may be left over, since that is the most the writer pads. More than that
    // is noted as a longer record.
    return CombineResults(result, text.size() > 3 ? kResultRecordLonger : kResultOk);
  }
  TableCell* cells = Table_AllocCells(rows, columns);
  // When the full matrix does not fit in memory, the first two rows are tried alone. The cells of
  // the later rows then remain unread and show up below as a longer record.
  if (!cells && rows > kCaptionRows) {
    rows = kCaptionRows;
    cells = Table_AllocCells(rows, columns);
  }
  if (!cells) return kResultOutOfMemory;
  size_t at = 0;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  for (size_t k = 0; k < count && !IsFailure(result); ++k) {
    // The earlier count check allows one byte per cell, but styled captions take more, so the text
    // can still run out before the last cell.
    if (at >= text.size()) {
      result = kResultDamaged;
      break;
    }
    if (text[at] == kEmptyCell) {
      ++at;
      continue;
    }
    MfsParseOptions options;
    options.encoding = format.textEncoding;
    UseStoredFontSlots(options);
    size_t used = 0;
    const int parsed = ParseMfsPrefix(&options, &cells[k].caption, text.substr(at), &used);
    result = CombineResults(result, MfsResult(parsed, options));
    at += used;
  }
  if (!IsFailure(result) && text.size() - at > 3) result = CombineResults(result, kResultRecordLonger);
  if (IsFailure(result)) {
    // The rows passed here must be those of the allocation, which the retry may have lowered to
    // two.
    Table_FreeCellMatrix(cells, rows, columns);
    return result;
  }
  out.rows = rows;
  out.columns = columns;
  out.cells = cells;
  return result;
}

// Side a is the source and side b the destination. File to file copies the bytes unparsed, file to
// object parses, object to file writes, and object to object is refused.
int32_t Table_TransferClassData(GObj* object, void* stream) {
  if (!object || !stream) return kResultInternal;
  RecordTransfer& transfer = *static_cast<RecordTransfer*>(stream);
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const bool fromFile = a.form != kFormObject, toFile = b.form != kFormObject;
  const TableObject* table = TableObjectOf(object);
  if (!fromFile && (a.location != kLocationOwn || !table)) return kResultInternal;
  const Sketch* sketch = CurrentSketch();
  const int32_t context = sketch ? sketch->creationContext : 0;

  std::vector<uint8_t> bytes;
  int32_t result = kResultOk;
  if (fromFile) {
    if (a.length < 0) return kResultInternal;
    if (transfer.mode == kTransferMeasure) {
      // Measuring needs no source bytes: the answer is either the same length or the size of the
      // TableInit that a later move constructs in place.
      b.length = toFile ? a.length : static_cast<int64_t>(sizeof(TableInit));
      return kResultOk;
    }
    if (transfer.mode != kTransferMove || (a.length > 0 && !a.data)) return kResultInternal;
    const std::span<const uint8_t> body{a.data, static_cast<size_t>(a.length)};
    if (!toFile) {
      if (b.location != kLocationAddress || !b.data) return kResultInternal;
      TableInit* init = new (b.data) TableInit();
      return Table_ParseCells(body, a.format, *init);
    }
    bytes.assign(body.begin(), body.end());
  } else {
    if (transfer.mode != kTransferMeasure && transfer.mode != kTransferMove) return kResultInternal;
    if (!toFile) return kResultInternal;
    // Measuring builds the whole record too, because its length depends on how each caption
    // prints.
    bytes = WriteTableRecord(*table, b.format, context, result);
    if (transfer.mode == kTransferMeasure) {
      b.length = static_cast<int64_t>(bytes.size());
      return result;
    }
  }
  return CopyRecordBytesOut(b, bytes, result);
}

}  // namespace vgp
