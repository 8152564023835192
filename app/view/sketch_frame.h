#pragma once
// The window of one open document: its sketch view with the scroll bars,
// and the page tabs in the strip of the horizontal scroll bar, at its left
// end. The tabs show only while the document has two pages or more; choosing
// a tab makes its page current.

#include <QString>
#include <QWidget>

class QScrollBar;
class QTabBar;

namespace vgp {

class CVGPAppDoc;
class CVGPView;

class CChildFrame final : public QWidget {
  Q_OBJECT
 public:
  // The frame owns the document from here on.
  explicit CChildFrame(CVGPAppDoc* document, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CVGPAppDoc* Document() const { return document_; }
  CVGPView* View() const { return view_; }
  QTabBar* PageTabs() const { return tabs_; }
  QScrollBar* HorizontalBar() const { return horizontal_; }
  // The raised edge at the right of the tab area, dragged to widen, narrow or hide the tabs.
  QWidget* TabEdge() const { return edge_; }

  void RebuildPageTabs();
  // Shown, the tab area fits every tab; hidden, only its edge remains.
  void ShowPageTabs(bool show);
  // The drag of the tab edge, x in this frame's coordinates.
  void TrackTabEdge(int x);
  void EndTabEdgeDrag();
  // The document's title, with the page's title or number when it has two pages or more.
  QString GetTitleText() const;
  void UpdateFrameCaption();

  // The document keeps the size of its window's sketch area, in sketch units,
  // so that the window opens again at that size: stored on every resize, and
  // applied once to the window that holds this frame (a document that was
  // never saved with one keeps the window's size).
  void SaveFrameSize();
  void RestoreFrameGeometry();

  // The press under way (the one that brought this window to the front, or
  // closed a menu over it) goes no further than the window when it reaches
  // its view. Once it is delivered, or when it was delivered elsewhere (a
  // dialog's double click that opened the document), a later press is the
  // user's own and reaches the sketch.
  void SwallowPressUnderWay();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutTabArea();

 private:
  CVGPAppDoc* document_;
  CVGPView* view_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* edge_ = nullptr;
  // Width of the tab area with its edge: 0 when there are no tabs, the
  // edge's width alone when they are hidden.
  int tabWidth_ = 0;
  bool rebuilding_ = false;
  bool sized_ = false;  // the saved size was applied (or there was none)
};

// A page tab's text: the title, or the 1-based number when it has none.
QString PageTabText(const char16_t* title, int index);
// The title with " - " and the page's title, or " - n" when there are two
// pages or more and the page has no title.
QString AppendPageToTitle(const QString& title, const char16_t* pageTitle, int pageIndex, int pageCount);

}  // namespace vgp
