#pragma once
// The working list of the document's custom tools while the document
// options are open: renames, moves and deletions are marked on the table
// entries and reach the ToolTable only when the dialog ends with OK; Cancel
// forgets them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vgp {

struct CoreDocument;
struct Sketch;
struct ToolTable;

// Working marks on the entries' change flags while the dialog is open.
inline constexpr uint32_t kToolMarkRenamed = 0x80;
inline constexpr uint32_t kToolMarkDeleted = 0x40;
inline constexpr uint32_t kToolMarkAdded = 0x20;
inline constexpr size_t kToolListNameLimit = 80;

// Lets go of the document's current custom tool (the toolbox falls back to
// its default tool) and makes one row per tool. False when memory is short.
bool BuildToolList(CoreDocument* document);
int32_t GetToolListCount();
// The name's length + 1; with a buffer the name is copied, cut to the
// capacity (terminator included), and the copy's length + 1 answered.
int32_t GetToolListName(int32_t row, char16_t* out, size_t capacity);
void RenameToolListEntry(int32_t row, std::u16string_view name, Sketch* toolSketch);
void MoveToolListEntry(int32_t from, int32_t to);
void DeleteToolListEntry(int32_t row);
// The table's newest entry, appended while the dialog was open, gets a row.
bool AddToolListEntry(ToolTable* table);
// OK: deletions, the new order and the names reach the table. 0, or the
// result of a title that could not be stored.
int32_t CommitToolList();
void RollBackToolList();
void ForgetToolList();

}  // namespace vgp
