// The main frame's bars, its timer and the toolbox description it installs.

#include "app/frame/frame_bars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/bars/first_floating_places.h"
#include "app/frame/bars/floating_bar_frame.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/toolbox/tool_drop_down.h"
#include "app/frame/toolbox_bar.h"
#include "app/startup/idle_driver.h"
#include "platform/services/screen_saver.h"

namespace vgp {

namespace {

constexpr int kTimerIntervalMs = 1000;
// How near a dock's edge a floating bar must be dropped to dock there.
constexpr int kDockBand = 24;

// The toolbox and the text bar of the one frame, for the items that show
// and hide them: the toolbox item's check mark, the text bar item's wording
// and what its key does next.
QPointer<VGPToolBar> g_toolbox;
QPointer<CFormatBar> g_formatBar;

bool ToolboxShown() { return g_toolbox && !g_toolbox->isHidden(); }
bool FormatBarShown() { return g_formatBar && !g_formatBar->isHidden(); }

}  // namespace

FrameBars::FrameBars(QMainWindow* frame, std::function<void(uint32_t)> command) : QObject(frame), frame_(frame) {
  setObjectName(QStringLiteral("frameBars"));
  toolbox_ = new VGPToolBar(frame);
  toolbox_->SetCommandHandler(command);
  status_ = new FrameStatusBar(frame);
  frame->setStatusBar(status_);
  if (!toolbox_->IsCreated()) return;
  frame->addToolBar(Qt::LeftToolBarArea, toolbox_);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("frameTimer"));
  timer_->setInterval(kTimerIntervalMs);
  connect(timer_, &QTimer::timeout, this, &FrameBars::OnTimer);
  timer_->start();

  if (!InstallToolboxDescription()) {
    // Without a tool the program cannot be used; it ends as soon as its loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  }
  toolbox_->BuildToolboxButtons();
  // A tool chosen from a group's flyout reaches the frame as its button's command would.
  if (command) toolbox_->DropDown()->postCommand = command;
  format_ = new CFormatBar(frame, command);
  if (!format_->IsCreated()) return;
  frame->addToolBar(Qt::BottomToolBarArea, format_);
  format_->ChangingVisibility() = true;
  format_->hide();
  format_->ChangingVisibility() = false;
  math_ = new CMfsEditBar(frame, command);
  if (!math_->IsCreated()) return;
  frame->addToolBar(Qt::BottomToolBarArea, math_);
  math_->hide();
  math_->SetMoved(false);
  motion_ = new CMotionBar(frame);
  if (!motion_->IsCreated()) return;
  // The motion controller floats from the start, hidden, in the bottom dock
  // when it docks and first shown near the frame's lower-left corner; docked,
  // it would take a row of the bottom dock from the text and notation bars.
  motion_->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  frame->addToolBar(Qt::BottomToolBarArea, motion_);
  motion_->hide();
  FloatBar(motion_, frame->frameGeometry().topLeft())->PlaceWhenFirstShown([frame](QSize size) {
    return MotionBarFirstPlace(frame->frameGeometry(), size);
  });
  g_toolbox = toolbox_;
  g_formatBar = format_;
  frame->installEventFilter(this);
  for (QToolBar* bar : std::initializer_list<QToolBar*>{format_, math_, motion_}) {
    bar->installEventFilter(this);
    connect(bar, &QToolBar::topLevelChanged, this, [this] { ScheduleArrangement(); });
  }
  CommandStateSources sources;
  sources.toolboxVisible = &ToolboxShown;
  sources.textToolbarVisible = &FormatBarShown;
  InstallCommandStateSources(sources);
  status_->MarkReady();
  created_ = true;
}

FrameBars::~FrameBars() {
  if (description_ != nullptr) {
    ToolboxDescription* previous = nullptr;
    InstallToolbox(&previous, nullptr);
    delete previous;
    description_ = nullptr;
  }
  if (timer_) timer_->stop();
}

VGPToolBar* FrameBars::Toolbox() const { return toolbox_; }
FrameStatusBar* FrameBars::StatusBar() const { return status_; }
CFormatBar* FrameBars::FormatBar() const { return format_; }
CMfsEditBar* FrameBars::MathBar() const { return math_; }
CMotionBar* FrameBars::MotionBar() const { return motion_; }

void FrameBars::ToggleMathBar() {
  if (!math_) return;
  const bool shown = !math_->isHidden();
  const bool moved = math_->Moved();
  if (!shown && !moved && format_ && FloatingFrameOf(math_) == nullptr) {
    // Placed beside the format bar, wherever that bar is docked now.
    const Qt::ToolBarArea area =
        format_->parentWidget() == frame_ ? frame_->toolBarArea(format_) : Qt::BottomToolBarArea;
    DockInOrder(area == Qt::NoToolBarArea ? Qt::BottomToolBarArea : area, math_);
  }
  math_->setVisible(!shown);
  math_->RefreshStates();
  // The placement's own moves are not the user's.
  math_->SetMoved(moved);
}

bool FrameBars::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* bar = qobject_cast<QToolBar*>(watched);
  if (type == QEvent::MouseButtonRelease && bar != nullptr && bar->isFloating()) {
    // The end of a drag that tore the bar out of its dock: it goes into a window of its own.
    QMetaObject::invokeMethod(
        this,
        [this, guarded = QPointer<QToolBar>(bar)] {
          if (guarded && guarded->isFloating()) FloatBar(guarded, guarded->pos());
        },
        Qt::QueuedConnection);
  }
  if ((watched == frame_ && type == QEvent::Resize) ||
      (watched != frame_ && (type == QEvent::Show || type == QEvent::Hide)))
    ScheduleArrangement();
  return QObject::eventFilter(watched, event);
}

