// The link button page: its page and button menus, and the choice between a
// page and an address.

#include "dialogs/properties/link_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/text/captions/button_caption.h"
#include "dialogs/widgets/menu_button.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr CoreGroupPageForm kForm{187, 1722, kPropLinkButton, 4, 15};
constexpr int kPageRadio = 1203;
constexpr int kAddressRadio = 1204;
constexpr int kOnePageNote = 1212;
constexpr int kPageMenuButton = 1213;
constexpr int kButtonMenuButton = 1214;
constexpr int kButtonLabel = 1364;
constexpr int kAddressEdit = 1153;
constexpr int kLinkGroup = 1722;
constexpr uint16_t kNoneText = 1411;
constexpr uint16_t kLostText = 1416;
constexpr uint16_t kNumberedPageText = 1417;
constexpr qsizetype kMenuTextLimit = 40;

QString Escaped(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

CoreDocument* Document() {
  Sketch* sketch = CurrentSketch();
  return sketch ? sketch->document : nullptr;
}

std::vector<GObj*> LinkableButtonsOn(const Sketch* page) {
  std::vector<GObj*> buttons;
  for (GObj* o = page ? page->firstObject : nullptr; o; o = o->nextInOrder) {
    if (IsLinkableButton(o)) buttons.push_back(o);
  }
  return buttons;
}

// A button is listed by its label; one without a label gets its automatic
// one first, so that the menu never shows an empty line.
QString ButtonText(GObj* button) {
  if (button->label.level == 0) GenerateObjectLabel(button, kLabelLevelDefault, nullptr, false, true);
  return Escaped(DialogText(GetLabelText(button, kLabelLevelComposed)).left(kMenuTextLimit));
}

// Shows the document's page while a menu is up and returns to the page and
// the current sketch of before when it closes.
class PageShownMeanwhile {
 public:
  explicit PageShownMeanwhile(CoreDocument* document)
      : document_(document), sketch_(CurrentSketch()), page_(document ? CurrentPageIndex(document) : -1) {}
  ~PageShownMeanwhile() {
    if (document_ && page_ >= 0) GoToPage(document_, page_);
    SetCurrentSketch(sketch_);
  }
  void Show(int pageNumber) {
    if (document_ && pageNumber >= 1) GoToPage(document_, pageNumber - 1);
  }
  PageShownMeanwhile(const PageShownMeanwhile&) = delete;
  PageShownMeanwhile& operator=(const PageShownMeanwhile&) = delete;

 private:
  CoreDocument* document_;
  Sketch* sketch_;
  int32_t page_;
};

}  // namespace

PropLinkButtonPage::PropLinkButtonPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

QString PropLinkButtonPage::PageText(const CoreDocument* document, int page) {
  const Sketch* sketch = document && page >= 1 ? GetPage(document, page - 1) : nullptr;
  if (!sketch) return DialogText(LoadString(kLostText));
  if (sketch->title && sketch->title[0]) return Escaped(QString::fromUtf16(sketch->title).left(kMenuTextLimit));
  return DialogText(LoadString(kNumberedPageText)).replace(QStringLiteral("%d"), QString::number(page));
}

bool PropLinkButtonPage::SeveralPages() const {
  const CoreDocument* document = Document();
  return document && document->pageCount > 1;
}

// Widens a control of the link group to `width`; the group and the page grow
// with it, keeping the margin the group had at its right.
void PropLinkButtonPage::WidenInGroup(QWidget* control, int width) {
  QWidget* group = Control(kLinkGroup);
  if (!control || !group || width <= control->width()) return;
  const QRect before = control->geometry();
  control->resize(width, control->height());
  const int margin = std::max(0, group->geometry().right() - before.right());
  const int grownBy = std::max(0, control->geometry().right() + margin - group->geometry().right());
  group->resize(group->width() + grownBy, group->height());
  SetTemplateExtent(TemplateExtent() + QSize(grownBy, 0));
}

// The address field shows the address a new link is given whole: a field of
// the template's least width showed its tail only.
void PropLinkButtonPage::WidenAddressField() {
  auto* edit = qobject_cast<QLineEdit*>(Control(kAddressEdit));
  if (!edit) return;
  const QFontMetrics metrics(edit->font());
  // The frame and margins around the text, as the field's own hint counts them.
  const int around = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
  const QString sample = DialogText(GetListString(kButtonCaptionList, kDefaultHyperlinkItem));
  WidenInGroup(edit, metrics.horizontalAdvance(sample) + around + metrics.averageCharWidth());
}

