// The animation page: the target list, the speed and direction menus, the
// controls each target's kind of motion brings out, and every edit handed to
// the core at once.

#include "dialogs/properties/animation_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/text/captions/animation_description.h"
#include "VGPCore/values/objects/animation_settings.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/framework/template_layout.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kTemplate = 183;
constexpr int kTargetList = 1293;
constexpr int kDirectionLabel = 1329;
constexpr int kDirectionMenu = 1330;
constexpr int kSpeedMenu = 1322;
constexpr int kSpeedEdit = 1323;
constexpr int kOnceBox = 1133;
constexpr int kContinuousRadio = 1310;
constexpr int kDiscreteRadio = 1311;
constexpr int kRangeCaption = 1324;
constexpr int kSpeedGroup = 1320;
constexpr int kSpeedNote = 1321;
constexpr int kFreeNote = 1328;
constexpr int kAxisNote = 1331;
constexpr int kParentNote = 1332;
constexpr int kFrameBottomMargin = 8;
constexpr int kListSlack = 4;
constexpr int kContinuousUnit = 1314;
constexpr int kDiscreteUnit = 1327;
constexpr int kNumberEdits[] = {1313, 1315, 1317, 1319, kSpeedEdit};
constexpr int kPropertyTextList = 17;
constexpr int kFirstSpeedItem = 5;
constexpr int kPointDirectionItem = 13;
constexpr int kCircleDirectionItem = 17;
constexpr int kValueDirectionItem = 21;
constexpr int kMenuItems = 4;
constexpr int kOtherSpeed = 3;

// The controls that show when the selected target's availability has one of
// their bits.
struct ControlBits {
  int controlId;
  uint32_t bits;
};

constexpr uint32_t Bits(std::initializer_list<int> numbers) {
  uint32_t bits = 0;
  for (int n : numbers) bits |= 1u << n;
  return bits;
}

constexpr std::array<ControlBits, 17> kApplicability = {{
    {kDirectionMenu, Bits({17, 26, 27})},
    {kDirectionLabel, Bits({17, 26, 27})},
    {kOnceBox, Bits({18})},
    {kRangeCaption, Bits({28})},
    {1316, Bits({28})},
    {1318, Bits({28})},
    {1312, Bits({22, 23})},
    {kContinuousUnit, Bits({22, 23, 24})},
    {kDiscreteUnit, Bits({22, 23, 24})},
    {1325, Bits({22, 23, 24})},
    {1326, Bits({24})},
    {kSpeedGroup, Bits({16})},
    {kSpeedNote, Bits({16})},
    {1309, Bits({24, 29})},
    {kFreeNote, Bits({25})},
    {kAxisNote, Bits({30})},
    {kParentNote, Bits({31})},
}};

QStringList ListItems(int first) {
  QStringList items;
  for (int i = 0; i < kMenuItems; ++i) {
    const std::u16string item = GetListString(kPropertyTextList, first + i);
    if (!item.empty()) items << DialogText(item);
  }
  return items;
}

AnimationPageModel* ModelOf(PropertyField* fields) {
  return fields ? static_cast<AnimationPageModel*>(fields[kAnimationModel].value.data) : nullptr;
}

}  // namespace

PropAnimationPage::PropAnimationPage(PropertyField* fields, GObj* object)
    : CoreGroupPage({kTemplate, kSpeedGroup, kPropAnimateButton, 14, 11}, fields, object) {}

PropAnimationPage::~PropAnimationPage() { HighlightReferencedObject(nullptr); }

QStringList PropAnimationPage::SpeedItems() { return ListItems(kFirstSpeedItem); }

QStringList PropAnimationPage::DirectionItems(uint32_t availability) {
  if (availability & animation_available::kDirection) return ListItems(kPointDirectionItem);
  if (availability & animation_available::kCircularDirection) return ListItems(kCircleDirectionItem);
  return ListItems(kValueDirectionItem);
}

bool PropAnimationPage::ControlApplies(int controlId, uint32_t availability) {
  for (const ControlBits& row : kApplicability) {
    if (row.controlId == controlId) return (row.bits & availability) != 0;
  }
  return true;
}

