// The motion controller's controls and commands.

#include "app/frame/bars/motion_bar.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion_bar_commands.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "app/frame/bars/speed_text.h"
#include "app/frame/main_frame.h"
#include "app/frame/resource_text.h"
#include "dialogs/widgets/character_cut.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

// Lets the user start, stop and steer the front sketch's motions, and keeps the controls matched
// to them. RefreshAll, run by a timer while the bar shows and before and after a button's command,
// takes SetControlState through the table of states and sets the controls from it. Commands go the
// other way, through OnMotionButton, the arrows or ApplySpeedField. Two flags guard the speed
// field between these paths: editing_ keeps a refresh from overwriting what is being typed,
// settingText_ keeps the bar's own writing from being applied as input.
static void InitMotionBarResources() { Q_INIT_RESOURCE(bars); }

namespace vgp {

namespace {

constexpr uint16_t kMotionBarTitle = 1199;
constexpr uint16_t kSpeedLabel = 1374;
constexpr uint16_t kTargetTitle = 1200;
constexpr uint16_t kTargetAll = 1201;
constexpr uint16_t kTargetNone = 1202;
constexpr uint16_t kTargetPrefix = 1203;
constexpr int kSeparatorList = 3;
constexpr int kSeparatorItem = 30;
constexpr int kTargetItemLength = 40;
constexpr int kTargetItemBase = 4096;
constexpr QSize kImageSize(38, 20);
constexpr QSize kButtonSize(48, 28);
constexpr int kTargetWidth = 201;
constexpr int kRefreshMs = 250;
constexpr unsigned kRefusalBeep = 0xFFFFFFFFu;

struct MotionButton {
  uint32_t command;
  const char* image;
  int state;  // entry of the control states
};
// An entry's index is also its image index, and its state number equals the code
// MotionCodeOfButton gives. The constructor puts a separator before entry 2, so reverse and pause
// stand apart from animate and stop.
constexpr std::array<MotionButton, 4> kButtons = {{
    {kMotionAnimate, "motion_animate", 0},
    {kMotionStop, "motion_stop", 1},
    {kMotionReverse, "motion_reverse", 7},
    {kMotionPauseAll, "motion_pause", 2},
}};

QString KindAndLabel(GObj* object) {
  // Asked with a null buffer first, the call gives the length that sizes the string for the second
  // one. Both have to ask for the same text, or the length would not fit.
  const size_t length = GetKindAndLabelText(nullptr, object, 0, 1, 0, false);
  std::u16string text(length, u'\0');
  GetKindAndLabelText(text.data(), object, 0, 1, length, false);
  return QString::fromStdU16String(text);
}

// The menu tells which item is hovered but not when none is (the pointer on
// the greyed title or outside): after each move or leave, the active item is
// looked at again.
class HoverWatch : public QObject {
 public:
  HoverWatch(QMenu* menu, std::function<void(QAction*)> follow) : menu_(menu), follow_(std::move(follow)) {
    menu->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == menu_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
      // Queued, because the filter sees the event before the menu does and activeAction would
      // still be the old item. With the watch as context, a call still waiting is dropped when the
      // watch goes away.
      QMetaObject::invokeMethod(
          this,
          [this] {
            QAction* active = menu_ ? menu_->activeAction() : nullptr;
            if (active == nullptr || !active->isEnabled()) follow_(nullptr);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QMenu> menu_;
  std::function<void(QAction*)> follow_;
};

}  // namespace

// Animate has no case of its own: it takes the default 0, as does a command not listed, so
// OnMotionButton would treat an unknown number as animate.
int32_t MotionCodeOfButton(uint32_t command) {
  switch (command) {
    case kMotionTarget:
      return -1;
    case kMotionStop:
      return 1;
    case kMotionPauseAll:
      return 2;
    case kMotionReverse:
      return 7;
    case kMotionSpeed:
      return 5;
    case kMotionArrows:
      return 3;
    default:
      return 0;
  }
}

CMotionBar::CMotionBar(QWidget* parent) : CImageListToolBar(parent) {
  InitMotionBarResources();
  setObjectName(QStringLiteral("motionBar"));
  setWindowTitle(ResourceQString(kMotionBarTitle));
  std::vector<QString> images;
  for (const MotionButton& button : kButtons)
    images.push_back(QStringLiteral(":/bars/%1.svg").arg(QLatin1String(button.image)));
  if (!CreateImageLists(kImageSize, images, kButtonSize)) return;

  target_ = new CMenuButton(this);
  target_->setObjectName(QStringLiteral("motionTarget"));
  target_->SetControlId(static_cast<int>(kMotionTarget));
  target_->setFixedSize(kTargetWidth, kButtonSize.height());
  addWidget(target_);
  connect(target_, &CMenuButton::MenuRequested, this, [this] { ShowTargetPopup(); });
  addSeparator();
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (i == 2) addSeparator();
    const uint32_t id = kButtons[i].command;
    const QString text = ResourceQString(static_cast<uint16_t>(id));
    QAction* action = addAction(QIcon(Image(static_cast<int>(i))), text.section(u'\n', 1, 1));
    action->setData(id);
    action->setToolTip(text.section(u'\n', 1, 1));
    action->setStatusTip(text.section(u'\n', 0, 0));
    connect(action, &QAction::triggered, this, [this, id] { OnMotionButton(id); });
  }
  addSeparator();
  label_ = new QLabel(ResourceQString(kSpeedLabel), this);
  addWidget(label_);
  speed_ = new SmartEdit(nullptr, this, true);
  speed_->setObjectName(QStringLiteral("motionSpeed"));
  speed_->AppendAcceptedChars();
  speed_->setAlignment(Qt::AlignCenter);
  // Label, field and arrows together come to about the target button's width: a label 60 wide
  // leaves 201 - 60 - 16 = 125, the 16 being the arrows' width. A long label still leaves 40.
  speed_->setFixedWidth(std::max(40, kTargetWidth - label_->sizeHint().width() - 16));
  speed_->installEventFilter(this);
  addWidget(speed_);
  // The arrows: up is faster, down slower.
  auto* arrows = new QWidget(this);
  auto* column = new QVBoxLayout(arrows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  faster_ = new QToolButton(arrows);
  faster_->setArrowType(Qt::UpArrow);
  faster_->setObjectName(QStringLiteral("faster"));
  slower_ = new QToolButton(arrows);
  slower_->setArrowType(Qt::DownArrow);
  slower_->setObjectName(QStringLiteral("slower"));
  for (QToolButton* arrow : {faster_.data(), slower_.data()}) {
    arrow->setFixedSize(16, 13);
    arrow->setFocusPolicy(Qt::NoFocus);
    column->addWidget(arrow);
  }
  addWidget(arrows);
  connect(faster_, &QToolButton::clicked, this, [this] {
    FrontSketchScope scope;
    RunMotionBarCommand(3);
    GiveFocusBack();
  });
  connect(slower_, &QToolButton::clicked, this, [this] {
    FrontSketchScope scope;
    RunMotionBarCommand(4);
    GiveFocusBack();
  });
  // The motions change under the bar as they run; the bar looks again while shown.
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, [this] {
    // The timer is not stopped when the bar is hidden, so this test is what keeps a hidden bar
    // from doing the work.
    if (isVisible()) RefreshAll();
  });
  created_ = true;
}

QAction* CMotionBar::ButtonAction(uint32_t command) const {
  for (QAction* action : actions())
    if (!action->isSeparator() && action->data().toUInt() == command) return action;
  return nullptr;
}

void CMotionBar::SetControlState(int index) {
  if (index < 0 || index >= kMotionControlCount) return;
  FrontSketchScope scope;
  const MotionControlState state = MotionControlStates()[static_cast<size_t>(index)];
  const bool disabled = state == kMotionControlDisabled;
  switch (index) {
    case 3:
    case 4:
      if (faster_) faster_->setEnabled(!disabled);
      if (slower_) slower_->setEnabled(!disabled);
      break;
    case 5: {
      speedDisabled_ = disabled;
      if (!speed_) break;
      speed_->setEnabled(!disabled);
      if (editing_) break;
      double low = 0, high = 0;
      QString text;
      if (!disabled && MotionBarSpeedRange(low, high))
        text = QString::fromStdU16String(
            FormatSignificantNumber(low, high, GetListString(kSeparatorList, kSeparatorItem)));
      // ApplySpeedField returns at once while this flag is set, in case the change of text leads
      // back to it. Clearing the modified mark makes the number count as shown, not typed, so
      // leaving the field will not apply it.
      settingText_ = true;
      if (speed_->text() != text) speed_->setText(text);
      speed_->setModified(false);
      settingText_ = false;
      break;
    }
    case 6:
      if (target_) {
        target_->setEnabled(!disabled);
        UpdateTargetFace();
      }
      break;
    default:
      for (const MotionButton& button : kButtons) {
        if (button.state != index) continue;
        if (QAction* action = ButtonAction(button.command)) {
          action->setEnabled(!disabled);
          action->setCheckable(true);
          action->setChecked(state == kMotionControlChecked);
        }
      }
      break;
  }
  // With the keyboard still in the field, later rounds have to leave its text alone. Standing at
  // the end, this line lets ApplySpeedField clear editing_, have the speed rewritten once, and
  // then be back in editing.
  if (speed_ && speed_->hasFocus()) editing_ = true;
}

void CMotionBar::RefreshAll() {
  for (int i = 0; i < kMotionControlCount; ++i) SetControlState(i);
}

// Reads the current sketch without a scope of its own and uses target_ untested, so it relies on
// SetControlState having seen to both.
void CMotionBar::UpdateTargetFace() {
  const std::vector<GObj*> targets = CollectMotionTargets();
  QString text;
  const Sketch* sketch = CurrentSketch();
  const bool selected = sketch && sketch->selectionHead && sketch->selectionHead != kNoLink;
  if (targets.empty()) {
    text = ResourceQString(kTargetNone);
  } else if (!selected) {
    text = ResourceQString(kTargetAll);
  } else {
    std::vector<GObj*> chosen;
    for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected)
      if (std::find(targets.begin(), targets.end(), o) != targets.end()) chosen.push_back(o);
    // A selection with no driven object in it counts as no selection. Otherwise one object is
    // named by kind and label, and three, say, by the number 3.
    if (chosen.empty()) {
      text = ResourceQString(kTargetAll);
    } else {
      const QString description = chosen.size() == 1 ? KindAndLabel(chosen.front()) : QString::number(chosen.size());
      text = ResourceQString(kTargetPrefix) + description;
      // Too wide for the button: only the description.
      if (target_->fontMetrics().horizontalAdvance(text) > target_->width() - 28) text = description;
    }
  }
  QString shown = text;
  // A single & in a button's text marks a shortcut letter and would vanish; A&B is set as A&&B.
  // The width was measured before, on the text as it is seen.
  shown.replace(u'&', QStringLiteral("&&"));
  if (target_->text() != shown) target_->SetCaption(shown);
  target_->SetArrowActive(!targets.empty());
}

void CMotionBar::OnMotionButton(uint32_t command) {
  FlushCommandStates();
  // The states as the motions are now, not as the last look found them.
  RefreshAll();
  const int32_t code = MotionCodeOfButton(command);
  if (code >= 0) {
    QAction* action = ButtonAction(command);
    const bool enabled = action == nullptr || action->isEnabled();
    if (enabled) {
      FrontSketchScope scope;
      if (code == 5) {
        ApplySpeedField();
      } else {
        RunMotionBarCommand(code);
      }
    }
  }
  RefreshAll();
  GiveFocusBack();
  // Cleared after the focus has moved: the field's FocusOut applies a typed speed only while
  // editing_ is set, so clearing it earlier would lose that speed.
  editing_ = false;
}

void CMotionBar::ApplySpeedField() {
  if (!speed_ || settingText_) return;
  double value = 0;
  bool ok = false;
  {
    FrontSketchScope scope;
    const QString text = speed_->text().trimmed();
    value = text.toDouble(&ok);
    ok = ok && SetMotionBarSpeed(value);
  }
  if (!ok) Platform().MessageBeep(kRefusalBeep);
  // Has to come before the call below, which would otherwise keep the refused text in the field.
  editing_ = false;
  SetControlState(5);
}

void CMotionBar::ShowTargetPopup() {
  if (!target_ || !target_->isEnabled()) return;
  std::vector<GObj*> targets;
  {
    // The scope closes before the menu runs its own event loop; follow and the final selection
    // open theirs.
    FrontSketchScope scope;
    targets = CollectMotionTargets();
  }
  if (targets.empty()) return;
  QMenu menu(this);
  QAction* title = menu.addAction(ResourceQString(kTargetTitle));
  title->setEnabled(false);
  menu.addSeparator();
  for (size_t i = 0; i < targets.size(); ++i) {
    QAction* item = menu.addAction(CutAtCharacter(KindAndLabel(targets[i]), kTargetItemLength));
    // Data is 4096 plus the index, so the third object has 4098. The title and the separator carry
    // none, and that tells them apart from objects.
    item->setData(kTargetItemBase + static_cast<int>(i));
  }
  // The hovered item's object lights up in the sketch; the one before goes
  // back to how it was drawn, also when the pointer leaves the items.
  const auto follow = [&targets](QAction* item) {
    const size_t index = item ? static_cast<size_t>(item->data().toInt() - kTargetItemBase) : targets.size();
    GObj* target = item && item->data().isValid() && index < targets.size() ? targets[index] : nullptr;
    FrontSketchScope scope;
    HighlightReferencedObject(target);
    Host().FlushDirtyRegion(false);
  };
  connect(&menu, &QMenu::hovered, &menu, follow);
  HoverWatch watch(&menu, follow);
  QPoint at = target_->mapToGlobal(QPoint(0, 0));
  const int pointerX = QCursor::pos().x();
  // Keeps the menu's left edge at most 90 pixels left of the pointer: with the button at 100 and
  // the pointer at 250, the menu is asked to open at 160.
  if (pointerX - at.x() > 90) at.setX(pointerX - 90);
  const QAction* chosen = menu.exec(at);
  follow(nullptr);
  if (chosen == nullptr || !chosen->data().isValid()) return;
  const size_t index = static_cast<size_t>(chosen->data().toInt() - kTargetItemBase);
  if (index >= targets.size()) return;
  FrontSketchScope scope;
  Selection_Clear();
  Selection_Add(targets[index]);
  Host().FlushDirtyRegion(true);
  RefreshAll();
}

void CMotionBar::showEvent(QShowEvent* event) {
  CImageListToolBar::showEvent(event);
  RefreshAll();
  refresh_.start();
}

bool CMotionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == speed_) {
    if (event->type() == QEvent::FocusIn) editing_ = true;
    // Only a speed the user typed is applied when he leaves the field.
    if (event->type() == QEvent::FocusOut && editing_) {
      if (speed_->isModified()) {
        ApplySpeedField();
      } else {
        editing_ = false;
      }
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ApplySpeedField();
        // ApplySpeedField has cleared the modified mark, so the FocusOut this may cause does not
        // apply the speed a second time.
        GiveFocusBack();
        return true;
      }
    }
  }
  return CImageListToolBar::eventFilter(watched, event);
}

void CMotionBar::GiveFocusBack() {
  // While the left button is down the keyboard stays where it is, and so it does when the bar's
  // window is not the main frame.
  if (QApplication::mouseButtons() & Qt::LeftButton) return;
  if (auto* frame = qobject_cast<CMainFrame*>(window())) FocusActiveView(frame);
}

CMotionBar* MotionBarOf(QWidget* window) {
  return window ? window->findChild<CMotionBar*>(QStringLiteral("motionBar")) : nullptr;
}

}  // namespace vgp
