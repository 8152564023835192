// Page titles, moves, deletions, duplicates and broken links of the
// document options.

#include "VGPCore/interaction/document_options/page_operations.h"

#include <algorithm>
#include <string>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/commands/page_navigation.h"
#include "VGPCore/interaction/document_options/page_list_snapshot.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

namespace {

// Carries out page edits directly on a document: titles, order, removal, copies and the check of
// page links. Edits rebuild the tabs so that the windows follow. DeletePage asks the page snapshot
// whether a removed page must stay allocated for a rollback. DuplicatePage saves a page to a
// memory stream and loads it back as a new one, carrying link targets through the option word.
// Work that depends on the current sketch switches to the page first and switches back before
// returning.
constexpr uint32_t kDuplicateBlockSize = 2048;
constexpr int32_t kPageRecordVersion = 4;
constexpr int32_t kAnyCommandGroup = 1;

// The number shown for an untitled page: index 0 gives "1". Decimal digits widen unit by unit to
// UTF-16.
std::u16string PageNumberText(int32_t index) {
  const std::string digits = std::to_string(index + 1);
  return std::u16string(digits.begin(), digits.end());
}

// An empty title counts as no title, so such a page is listed by its number.
bool HasOwnTitle(const Sketch* page) { return page && page->title && page->title[0] != 0; }

// Page links name pages by id; a stream keeps the id in the option word so
// that the copy finds its targets again.
void StashLinkTargets(Sketch* page) {
  // The id passes through an unsigned 16-bit word: -3 is stored as 65533, and the cast to int16_t
  // in RestoreLinkTargets makes it -3 again.
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    if (ButtonObject* b = ButtonOf(o); b && b->type == kPageLinkButton)
      b->options = static_cast<uint16_t>(b->pageOrStep);
  }
}
void RestoreLinkTargets(Sketch* page) {
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    if (ButtonObject* b = ButtonOf(o); b && b->type == kPageLinkButton)
      b->pageOrStep = static_cast<int16_t>(b->options);
  }
}

}  // namespace

void RebuildPageTabs(CoreDocument* document) {
  if (document) DocumentServicesInUse().RebuildPageTabs(document);
}

bool GetPageListTitle(char16_t* out, int32_t index, const Sketch* page) {
  const bool own = HasOwnTitle(page);
  const std::u16string text = own ? std::u16string(page->title) : PageNumberText(index);
  // The cut affects the listed text alone; the page keeps its full title. `out` needs room for the
  // terminator after 80 units.
  const size_t n = std::min(text.size(), kPageTitleLimit);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
  return own;
}

int32_t SetPageTitle(CoreDocument* document, int32_t index, std::u16string_view text) {
  Sketch* page = GetPage(document, index);
  if (!page) return 0;
  // Typing "3" for the page at index 2 removes its title, so the page keeps showing its position
  // after later moves.
  const bool remove = text.empty() || text == PageNumberText(index);
  if (remove) {
    if (!HasOwnTitle(page)) return 0;
    Sketch_SetTitle(nullptr, page);
  } else {
    // Cut before comparing, so a longer text whose first 80 units equal the present title counts
    // as no change.
    const std::u16string cut(text.substr(0, kPageTitleLimit));
    if (HasOwnTitle(page) && cut == page->title) return 0;
    // Returns before the tabs and the modified flag are touched, since nothing was changed.
    if (Sketch_SetTitle(cut.c_str(), page) != 0) return kResultOutOfMemory;
  }
  DocumentServicesInUse().PageTitleChanged(document, index);
  RebuildPageTabs(document);
  SetDocumentModified(document, true);
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kAnyCommandGroup);
  return 0;
}

void MovePage(int32_t from, int32_t to) {
  CoreDocument* document = FrontDocument();
  if (!document || from < 0 || to < 0 || from >= document->pageCount || to >= document->pageCount || from == to) return;
  // Kept aside because the shift below overwrites its slot.
  Sketch* moving = document->pages[from];
  // The pages in between slide by one place. From A B C D, moving 0 to 2 gives B C A D, and moving
  // 3 to 1 gives A D B C. The ranges overlap, so the copy runs forward for a slide to the left and
  // backward for one to the right.
  if (from < to)
    std::copy(document->pages + from + 1, document->pages + to + 1, document->pages + from);
  else
    std::copy_backward(document->pages + to, document->pages + from, document->pages + from + 1);
  document->pages[to] = moving;
  SetDocumentModified(document, true);
  SketchServicesInUse().MarkCommandGroupDirty(kAnyCommandGroup);
  RebuildPageTabs(document);
}