// The page and button menus show any page's title and any button's label
// whole (both are cut to 40 characters); they stand under each other and keep
// one width. The template gave them the width of their placeholder texts.
void PropLinkButtonPage::WidenMenuButtons() {
  QWidget* pages = Control(kPageMenuButton);
  QWidget* buttons = Control(kButtonMenuButton);
  if (!pages || !buttons) return;
  QStringList texts{DialogText(LoadString(kLostText)), DialogText(LoadString(kNoneText))};
  if (const CoreDocument* document = Document()) {
    for (int32_t i = 0; i < document->pageCount; ++i) {
      texts << PageText(document, i + 1);
      Sketch* page = GetPage(document, i);
      const CurrentSketchScope onItsPage(page);
      // A button without a label gets its automatic one only when the menu
      // lists it; opening the page changes nothing in the document.
      for (GObj* button : LinkableButtonsOn(page))
        if (button->label.level != 0) texts << ButtonText(button);
    }
  }
  int width = std::max(pages->width(), buttons->width());
  for (const QString& text : texts) width = std::max(width, MenuButtonWidthFor(pages->font(), text));
  WidenInGroup(pages, width);
  WidenInGroup(buttons, width);
}

void PropLinkButtonPage::OnInitDialog() {
  WidenAddressField();
  WidenMenuButtons();
  pageButton_ = AttachMenuButton(Controls(), kPageMenuButton);
  buttonButton_ = AttachMenuButton(Controls(), kButtonMenuButton);
  if (pageButton_) QObject::connect(pageButton_, &CMenuButton::MenuRequested, this, [this] { PopUpPages(); });
  if (buttonButton_) QObject::connect(buttonButton_, &CMenuButton::MenuRequested, this, [this] { PopUpButtons(); });
  // The two choices of what to link to are one choice, though the template
  // puts the page menus between them.
  auto* page = qobject_cast<QAbstractButton*>(Control(kPageRadio));
  auto* address = qobject_cast<QAbstractButton*>(Control(kAddressRadio));
  if (page && address) {
    for (QAbstractButton* radio : {page, address}) {
      if (QButtonGroup* own = radio->group()) own->removeButton(radio);
    }
    auto* choice = new QButtonGroup(this);
    choice->addButton(page, kPageRadio);
    choice->addButton(address, kAddressRadio);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(Control(kAddressEdit))) {
    QObject::connect(edit, &QLineEdit::textEdited, this, [this, page, address] {
      if (loading_ || !address || address->isChecked()) return;
      address->setChecked(true);
      if (page) page->setChecked(false);
      ApplyMode(true);
      SaveAndNotify();
    });
  }
}

void PropLinkButtonPage::PullSlot(int slot, const PropertyField& field, DialogValue& value) {
  CoreGroupPage::PullSlot(slot, field, value);
  if (slot == kLinkPage) chosenPage_ = static_cast<int>(field.value.integer);
  if (slot == kLinkButton) chosenButton_ = static_cast<int>(field.value.integer);
}

void PropLinkButtonPage::PushSlot(int slot, const DialogValue& value, PropertyField& field) {
  if (slot == kLinkPage) {
    field.value.integer = chosenPage_;
  } else if (slot == kLinkButton) {
    field.value.integer = chosenButton_;
  } else {
    CoreGroupPage::PushSlot(slot, value, field);
  }
}

void PropLinkButtonPage::ShowPageOnButton() {
  if (pageButton_) pageButton_->SetCaption(PageText(Document(), chosenPage_));
}

void PropLinkButtonPage::ShowButtonOnButton() {
  if (!buttonButton_) return;
  if (chosenButton_ <= 0) {
    buttonButton_->SetCaption(DialogText(LoadString(kNoneText)));
    return;
  }
  const CoreDocument* document = Document();
  Sketch* page = document ? GetPage(document, chosenPage_ - 1) : nullptr;
  const std::vector<GObj*> buttons = LinkableButtonsOn(page);
  // A button that no longer exists leaves the text as it was.
  if (chosenButton_ > static_cast<int>(buttons.size())) return;
  const CurrentSketchScope onItsPage(page);
  buttonButton_->SetCaption(ButtonText(buttons[static_cast<size_t>(chosenButton_ - 1)]));
}

void PropLinkButtonPage::ApplyMode(bool address) {
  const bool pages = SeveralPages();
  if (QWidget* edit = Control(kAddressEdit)) edit->setEnabled(address);
  for (QWidget* menu : {static_cast<QWidget*>(pageButton_), static_cast<QWidget*>(buttonButton_)}) {
    if (menu) menu->setEnabled(!address && pages);
  }
  if (QWidget* radio = Control(kPageRadio)) radio->setEnabled(pages);
}

bool PropLinkButtonPage::ValidateControls(ExchangeContext& context) {
  loading_ = !context.Saving();
  const bool accepted = CoreGroupPage::ValidateControls(context);
  loading_ = false;
  return accepted;
}

