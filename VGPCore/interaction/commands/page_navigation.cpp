// Going to a page and a button on it, and keyboard page stepping over the
// front document's pages.

#include "VGPCore/interaction/commands/page_navigation.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "platform/services/platform_services.h"

namespace vgp {

// Link numbers live in the button's reserved word (0 until a link names it);
// only buttons that a link can name carry one.
ButtonObject* FindLinkedButton(const Sketch* page, int32_t id) {
  if (!page || id <= 0) return nullptr;
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    ButtonObject* button = ButtonOf(o);
    if (button && IsLinkableButton(o) && button->reserved == id) return button;
  }
  return nullptr;
}

int32_t GoToPageAndObject(CoreDocument* document, int32_t index, int32_t buttonId) {
  Sketch* page = document ? GetPage(document, index) : nullptr;
  if (!page) return kErrPageMissing;
  GoToPage(document, index);
  if (document->currentPage != page) return kErrPageMissing;
  if (buttonId == 0) return 0;
  ButtonObject* target = FindLinkedButton(page, buttonId);
  if (!target) return kErrObjectMissing;
  // The target acts on its own page, whichever sketch was current before.
  Sketch* previous = nullptr;
  SetCurrentSketch(page, &previous);
  const int32_t result = Button_Perform(target, nullptr);
  SetCurrentSketch(previous);
  return result;
}

void GoToAdjacentPage(int32_t step) {
  CoreDocument* document = FrontDocument();
  const int32_t count = document ? document->pageCount : 0;
  const int32_t current = document ? CurrentPageIndex(document) : -1;
  int32_t target = current;
  switch (step) {
    case kNextPage:
      target = current + 1;
      break;
    case kPreviousPage:
      target = current - 1;
      break;
    case kLastPage:
      target = count - 1;
      break;
    case kFirstPage:
      target = 0;
      break;
    default:
      break;
  }
  if (!document || target == current || target < 0 || target >= count) {
    Platform().MessageBeep(0);
    return;
  }
  GoToPageAndObject(document, target, 0);
}

}  // namespace vgp
