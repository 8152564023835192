#pragma once
// Page links name pages by id in memory and by index in files, since ids are
// made afresh whenever pages are made: the document's reader and writer and
// the copying of objects between sketches map one to the other.

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

struct CoreDocument;

// For every page-link or hyperlink button of the sketch: writing, the options
// take the index of the page with the button's page id (the id itself when no
// page has it); reading, the page id takes the stored index, then that page's
// id when the index names a page.
void LinkButtons_MapPages(Sketch* sketch, const CoreDocument* document, bool writing);

}  // namespace vgp
