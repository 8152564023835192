#pragma once
// What the core's document record asks of the shell's windows: a page change
// that the views follow, and the visible rectangle of a page being left.

#include "VGPCore/document/file/document_services.h"

namespace vgp {

class ShellDocumentServices final : public DocumentServices {
 public:
  void PageChanged(CoreDocument* document, int32_t index) override;
  void PublishVisibleRect(Sketch* page) override;
};

}  // namespace vgp
