// The document options' working list of custom tools.

#include "VGPCore/interaction/document_options/tool_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "VGPCore/interaction/toolbox.h"

namespace vgp {

namespace {

// Lets tools be renamed, moved and deleted in a list while the tool table keeps its order until
// the end. Rows pair a table index with a name; their order is the wanted order, and marks on the
// table entries record renames, deletions and additions. CommitToolList applies the marks and then
// the row order to the table, while RollBackToolList clears the marks and removes the added
// entries. Both finish by emptying the shared list. Row indexes stay valid during editing because
// deletion merely marks an entry.
constexpr int32_t kToolsCommandGroup = 4;

struct ToolListRow {
  // Position in the tool table, which differs from the row's own position once rows have been
  // moved or deleted.
  int32_t index = 0;
  std::u16string name;
};

struct ToolList {
  CoreDocument* document = nullptr;
  std::vector<ToolListRow> rows;
};

ToolList g_list;

ToolTable* Table() { return g_list.document ? g_list.document->toolTable : nullptr; }

std::u16string CutName(std::u16string_view name) { return std::u16string(name.substr(0, kToolListNameLimit)); }

bool ValidRow(int32_t row) { return row >= 0 && static_cast<size_t>(row) < g_list.rows.size(); }

void Finish(bool changed) {
  // Read before the list is reset, which clears the pointer.
  CoreDocument* document = g_list.document;
  g_list = ToolList{};
  if (changed && document) {
    SetDocumentModified(document, true);
    SketchServicesInUse().MarkCommandGroupDirty(kToolsCommandGroup);
  }
}

}  // namespace

bool BuildToolList(CoreDocument* document) {
  g_list = ToolList{};
  g_list.document = document;
  ToolTable* table = Table();
  // The tool in use is let go before the table can change; if it was a custom tool, the default
  // tool is selected instead.
  if (table && ReleaseCurrentTool(table)) {
    if (CurrentTool() == kCustomToolsTool || CurrentTool() == kAppliedCustomTool) SelectDefaultTool();
  }
  try {
    // A document without a tool table gives an empty list, which still counts as success.
    for (int32_t i = 0; table && i < table->count; ++i) g_list.rows.push_back({i, CutName(GetToolName(table, i))});
  } catch (const std::bad_alloc&) {
    g_list = ToolList{};
    return false;
  }
  return true;
}

int32_t GetToolListCount() { return static_cast<int32_t>(g_list.rows.size()); }

int32_t GetToolListName(int32_t row, char16_t* out, size_t capacity) {
  if (!ValidRow(row)) {
    if (out && capacity > 0) out[0] = 0;
    return 0;
  }
  const std::u16string& name = g_list.rows[static_cast<size_t>(row)].name;
  // Without a buffer the answer is the size needed: 5 for "Line", terminator included. With a
  // capacity of 3 the buffer gets "Li" and the result is 3.
  if (!out) return static_cast<int32_t>(name.size()) + 1;
  // Without this check, capacity - 1 would wrap around to a huge value.
  if (capacity == 0) return 0;
  const size_t n = std::min(name.size(), capacity - 1);
  std::copy_n(name.data(), n, out);
  out[n] = 0;
  return static_cast<int32_t>(n) + 1;
}

void RenameToolListEntry(int32_t row, std::u16string_view name, Sketch* toolSketch) {
  ToolTable* table = Table();
  if (!table || !ValidRow(row)) return;
  ToolListRow& r = g_list.rows[static_cast<size_t>(row)];
  r.name = CutName(name);
  // Only the row and the mark change here; commit passes the name on to the table.
  SetToolEntryFlags(table, r.index, kToolMarkRenamed);
  if (toolSketch) {
    // The entry is held while the view's title changes and released straight afterwards.
    AcquireToolEntry(table, r.index, nullptr);
    UpdateScriptViewTitle(toolSketch, r.name.c_str());
    ReleaseToolEntry(table, r.index);
  }
}

void MoveToolListEntry(int32_t from, int32_t to) {
  if (!ValidRow(from) || !ValidRow(to) || from == to) return;
  auto& rows = g_list.rows;
  // Rotates the rows between the two places: A B C D with 0 moved to 2 becomes B C A D. The table
  // follows at commit.
  if (from < to)
    std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
  else
    std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
}

void DeleteToolListEntry(int32_t row) {
  ToolTable* table = Table();
  if (!table || !ValidRow(row)) return;
  // Marked before the row is erased, since the row holds the index. The entry stays in the table,
  // so a rollback can keep it.
  SetToolEntryFlags(table, g_list.rows[static_cast<size_t>(row)].index, kToolMarkDeleted);
  g_list.rows.erase(g_list.rows.begin() + row);
}

bool AddToolListEntry(ToolTable* table) {
  if (!table || table != Table() || table->count == 0) return false;
  // The caller must already have appended the tool: the last entry is taken as the new one.
  const int32_t newest = table->count - 1;
  // Commit clears kToolMarkAdded but leaves kToolAdded; rollback uses the former to find the
  // entries to remove.
  SetToolEntryFlags(table, newest, kToolMarkAdded | kToolAdded);
  try {
    g_list.rows.push_back({newest, CutName(GetToolName(table, newest))});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int32_t CommitToolList() {
  ToolTable* table = Table();
  if (!table) {
    Finish(false);
    return 0;
  }
  bool changed = false;
  for (int32_t i = 0; i < GetToolTableCount(table); ++i) ClearToolEntryFlags(table, i, kToolMarkAdded);
  // Runs from the end, so a removal shifts only entries already examined. Rows beyond it follow:
  // after entry 1 is removed, rows 0, 2, 3 become 0, 1, 2.
  for (int32_t i = GetToolTableCount(table); i-- > 0;) {
    if (!TestToolEntryFlags(table, i, kToolMarkDeleted)) continue;
    ToolTable_Remove(table, i);
    changed = true;
    for (ToolListRow& row : g_list.rows) {
      if (row.index > i) --row.index;
    }
  }
  // Sorts the table into row order by swaps. Rows 2, 0, 1 first swap entries 0 and 2, giving 0, 2,
  // 1, then entries 1 and 2, giving 0, 1, 2.
  for (size_t j = 0; j < g_list.rows.size(); ++j) {
    const int32_t d = g_list.rows[j].index;
    if (d == static_cast<int32_t>(j)) continue;
    SwapToolEntries(table, static_cast<int32_t>(j), d);
    SetToolEntryFlags(table, static_cast<int32_t>(j), kToolChanged);
    SetToolEntryFlags(table, d, kToolChanged);
    for (ToolListRow& row : g_list.rows) {
      // The row that pointed at j must follow its entry to d, or a later swap would move the wrong
      // tool.
      if (row.index == static_cast<int32_t>(j)) row.index = d;
    }
    g_list.rows[j].index = static_cast<int32_t>(j);
    changed = true;
  }
  int32_t result = 0;
  // Renaming comes after removal and reordering, when the row indexes have their final values.
  for (const ToolListRow& row : g_list.rows) {
    if (!TestToolEntryFlags(table, row.index, kToolMarkRenamed)) continue;
    ClearToolEntryFlags(table, row.index, kToolMarkRenamed);
    // An entry without a sketch has nothing to rename; one that has it fails only for want of memory.
    if (table->entries[row.index].toolSketch && !RenameTool(table, row.index, row.name)) result = kResultOutOfMemory;
    SetToolEntryFlags(table, row.index, kToolChanged);
    changed = true;
    if (result != 0) break;
  }
  Finish(changed);
  return result;
}

void RollBackToolList() {
  ToolTable* table = Table();
  if (!table) {
    Finish(false);
    return;
  }
  bool changed = false;
  // Goes backwards because added entries are removed along the way. The order needs no undoing, as
  // moves touched only the rows.
  for (int32_t i = GetToolTableCount(table); i-- > 0;) {
    Sketch* tool = table->entries[i].toolSketch;
    if (TestToolEntryFlags(table, i, kToolMarkRenamed)) {
      ClearToolEntryFlags(table, i, kToolMarkRenamed);
      // The view may show the name typed in the dialog; the sketch's own title was not changed, so
      // it is shown again.
      if (tool) UpdateScriptViewTitle(tool, tool->title);
    }
    ClearToolEntryFlags(table, i, kToolMarkDeleted);
    if (TestToolEntryFlags(table, i, kToolMarkAdded)) {
      ToolTable_Remove(table, i);
      changed = true;
    }
  }
  Finish(changed);
}

// Drops the rows alone: marks on table entries stay, and the document is not flagged as modified.
void ForgetToolList() { g_list = ToolList{}; }

}  // namespace vgp
