#pragma once
// Numbers and plain text read back out of table cells: whether a cell holds a
// number and which, and the whole table as separated text for spreadsheets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

// The characters a number may start with and consist of.
inline constexpr std::string_view kTableNumberAlphabet = "01234567890.-^,*+e";
// Cells whose plain text reaches this length are neither numbers nor copied.
inline constexpr size_t kTableCellTextLimit = 512;

// The length of the number at the start of the text: up to the first
// character outside the alphabet, or the whole text when that is the first.
size_t Table_NumberPrefixLength(std::string_view text);
// The plain text of a cell as tables read it (columns as rows).
std::string Table_CellPlainText(const TableObject& table, int32_t row, int32_t column);
// 1 with the number when the cell holds one.
int Table_CellNumber(double* out, const TableObject& table, int32_t row, int32_t column);
// 1 when some entry of the column holds a number.
int Table_ColumnHasNumber(const TableObject& table, int32_t column);
// The captions and entries as plain text: cells separated by `separator`,
// rows ended by "\r\n", numbers cut to their number, a terminating zero byte.
std::string Table_CopyAsText(const TableObject& table, std::string_view separator);

}  // namespace vgp
