// The property sheet base: pages under a tab bar, OK, Cancel and Help.

#include "dialogs/sheets/prop_sheet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWindow>
#include <algorithm>

#include "dialogs/framework/control_mnemonics.h"
#include "dialogs/sheets/prop_page.h"
#include "dialogs/sheets/sheet_placement.h"

namespace vgp {

namespace {

constexpr int kMargin = 7;
constexpr int kPageInset = 4;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

struct PlacementStore {
  QPoint point;
  bool valid = false;
};
// One store for every sheet of the program, for the whole run.
PlacementStore g_sheetPlacement;

// A page built from a template needs the room its template's controls were
// laid out in, whatever the widgets' own hints say; another page, the size it
// was given, else its hint. The standard sheet holds the largest of them, so
// the tab strip and the buttons stay where they are whichever page shows; an
// extent control enlarges it only for what a page brings out beyond that.
QSize PageExtent(const VGPPropPage* page) {
  if (!page->TemplateExtent().isEmpty()) return page->TemplateExtent();
  return page->testAttribute(Qt::WA_Resized) ? page->size() : page->sizeHint().expandedTo(QSize(0, 0));
}

QWidget* MainWindowFor(const QWidget* sheet) {
  if (QWidget* parent = sheet->parentWidget()) return parent->window();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
  }
  return nullptr;
}

}  // namespace

CVGPPropSheet::CVGPPropSheet(const std::u16string& caption, QWidget* parent, int startPage, bool picking, void* context,
                             SheetCallback callback)
    : QDialog(parent),
      hasCallback_(true),
      context_(context),
      callback_(std::move(callback)),
      picking_(picking),
      startPage_(startPage) {
  setWindowTitle(QString::fromStdU16String(caption));
  tabControl_ = new QWidget(this);
  tabControl_->setObjectName(QStringLiteral("tabControl"));
  tabBar_ = new QTabBar(tabControl_);
  tabBar_->setDrawBase(true);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });
  // The standard buttons carry the texts of the program's language; the sheet
  // places them itself, Help on the left and OK on the right.
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  ok_ = box.button(QDialogButtonBox::Ok);
  cancel_ = box.button(QDialogButtonBox::Cancel);
  help_ = box.button(QDialogButtonBox::Help);
  for (QPushButton* button : {ok_, cancel_, help_}) {
    box.removeButton(button);
    button->setParent(this);
    button->setAutoDefault(false);
  }
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &CVGPPropSheet::accept);
  connect(cancel_, &QPushButton::clicked, this, &CVGPPropSheet::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowActiveHelp(); });
}

CVGPPropSheet::~CVGPPropSheet() {
  if (filtering_) qApp->removeEventFilter(this);
}

void CVGPPropSheet::BuildPages(bool) {}

VGPPropPage* CVGPPropSheet::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

QPushButton* CVGPPropSheet::Button(int id) const {
  switch (id) {
    case kOkId:
      return ok_;
    case kCancelId:
      return cancel_;
    case kHelpButtonId:
      return help_;
    default:
      return nullptr;
  }
}

int CVGPPropSheet::RunCallback() { return hasCallback_ && callback_ ? callback_(context_) : 0; }

void CVGPPropSheet::AddPage(VGPPropPage* page) {
  page->setParent(tabControl_);
  page->hide();
  pages_.push_back(page);
  const QSignalBlocker quiet(tabBar_);
  tabBar_->addTab(page->windowTitle());
  tabBar_->setCurrentIndex(active_);
  if (initialised_) {
    // The standard sheet may change with the new page: the shown page's growth
    // is measured again against it.
    VGPPropPage* shown = ActivePage();
    if (shown) shown->ShrinkSheet();
    LayOut();
    if (active_ < 0)
      SetActivePage(0);
    else if (shown && shown->NeedsLargerSheet() != 0)
      shown->GrowSheet();
  }
}

std::vector<VGPPropPage*> CVGPPropSheet::TakePages() {
  if (VGPPropPage* page = ActivePage()) page->ShrinkSheet();
  std::vector<VGPPropPage*> taken;
  taken.swap(pages_);
  active_ = -1;
  const QSignalBlocker quiet(tabBar_);
  while (tabBar_->count() > 0) tabBar_->removeTab(0);
  for (VGPPropPage* page : taken) {
    page->hide();
    page->setParent(nullptr);
  }
  return taken;
}

