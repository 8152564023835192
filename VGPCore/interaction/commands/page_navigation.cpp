// Keyboard page stepping over the front document's pages.

#include "VGPCore/interaction/commands/page_navigation.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "platform/services/platform_services.h"

namespace vgp {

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
  GoToPage(document, target);
}

}  // namespace vgp
