// The document window: view, scroll bars and page tabs.

#include "app/sketch_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTabBar>

#include "VGPCore/construction/sketch/sketch.h"
#include "app/sketch_document.h"
#include "app/sketch_view.h"

namespace vgp {

QString PageTabText(const char16_t* title, int index) {
  if (title != nullptr && *title != 0) return QString::fromUtf16(title);
  return QString::number(index + 1);
}

// A titled page is named even when it is the only one; an untitled one gets its number, counted
// from 1, only among several. Index 1 of 3 adds " - 2".
QString AppendPageToTitle(const QString& title, const char16_t* pageTitle, int pageIndex, int pageCount) {
  if (pageTitle != nullptr && *pageTitle != 0) return title + QStringLiteral(" - ") + QString::fromUtf16(pageTitle);
  if (pageCount >= 2) return title + QStringLiteral(" - %1").arg(pageIndex + 1);
  return title;
}

// The frame deletes itself when closed, so it must be created with new.
CChildFrame::CChildFrame(CVGPAppDoc* document, QWidget* parent) : QWidget(parent), document_(document) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  view_ = new CVGPView(document_, this, this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  strip->addWidget(tabs_);
  strip->addWidget(horizontal_, 1);
  grid->addWidget(view_, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addLayout(strip, 1, 0);
  view_->SetScrollBars(horizontal_, vertical_);
  // Only a tab change by the user may turn the page; those RebuildPageTabs causes are ignored.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!rebuilding_ && index >= 0) document_->GoToPage(index);
  });
  RebuildPageTabs();
  UpdateFrameCaption();
}

// The frame owns the document. Qt would delete the view as a child only after this body has run,
// when the document is already gone, so it is deleted by hand.
CChildFrame::~CChildFrame() {
  // The view goes before the document whose pages it shows.
  delete view_;
  view_ = nullptr;
  delete document_;
}

void CChildFrame::RebuildPageTabs() {
  // QTabBar reports a new current tab while tabs are removed and added. The flag stays set until
  // the document's own page is selected again, or the rebuild itself would switch pages.
  rebuilding_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (int i = 0; i < document_->PageCount(); ++i) {
    QString text = PageTabText(document_->Page(i)->title, i);
    // An ampersand in a title is shown, not taken as a mnemonic.
    text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    tabs_->addTab(text);
  }
  tabs_->setCurrentIndex(document_->CurrentPageIndex());
  tabs_->setVisible(document_->PageCount() >= 2);
  rebuilding_ = false;
}

QString CChildFrame::GetTitleText() const {
  const Sketch* page = document_->CurrentPage();
  return AppendPageToTitle(document_->Title(), page ? page->title : nullptr, document_->CurrentPageIndex(),
                           document_->PageCount());
}

// Qt shows its modified mark where "[*]" stands in the title, so the title is set before the
// modified state that relies on it.
void CChildFrame::UpdateFrameCaption() {
  const QString title = GetTitleText() + (document_->IsModified() ? QStringLiteral("[*]") : QString());
  setWindowTitle(title);
  setWindowModified(document_->IsModified());
}

}  // namespace vgp
