// Taking, committing and rolling back the page snapshot.

#include "VGPCore/interaction/document_options/page_list_snapshot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/document_options/page_operations.h"

namespace vgp {

namespace {

// Keeps one record of a document's page list so that edits made directly on the document can be
// accepted or undone. TakePageSnapshot fills the record, and either CommitPageSnapshot or
// RollBackPageSnapshot consumes it. Pages taken out of the document in between stay allocated
// while the record holds them: commit destroys them, rollback links them in again. A commit whose
// question is declined turns into a rollback.
constexpr int32_t kModifiedCommandGroup = 4;

struct PageListEntry {
  Sketch* page = nullptr;
  // The count at the time of the snapshot; commit asks only about pages that exceed it.
  int32_t brokenLinks = 0;
  // Whole, not cut to the list's 80 units: Cancel gives back a longer title
  // exactly as it was.
  std::u16string title;
  // Tells a null title from an empty one, so that rollback can restore either.
  bool hasTitle = false;
};

struct PageListSnapshot {
  CoreDocument* document = nullptr;
  int32_t pageCount = 0;
  Sketch* currentPage = nullptr;
  int32_t modified = 0;
  int32_t secondWord = 0;
  std::vector<PageListEntry> entries;
};

// Owned here; null means that no snapshot is held.
PageListSnapshot* g_snapshot = nullptr;

bool InDocument(const CoreDocument* document, const Sketch* page) {
  for (int32_t i = 0; i < document->pageCount; ++i) {
    if (document->pages[i] == page) return true;
  }
  return false;
}

}  // namespace

// Drops an earlier snapshot first, so after a failure there is none at all rather than a stale
// one.
bool TakePageSnapshot(CoreDocument* document) {
  ForgetPageSnapshot();
  if (!document) return false;
  try {
    // Held by a unique_ptr until complete: if copying a title runs out of memory, the half-filled
    // record is freed and the global stays null.
    auto snapshot = std::make_unique<PageListSnapshot>();
    snapshot->document = document;
    snapshot->pageCount = document->pageCount;
    snapshot->currentPage = document->currentPage;
    snapshot->modified = document->modified;
    snapshot->secondWord = document->documentWords[1];
    snapshot->entries.resize(static_cast<size_t>(document->pageCount));
    for (int32_t i = 0; i < document->pageCount; ++i) {
      PageListEntry& entry = snapshot->entries[static_cast<size_t>(i)];
      entry.page = document->pages[i];
      entry.brokenLinks = CountBrokenLinks(entry.page, false, document);
      if (const char16_t* title = entry.page->title) {
        entry.title = title;
        entry.hasTitle = true;
      }
    }
    g_snapshot = snapshot.release();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool HasPageSnapshot() { return g_snapshot != nullptr; }

// Compares pointers without reading the page. DeletePage relies on the answer to decide whether a
// removed page may be destroyed.
bool PageSnapshotHolds(const Sketch* page) {
  if (!g_snapshot) return false;
  return std::any_of(g_snapshot->entries.begin(), g_snapshot->entries.end(),
                     [page](const PageListEntry& e) { return e.page == page; });
}

// Frees the record but not the pages it names; pages already taken out of the document must be
// destroyed or put back before this.
void ForgetPageSnapshot() {
  delete g_snapshot;
  g_snapshot = nullptr;
}

bool CommitPageSnapshot() {
  if (!g_snapshot) return true;
  CoreDocument* document = g_snapshot->document;
  bool deleted = false;
  // Both questions come before anything is destroyed, because a refusal must still be able to put
  // the deleted pages back.
  for (const PageListEntry& entry : g_snapshot->entries) deleted = deleted || !InDocument(document, entry.page);
  if (deleted && !Error_Confirm(0, kPagesDeletedQuestion, false)) {
    RollBackPageSnapshot();
    return false;
  }
  bool newlyBroken = false;
  for (const PageListEntry& entry : g_snapshot->entries) {
    // Only pages still in the document are counted. A page that had 2 broken links and now has 3
    // raises the question; one that still has 2 does not.
    if (InDocument(document, entry.page) && CountBrokenLinks(entry.page, false, document) > entry.brokenLinks)
      newlyBroken = true;
  }
  if (newlyBroken && !Error_Confirm(0, kLinksBrokenQuestion, false)) {
    RollBackPageSnapshot();
    return false;
  }
  for (const PageListEntry& entry : g_snapshot->entries) {
    if (!InDocument(document, entry.page)) Sketch_Destroy(entry.page);
  }
  ForgetPageSnapshot();
  return true;
}

void RollBackPageSnapshot() {
  if (!g_snapshot) return;
  // Refers into the global record, so the record must not be forgotten before the last use of `s`.
  PageListSnapshot& s = *g_snapshot;
  CoreDocument* document = s.document;
  const bool currentChanged = document->currentPage != s.currentPage;
  // The current page may be one that is about to be destroyed, so the document and the current
  // sketch let go of it first.
  if (currentChanged) {
    document->currentPage = nullptr;
    SetCurrentSketch(nullptr);
  }
  // Pages made during the dialog go; the snapshot's come back in their order.
  for (int32_t i = document->pageCount; i-- > 0;) {
    Sketch* page = document->pages[i];
    if (!PageSnapshotHolds(page)) {
      if (page == FrontSketch()) {
        SetCurrentSketch(nullptr);
        ActivateCurrentSketch();
      }
      if (page == document->currentPage) document->currentPage = nullptr;
      Sketch_Destroy(page);
    }
  }
  // Refills the array from the record. With A, B, C recorded and C, A, D present now, D was
  // destroyed above, B is still allocated, and the array becomes A, B, C again.
  document->pageCount = 0;
  for (const PageListEntry& entry : s.entries) {
    // The array held all these pages once: it can hold them again.
    if (document->pageCount >= document->pageCapacity && CoreDocument_GrowPart(document, kDocumentPages) != 0) break;
    document->pages[document->pageCount++] = entry.page;
    entry.page->document = document;
    if (entry.hasTitle && (!entry.page->title || std::u16string_view(entry.page->title) != entry.title))
      Sketch_SetTitle(entry.title.c_str(), entry.page);
    else if (!entry.hasTitle && entry.page->title)
      Sketch_SetTitle(nullptr, entry.page);
  }
  // Written directly, so the flag returns to its recorded value, whether or not the document was
  // modified before the dialog.
  document->modified = s.modified;
  if (document == FrontDocument()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);
  document->documentWords[1] = s.secondWord;
  const auto current =
      std::find_if(s.entries.begin(), s.entries.end(), [&](const PageListEntry& e) { return e.page == s.currentPage; });
  if (current != s.entries.end()) {
    // The position among the entries serves as the page index, since the array was just refilled
    // in that order.
    if (currentChanged || document->currentPage == nullptr)
      GoToPage(document, static_cast<int32_t>(current - s.entries.begin()));
    SetCurrentSketch(document->currentPage);
  }
  RebuildPageTabs(document);
  ForgetPageSnapshot();
}

}  // namespace vgp
