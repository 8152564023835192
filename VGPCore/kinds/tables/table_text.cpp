// Numbers and plain text out of table cells.

#include "VGPCore/kinds/tables/table_text.h"

#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"

namespace vgp {
namespace {

// The cut text of a cell too long to be read.
constexpr std::string_view kOverlongCellText = "\xE2\x80\xA6";

// Works byte by byte, so a space, a capital E or any byte of a multibyte character ends a number.
bool InAlphabet(char c) { return kTableNumberAlphabet.find(c) != std::string_view::npos; }

}  // namespace

// "12.5 cm" gives 4 and "-7" gives 2, while "cm 3" gives its whole length, 4. A full length is
// therefore no proof of a number.
size_t Table_NumberPrefixLength(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (InAlphabet(text[i])) continue;
    return i == 0 ? text.size() : i;
  }
  return text.size();
}

std::string Table_CellPlainText(const TableObject& table, int32_t row, int32_t column) {
  if (!table.cells || row < 0 || row >= table.rows || column < 0 || column >= table.columns) return {};
  const MfsNode* caption = table.Cell(row, column).caption;
  if (!caption) return {};
  return PrintMfsPlainText(caption, kMfsPrintPlain | kMfsPrintColumnsAsRows);
}

int Table_CellNumber(double* out, const TableObject& table, int32_t row, int32_t column) {
  if (!table.cells || row < 0 || row >= table.rows || column < 0 || column >= table.columns) return 0;
  if (!table.Cell(row, column).caption) return 0;
  const std::string text = Table_CellPlainText(table, row, column);
  // The first character is checked here because the prefix length alone cannot tell a number from
  // a word. The test for empty text must come before it.
  if (text.size() >= kTableCellTextLimit || text.empty() || !InAlphabet(text[0])) return 0;
  const size_t length = Table_NumberPrefixLength(text);
  // Widening byte by byte is correct because the prefix holds only ASCII characters of the
  // alphabet.
  const std::u16string wide(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  double value = 0.0;
  if (!EvaluateNumberText(wide, &value, nullptr)) return 0;
  if (out) *out = value;
  return 1;
}

int Table_ColumnHasNumber(const TableObject& table, int32_t column) {
  // Entries start at row 2, below the margin and the headings.
  for (int32_t i = 2; i < table.rows; ++i) {
    if (Table_CellNumber(nullptr, table, i, column)) return 1;
  }
  return 0;
}

std::string Table_CopyAsText(const TableObject& table, std::string_view separator) {
  std::string text;
  for (int32_t i = 1; i < table.rows; ++i) {
    for (int32_t j = 1; j < table.columns; ++j) {
      if (table.Cell(i, j).caption) {
        const std::string cell = Table_CellPlainText(table, i, j);
        if (cell.size() >= kTableCellTextLimit) {
          text += kOverlongCellText;
        } else {
          // A cell "12.5 cm" is copied as "12.5", a heading "cm" in full.
          text.append(cell, 0, Table_NumberPrefixLength(cell));
        }
      }
      // Written after empty cells too, so that later values stay in their columns.
      if (j + 1 < table.columns) text += separator;
    }
    text += "\r\n";
  }
  // The zero byte counts in the string's size, so a caller that goes by size() passes it on.
  text.push_back('\0');
  return text;
}

}  // namespace vgp
