// The document record's page changes reaching the shell's views.

#include "app/document/shell_document_services.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "app/document/sketch_document.h"
#include "app/view/sketch_view.h"

namespace vgp {

void ShellDocumentServices::PageChanged(CoreDocument* document, int32_t index) {
  if (index < 0) return;
  for (CVGPAppDoc* doc : OpenDocuments()) {
    if (doc->Core() == document) doc->OnPageChanged();
  }
}

void ShellDocumentServices::PublishVisibleRect(Sketch* page) {
  CVGPAppDoc* doc = DocumentOfSketch(page);
  if (doc == nullptr || doc->CurrentPage() != page) return;
  if (CVGPView* view = doc->GetActiveView()) view->PublishVisibleRect();
}

}  // namespace vgp
