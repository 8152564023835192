// Mapping page links between page ids and page indexes.

#include "VGPCore/document/file/link_button_pages.h"

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

namespace {

// A link's caption made from the page it names ("链接到" and the page's
// title) is made anew once the link names that page again: while the page
// was read, the link held an index and the later pages did not exist yet,
// so the caption made then had no title to show.
void RecaptionPageLink(Sketch* sketch, GObj* object) {
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  RemakeObjectLabel(object);
  SetCurrentSketch(previous);
}

}  // namespace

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
      if (button->type == kPageLinkButton) RecaptionPageLink(sketch, o);
    }
  }
}

}  // namespace vgp
