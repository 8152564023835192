#pragma once
// The class-data record of tables (2317): the position, the stored extent,
// the live flag and every stored cell's caption as styled text ("0" for an
// empty cell). Iteration tables store no cells: the iteration rebuilds them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

inline constexpr uint32_t kTableRecordTag = 2317;

// The rows and columns a table stores (0 and 0 for none).
void Table_StoredExtent(const TableObject& table, int32_t creationContext, int32_t& rows, int32_t& columns);
// The record in file form; `result` gets 9 when characters were lost.
std::vector<uint8_t> WriteTableRecord(const TableObject& table, const FormatDescriptor& format, int32_t creationContext,
                                      int32_t& result);
// Reads a record into the creation form; on a failure (20 or more) the form
// holds no cells. 39 for a damaged record (an extent the record's bytes
// cannot hold among them), 100 for memory, notes 4 and 9.
int32_t Table_ParseCells(std::span<const uint8_t> body, const FormatDescriptor& format, TableInit& out);

int32_t Table_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