uint32_t PropAnimationPage::Availability() const {
  PropertyField* fields = Fields();
  return fields ? static_cast<uint32_t>(fields[kAnimationAvailability].value.integer) : 0;
}

int PropAnimationPage::NeedsLargerSheet() const {
  return (Availability() & animation_available::kRange) ? kRangeCaption : kSpeedGroup;
}

void PropAnimationPage::CloseDirectionBand() {
  QWidget* label = Control(kDirectionLabel);
  QWidget* menu = Control(kDirectionMenu);
  QWidget* frame = Control(kSpeedGroup);
  if (label == nullptr || menu == nullptr || frame == nullptr) return;
  if (lowerControls_.empty()) {
    // The places the layout gave: everything from the speed's frame down.
    int rowTop = std::min(label->y(), menu->y());
    if (QWidget* once = Control(kOnceBox)) rowTop = std::min(rowTop, once->y());
    directionBand_ = frame->y() - rowTop;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child->y() >= frame->y()) lowerControls_.emplace_back(child, child->y());
  }
  // A target that has no direction (a free point, one on an axis, one moved
  // with its parents) leaves no empty row where the direction would be.
  const int shift = menu->isHidden() ? directionBand_ : 0;
  for (const auto& [control, y] : lowerControls_)
    if (control) control->move(control->x(), y - shift);
}

std::vector<QWidget*> PropAnimationPage::SpeedControls() {
  return {SpeedCaption(),     Control(kSpeedMenu), Control(kSpeedEdit), Control(kSpeedNote),
          Control(kFreeNote), Control(kAxisNote),  Control(kParentNote)};
}

void PropAnimationPage::LiftSpeedFrame() {
  QWidget* frame = Control(kSpeedGroup);
  if (frame == nullptr) return;
  // The layout centres the speed's two rows in the taller place it shares
  // with the value's settings; they stand under the frame's title instead, so
  // that the fitted frame has no empty band at its top.
  int top = frame->geometry().bottom();
  int bottom = frame->y();  // of the speed's own row, which every point shows
  for (QWidget* control : SpeedControls()) {
    if (control == nullptr) continue;
    top = std::min(top, control->y());
  }
  for (QWidget* control :
       {static_cast<QWidget*>(SpeedCaption()), Control(kSpeedMenu), Control(kSpeedEdit), Control(kSpeedNote)}) {
    if (control != nullptr) bottom = std::max(bottom, control->geometry().bottom());
  }
  const int titled = frame->y() + DluToPixelsY(kLayoutGroupTopDlu, DialogFontUnits());
  const int lift = std::max(0, top - titled);
  for (QWidget* control : SpeedControls())
    if (control != nullptr) control->move(control->x(), control->y() - lift);
  // The standard page ends below the frame fitted to the speed's row; a note
  // under it, or a value's settings, which need the whole place, enlarge the
  // sheet while they show.
  const int spare = frame->geometry().bottom() - (bottom - lift + kFrameBottomMargin);
  if (spare > 0) SetTemplateExtent(TemplateExtent() - QSize(0, spare));
}

void PropAnimationPage::FitSpeedFrame() {
  QWidget* frame = Control(kSpeedGroup);
  if (frame == nullptr) return;
  // The layout gave the frame the whole place it shares with the value's
  // settings; it ends below the last thing it shows.
  if (speedFrameHeight_ == 0) speedFrameHeight_ = frame->height();
  int bottom = -1;
  for (QWidget* control : SpeedControls()) {
    if (control != nullptr && !control->isHidden()) bottom = std::max(bottom, control->geometry().bottom());
  }
  const int fitted = bottom < frame->y() ? speedFrameHeight_ : bottom - frame->y() + 1 + kFrameBottomMargin;
  frame->resize(frame->width(), std::min(fitted, speedFrameHeight_));
}

QLabel* PropAnimationPage::SpeedCaption() const {
  QWidget* menu = const_cast<PropAnimationPage*>(this)->Control(kSpeedMenu);
  if (menu == nullptr) return nullptr;
  for (QLabel* label : findChildren<QLabel*>())
    if (label->buddy() == menu) return label;
  return nullptr;
}