void PropLinkButtonPage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  const bool pages = SeveralPages();
  if (QWidget* note = Control(kOnePageNote)) note->setVisible(!pages);
  for (int id : {kPageMenuButton, kButtonMenuButton, kButtonLabel}) {
    if (QWidget* control = Control(id)) control->setVisible(pages);
  }
  ShowPageOnButton();
  ShowButtonOnButton();
  ApplyMode(fields[kLinkMode].value.integer == 1);
  // A loaded address reads from its start, as one the user has not typed yet.
  if (auto* edit = qobject_cast<QLineEdit*>(Control(kAddressEdit)); edit && !edit->hasFocus())
    edit->setCursorPosition(0);
}

void PropLinkButtonPage::OnClicked(int id) {
  if (id == kPageRadio) ApplyMode(false);
  if (id == kAddressRadio) ApplyMode(true);
}

QMenu* PropLinkButtonPage::BuildPageMenu() {
  auto* menu = new QMenu(this);
  const CoreDocument* document = Document();
  if (chosenPage_ == 0) {
    QAction* lost = menu->addAction(DialogText(LoadString(kLostText)));
    lost->setData(kLinkMenuNone);
    lost->setEnabled(false);
  }
  const Sketch* home = CurrentSketch();
  for (int32_t i = 0; document && i < document->pageCount; ++i) {
    if (GetPage(document, i) == home) continue;
    menu->addAction(PageText(document, i + 1))->setData(i + 1);
  }
  return menu;
}

QMenu* PropLinkButtonPage::BuildButtonMenu() {
  auto* menu = new QMenu(this);
  menu->addAction(DialogText(LoadString(kNoneText)))->setData(kLinkMenuNone);
  const CoreDocument* document = Document();
  Sketch* page = document ? GetPage(document, chosenPage_ - 1) : nullptr;
  const CurrentSketchScope onItsPage(page ? page : CurrentSketch());
  const std::vector<GObj*> buttons = LinkableButtonsOn(page);
  for (size_t i = 0; i < buttons.size(); ++i) {
    menu->addAction(ButtonText(buttons[i]))->setData(static_cast<int>(i) + 1);
  }
  return menu;
}

void PropLinkButtonPage::ChoosePage(int page) {
  if (page <= 0 || page == kLinkMenuNone) return;
  if (page != chosenPage_) chosenButton_ = 0;
  chosenPage_ = page;
  ShowPageOnButton();
  ShowButtonOnButton();
}

void PropLinkButtonPage::ChooseButton(int button) {
  chosenButton_ = button == kLinkMenuNone ? 0 : std::max(button, 0);
  ShowButtonOnButton();
}

namespace {

// The choice of before opens under the pointer.
QAction* ActionOf(QMenu* menu, int data) {
  for (QAction* action : menu->actions()) {
    if (action->data().toInt() == data) return action;
  }
  return nullptr;
}

QPoint MenuPlace(const QWidget* button) {
  return QPoint(QCursor::pos().x() - 10, button ? button->mapToGlobal(QPoint(0, 0)).y() : QCursor::pos().y());
}

}  // namespace

void PropLinkButtonPage::PopUpPages() {
  QMenu* menu = BuildPageMenu();
  PageShownMeanwhile shown(Document());
  shown.Show(chosenPage_);
  QObject::connect(menu, &QMenu::hovered, menu, [&shown](QAction* action) {
    const int page = action->data().toInt();
    if (page != kLinkMenuNone) shown.Show(page);
  });
  QAction* current = ActionOf(menu, chosenPage_ ? chosenPage_ : kLinkMenuNone);
  if (current && current->isEnabled()) menu->setActiveAction(current);
  QAction* chosen = menu->exec(MenuPlace(pageButton_), current);
  const int page = chosen ? chosen->data().toInt() : 0;
  menu->deleteLater();
  ChoosePage(page);
}

void PropLinkButtonPage::PopUpButtons() {
  QMenu* menu = BuildButtonMenu();
  const CoreDocument* document = Document();
  Sketch* page = document ? GetPage(document, chosenPage_ - 1) : nullptr;
  int chosenData = 0;
  {
    PageShownMeanwhile shown(Document());
    shown.Show(chosenPage_);
    if (page) SetCurrentSketch(page);
    const std::vector<GObj*> buttons = LinkableButtonsOn(page);
    QObject::connect(menu, &QMenu::hovered, menu, [&buttons](QAction* action) {
      const int index = action->data().toInt();
      GObj* button =
          index >= 1 && index <= static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(index - 1)] : nullptr;
      // A hidden button is not brought out for a look.
      HighlightReferencedObject(button && button->visibility == kObjectShown ? button : nullptr);
    });
    QAction* current = ActionOf(menu, chosenButton_ ? chosenButton_ : kLinkMenuNone);
    QAction* chosen = menu->exec(MenuPlace(buttonButton_), current);
    chosenData = chosen ? chosen->data().toInt() : 0;
    HighlightReferencedObject(nullptr);
  }
  menu->deleteLater();
  if (chosenData != 0) ChooseButton(chosenData);
}

}  // namespace vgp
