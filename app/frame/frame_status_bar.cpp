// The status bar's pane and its idle text.

#include "app/frame/frame_status_bar.h"

#include <QLabel>
#include <QMainWindow>

#include "app/frame/resource_text.h"

namespace vgp {

namespace {
constexpr uint16_t kIdleText = 57345;
}  // namespace

FrameStatusBar::FrameStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("status"));
  pane_ = new QLabel(this);
  pane_->setObjectName(QStringLiteral("statusPane"));
  pane_->setText(ResourceQString(kIdleText));
  addWidget(pane_, 1);
}

void FrameStatusBar::MarkReady() { ready_ = true; }

void FrameStatusBar::SetCorePrompt(std::u16string_view text) {
  if (!ready_) return;
  pane_->setText(text.empty() ? ResourceQString(kIdleText)
                              : QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

QString FrameStatusBar::PaneText() const { return pane_->text(); }

FrameStatusBar* FrameStatusBarOf(QMainWindow* frame) {
  // Not statusBar(), which would make a plain one where there is none.
  return frame ? frame->findChild<FrameStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace vgp
