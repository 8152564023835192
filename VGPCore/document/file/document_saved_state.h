#pragma once
// What of a document counts as saved: its modified flag, each page's saved
// undo position and each tool's change marks. The document writer marks what
// it has written as saved while the bytes may still wait in a buffer; when
// the file then fails to reach the disk whole, the caller puts back what was
// saved before, so that the document stays modified and closing it asks.

#include <cstdint>
#include <utility>
#include <vector>

namespace vgp {

struct CoreDocument;
struct Sketch;
struct UndoRecord;

struct DocumentSavedState {
  bool modified = false;
  std::vector<std::pair<Sketch*, UndoRecord*>> pages;
  std::vector<std::pair<Sketch*, uint32_t>> tools;
};

DocumentSavedState SavedStateOf(const CoreDocument* document);
// Puts the saved state back on the pages and tools that were there when it
// was taken.
void RestoreSavedState(CoreDocument* document, const DocumentSavedState& state);

}  // namespace vgp
