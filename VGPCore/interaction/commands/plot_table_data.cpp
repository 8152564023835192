// Plotting table columns as points.

#include "VGPCore/interaction/commands/plot_table_data.h"
#include "VGPCore/construction/graph/undo_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_text.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/styled_templates.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

// Plots two table columns as points. Command_PlotTableData takes the table at the head of the
// selection, lets the user choose columns and form through PlotTableData_RunDialog, gathers the
// rows that hold two numbers, and creates the points as one batch on a shared coordinate system.
// The dialog record keeps axis names first and column headings after them, and the index
// arithmetic in PlotData_BuildEntries, PlotData_ListEntry and PlotTableData_RunDialog depends on
// that layout. Angles are converted to radians while the pairs are gathered, so everything after
// that step works in radians.
constexpr int kPlotTableDataHelpTopic = 38;

constexpr int32_t kAxisNameList = 14;
// "x", "y", "r" and "θ", in the order the entry list keeps them.
constexpr int32_t kAxisNameItems[4] = {32, 33, 35, 34};
// Must equal the length of kAxisNameItems: PlotData_ListEntry skips this many entries to reach the
// first column heading.
constexpr int32_t kAxisEntries = 4;
constexpr int32_t kRadianUnit = 0;
constexpr int32_t kWantedRectangularForm = 1;
constexpr int32_t kWantedPolarForm = 0;
constexpr std::string_view kPointCaptionTemplate = "<(<H<%1><T', '><%2>>>";

// Falls back to the global sketch defaults when there are no current preferences, so callers can
// use the result without a test.
const SketchDefaults& Defaults() {
  const SketchDefaults* prefs = GetCurrentPreferences();
  return prefs ? *prefs : GlobalPreferences().sketch;
}

MfsNode* AxisCaption(int32_t item) {
  MfsNode* name = CreateStringListTextNode(kAxisNameList, item);
  if (name && Defaults().textOptions[kItalicLabelsOption]) name = ApplyItalicLabelStyle(name);
  return name ? WrapInDefaultStyle(name) : nullptr;
}

// Replaces %1 and %2 in the caption template with the captions chosen for x and y; any other
// placeholder is a syntax error. The caption is cloned because the record keeps its own and frees
// it, while the copy joins the parsed tree. An index outside the list yields an empty node, not a
// failure.
int PointCaptionPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                            MfsParseOptions* options) {
  const auto& record = *static_cast<const PlotDataDialogRecord*>(options->userData);
  if (content.size() != 1 || (content.at(0) != u'1' && content.at(0) != u'2')) return kMfsParseSyntax;
  const bool x = content.at(0) == u'1';
  const PlotDataEntry* entry = PlotData_ListEntry(record, x ? record.xIndex : record.yIndex, x);
  MfsNode* copy = entry && entry->caption ? CloneMfsTree(entry->caption) : CreateMfsNode(kMfsEmpty, nullptr, 0);
  if (!copy) return kMfsParseNoMemory;
  if (parent) AttachMfsChild(parent, copy);
  *out = copy;
  return kMfsParseOk;
}

// Shared by the calls of one batch. The second number of each pair is in radians when polar is
// set.
struct PlotBatch {
  std::vector<std::pair<double, double>> pairs;
  GObj* system = nullptr;
  bool polar = false;
};

// Builds the point for one pair: the two numbers are stored with it and the system is its only
// parent. A null result reports failure to the batch.
GObj* CreatePlottedPoint(size_t index, void* context, uint16_t* flags) {
  auto& batch = *static_cast<PlotBatch*>(context);
  ParameterBlock block;
  ParameterBlock_SetDouble(block, 0, batch.pairs[index].first);
  ParameterBlock_SetDouble(block, 1, batch.pairs[index].second);
  const ListHandle numbers = MakeParameterBlockList(block, 4);
  if (!numbers) return nullptr;
  ListHandle parents = 0;
  // Neither list has been handed over yet, so both are freed here; the copy is needed because
  // numbers is const and the free call takes an address.
  if (!PointerList_Alloc(1, &parents, false) || !PointerList_Append(&parents, batch.system)) {
    PointerList_Free(&parents);
    ListHandle unused = numbers;
    PointerList_Free(&unused);
    return nullptr;
  }
  const ConstraintRow row{batch.polar ? kFirstPolarPlottedRow : kFirstPlottedRow};
  // The batch records the points it made as its step; a record of each one's
  // own would put it back a second time on Redo.
  GObj* point = CreateConstrainedObject(kObjectShown, row, parents, nullptr, numbers, true, false, flags);
  // The label option applies only to a point that was really created and is shown; another result
  // flag leaves labels alone.
  if (point && *flags == kCreatedNew && point->visibility == kObjectShown &&
      Defaults().textOptions[kLabelAllNewPointsOption]) {
    ShowObjectLabel(point, true, nullptr, false);
  }
  return point;
}

bool SystemIsPolar(const GObj* system) {
  const CoordinateSystemObject* grid = CoordinateSystemOf(system);
  return grid && grid->gridForm == kGridPolar;
}

}  // namespace

PlotDataDialogRecord::~PlotDataDialogRecord() {
  for (PlotDataEntry& entry : entries) FreeMfsNode(entry.caption);
}

