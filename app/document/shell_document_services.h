#pragma once
// What the core's document record asks of the shell's windows: a page change
// that the views follow, the visible rectangle of a page being left, and the
// script shown for the current custom tool, and the page tabs and titles that
// follow the document options.

#include "VGPCore/document/file/document_services.h"

namespace vgp {

class ShellDocumentServices final : public DocumentServices {
 public:
  void PageChanged(CoreDocument* document, int32_t index) override;
  void PublishVisibleRect(Sketch* page) override;
  // A custom tool made current shows as the script; one about to go lets the
  // script view go first.
  void ShowScript(Sketch* toolSketch) override;
  void ReleaseScript(Sketch* toolSketch) override;
  void PageTitleChanged(CoreDocument* document, int32_t index) override;
  void RebuildPageTabs(CoreDocument* document) override;
  bool PageTabsShown(const CoreDocument* document) override;
  void SetPageTabsShown(CoreDocument* document, bool shown) override;
};

}  // namespace vgp