void FrameBars::ScheduleArrangement() {
  if (arrangementDue_) return;
  arrangementDue_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        arrangementDue_ = false;
        ArrangeDockedRows();
      },
      Qt::QueuedConnection);
}

void FrameBars::DockInOrder(Qt::ToolBarArea area, QToolBar* bar) {
  // The rows are given again once the bar is in.
  for (std::vector<DockedPlace>& places : arranged_) places.clear();
  const std::initializer_list<QToolBar*> order{format_, math_, motion_};
  const auto at = std::find(order.begin(), order.end(), bar);
  for (auto next = at == order.end() ? order.end() : at + 1; next != order.end(); ++next) {
    QToolBar* later = *next;
    if (later != nullptr && later->parentWidget() == frame_ && !later->isFloating() &&
        frame_->toolBarArea(later) == area) {
      frame_->insertToolBar(later, bar);
      return;
    }
  }
  frame_->addToolBar(area, bar);
}

void FrameBars::ArrangeDockedRows() {
  const int room = frame_->width();
  const Qt::ToolBarArea areas[2] = {Qt::TopToolBarArea, Qt::BottomToolBarArea};
  for (int a = 0; a < 2; ++a) {
    const Qt::ToolBarArea area = areas[a];
    std::vector<std::vector<QToolBar*>> rows;
    int used = 0;
    for (QToolBar* bar : std::initializer_list<QToolBar*>{format_, math_, motion_}) {
      if (bar == nullptr || bar->parentWidget() != frame_ || bar->isFloating() || frame_->toolBarArea(bar) != area)
        continue;
      if (bar->isHidden()) {
        if (frame_->toolBarBreak(bar)) frame_->removeToolBarBreak(bar);
        continue;
      }
      const int width = bar->sizeHint().width();
      if (rows.empty() || (used > 0 && used + width > room)) {
        rows.emplace_back();
        used = 0;
      }
      rows.back().push_back(bar);
      used += width;
    }
    // The bottom dock stacks its lines upward from the window's edge: its
    // rows go in last first, so that a wrapped row still lies below.
    if (area == Qt::BottomToolBarArea) std::reverse(rows.begin(), rows.end());
    std::vector<DockedPlace> wanted;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t i = 0; i < rows[r].size(); ++i) wanted.push_back({rows[r][i], r > 0 && i == 0});
    }
    bool placed = wanted == arranged_[a];
    for (const DockedPlace& place : wanted) placed = placed && frame_->toolBarBreak(place.bar) == place.startsRow;
    if (placed) continue;
    for (const DockedPlace& place : wanted) {
      if (frame_->toolBarBreak(place.bar)) frame_->removeToolBarBreak(place.bar);
      // Added again, each bar goes to the end of the dock, after those before it.
      if (place.startsRow) frame_->addToolBarBreak(area);
      frame_->addToolBar(area, place.bar);
    }
    arranged_[a] = std::move(wanted);
  }
}

FloatingBarFrame* FrameBars::FloatBar(QToolBar* bar, QPoint topLeft) {
  if (bar == nullptr) return nullptr;
  if (FloatingBarFrame* floating = FloatingFrameOf(bar)) {
    floating->move(topLeft);
    return floating;
  }
  const bool shown = !bar->isHidden();
  Qt::ToolBarArea area = Qt::BottomToolBarArea;
  if (bar->parentWidget() == frame_) {
    if (!bar->isFloating()) area = frame_->toolBarArea(bar);
    frame_->removeToolBar(bar);
  }
  auto* floating = new FloatingBarFrame(
      frame_, bar,
      [this, area](QToolBar* docked, Qt::ToolBarArea wanted) {
        DockInOrder(wanted == Qt::NoToolBarArea ? area : wanted, docked);
        ScheduleArrangement();
      },
      [this](const QRect& dropped) { return DockAreaAt(dropped); });
  floating->move(topLeft);
  bar->setVisible(shown);
  ScheduleArrangement();
  return floating;
}

Qt::ToolBarArea FrameBars::DockAreaAt(const QRect& dropped) const {
  const QWidget* centre = frame_->centralWidget();
  if (centre == nullptr) return Qt::NoToolBarArea;
  const QRect area(centre->mapToGlobal(QPoint(0, 0)), centre->size());
  // A band across the top and the bottom of the window's middle, reaching into the docks.
  const QRect bottom(area.left(), area.bottom() - kDockBand, area.width(), 2 * kDockBand);
  const QRect top(area.left(), area.top() - kDockBand, area.width(), 2 * kDockBand);
  if (dropped.intersects(bottom)) return Qt::BottomToolBarArea;
  if (dropped.intersects(top)) return Qt::TopToolBarArea;
  return Qt::NoToolBarArea;
}

FloatingBarFrame* FrameBars::FloatingFrameOf(const QToolBar* bar) const {
  return bar ? qobject_cast<FloatingBarFrame*>(bar->parentWidget()) : nullptr;
}

bool FrameBars::InstallToolboxDescription() {
  ToolboxDescription* description = CreateDefaultToolbox();
  if (description == nullptr) return false;
  ToolboxDescription* previous = nullptr;
  const int32_t result = InstallToolbox(&previous, description);
  if (result == kErrBadToolbox || result == kErrNoToolLeft) {
    delete description;
    return false;
  }
  delete previous;
  description_ = description;
  return true;
}

void FrameBars::OnTimer() {
  bool running = false;
  if (QueryScreenSaverRunning(running)) ScreenSaverRunning() = running;
}

FrameBars* FrameBarsOf(QMainWindow* frame) {
  return frame ? frame->findChild<FrameBars*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace vgp
