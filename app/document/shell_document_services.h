#pragma once
// What the core's document record asks of the shell's windows: a page change
// that the views follow, the visible rectangle of a page being left, and the
// script shown for the current custom tool.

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
};

}  // namespace vgp