void CVGPPropSheet::LayOut() {
  QSize page(0, 0);
  for (const VGPPropPage* p : pages_) page = page.expandedTo(PageExtent(p));
  const int tabHeight = tabBar_->sizeHint().height();
  const int buttonsWidth = 3 * kButtonWidth + 2 * kButtonGap;
  const int width = std::max({page.width() + 2 * kPageInset, buttonsWidth, tabBar_->sizeHint().width()});
  const int height = tabHeight + page.height() + 2 * kPageInset;
  tabControl_->setGeometry(kMargin, kMargin, width, height);
  tabBar_->setGeometry(0, 0, width, tabHeight);
  for (VGPPropPage* p : pages_) {
    p->setGeometry(kPageInset, tabHeight + kPageInset, width - 2 * kPageInset, page.height());
    p->SpanWidth(p->width());
  }
  const int buttonsTop = kMargin + height + kMargin;
  const int right = kMargin + width;
  ok_->setGeometry(right - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
  cancel_->setGeometry(right - 2 * kButtonWidth - kButtonGap, buttonsTop, kButtonWidth, kButtonHeight);
  help_->setGeometry(right - 3 * kButtonWidth - 2 * kButtonGap, buttonsTop, kButtonWidth, kButtonHeight);
  setFixedSize(right + kMargin, buttonsTop + kButtonHeight + kMargin);
}

void CVGPPropSheet::GrowBy(VGPPropPage* page, int dx, int dy) {
  setFixedSize(width() + dx, height() + dy);
  tabControl_->resize(tabControl_->width() + dx, tabControl_->height() + dy);
  tabBar_->resize(tabBar_->width() + dx, tabBar_->height());
  if (page) {
    page->resize(page->width() + dx, page->height() + dy);
    page->SpanWidth(page->width());
  }
  for (QPushButton* button : {ok_, cancel_, help_}) {
    const QRect old = button->geometry();
    button->move(old.topLeft() + QPoint(dx, dy));
    update(old);
    button->update();
  }
}

void CVGPPropSheet::Place() {
  QPoint at;
  if (!SavedPlacement(false, at)) {
    QWidget* main = MainWindowFor(this);
    const QRect mainRect = main ? main->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    at = SheetDefaultPlacement(QRect(QPoint(0, 0), size()), mainRect);
    SavedPlacement(true, at);
  }
  QScreen* desktop = screen();
  if (desktop) at = ClampSheetToDesktop(size(), at, desktop->virtualGeometry());
  move(at);
}

void CVGPPropSheet::InitSheet() {
  if (initialised_) return;
  initialised_ = true;
  exchanging_ = false;
  LayOut();
  if (!pages_.empty()) SetActivePage(std::clamp(startPage_, 0, PageCount() - 1));
  FocusFirstTextField();
  Place();
}

void CVGPPropSheet::FocusFirstTextField() {
  VGPPropPage* page = ActivePage();
  if (!page) return;
  // The keys typed as the sheet opens go into its page's first text field,
  // as in any dialog. A page without one leaves the keyboard where it was,
  // so that Return still means OK rather than pressing a button of the page.
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus) &&
        w->testAttribute(Qt::WA_InputMethodEnabled)) {
      w->setFocus(Qt::OtherFocusReason);
      // Typing replaces the field's text, which still shows from its start.
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const int length = static_cast<int>(edit->text().size());
        edit->setSelection(length, -length);
      }
      return;
    }
  }
}

bool CVGPPropSheet::SetActivePage(int index) {
  VGPPropPage* next = Page(index);
  if (!next) return false;
  // Before the sheet is first shown the choice only names the page it opens on.
  if (!initialised_) {
    startPage_ = index;
    return true;
  }
  if (index == active_) return true;
  if (VGPPropPage* current = ActivePage()) {
    if (!current->OnKillActive()) {
      const QSignalBlocker quiet(tabBar_);
      tabBar_->setCurrentIndex(active_);
      return false;
    }
    current->hide();
  }
  active_ = index;
  {
    const QSignalBlocker quiet(tabBar_);
    tabBar_->setCurrentIndex(index);
  }
  next->show();
  next->OnSetActive();
  return true;
}