// Index 1 gives the axis name for the current form: entries 0 and 1 are x and y, 2 and 3 are r and
// θ, so polar with the y list gives entry 3. Index k from 2 up gives entry 4 + k - 2, so index 2
// is entry 4, the heading of column 1.
const PlotDataEntry* PlotData_ListEntry(const PlotDataDialogRecord& record, int32_t index, bool xList) {
  if (index == 1) {
    const size_t axis = (record.polar ? 2 : 0) + (xList ? 0 : 1);
    return axis < record.entries.size() ? &record.entries[axis] : nullptr;
  }
  if (index < 2) return nullptr;
  const size_t at = static_cast<size_t>(kAxisEntries + index - 2);
  return at < record.entries.size() ? &record.entries[at] : nullptr;
}

MfsNode* PlotData_PointCaption(const PlotDataDialogRecord& record) {
  MfsParseOptions options;
  options.placeholder = &PointCaptionPlaceholder;
  // The cast only fits the pointer type; the placeholder routine reads the record as const.
  options.userData = const_cast<PlotDataDialogRecord*>(&record);
  options.encoding = 3;
  MfsNode* caption = nullptr;
  if (ParseMfs(&options, &caption, kPointCaptionTemplate) > kMfsParseWarning) return nullptr;
  return caption ? WrapInDefaultStyle(caption) : nullptr;
}

// Each caption goes into the record as soon as it is made, so an early return leaves it to the
// record's destructor.
int32_t PlotData_BuildEntries(TableObject* table, PlotDataDialogRecord& record) {
  record.table = table;
  for (const int32_t item : kAxisNameItems) {
    MfsNode* caption = AxisCaption(item);
    if (!caption) return 0;
    record.entries.push_back({caption, 0});
  }
  int32_t first = 0, second = 0;
  // Column 0 is never offered, which lets 0 stand for "none found" in first and second.
  for (int32_t j = 1; j < table->columns; ++j) {
    MfsNode* heading = Table_ColumnCaption(&table->header, j, 1);
    if (!heading) return 0;
    heading = WrapInDefaultStyle(heading);
    if (!heading) return 0;
    const int32_t numeric = Table_ColumnHasNumber(*table, j);
    record.entries.push_back({heading, numeric});
    if (numeric && !first) {
      first = j;
    } else if (numeric && !second) {
      second = j;
    }
  }
  if (!first) {
    CoreLifecycleServicesInUse().ShowError(kNoPlottableDataError, false);
    return 0;
  }
  // List indexes are one above column numbers. If columns 3 and 4 are the first numeric ones, the
  // indexes are 4 and 5; with a single numeric column both lists start on it.
  record.xIndex = first + 1;
  record.yIndex = (second ? second : first) + 1;
  return 1;
}

// The outputs are written only on OK, so after a cancel polar still holds the caller's starting
// form. Subtracting 1 undoes the shift made in PlotData_BuildEntries.
int32_t PlotTableData_RunDialog(TableObject* table, int32_t& xColumn, int32_t& yColumn, int32_t& polar) {
  PlotDataDialogRecord record;
  record.polar = polar;
  if (!PlotData_BuildEntries(table, record)) return 0;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogPlotData, &record, kPlotTableDataHelpTopic)) return 0;
  xColumn = record.xIndex - 1;
  yColumn = record.yIndex - 1;
  polar = record.polar;
  return 1;
}

void Command_PlotTableData(int32_t) {
  Sketch* sketch = CurrentSketch();
  TableObject* table = sketch ? TableObjectOf(sketch->selectionHead) : nullptr;
  if (!table) return;
  int32_t polar =
      SystemIsPolar(Marks_FindCoordinateSystem(kWantedRectangularForm, 0, 0, false, nullptr, false, 0, 0)) ? 1 : 0;
  int32_t xColumn = 0, yColumn = 0;
  if (!PlotTableData_RunDialog(table, xColumn, yColumn, polar)) return;
  // Rows 0 and 1 are never read as data, so a table needs at least three rows; with five, rows 2,
  // 3 and 4 are read.
  if (table->rows < 3) {
    CoreLifecycleServicesInUse().ShowError(kNoPlottableDataError, false);
    return;
  }
  PlotBatch batch;
  batch.polar = polar != 0;
  const double toRadians = Defaults().angleUnit == kRadianUnit ? 1.0 : std::numbers::pi / 180.0;
  double largestX = 0, largestY = 0;
  for (int32_t i = 2; i < table->rows; ++i) {
    double x = 0, y = 0;
    // A row missing either number is skipped whole, which keeps x and y paired.
    if (!Table_CellNumber(&x, *table, i, xColumn) || !Table_CellNumber(&y, *table, i, yColumn)) continue;
    // Done before largestY is updated, so the extent asked of the system is in radians as well: 90
    // degrees counts as about 1.571.
    if (batch.polar) y *= toRadians;
    batch.pairs.emplace_back(x, y);
    largestX = std::max(largestX, std::fabs(x));
    largestY = std::max(largestY, std::fabs(y));
  }
  if (batch.pairs.empty()) {
    CoreLifecycleServicesInUse().ShowError(kNoPlottableDataError, false);
    return;
  }
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  batch.system = Marks_FindCoordinateSystem(batch.polar ? kWantedPolarForm : kWantedRectangularForm, 0, 0, true,
                                            nullptr, false, largestX, largestY);
  if (!batch.system) return;
  // Runs CreatePlottedPoint with an index into batch.pairs, so the pairs must not change from here
  // on.
  RunObjectBatch(false, false, batch.pairs.size(), &CreatePlottedPoint, &RollBackBatchEntry, &batch, 0);
}

}  // namespace vgp
