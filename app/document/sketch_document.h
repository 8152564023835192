#pragma once
// A document of the shell: the core's document record with its pages, the
// file, the views and the flags that its views and the idle driver read. The
// document owns its core document (and through it the pages); the views are
// owned by their frames and register here.
//
// Every call into the core on behalf of the document is bracketed by
// SketchScope: the document's current page is made current and the
// previous current sketch comes back afterwards.

#include <QString>
#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "platform/bridge/host_document.h"

namespace vgp {

struct CoreDocument;
struct Sketch;
class CVGPView;

// How the next save writes: the older generation, the current format, a web
// page or a picture (an enhanced metafile, or a PNG, SVG or PDF as the
// clipboard makes them). Outside a save it is always the current format.
enum SaveKind : int32_t {
  kSaveKindOlder = 1,
  kSaveKindCurrent = 2,
  kSaveKindWebPage = 3,
  kSaveKindPicture = 4,
  kSaveKindPng = 5,
  kSaveKindSvg = 6,
  kSaveKindPdf = 7,
};

class SketchScope {
 public:
  explicit SketchScope(Sketch* sketch);
  ~SketchScope();
  SketchScope(const SketchScope&) = delete;
  SketchScope& operator=(const SketchScope&) = delete;

 private:
  Sketch* previous_ = nullptr;
};

class CVGPAppDoc final : public HostDocument {
 public:
  CVGPAppDoc();
  ~CVGPAppDoc() override;
  CVGPAppDoc(const CVGPAppDoc&) = delete;
  CVGPAppDoc& operator=(const CVGPAppDoc&) = delete;

  // A new document with one empty page; false when the page cannot be made.
  bool OnNewDocument();
  // Takes over a core document that a reader made (the old one goes).
  void AttachCoreDocument(CoreDocument* document);
  CoreDocument* Core() const { return core_; }
  bool IsModified() const;
  // The state that counts as saved from now on.
  void SetModifiedFlag(bool modified);

  Sketch* CurrentPage() const;
  int32_t CurrentPageIndex() const;
  int32_t PageCount() const;
  Sketch* Page(int32_t index) const;
  // Appends an empty page (current when it is the first); false when it
  // cannot be made.
  bool AddNewPage();
  // Makes a page current; the views follow through OnPageChanged. False for
  // a bad index.
  bool GoToPage(int32_t index);
  // The views take the current page: colours, scroll position, extent, tabs, titles.
  void OnPageChanged();

  const QString& PathName() const { return path_; }
  void SetPathName(const QString& path);
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // --- views ---------------------------------------------------------------------
  void AddView(CVGPView* view);
  void RemoveView(CVGPView* view);
  const std::vector<CVGPView*>& Views() const { return views_; }
  // The remembered active view while it is among the views, else the first.
  CVGPView* GetActiveView() const;
  void SetActiveView(CVGPView* view);
  void InvalidateViews(bool useDirtyRect);
  bool HasPendingPaint() const;
  // Each view repaints the current page's dirty rectangle; with atOnce the
  // rectangle becomes empty afterwards.
  void RedrawDirtyArea(bool atOnce);
  void SyncViewScroll(bool smooth);
  // One fade step of the traces in every view; when no view has fading
  // left, the traces are gone and the page's viewport is refreshed.
  void FadeTraces();
  // Every view recomputes its viewport and drops the traces drawn for the old one.
  void UpdateViewports();
  // The content rectangle in view pixels, from the page's content bounds or
  // the first view's client area; then every view updates its scroll range.
  void UpdateScrollExtent();
  const Rect16& ContentRect() const { return content_; }
  // Whether the page's content rectangle moved since the scroll range was
  // last made from it.
  bool ContentRectChanged() const;
  void RebuildPageTabs();

  // --- flags ------------------------------------------------------------------------
  bool repaintPending = false;
  bool swallowNextClick = false;
  bool activatedWithButtonDown = false;
  bool saveableInPlace = false;
  SaveKind saveKind = kSaveKindCurrent;
  // The document options' switch: page tabs show when this is set and the
  // document has two pages or more.
  bool showPageTabs = true;

  // Called when the views' frames should update their titles and tabs.
  void UpdateFrameTitles();
  // Updates the titles when the modified state changed since the last look.
  void RefreshModifiedMark();

 private:
  CoreDocument* core_ = nullptr;
  QString path_;
  QString title_;
  std::vector<CVGPView*> views_;
  CVGPView* activeView_ = nullptr;
  Rect16 content_{10, 10, 20, 20};
  Rect16 shownContent_ = kEmptyRect16;
  bool shownModified_ = false;
};

// The open documents in the order they were opened.
const std::vector<CVGPAppDoc*>& OpenDocuments();
// The document that owns the sketch as one of its pages; null for none.
CVGPAppDoc* DocumentOfSketch(const Sketch* sketch);
// The document of the front sketch; null for none.
CVGPAppDoc* FrontHostDocument();

}  // namespace vgp
