// The resource browser.

#include "dialogs/resources/resource_browser_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <utility>

#include "VGPCore/document/links/resource_item_drawing.h"
#include "VGPCore/interaction/links/resource_item_opening.h"
#include "platform/bridge/qt_program_window.h"

namespace vgp {

namespace {

// Shows a resource collection in a modal dialog and opens the entries the user picks.
// OpenResourceBrowser hands the collection to the dialog already running, or runs a new one that
// Open() points to while its loop lasts. The dialog owns the collection and the list only borrows
// it, so Refresh gives the list its pointer and row count again after a replacement. A
// double-click, the OK button and accept all lead to OnOK.
constexpr int kNothingOpened = 105;

QPointer<CRDBDialog>& Open() {
  static QPointer<CRDBDialog> open;
  return open;
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Values outside the 16-bit range stop at its ends instead of wrapping: 40000 gives 32767.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

RDBItemList::RDBItemList(QWidget* parent) : CMFSListBox(parent) {}

// The count goes up even when the row cannot be measured; without a collection or port, `size`
// keeps the values it came with.
void RDBItemList::LayoutItemText(TextDrawState& state, int item, ItemSize& size) {
  ++layouts_;
  if (!collection_ || !state.port) return;
  const ResourceItemSize measured = MeasureResourceItem(*collection_, static_cast<size_t>(item), state);
  size.width = Clamp16(measured.width);
  size.height = Clamp16(measured.height);
}

void RDBItemList::DrawItemText(TextDrawState& state, int item, const Rect16& rect) {
  if (!collection_ || !state.port) return;
  DrawResourceItem(static_cast<size_t>(item), state, *collection_, rect);
}

CRDBDialog::CRDBDialog(ResourceCollection collection, QWidget* parent)
    : CAnimationFriendlyDialog(kTemplate, parent ? parent : ProgramMainWindow()), collection_(std::move(collection)) {}

CRDBDialog::~CRDBDialog() {
  // The list is a child widget, deleted by the QWidget base after collection_ is already gone;
  // with a null pointer its layout and drawing return early.
  if (list_) list_->SetCollection(nullptr);
}

bool CRDBDialog::OnInitDialog() {
  list_ = new RDBItemList(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->SetCollection(&collection_);
  ReplaceControl(kList, list_);
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateOkButton(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  Refresh();
  list_->setFocus(Qt::OtherFocusReason);
  return true;
}

void CRDBDialog::ReplaceCollection(ResourceCollection collection) {
  collection_ = std::move(collection);
  Refresh();
}

void CRDBDialog::Refresh() {
  QWidget* text = control(kText);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) {
    plain->setPlainText(ToQString(collection_.title));
  } else if (auto* rich = qobject_cast<QTextEdit*>(text)) {
    rich->setPlainText(ToQString(collection_.title));
  } else if (auto* line = qobject_cast<QLineEdit*>(text)) {
    line->setText(ToQString(collection_.title));
  }
  // Refresh can run before OnInitDialog has made the list.
  if (list_) {
    list_->SetCollection(&collection_);
    list_->SetItemCount(static_cast<int>(collection_.items.size()));
  }
  UpdateOkButton();
}

std::vector<size_t> CRDBDialog::SelectedEntries() const {
  std::vector<size_t> entries;
  if (!list_) return entries;
  for (int row : list_->SelectedRows()) {
    // Rows without an entry are dropped: with three entries, row 3 is left out.
    if (row >= 0 && static_cast<size_t>(row) < collection_.items.size()) entries.push_back(static_cast<size_t>(row));
  }
  return entries;
}

void CRDBDialog::UpdateOkButton() {
  if (QWidget* ok = control(kIdOk)) ok->setEnabled(ResourceItems_CanOpen(collection_, SelectedEntries()));
}

void CRDBDialog::OnOK() {
  const std::vector<size_t> chosen = SelectedEntries();
  // Double-clicks and accept get here without passing the OK button, so its disabled state does
  // not protect this path.
  if (!ResourceItems_CanOpen(collection_, chosen)) return;
  // The entries open from a copy: an entry that is itself a collection comes
  // back to this browser and replaces the one being read.
  const ResourceCollection opened = collection_;
  if (OpenResourceItem(opened, chosen)) EndDialog(kIdOk);
}

void CRDBDialog::OnButtonClicked(int id) {
  if (id == kIdOk) {
    OnOK();
    return;
  }
  CAnimationFriendlyDialog::OnButtonClicked(id);
}

CRDBDialog* OpenBrowser() { return Open().data(); }

int OpenResourceBrowser(ResourceCollection collection) {
  if (CRDBDialog* open = OpenBrowser()) {
    open->ReplaceCollection(std::move(collection));
    return kNothingOpened;
  }
  CRDBDialog dialog(std::move(collection));
  // The dialog lives on the stack, so the pointer is set before its loop starts, letting a nested
  // call find it, and cleared before it goes out of scope.
  Open() = &dialog;
  const int result = dialog.DoModal();
  Open() = nullptr;
  return result == kIdOk ? 0 : kNothingOpened;
}

}  // namespace vgp
