// Mapping page links between page ids and page indexes.

#include "VGPCore/document/file/link_button_pages.h"

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

void LinkButtons_MapPages(Sketch* sketch, const CoreDocument* document, bool writing) {
  if (!sketch) return;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    ButtonObject* button = ButtonOf(o);
    if (!button || (button->type != kPageLinkButton && button->type != kHyperlinkButton)) continue;
    if (writing) {
      int32_t index = -1;
      const Sketch* page =
          document ? FindPageById(document, static_cast<int16_t>(button->pageOrStep), &index) : nullptr;
      button->options = static_cast<uint16_t>(page && index >= 0 ? index : button->pageOrStep);
    } else {
      const int32_t index = button->options;
      button->pageOrStep = index;
      if (const Sketch* page = document ? GetPage(document, index) : nullptr) button->pageOrStep = page->pageId;
    }
  }
}

}  // namespace vgp
