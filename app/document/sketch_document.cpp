// The shell's document: pages, file name, views and their upkeep.

#include "app/document/sketch_document.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_tick.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "app/view/sketch_view.h"

namespace vgp {

namespace {
// Ties the core's document record to the views that show it. Each document enters this list when
// constructed and leaves it when destroyed, and sketches find their document through it by
// comparing records. The core's tick and viewport refresh come in through the view routines and go
// on to the views only when the sketch is the current page. A page change ends in OnPageChanged,
// which brings scroll position, extent, tabs and titles into line.
std::vector<CVGPAppDoc*> g_documents;
// How far the scroll range reaches beyond the content, in view pixels.
constexpr int kContentMargin = 5;

// The core's sketch tick and viewport refresh reach the views of the
// document that shows the sketch.
CVGPAppDoc* ShowingDocument(const Sketch* sketch) {
  CVGPAppDoc* doc = DocumentOfSketch(sketch);
  return doc != nullptr && doc->CurrentPage() == sketch ? doc : nullptr;
}

void FadeDocumentTraces(Sketch* sketch) {
  if (CVGPAppDoc* doc = ShowingDocument(sketch)) doc->FadeTraces();
}

void UpdateDocumentViewports(Sketch* sketch) {
  if (CVGPAppDoc* doc = ShowingDocument(sketch)) doc->UpdateViewports();
}
}  // namespace

// Scopes nest: each remembers the sketch that was current when it began and puts it back at its
// end, so they must end in the reverse order.
SketchScope::SketchScope(Sketch* sketch) { SetCurrentSketch(sketch, &previous_); }
SketchScope::~SketchScope() { SetCurrentSketch(previous_); }

CVGPAppDoc::CVGPAppDoc() {
  g_documents.push_back(this);
  ViewRoutines routines;
  routines.fadeTraces = &FadeDocumentTraces;
  routines.updateViewports = &UpdateDocumentViewports;
  // Each document installs the same two functions; they find their document from the sketch, so it
  // does not matter which one installed them last.
  SetViewRoutines(routines);
}

CVGPAppDoc::~CVGPAppDoc() {
  // The document leaves the list before its pages are shut down, so a lookup by sketch during the
  // teardown no longer finds it.
  g_documents.erase(std::remove(g_documents.begin(), g_documents.end(), this), g_documents.end());
  AttachCoreDocument(nullptr);
}

// The old record is destroyed before the new one is taken, so the argument must not be the record
// already held. Null only lets the old one go, as the destructor does.
void CVGPAppDoc::AttachCoreDocument(CoreDocument* document) {
  if (core_ != nullptr) {
    for (int32_t i = 0; i < core_->pageCount; ++i) {
      Sketch* page = core_->pages[i];
      // Each page is current while its interaction is shut down, and all of them are done before
      // the record that holds them is destroyed.
      SketchScope scope(page);
      if (page == FrontSketch()) {
        // A pointer interaction or a tool under way belongs to the sketch in
        // front; it must not outlive it.
        AbortPointerState();
        FinishToolInteraction(true, true, false);
      }
      ShutdownSketchInteraction(page);
    }
    CoreDocument_Destroy(core_);
  }
  core_ = document;
  if (core_ != nullptr) {
    core_->owner = this;
    // A stand-by extent until UpdateScrollExtent works out the real one.
    content_ = {0, 0, 100, 100};
  }
}

bool CVGPAppDoc::OnNewDocument() {
  CoreDocument* document = nullptr;
  // Any result but 0 is a failure; the document then keeps the record it had.
  if (CreateNewCoreDocument(this, nullptr, &document) != 0) return false;
  AttachCoreDocument(document);
  return true;
}

bool CVGPAppDoc::AddNewPage() {
  // The vgp:: is needed: without it the name would find this member instead of the core's
  // function. The same holds for CurrentPageIndex and GoToPage below.
  return core_ != nullptr && vgp::AddNewPage(core_, kAddPage, nullptr, true, nullptr) == 0;
}

Sketch* CVGPAppDoc::CurrentPage() const { return core_ ? core_->currentPage : nullptr; }
int32_t CVGPAppDoc::CurrentPageIndex() const { return core_ ? vgp::CurrentPageIndex(core_) : -1; }
int32_t CVGPAppDoc::PageCount() const { return core_ ? core_->pageCount : 0; }
Sketch* CVGPAppDoc::Page(int32_t index) const { return core_ ? GetPage(core_, index) : nullptr; }

bool CVGPAppDoc::GoToPage(int32_t index) {
  if (core_ == nullptr || index < 0 || index >= PageCount()) return false;
  if (index == CurrentPageIndex()) return true;
  Sketch* previous = nullptr;
  // Setting the current sketch to itself only records it, so that it can be put back after the
  // core has switched pages.
  SetCurrentSketch(CurrentSketch(), &previous);
  vgp::GoToPage(core_, index);
  SetCurrentSketch(previous);
  return true;
}

// The views take the page first, because the extent is then worked out from the first view's
// mapping.
void CVGPAppDoc::OnPageChanged() {
  for (CVGPView* view : views_) view->OnPageChanged();
  SyncViewScroll(false);
  UpdateScrollExtent();
  // The traces of the page left behind go with it.
  for (CVGPView* view : views_) view->InvalidateSketchRect(nullptr, false, true);
  repaintPending = true;
  RebuildPageTabs();
  UpdateFrameTitles();
}

bool CVGPAppDoc::IsModified() const { return core_ != nullptr && IsDocumentModified(core_); }

void CVGPAppDoc::SetModifiedFlag(bool modified) {
  if (core_ == nullptr) return;
  // The pages are marked as saved only when the flag is cleared; setting it leaves their saved
  // state alone.
  if (!modified) MarkPagesSaved(core_);
  SetDocumentModified(core_, modified);
}

void CVGPAppDoc::SetPathName(const QString& path) { path_ = path; }

void CVGPAppDoc::AddView(CVGPView* view) { views_.push_back(view); }

void CVGPAppDoc::RemoveView(CVGPView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
  // Forgotten here so that no pointer to a departed view is kept; GetActiveView then falls back to
  // the first view.
  if (activeView_ == view) activeView_ = nullptr;
}

CVGPView* CVGPAppDoc::GetActiveView() const {
  for (CVGPView* view : views_) {
    if (view == activeView_) return view;
  }
  return views_.empty() ? nullptr : views_.front();
}

void CVGPAppDoc::SetActiveView(CVGPView* view) {
  if (view == activeView_) return;
  activeView_ = view;
}

// Without a page, or without useDirtyRect, the views are invalidated whole and a repaint is always
// noted. With the dirty rectangle it is noted only when a view reports true.
void CVGPAppDoc::InvalidateViews(bool useDirtyRect) {
  Sketch* page = CurrentPage();
  for (CVGPView* view : views_) {
    if (useDirtyRect && page) {
      if (view->InvalidateSketchRect(&page->dirtyRect, false, false)) repaintPending = true;
    } else {
      view->InvalidateSketchRect(nullptr, false, false);
      repaintPending = true;
    }
  }
}

bool CVGPAppDoc::HasPendingPaint() const {
  return std::any_of(views_.begin(), views_.end(), [](CVGPView* v) { return v->HasPendingPaint(); });
}

void CVGPAppDoc::RedrawDirtyArea(bool atOnce) {
  for (CVGPView* view : views_) view->RedrawDirtyArea(atOnce);
  Sketch* page = CurrentPage();
  // Emptied only after the loop, since every view paints from the same rectangle.
  if (atOnce && page) SetDirtyArea(page, kEmptyRect16);
}

void CVGPAppDoc::FadeTraces() {
  bool left = false;
  // The call stands before the || so that every view takes its step; the other way round, the
  // first view with fading left would keep the later ones from fading.
  for (CVGPView* view : views_) left = view->FadeTraces() || left;
  // The last step has cleared the layers: the traces are gone.
  if (!left) {
    if (Sketch* page = CurrentPage()) RefreshSketchViewport(page);
  }
}

void CVGPAppDoc::UpdateViewports() {
  for (CVGPView* view : views_) {
    view->UpdateViewport();
    view->ClearTraceLayers();
  }
}

// Only the active view scrolls to the page's point; the others are just invalidated.
void CVGPAppDoc::SyncViewScroll(bool smooth) {
  CVGPView* active = GetActiveView();
  if (active == nullptr) return;
  active->ScrollToSketchPoint(smooth);
  for (CVGPView* view : views_) {
    if (view != active) view->InvalidateSketchRect(nullptr, false, false);
  }
}

bool CVGPAppDoc::ContentRectChanged() const {
  const Sketch* page = CurrentPage();
  // Compared with the unscaled bounds last used, not with content_, which is in view pixels and
  // includes the margins.
  return page != nullptr && !(page->contentRect == shownContent_);
}

void CVGPAppDoc::UpdateScrollExtent() {
  Sketch* page = CurrentPage();
  if (views_.empty()) return;
  CVGPView* first = views_.front();
  Rect16 bounds = page ? page->contentRect : kEmptyRect16;
  shownContent_ = bounds;
  // A left edge beyond the right one marks bounds without content. The client area then serves as
  // the extent, cut to 30000 so that it fits 16 bits.
  if (page == nullptr || bounds.left > bounds.right) {
    const QSize size = first->ClientSize();
    content_ = {0, 0, static_cast<int16_t>(std::min(size.width(), 30000)),
                static_cast<int16_t>(std::min(size.height(), 30000))};
  } else {
    const ViewMapping& m = first->Mapping();
    // The bounds are the objects' geometry (a point's is its centre): the
    // marks and strokes drawn around it reach as far as the screen's line
    // margin, and the content's margin lies beyond them.
    auto scaled = [](int v, double zoom, int widen) {
      return static_cast<int16_t>(
          std::clamp(std::lround((v + widen * kScreenLineMargin) * zoom) + widen * kContentMargin, -32768L, 32767L));
    };
    content_ = {scaled(bounds.left, m.zoomX, -1), scaled(bounds.top, m.zoomY, -1), scaled(bounds.right, m.zoomX, 1),
                scaled(bounds.bottom, m.zoomY, 1)};
  }
  // Comes last, so that the views find the new content rectangle.
  for (CVGPView* view : views_) view->UpdateViewport();
}

void CVGPAppDoc::RebuildPageTabs() {
  for (CVGPView* view : views_) view->RebuildPageTabs();
}

void CVGPAppDoc::UpdateFrameTitles() {
  for (CVGPView* view : views_) view->UpdateFrameTitle();
}

void CVGPAppDoc::RefreshModifiedMark() {
  const bool modified = IsModified();
  // Titles are rewritten only on a change, so this can be called often at little cost.
  if (modified == shownModified_) return;
  shownModified_ = modified;
  UpdateFrameTitles();
}

// This is the live list: opening or closing a document while looping over it invalidates the
// iterators, so such a loop needs a copy.
const std::vector<CVGPAppDoc*>& OpenDocuments() { return g_documents; }

CVGPAppDoc* DocumentOfSketch(const Sketch* sketch) {
  // A page whose record is not yet attached to a shell document also gives null, as during
  // CreateNewCoreDocument.
  if (sketch == nullptr || sketch->document == nullptr) return nullptr;
  for (CVGPAppDoc* doc : g_documents) {
    if (doc->Core() == sketch->document) return doc;
  }
  return nullptr;
}

CVGPAppDoc* FrontHostDocument() { return DocumentOfSketch(FrontSketch()); }

}  // namespace vgp