void CVGPPropSheet::TabChanged(int index) {
  if (index != active_) SetActivePage(index);
}

bool CVGPPropSheet::ExchangeAndNotify(bool save) {
  if (exchanging_) return true;
  exchanging_ = true;
  bool ok = true;
  if (VGPPropPage* page = ActivePage()) {
    ExchangeContext context(page, save);
    ok = page->ValidateControls(context);
  }
  const int reload = save && hasCallback_ ? RunCallback() : 0;
  exchanging_ = false;
  if (reload != 0) ExchangeAndNotify(false);
  return ok;
}

bool CVGPPropSheet::SavedPlacement(bool store, QPoint& point) {
  if (store) {
    g_sheetPlacement.point = point;
    g_sheetPlacement.valid = true;
    return true;
  }
  point = g_sheetPlacement.point;
  return g_sheetPlacement.valid;
}

void CVGPPropSheet::ApplySheetPick(const std::function<int(void* context)>& handler) {
  BuildPages(true);
  if (handler && handler(context_) != 0) BuildPages(false);
}

void CVGPPropSheet::ShowActiveHelp() {
  if (VGPPropPage* page = ActivePage()) page->ShowHelp();
}

void CVGPPropSheet::accept() {
  if (VGPPropPage* page = ActivePage(); page && !page->OnKillActive()) return;
  for (VGPPropPage* page : pages_) page->OnOK();
  QDialog::accept();
}

void CVGPPropSheet::reject() {
  for (VGPPropPage* page : pages_) page->OnCancel();
  QDialog::reject();
}

void CVGPPropSheet::done(int result) {
  QPoint corner = pos();
  SavedPlacement(true, corner);
  QDialog::done(result);
}

void CVGPPropSheet::showEvent(QShowEvent* event) {
  InitSheet();
  if (!filtering_) {
    // Escape, F1 and the Cancel and Help buttons are seen before the field
    // that holds the focus reacts to losing it.
    qApp->installEventFilter(this);
    filtering_ = true;
  }
  QDialog::showEvent(event);
}

void CVGPPropSheet::hideEvent(QHideEvent* event) {
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  QDialog::hideEvent(event);
}

void CVGPPropSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (VGPPropPage* page = ActivePage()) page->SetCancelling(false);
  }
  QDialog::changeEvent(event);
}

bool CVGPPropSheet::eventFilter(QObject* watched, QEvent* event) {
  VGPPropPage* page = ActivePage();
  if (event->type() == QEvent::MouseButtonPress && watched == static_cast<QObject*>(windowHandle())) {
    // Qt moves the focus to the pressed widget before the widget's own press
    // passes any filter; only the window's press comes early enough for the
    // field being left to know that the user is cancelling.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* target = childAt(mouse->position().toPoint());
    if (page && target && (target == cancel_ || target == help_)) page->SetCancelling(true);
    return QDialog::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    // A press handed to the button directly (not through the window).
    if (page && (widget == cancel_ || widget == help_)) page->SetCancelling(true);
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1) {
    if (page) page->SetCancelling(true);
    if (key->key() == Qt::Key_F1) {
      ShowActiveHelp();
      return true;
    }
  } else if ((key->modifiers() & Qt::ControlModifier) && PageCount() > 1 &&
             (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageDown ||
              key->key() == Qt::Key_PageUp)) {
    const bool back =
        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageUp || (key->modifiers() & Qt::ShiftModifier);
    SetActivePage((active_ + (back ? PageCount() - 1 : 1)) % PageCount());
    return true;
  } else if (IsPlainAccessKey(*key) && !FocusTakesLetters(widget)) {
    // As in the dialogs, a letter alone is the access key of the page's
    // control that shows it, else of the sheet's own buttons, unless the
    // control it is typed into takes letters itself.
    const QChar letter = key->text()[0];
    if ((page && TriggerPlainMnemonic(page, letter)) || TriggerPlainMnemonic(this, letter)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vgp
