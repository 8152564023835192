#pragma once
// Closing a document's windows as the user would, its changes let go so that
// no question about saving comes up.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/document/sketch_document.h"
#include "app/frame/main_frame.h"
#include "app/view/sketch_frame.h"

namespace vgp::testing {

inline void CloseDocumentWindows(CMainFrame& frame, CVGPAppDoc* document) {
  for (QMdiSubWindow* window : frame.Workspace()->subWindowList()) {
    auto* child = qobject_cast<CChildFrame*>(window->widget());
    if (child && child->Document() == document) {
      document->SetModifiedFlag(false);
      window->close();
    }
  }
}

}  // namespace vgp::testing
