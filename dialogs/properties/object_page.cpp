// The object page: description, parents and children menus, Hidden and
// Selectable.

#include "dialogs/properties/object_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "dialogs/properties/prop_dlg.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/mfs_object_button.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr CoreGroupPageForm kForm{167, 1159, kPropObject, 8, 7};
constexpr int kParentsButton = 1015;
constexpr int kChildrenButton = 1016;
constexpr int kDescriptionControl = 1071;
constexpr size_t kParentsSlot = 4;
constexpr size_t kChildrenSlot = 5;
constexpr uint16_t kNoParentsText = 1392;
constexpr uint16_t kParentsText = 1393;
constexpr uint16_t kNoChildrenText = 1394;
constexpr uint16_t kChildrenText = 1395;
constexpr qsizetype kMenuTextLimit = 40;
// Lines of description the page makes room for.
constexpr int kDescriptionLines = 3;

QString KindAndLabel(GObj* object) {
  char16_t buffer[kMenuTextLimit + 1] = {};
  GetKindAndLabelText(buffer, object, 0, kLabelLevelComposed, kMenuTextLimit + 1, true);
  // A label's own ampersands are not access keys.
  return QString::fromUtf16(buffer).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

constexpr char kAccessKeyProperty[] = "vgpAccessKey";

void ShowMenuButton(CMenuButton* button, uint16_t textId, bool any) {
  if (!button) return;
  button->SetCaption(DialogText(LoadString(textId)));
  button->SetArrowActive(any);
  const QChar key = button->property(kAccessKeyProperty).toChar();
  if (!key.isNull()) button->setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode()))));
}

}  // namespace

PropObjectPage::PropObjectPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropObjectPage::OnInitDialog() {
  // The parents and children are menu buttons: a press pops their menu up
  // at once.
  for (int id : {kParentsButton, kChildrenButton}) {
    if (CMenuButton* button = AttachMenuButton(Controls(), id)) {
      QObject::connect(button, &CMenuButton::MenuRequested, this, [this, id] { PopUp(id); });
      // The button keeps the template's access key when it says "父对象" or
      // "无子对象" instead.
      if (const QChar key = button->Mnemonic(); !key.isNull()) button->setProperty(kAccessKeyProperty, key);
    }
  }
  // The description reads as a wrapped paragraph across the page, in the
  // place of the template's control; what follows it moves down to make room.
  QWidget* place = Control(kDescriptionControl);
  if (!place) return;
  description_ = new CMFSGObjWnd(place, &described_, kCaptionConstruction, 0);
  description_->SetWrap(true);
  if (auto* button = qobject_cast<QAbstractButton*>(place)) description_->setAccessibleName(button->text());
  // A link switches the sheet to its object once the click is over: the
  // switch lays the description out anew, links and all.
  description_->SetLinkHandler([this](HotLink* link) {
    if (!link || !link->object) return;
    GObj* target = link->object;
    QMetaObject::invokeMethod(
        this, [this, target] { ActivateLink(target); }, Qt::QueuedConnection);
  });
  const int width = std::max(place->width(), this->width() - 2 * place->x());
  const int height = fontMetrics().lineSpacing() * kDescriptionLines + 4;
  description_->setGeometry(place->x(), place->y(), width, height);
  const int grow = std::max(0, place->y() + height - place->geometry().bottom());
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget != description_ && widget != place && widget->y() > place->y())
      widget->move(widget->x(), widget->y() + grow);
  }
  resize(std::max(this->width(), width + 2 * place->x()), this->height() + grow);
  // The sheet makes room for this size on every page, not only on this one.
  SetTemplateExtent(size());
  // The exchange shows and fills whatever answers to the control's id: the
  // description must answer, not the template's button under it.
  OwnControls().replaceControl(kDescriptionControl, description_);
}

const PropertyObjectList* PropObjectPage::ObjectsOf(int buttonId) const {
  PropertyField* fields = Fields();
  if (!fields) return nullptr;
  const size_t slot = buttonId == kParentsButton ? kParentsSlot : kChildrenSlot;
  return static_cast<const PropertyObjectList*>(fields[slot].value.data);
}

void PropObjectPage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  const bool parents = (fields[kParentsSlot].state & 1) != 0;
  const bool children = (fields[kChildrenSlot].state & 1) != 0;
  ShowMenuButton(qobject_cast<CMenuButton*>(Control(kParentsButton)), parents ? kParentsText : kNoParentsText, parents);
  ShowMenuButton(qobject_cast<CMenuButton*>(Control(kChildrenButton)), children ? kChildrenText : kNoChildrenText,
                 children);
  if (description_) {
    described_ = Object();
    description_->RefreshCaption();
  }
}

QMenu* PropObjectPage::BuildObjectMenu(int buttonId) {
  auto* menu = new QMenu(this);
  auto* button = qobject_cast<QPushButton*>(Control(buttonId));
  QString title = button ? button->text() : QString();
  title.remove(QLatin1Char('&'));
  menu->addAction(title.left(kMenuTextLimit))->setEnabled(false);
  menu->addSeparator();
  if (const PropertyObjectList* objects = ObjectsOf(buttonId)) {
    for (size_t i = 0; i < objects->size(); ++i) {
      QAction* item = menu->addAction(KindAndLabel((*objects)[i]));
      item->setData(kObjectMenuFirstCommand + static_cast<int>(i));
    }
  }
  QObject::connect(menu, &QMenu::hovered, menu, [this, buttonId](QAction* action) {
    if (InToolScriptMode()) return;
    const PropertyObjectList* objects = ObjectsOf(buttonId);
    const int index = action->data().isValid() ? action->data().toInt() - kObjectMenuFirstCommand : -1;
    const bool isObject = objects && index >= 0 && index < static_cast<int>(objects->size());
    HighlightReferencedObject(isObject ? (*objects)[static_cast<size_t>(index)] : nullptr);
  });
  return menu;
}

void PropObjectPage::PopUp(int buttonId) {
  QWidget* button = Control(buttonId);
  if (!button) return;
  QMenu* menu = BuildObjectMenu(buttonId);
  QAction* chosen = menu->exec(button->mapToGlobal(QPoint(0, 0)));
  if (!InToolScriptMode()) HighlightReferencedObject(nullptr);
  GObj* target = nullptr;
  if (chosen && chosen->data().isValid()) {
    const PropertyObjectList* objects = ObjectsOf(buttonId);
    const int index = chosen->data().toInt() - kObjectMenuFirstCommand;
    if (objects && index >= 0 && index < static_cast<int>(objects->size()))
      target = (*objects)[static_cast<size_t>(index)];
  }
  menu->deleteLater();
  if (target) ActivateLink(target);
}

void PropObjectPage::ActivateLink(GObj* target) {
  if (auto* sheet = qobject_cast<CPropDlg*>(OwningSheet())) sheet->SwitchToObject(target);
}

}  // namespace vgp