QListWidget* PropAnimationPage::TargetList() const {
  return qobject_cast<QListWidget*>(const_cast<PropAnimationPage*>(this)->Control(kTargetList));
}

void PropAnimationPage::OnInitDialog() {
  LiftSpeedFrame();
  for (int id : kNumberEdits) {
    if (SmartEdit* edit = AttachSmartEdit(Controls(), id, nullptr))
      QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { ApplyEdit(); });
  }
  speed_ = AttachMenuButton(Controls(), kSpeedMenu);
  direction_ = AttachMenuButton(Controls(), kDirectionMenu);
  if (speed_) {
    speed_->SetItems(SpeedItems(), kSpeedFirstCommand);
    QObject::connect(speed_, &CMenuButton::CommandChosen, this, [this](int command) { ChooseCommand(command); });
  }
  if (direction_) {
    QObject::connect(direction_, &CMenuButton::CommandChosen, this, [this](int command) { ChooseCommand(command); });
  }
  if (QListWidget* list = TargetList()) {
    QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!applying_ && row >= 0) SelectTarget(row);
    });
    WidenTargetList(TargetDescriptions());
  }
}

QStringList PropAnimationPage::TargetDescriptions() const {
  QStringList descriptions;
  AnimationPageModel* model = ModelOf(Fields());
  if (!model) return descriptions;
  const std::span<GObj* const> targets(model->targets.data(), model->targets.size());
  const std::span<const AnimationSetting> settings(model->settings.data(), model->settings.size());
  for (size_t i = 1; i <= targets.size(); ++i) {
    char16_t text[kAnimationDescriptionCapacity] = {};
    DescribeAnimationSetting(static_cast<int32_t>(i), text, targets, settings);
    descriptions << QString::fromUtf16(text);
  }
  return descriptions;
}

// The list shows every description whole (the template's list was as wide as
// the page's other controls, and a target on a named circle needs more); the
// page, and the sheet while the page shows, widen with it.
bool PropAnimationPage::WidenTargetList(const QStringList& descriptions) {
  QListWidget* list = TargetList();
  if (!list) return false;
  const QFontMetrics metrics(list->font());
  int longest = 0;
  for (const QString& text : descriptions) longest = std::max(longest, metrics.horizontalAdvance(text));
  const QStyle* style = list->style();
  const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const int rows = static_cast<int>(descriptions.size());
  const bool scrolls = rows * (metrics.height() + 2) > list->height() - 2 * list->frameWidth();
  const int scrollBar = scrolls ? style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
  const int needed = longest + itemMargins + scrollBar + 2 * list->frameWidth() + kListSlack;
  if (needed <= list->width()) return false;
  list->resize(needed, list->height());
  const int margin = DluToPixelsX(kLayoutMarginDlu, DialogFontUnits());
  const int right = list->geometry().right() + 1 + margin;
  if (right > TemplateExtent().width()) SetTemplateExtent(QSize(right, TemplateExtent().height()));
  return true;
}

void PropAnimationPage::FillTargets() {
  QListWidget* list = TargetList();
  PropertyField* fields = Fields();
  AnimationPageModel* model = ModelOf(fields);
  if (!list || !model) return;
  const QSignalBlocker quiet(list);
  list->clear();
  const QStringList descriptions = TargetDescriptions();
  list->addItems(descriptions);
  const std::span<GObj* const> targets(model->targets.data(), model->targets.size());
  WidenTargetList(descriptions);
  const int64_t selected = fields[kAnimationSelected].value.integer;
  const bool any = selected >= 1 && selected <= static_cast<int64_t>(targets.size());
  list->setCurrentRow(any ? static_cast<int>(selected - 1) : -1);
  HighlightReferencedObject(any ? targets[static_cast<size_t>(selected - 1)] : nullptr);
}

