// Taking and putting back what of a document counts as saved.

#include "VGPCore/document/file/document_saved_state.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"

namespace vgp {

// Copies the modified flag, each page's savedPosition and each tool's changeFlags, keyed by sketch
// pointer; RestoreSavedState later matches those pointers against the document's current pages and
// tools. A null document gives the default state: not modified, with empty lists.
DocumentSavedState SavedStateOf(const CoreDocument* document) {
  DocumentSavedState state;
  if (document == nullptr) return state;
  state.modified = document->modified != 0;
  for (int32_t i = 0; i < document->pageCount; ++i) {
    state.pages.emplace_back(document->pages[i], document->pages[i]->savedPosition);
  }
  if (const ToolTable* tools = document->toolTable) {
    for (int32_t i = 0; i < tools->count; ++i) {
      state.tools.emplace_back(tools->entries[i].toolSketch, tools->entries[i].changeFlags);
    }
  }
  return state;
}

void RestoreSavedState(CoreDocument* document, const DocumentSavedState& state) {
  if (document == nullptr) return;
  for (int32_t i = 0; i < document->pageCount; ++i) {
    for (const auto& [page, saved] : state.pages) {
      // The pointer is followed only after it matches a current page, so a snapshot entry whose
      // page is gone is passed over and a page added since keeps its own position.
      if (page == document->pages[i]) page->savedPosition = saved;
    }
  }
  if (ToolTable* tools = document->toolTable) {
    for (int32_t i = 0; i < tools->count; ++i) {
      for (const auto& [tool, flags] : state.tools) {
        if (tool == tools->entries[i].toolSketch) tools->entries[i].changeFlags = flags;
      }
    }
  }
  SetDocumentModified(document, state.modified);
}

}  // namespace vgp