void DeletePage(int32_t index) {
  CoreDocument* document = FrontDocument();
  Sketch* page = GetPage(document, index);
  if (!page) return;
  if (document->currentPage == page) {
    // The current page can be deleted only if there is another one to go to.
    if (document->pageCount < 2) return;
    // Goes to the following page, or to the preceding one from the end: of three pages, deleting
    // index 2 shows index 1.
    GoToPage(document, index == document->pageCount - 1 ? index - 1 : index + 1);
    // If the navigation did not leave the page, nothing is deleted.
    if (document->currentPage == page) return;
  }
  if (CurrentSketch() == page) SetCurrentSketch(document->currentPage);
  // A held page is unlinked without being destroyed; commit or rollback of the snapshot settles
  // what becomes of it.
  const bool held = PageSnapshotHolds(page);
  RemovePart(document, kDocumentPages, index, !held);
  RebuildPageTabs(document);
}

int32_t DuplicatePage(Sketch* page, CoreDocument* document, StreamHandle* handle) {
  if (!page || !document || !handle) return kResultOutOfMemory;
  Sketch* previous = nullptr;
  // The sketch that was current is remembered here, and each return below puts it back.
  SetCurrentSketch(page, &previous);
  if (Stream_OpenMemory(kDuplicateBlockSize, true, *handle) != kResultOk) {
    SetCurrentSketch(previous);
    return kResultOutOfMemory;
  }
  StashLinkTargets(page);
  int32_t result = SketchFile_Save(*handle, page, true, kSaveCurrent, false);
  Sketch* copy = nullptr;
  // The save leaves the stream at its end, so it is rewound before loading.
  if (!IsFailure(result)) result = CombineResults(result, Stream_Seek(*handle, 0, 0));
  if (!IsFailure(result)) {
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = kStreamKindPage;
    format.recordVersion = kPageRecordVersion;
    result = CombineResults(result, SketchFile_Load(*handle, format, document, false, nullptr, &copy));
  }
  // Closed whether or not the steps above succeeded, as the copy no longer needs the stream.
  Stream_CloseMemory(*handle);
  *handle = 0;
  if (copy) RestoreLinkTargets(copy);
  if (!IsFailure(result) && copy)
    result = CombineResults(result, InsertPageOrTool(document, kAddPage, copy, page->view));
  // A copy can exist even though a step failed, for instance when inserting it did, and must then
  // be destroyed. Success without a copy is reported as lack of memory.
  if (IsFailure(result) || !copy) {
    if (copy) Sketch_Destroy(copy);
    SetCurrentSketch(previous);
    return IsFailure(result) ? result : kResultOutOfMemory;
  }
  copy->document = document;
  SetDocumentModified(document, true);
  SetCurrentSketch(previous);
  return result;
}

bool LinkTargetExists(const GObj* object, const CoreDocument* document) {
  const ButtonObject* button = ButtonOf(object);
  if (!button || !document) return false;
  int32_t index = -1;
  const Sketch* page = FindPageById(document, static_cast<int16_t>(button->pageOrStep), &index);
  if (!page || index < 0) return false;
  // The link names its button by the link number the button keeps.
  return button->optionValue <= 0 || FindLinkedButton(page, button->optionValue) != nullptr;
}

int32_t CountBrokenLinks(Sketch* page, bool select, const CoreDocument* document) {
  if (!page) return 0;
  Sketch* previous = nullptr;
  SetCurrentSketch(page, &previous);
  // Cleared before the search, so a page without broken links ends up with nothing selected.
  if (select) Selection_Clear();
  int32_t count = 0;
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
    const ButtonObject* button = ButtonOf(o);
    if (!button || button->type != kPageLinkButton || LinkTargetExists(o, document)) continue;
    ++count;
    if (select) {
      // Hidden buttons are shown before they join the selection.
      if (o->visibility != kObjectShown) SetObjectHidden(o, kObjectShown, false);
      Selection_Add(o);
    }
  }
  SetCurrentSketch(previous);
  return count;
}

}  // namespace vgp