void PropAnimationPage::RefreshControls() {
  FillTargets();
  PropertyField* fields = Fields();
  if (!fields) return;
  const uint32_t availability = Availability();
  const QStringList speeds = SpeedItems();
  const int64_t speed = fields[kAnimationSpeedClass].value.integer;
  if (speed_ && fields[kAnimationSpeedClass].state != kPropFieldHidden && speed >= 0 && speed < speeds.size())
    speed_->SetCaption(speeds[static_cast<qsizetype>(speed)]);
  if (direction_ && fields[kAnimationDirection].state != kPropFieldHidden) {
    const QStringList directions = DirectionItems(availability);
    direction_->SetItems(directions, kDirectionFirstCommand);
    const int64_t direction = fields[kAnimationDirection].value.integer;
    if (direction >= 0 && direction < directions.size())
      direction_->SetCaption(directions[static_cast<qsizetype>(direction)]);
  }
  for (const ControlBits& row : kApplicability) {
    if (QWidget* control = Control(row.controlId)) control->setVisible((row.bits & availability) != 0);
  }
  // The speed's caption has no id of its own; it goes with the speed's frame,
  // whose place a value's settings take when there is no speed.
  if (QLabel* caption = SpeedCaption()) caption->setVisible(ControlApplies(kSpeedGroup, availability));
  CloseDirectionBand();
  FitSpeedFrame();
  // Another target may need the value's room, or a wider list: the sheet
  // takes what the page now needs while the page shows.
  if (isVisible() && OwningSheet() != nullptr) GrowSheet();
  // How the rate is worded follows continuous or discrete change.
  const bool continuity = (fields[kAnimationDiscrete].state & 2) != 0;
  const int64_t discrete = fields[kAnimationDiscrete].value.integer;
  if (QWidget* unit = Control(kContinuousUnit); unit && continuity && discrete == 1) unit->hide();
  if (QWidget* unit = Control(kDiscreteUnit); unit && continuity && discrete == 0) unit->hide();
  if (!continuity) {
    for (int id : {kContinuousUnit, kDiscreteUnit}) {
      if (QWidget* unit = Control(id)) unit->hide();
    }
  }
}

void PropAnimationPage::AfterLoad() { RefreshControls(); }

void PropAnimationPage::ApplyEdit() {
  if (applying_) return;
  applying_ = true;
  SaveAndNotify();
  // A range, rate or period the core corrected (equal ends, a reversed range,
  // a zero rate) shows as it was stored, not as it was typed.
  UpdateData(false);
  PropertyField* fields = Fields();
  if (auto* once = qobject_cast<QAbstractButton*>(Control(kOnceBox)); once && fields) {
    once->setChecked((fields[kAnimationOnce].state & 1) != 0 && fields[kAnimationOnce].value.integer == 1);
  }
  RefreshControls();
  applying_ = false;
}

void PropAnimationPage::SelectTarget(int index) {
  PropertyField* fields = Fields();
  if (!fields || index < 0) return;
  // The target being left keeps what was typed for it.
  ApplyEdit();
  fields[kAnimationSelected].value.integer = index + 1;
  ApplyEdit();
}

// The menu buttons carry no value of their own: the choice goes into the
// slot that saving reads, and into the field.
void PropAnimationPage::SetChoice(size_t slot, int choice) {
  if (PropertyField* fields = Fields()) fields[slot].value.integer = choice;
  if (DialogValue* values = Values()) values[slot].value.integer = choice;
}

void PropAnimationPage::ChooseCommand(int command) {
  PropertyField* fields = Fields();
  if (!fields) return;
  if (command >= kSpeedFirstCommand && command < kSpeedFirstCommand + kMenuItems) {
    SetChoice(kAnimationSpeedClass, command - kSpeedFirstCommand);
    ApplyEdit();
    if (command - kSpeedFirstCommand == kOtherSpeed) {
      if (auto* edit = qobject_cast<QLineEdit*>(Control(kSpeedEdit))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
      }
    }
    return;
  }
  if (command >= kDirectionFirstCommand && command < kDirectionFirstCommand + kMenuItems) {
    SetChoice(kAnimationDirection, command - kDirectionFirstCommand);
    ApplyEdit();
  }
}

void PropAnimationPage::OnClicked(int id) {
  if (id == kOnceBox || id == kContinuousRadio || id == kDiscreteRadio) ApplyEdit();
}

bool PropAnimationPage::OnKillActive() {
  if (!CoreGroupPage::OnKillActive()) return false;
  HighlightReferencedObject(nullptr);
  return true;
}

}  // namespace vgp
