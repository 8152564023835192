// The titles of the open documents, for the custom-tools menu, and the
// tool folder's picker.

#include "app/startup/shell_tools_host.h"

#include "app/document/sketch_document.h"
#include "dialogs/widgets/folder_dialog.h"

namespace vgp {

std::u16string ShellToolsHost::DocumentTitle(const CoreDocument* document) {
  for (const CVGPAppDoc* doc : OpenDocuments()) {
    if (doc->Core() == document) return doc->Title().toStdU16String();
  }
  return {};
}

bool ShellToolsHost::RunToolFolderDialog(const ToolFolderDialogTexts& texts, std::u16string& folder, bool& create) {
  FolderDialogRequest request;
  request.title = texts.title;
  request.prompt = texts.prompt;
  request.checkCaption = texts.checkBox;
  request.okCaption = texts.button;
  request.checkState = create ? 1 : 0;
  // A folder the slot cannot hold opens the picker at the default place.
  StoreFolderInRequest(request, folder);
  if (!RunFolderDialog(request)) return false;
  folder = FolderOfRequest(request);
  create = request.checkState != 0;
  return true;
}

}  // namespace vgp
