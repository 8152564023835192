// The titles of the open documents, for the custom-tools menu.

#include "app/startup/shell_tools_host.h"

#include "app/document/sketch_document.h"

namespace vgp {

std::u16string ShellToolsHost::DocumentTitle(const CoreDocument* document) {
  for (const CVGPAppDoc* doc : OpenDocuments()) {
    if (doc->Core() == document) return doc->Title().toStdU16String();
  }
  return {};
}

}  // namespace vgp
