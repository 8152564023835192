#pragma once
// Plotting two columns of a table as points: the dialog's entry lists (the
// axis names, then each column's heading and whether it holds numbers), the
// caption of the points to be plotted, and the command that plots one point
// per entry row holding two numbers.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr int32_t kNoPlottableDataError = 441;

struct PlotDataEntry {
  MfsNode* caption = nullptr;  // owned by the record
  int32_t numeric = 0;
};

// The record the plot dialog works on. The dialog's lists count from 1:
// index 1 shows the axis name, index k the entry of column k - 1.
struct PlotDataDialogRecord {
  int32_t xIndex = 0;
  int32_t yIndex = 0;
  int32_t polar = 0;
  // "x", "y", "r", "θ", then one entry per content column.
  std::vector<PlotDataEntry> entries;
  TableObject* table = nullptr;

  PlotDataDialogRecord() = default;
  PlotDataDialogRecord(const PlotDataDialogRecord&) = delete;
  PlotDataDialogRecord& operator=(const PlotDataDialogRecord&) = delete;
  ~PlotDataDialogRecord();
  int32_t ListLength() const { return static_cast<int32_t>(entries.size()) - 3; }
};

// The entry a list shows at an index; null outside the list.
const PlotDataEntry* PlotData_ListEntry(const PlotDataDialogRecord& record, int32_t index, bool xList);
// "(a, b)" for the chosen columns a and b, in the default style; null when
// it cannot be made.
MfsNode* PlotData_PointCaption(const PlotDataDialogRecord& record);
// Fills the record's entries and default columns: 0 (error 441 shown) when no
// column holds a number, or when a caption cannot be made.
int32_t PlotData_BuildEntries(TableObject* table, PlotDataDialogRecord& record);
// Runs the dialog; 1 with the chosen columns and form on OK.
int32_t PlotTableData_RunDialog(TableObject* table, int32_t& xColumn, int32_t& yColumn, int32_t& polar);
void Command_PlotTableData(int32_t argument);

}  // namespace vgp
