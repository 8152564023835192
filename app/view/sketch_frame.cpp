// The document window: view, scroll bars and page tabs.

#include "app/view/sketch_frame.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "app/document/sketch_document.h"
#include "app/frame/window_arrangement.h"
#include "app/view/scroll_bar_style.h"
#include "app/view/sketch_view.h"

namespace vgp {

namespace {

// Width of the edge at the right of the tab area; a tab area this wide shows no tabs.
constexpr int kTabEdgeWidth = 7;
// Scroll bar that the tab area always leaves, and the room it leaves right of the tabs.
constexpr int kScrollBarLeft = 50;
constexpr int kRoomAfterTabs = 8;

class PageTabEdge final : public QWidget {
 public:
  explicit PageTabEdge(CChildFrame* frame) : QWidget(frame), frame_(frame) {
    setFixedWidth(kTabEdgeWidth);
    setCursor(Qt::SplitHCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QBrush face = palette().brush(QPalette::Button);
    qDrawShadePanel(&painter, rect(), palette(), false, 1, &face);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) tracking_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (tracking_) frame_->TrackTabEdge(mapTo(frame_, event->position().toPoint()).x());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!tracking_ || event->button() != Qt::LeftButton) return;
    tracking_ = false;
    frame_->EndTabEdgeDrag();
  }

 private:
  CChildFrame* frame_;
  bool tracking_ = false;
};

}  // namespace

QString PageTabText(const char16_t* title, int index) {
  if (title != nullptr && *title != 0) return QString::fromUtf16(title);
  return QString::number(index + 1);
}

QString AppendPageToTitle(const QString& title, const char16_t* pageTitle, int pageIndex, int pageCount) {
  if (pageTitle != nullptr && *pageTitle != 0) return title + QStringLiteral(" - ") + QString::fromUtf16(pageTitle);
  if (pageCount >= 2) return title + QStringLiteral(" - %1").arg(pageIndex + 1);
  return title;
}

CChildFrame::CChildFrame(CVGPAppDoc* document, QWidget* parent) : QWidget(parent), document_(document) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  view_ = new CVGPView(document_, this, this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  auto* barStyle = new ScrollBarStyle;
  barStyle->setParent(this);
  horizontal_->setStyle(barStyle);
  vertical_->setStyle(barStyle);
  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  edge_ = new PageTabEdge(this);
  strip->addWidget(tabs_);
  strip->addWidget(edge_);
  strip->addWidget(horizontal_, 1);
  grid->addWidget(view_, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addLayout(strip, 1, 0);
  view_->SetScrollBars(horizontal_, vertical_);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!rebuilding_ && index >= 0) document_->GoToPage(index);
  });
  RebuildPageTabs();
  UpdateFrameCaption();
}

CChildFrame::~CChildFrame() {
  // The view goes before the document whose pages it shows.
  delete view_;
  view_ = nullptr;
  delete document_;
}

namespace {
// A saved size below this is none: a document read from a file has at least it.
constexpr int kSmallestSavedSize = 50;
}  // namespace

void CChildFrame::SwallowPressUnderWay() {
  document_->swallowNextClick = true;
  // A press that activates the window reaches its view in the same delivery;
  // the flag must not wait for a press that went to another window.
  QPointer<CChildFrame> guard(this);
  QTimer::singleShot(0, this, [guard] {
    if (guard) guard->document_->swallowNextClick = false;
  });
}

void CChildFrame::SaveFrameSize() {
  CoreDocument* core = document_->Core();
  // Until the saved size is applied, resizes are the window being set up.
  if (core == nullptr || !sized_) return;
  // The sketch has no zoom: a pixel of the view is a sketch unit.
  core->windowWidth = static_cast<uint16_t>(std::clamp(view_->width(), 0, 0xFFFF));
  core->windowHeight = static_cast<uint16_t>(std::clamp(view_->height(), 0, 0xFFFF));
}

