// The document record and its page housekeeping: parts that grow by their own
// steps, page ids unique within the document, the current page and the
// modified state.

#include "VGPCore/document/file/core_document.h"

#include <cstring>
#include <new>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/file/tool_table.h"

namespace vgp {

namespace {

// Keeps the record of an open document and the arrays it owns. Additions first make room through
// CoreDocument_GrowPart and only then fill a slot and raise the count, so running out of memory
// leaves the existing entries in place. Pages, new or handed over, pass through AppendPage, which
// settles their id and links them to the document. A document counts as modified through its own
// flag, through pages whose undo position has left the saved one, or through its tool table, so
// saving and removing pages must keep these in step.
constexpr int32_t kModifiedCommandGroup = 4;
// Setting this bit keeps a drawn id from being 0, which AppendPage treats as no id; 0x1234 becomes
// 0x9234, a negative int16_t.
constexpr uint16_t kPageIdBit = 0x8000;

// Room to start with and the least a full part grows by.
struct PartGrowth {
  int32_t first;
  int32_t step;
};
// A full page array goes through capacities 1, 4, 7 and so on; menus and the fourth part grow one
// entry at a time.
constexpr PartGrowth kPageGrowth{1, 3};
constexpr PartGrowth kEntryGrowth{1, 1};

// Ensures one free slot at array[count] but leaves count to the caller. On failure neither array
// nor capacity is changed.
template <class T>
int32_t GrowArray(T*& array, int32_t count, int32_t& capacity, PartGrowth growth) {
  if (count < capacity) return 0;
  const int32_t wanted = capacity == 0 ? growth.first : capacity + growth.step;
  void* block = array;
  if (block == nullptr) {
    block = CoreAlloc(sizeof(T) * static_cast<size_t>(wanted), kAllocZero);
    if (!block) return kErrOutOfMemory;
  } else if (!CoreRealloc(true, sizeof(T) * static_cast<size_t>(wanted), &block)) {
    return kErrOutOfMemory;
  }
  array = static_cast<T*>(block);
  // Resets every slot past the old capacity, so new room starts empty whether it came from a first
  // allocation or from a reallocation.
  for (int32_t i = capacity; i < wanted; ++i) array[i] = T{};
  capacity = wanted;
  return 0;
}

// The index must lie in 0 to count - 1; callers check it. Removing index 0 from A, B, C leaves B,
// C and an empty slot with count 2. Nothing the entry points to is freed here.
template <class T>
void CloseUp(T* array, int32_t& count, int32_t index) {
  for (int32_t i = index; i + 1 < count; ++i) array[i] = array[i + 1];
  --count;
  array[count] = T{};
}

// Any difference counts, so undoing back past the saved position is an unsaved change just as a
// new step is.
bool PageHasUnsavedChanges(const Sketch* page) { return page->savedPosition != page->undoHead; }

// Needs a free slot, so CoreDocument_GrowPart must have succeeded just before. The first page of
// an empty document becomes current; later ones leave the current page alone.
void AppendPage(CoreDocument* document, Sketch* page) {
  if (page->pageId == 0 || IsPageIdTaken(document, page)) page->pageId = NewPageId(document);
  document->pages[document->pageCount++] = page;
  page->document = document;
  if (document->pageCount == 1) document->currentPage = page;
}

}  // namespace

// --- the record ---------------------------------------------------------------------

int32_t CreateCoreDocument(void* owner, CoreDocument** out) {
  *out = nullptr;
  CoreDocument* document = CoreNew<CoreDocument>(kAllocNoReserves);
  if (!document) return kErrOutOfMemory;
  document->owner = owner;
  *out = document;
  return 0;
}

int32_t CreateNewCoreDocument(void* owner, void* view, CoreDocument** out) {
  const int32_t result = CreateCoreDocument(owner, out);
  if (result != 0) return result;
  // A failed first page takes the new record down with it, so the caller gets either a complete
  // document or null.
  if (const int32_t added = AddNewPage(*out, kAddPage, view, false, nullptr); added != 0) {
    CoreDocument_Destroy(*out);
    *out = nullptr;
    return added;
  }
  return 0;
}

void CoreDocument_Destroy(CoreDocument* document) {
  if (!document) return;
  // Must be asked before the teardown, because the record is gone by the time the answer is used.
  const bool wasInUse = FrontDocument() == document || CurrentDocument() == document;
  CoreDocument_ClearPart(document, kDocumentPages);
  CoreDocument_ClearPart(document, kDocumentTools);
  CoreDocument_ClearPart(document, kDocumentMenus);
  CoreDocument_ClearPart(document, kDocumentFourthPart);
  CoreDelete(document);
  if (wasInUse) SetCurrentSketch(nullptr);
}

void CoreDocument_ClearPart(CoreDocument* document, int32_t part) {
  switch (part) {
    case kDocumentPages:
      // Cleared before any page dies, so the document never points at a destroyed current page.
      document->currentPage = nullptr;
      // Each page is taken out of the list before it dies, so that nothing
      // its destruction triggers finds a page that is half gone.
      while (document->pageCount > 0) {
        Sketch* page = document->pages[--document->pageCount];
        document->pages[document->pageCount] = nullptr;
        Sketch_Destroy(page);
      }
      CoreFree(document->pages);
      document->pages = nullptr;
      document->pageCapacity = 0;
      break;
    case kDocumentTools:
      if (document->toolTable) {
        // The current tool is released while its table still exists, and the services hear of the
        // loss only once the document no longer holds the table.
        ReleaseCurrentTool(document->toolTable);
        FreeToolTable(document->toolTable);
        document->toolTable = nullptr;
        DocumentServicesInUse().ToolsDiscarded(document);
      }
      break;
    case kDocumentMenus:
      // The descriptions are owned one by one, so they are freed before the array that holds their
      // pointers.
      for (int32_t i = 0; i < document->menuCount; ++i) CoreFree(document->menus[i].data);
      CoreFree(document->menus);
      document->menus = nullptr;
      document->menuCount = 0;
      document->menuCapacity = 0;
      break;
    case kDocumentFourthPart:
      CoreFree(document->fourthPart);
      document->fourthPart = nullptr;
      document->fourthPartCount = 0;
      document->fourthPartCapacity = 0;
      break;
    default:
      break;
  }
}

int32_t CoreDocument_GrowPart(CoreDocument* document, int32_t part) {
  switch (part) {
    case kDocumentPages:
      return GrowArray(document->pages, document->pageCount, document->pageCapacity, kPageGrowth);
    case kDocumentTools:
      // The tool table is made once and kept; unlike the arrays, it is not enlarged from here.
      if (document->toolTable) return 0;
      document->toolTable = ToolTable_Create(kToolTableGrowth, document);
      return document->toolTable ? 0 : kErrOutOfMemory;
    case kDocumentMenus:
      return GrowArray(document->menus, document->menuCount, document->menuCapacity, kEntryGrowth);
    case kDocumentFourthPart:
      return GrowArray(document->fourthPart, document->fourthPartCount, document->fourthPartCapacity, kEntryGrowth);
    default:
      return 0;
  }
}

// --- pages, tools and menus -----------------------------------------------------------

int32_t AddNewPage(CoreDocument* document, int32_t kind, void* view, bool markModified, Sketch** out) {
  if (out) *out = nullptr;
  if (kind == kAddPage) {
    // Room is made before the sketch is created, so a failure here leaves no sketch to destroy.
    if (const int32_t grown = CoreDocument_GrowPart(document, kDocumentPages); grown != 0) return grown;
    Sketch* page = Sketch_Create(document);
    if (!page) return kErrOutOfMemory;
    page->view = view;
    AppendPage(document, page);
    if (out) *out = page;
  } else if (kind == kAddMenu) {
    if (const int32_t grown = CoreDocument_GrowPart(document, kDocumentMenus); grown != 0) return grown;
    document->menus[document->menuCount++] = MenuDescription{};
  }
  if (markModified) SetDocumentModified(document, true);
  return 0;
}

int32_t InsertPageOrTool(CoreDocument* document, int32_t kind, Sketch* sketch, void* view) {
  if (kind == kAddPage) {
    if (const int32_t grown = CoreDocument_GrowPart(document, kDocumentPages); grown != 0) return grown;
    // A null view keeps whatever view the sketch already has.
    if (view) sketch->view = view;
    AppendPage(document, sketch);
    return 0;
  }
  if (kind == kAddTool) {
    if (const int32_t grown = CoreDocument_GrowPart(document, kDocumentTools); grown != 0) return grown;
    return ToolTable_Add(document->toolTable, sketch) ? 0 : kErrOutOfMemory;
  }
  return 0;
}

int32_t StoreMenuBlob(CoreDocument* document, const void* data, int32_t size) {
  // A negative size would turn into a huge count in the conversion to size_t below.
  if (size < 0) return kErrOutOfMemory;
  if (const int32_t grown = CoreDocument_GrowPart(document, kDocumentMenus); grown != 0) return grown;
  // At least one byte is allocated, so an empty description still has a non-null block of its own.
  uint8_t* copy = static_cast<uint8_t*>(CoreAlloc(size > 0 ? static_cast<size_t>(size) : 1, kAllocNoReserves));
  if (!copy) return kErrOutOfMemory;
  if (size > 0) std::memcpy(copy, data, static_cast<size_t>(size));
  // The entry is counted only after the copy is complete; a failed allocation above leaves the
  // menu count unchanged.
  document->menus[document->menuCount++] = MenuDescription{copy, size};
  return 0;
}

void RemovePart(CoreDocument* document, int32_t part, int32_t index, bool destroy) {
  if (part == kDocumentPages) {
    if (index < 0 || index >= document->pageCount) return;
    Sketch* page = document->pages[index];
    // The front sketch is let go while the page is still whole and listed, before it is taken out
    // or destroyed.
    if (page == FrontSketch()) {
      SetCurrentSketch(nullptr);
      ActivateCurrentSketch();
    }
    // IsDocumentModified looks only at listed pages, so a change held by this page would be
    // forgotten once it leaves; the document's flag takes it over.
    if (page->firstObject || PageHasUnsavedChanges(page)) SetDocumentModified(document, true);
    CloseUp(document->pages, document->pageCount, index);
    // No neighbour is chosen in its place: CurrentPageIndex answers -1 until another page is made
    // current.
    if (document->currentPage == page) document->currentPage = nullptr;
    if (destroy) Sketch_Destroy(page);
  } else if (part == kDocumentMenus) {
    if (index < 0 || index >= document->menuCount) return;
    CoreFree(document->menus[index].data);
    CloseUp(document->menus, document->menuCount, index);
  } else if (part == kDocumentFourthPart) {
    // These entries are plain numbers, so closing up is all that is needed.
    if (index < 0 || index >= document->fourthPartCount) return;
    CloseUp(document->fourthPart, document->fourthPartCount, index);
  } else if (part == kDocumentTools && document->toolTable) {
    ToolTable_Remove(document->toolTable, index);
  }
}

Sketch* GetPage(const CoreDocument* document, int32_t index) {
  if (!document || index < 0 || index >= document->pageCount) return nullptr;
  return document->pages[index];
}

// Also answers -1 when the current page is not in the list.
int32_t CurrentPageIndex(const CoreDocument* document) {
  if (!document || !document->currentPage) return -1;
  for (int32_t i = 0; i < document->pageCount; ++i) {
    if (document->pages[i] == document->currentPage) return i;
  }
  return -1;
}

Sketch* FindPageById(const CoreDocument* document, int16_t id, int32_t* index) {
  for (int32_t i = 0; i < document->pageCount; ++i) {
    if (document->pages[i]->pageId == id) {
      if (index) *index = i;
      return document->pages[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

// Draws again until an id is free. With bit 15 fixed there are 32768 possible ids, and the loop
// needs at least one of them unused.
int16_t NewPageId(const CoreDocument* document) {
  for (;;) {
    // Random_Next answers bits 16 to 30 of the new state; bit 31 is set
    // anyway, so the draw is the state's top half with bit 15 set.
    const int16_t id = static_cast<int16_t>(static_cast<uint16_t>(Random_Next()) | kPageIdBit);
    if (!FindPageById(document, id, nullptr)) return id;
  }
}

// The sketch itself is skipped, so the answer is the same whether or not it is already in the page
// list.
bool IsPageIdTaken(const CoreDocument* document, const Sketch* sketch) {
  for (int32_t i = 0; i < document->pageCount; ++i) {
    const Sketch* page = document->pages[i];
    if (page != sketch && page->pageId == sketch->pageId) return true;
  }
  return false;
}

int32_t GoToPage(CoreDocument* document, int32_t index) {
  Sketch* target = GetPage(document, index);
  if (!target || target == document->currentPage) return 0;
  DocumentServices& services = DocumentServicesInUse();
  if (Sketch* old = document->currentPage) {
    Sketch* previous = nullptr;
    // The old page is made current just for its shutdown, then the earlier sketch is restored;
    // this happens while document->currentPage still names the old page.
    SetCurrentSketch(old, &previous);
    SketchServicesInUse().ShutdownSketchInteraction(old);
    SetCurrentSketch(previous);
    services.PublishVisibleRect(old);
    ObserverList_Notify(&old->observers, old, kObserverUnlinked);
  }
  document->currentPage = target;
  // A document behind another one only records its new page; the current sketch changes only for
  // the front document or when there is none.
  if (FrontDocument() == document || FrontDocument() == nullptr) {
    SetCurrentSketch(target);
    ActivateCurrentSketch();
  }
  services.PageChanged(document, index);
  return 0;
}

// --- modified state --------------------------------------------------------------------

void SetDocumentModified(CoreDocument* document, bool modified) {
  // Clearing the flag does not make the document unmodified by itself: pages with unsaved undo
  // positions and changed tools still count until they are marked saved.
  if (!document) return;
  document->modified = modified ? 1 : 0;
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);
}

bool IsDocumentModified(const CoreDocument* document) {
  if (!document) return false;
  if (document->modified) return true;
  for (int32_t i = 0; i < document->pageCount; ++i) {
    if (PageHasUnsavedChanges(document->pages[i])) return true;
  }
  return document->toolTable && ToolTable_HasUnsavedChanges(document->toolTable);
}

// Touches neither the document's flag nor the tool table, which IsDocumentModified also consults.
void MarkPagesSaved(CoreDocument* document) {
  for (int32_t i = 0; i < document->pageCount; ++i) document->pages[i]->savedPosition = document->pages[i]->undoHead;
}

}  // namespace vgp
