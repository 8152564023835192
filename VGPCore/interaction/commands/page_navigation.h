#pragma once
// Going to a page of a document, and stepping through the pages of the front
// document from the keyboard.

#include <cstdint>

namespace vgp {

struct CoreDocument;
struct ButtonObject;
struct Sketch;

// The button of the page that carries the link number (above 0), or null.
ButtonObject* FindLinkedButton(const Sketch* page, int32_t id);

enum PageStep : int32_t { kNextPage = 0, kPreviousPage = 1, kLastPage = 2, kFirstPage = 3 };

// Shows the page at the index of the document and, for a nonzero button id,
// performs the page's action button that carries that link number. 0; 400
// when there is no document, the index names no page or the page does not
// become current; 402 when no button of the page carries the id.
int32_t GoToPageAndObject(CoreDocument* document, int32_t index, int32_t buttonId);

// Goes to the next, previous, last or first page of the front document; a
// beep when the page does not change (already there, or no document).
void GoToAdjacentPage(int32_t step);

}  // namespace vgp