void CChildFrame::RestoreFrameGeometry() {
  if (sized_) return;
  sized_ = true;
  CoreDocument* core = document_->Core();
  QWidget* window = parentWidget();
  // A file without a saved size (0 by 0, as a document that never had a
  // window writes it) reads as the reader's floor in both directions; such a
  // document keeps the window's own size rather than a 50-pixel square.
  const bool none = core == nullptr || core->windowWidth < kSmallestSavedSize ||
                    core->windowHeight < kSmallestSavedSize ||
                    (core->windowWidth == kSmallestSavedSize && core->windowHeight == kSmallestSavedSize);
  if (none || window == nullptr) {
    SaveFrameSize();
    return;
  }
  // A maximised window fills the workspace whatever size was saved.
  if (window->isMaximized()) return;
  layout()->activate();
  const QSize around = window->size() - view_->size();
  QRect wanted(window->pos(), around + QSize(core->windowWidth, core->windowHeight));
  // A size saved on a larger screen or in a larger main window still gives a
  // window inside the workspace.
  if (QWidget* workspace = window->parentWidget()) wanted = FitWindowInWorkspace(wanted, workspace->size());
  window->setGeometry(wanted);
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SaveFrameSize();
  LayOutTabArea();
}

void CChildFrame::LayOutTabArea() {
  if (document_->PageCount() < 2) tabWidth_ = 0;
  // However wide the user made the tabs, some scroll bar remains. The width
  // asked for is kept, so that a window made narrow and wide again (or one
  // not laid out yet) gives the tabs their room back.
  const int width = std::min(tabWidth_, std::max(kTabEdgeWidth, view_->width() - kScrollBarLeft));
  const bool shown = tabWidth_ > kTabEdgeWidth && width > kTabEdgeWidth;
  if (shown) tabs_->setFixedWidth(width - kTabEdgeWidth);
  tabs_->setVisible(shown);
  edge_->setVisible(tabWidth_ > 0);
}

void CChildFrame::ShowPageTabs(bool show) {
  if (show) {
    tabWidth_ = tabs_->sizeHint().width() + kRoomAfterTabs;
  } else {
    tabWidth_ = kTabEdgeWidth;
  }
  LayOutTabArea();
}

void CChildFrame::TrackTabEdge(int x) {
  const int width = std::min(x, view_->width() - 20);
  tabWidth_ = width < 6 ? kTabEdgeWidth : width + 2;
  LayOutTabArea();
}

void CChildFrame::EndTabEdgeDrag() {
  // Narrower than half of what shows the first tab whole, the tabs go away.
  const int firstTab = tabs_->count() > 0 ? tabs_->tabRect(0).width() : 0;
  const int least = firstTab + (tabs_->count() >= 2 ? 39 : 9);
  const bool shown = tabWidth_ >= least / 2;
  tabWidth_ = shown ? std::max(tabWidth_, least) : kTabEdgeWidth;
  document_->showPageTabs = shown;
  LayOutTabArea();
}

void CChildFrame::RebuildPageTabs() {
  rebuilding_ = true;
  // The tabs there are keep their place and take the new texts; only the
  // difference in count is added or removed, since every tab added or taken
  // away lays the whole bar out again.
  const int count = document_->PageCount();
  while (tabs_->count() > count) tabs_->removeTab(tabs_->count() - 1);
  for (int i = 0; i < count; ++i) {
    QString text = PageTabText(document_->Page(i)->title, i);
    // An ampersand in a title is shown, not taken as a mnemonic.
    text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    if (i < tabs_->count()) {
      if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
    } else {
      tabs_->addTab(text);
    }
  }
  tabs_->setCurrentIndex(document_->CurrentPageIndex());
  if (count >= 2) {
    ShowPageTabs(document_->showPageTabs);
  } else {
    LayOutTabArea();
  }
  rebuilding_ = false;
}

QString CChildFrame::GetTitleText() const {
  const Sketch* page = document_->CurrentPage();
  return AppendPageToTitle(document_->Title(), page ? page->title : nullptr, document_->CurrentPageIndex(),
                           document_->PageCount());
}

void CChildFrame::UpdateFrameCaption() {
  const QString title = GetTitleText() + (document_->IsModified() ? QStringLiteral("[*]") : QString());
  setWindowTitle(title);
  setWindowModified(document_->IsModified());
}

}  // namespace vgp
