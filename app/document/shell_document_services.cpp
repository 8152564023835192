// The document record's page changes reaching the shell's views.

#include "app/document/shell_document_services.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "app/document/sketch_document.h"
#include "app/view/sketch_view.h"

namespace vgp {

// Carries the core's notices about pages, titles, tabs and scripts to the shell document whose
// Core() is the given record. The record is looked up among the open documents at each call, so
// nothing is cached here. A record that no open document holds is passed over, and its page tabs
// count as shown.
void ShellDocumentServices::PageChanged(CoreDocument* document, int32_t index) {
  if (index < 0) return;
  for (CVGPAppDoc* doc : OpenDocuments()) {
    if (doc->Core() == document) doc->OnPageChanged();
  }
}

void ShellDocumentServices::PublishVisibleRect(Sketch* page) {
  CVGPAppDoc* doc = DocumentOfSketch(page);
  // The views show the current page only, so their visible rectangle must not be published for
  // another page of the document.
  if (doc == nullptr || doc->CurrentPage() != page) return;
  if (CVGPView* view = doc->GetActiveView()) view->PublishVisibleRect();
}

void ShellDocumentServices::ShowScript(Sketch* toolSketch) {
  ToolTable* table = nullptr;
  int32_t index = 0;
  // The tool just made current tells whose tool it is; a tool of the tool
  // folder has no document.
  CoreDocument* owner = GetCurrentTool(&table, &index) ? GetToolTableOwner(table) : nullptr;
  SetCurrentScript(owner, toolSketch);
}

void ShellDocumentServices::ReleaseScript(Sketch* toolSketch) {
  // The script view is emptied only when it shows this very sketch; the script of another tool
  // stays.
  if (toolSketch && CurrentScript() == toolSketch) SetCurrentScript(nullptr, nullptr);
}

}  // namespace vgp

namespace vgp {

namespace {
CVGPAppDoc* ShellDocumentOf(const CoreDocument* document) {
  for (CVGPAppDoc* doc : OpenDocuments()) {
    if (doc->Core() == document) return doc;
  }
  return nullptr;
}
}  // namespace

void ShellDocumentServices::PageTitleChanged(CoreDocument* document, int32_t) {
  if (CVGPAppDoc* doc = ShellDocumentOf(document)) doc->UpdateFrameTitles();
}

void ShellDocumentServices::RebuildPageTabs(CoreDocument* document) {
  if (CVGPAppDoc* doc = ShellDocumentOf(document)) {
    doc->RebuildPageTabs();
    doc->UpdateFrameTitles();
  }
}

bool ShellDocumentServices::PageTabsShown(const CoreDocument* document) {
  const CVGPAppDoc* doc = ShellDocumentOf(document);
  return doc == nullptr || doc->showPageTabs;
}

void ShellDocumentServices::SetPageTabsShown(CoreDocument* document, bool shown) {
  CVGPAppDoc* doc = ShellDocumentOf(document);
  if (doc == nullptr) return;
  // The switch is set before the tabs are rebuilt, so that the rebuild can go by the new value.
  doc->showPageTabs = shown;
  doc->RebuildPageTabs();
}

}  // namespace vgp
