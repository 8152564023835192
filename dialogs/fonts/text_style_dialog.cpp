// The text-style dialog.

#include "dialogs/fonts/text_style_dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "dialogs/preferences/apply_scope.h"
#include "dialogs/preferences/pref_page_table.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Puts a table of styles behind the inherited font controls, with kind_ naming the entry they edit
// through GetStyle. Choosing another kind saves the controls into the entry being left, moves
// kind_ and loads the new entry, in that order. The scope boxes take a separate path: a click on
// one goes to scope_ and to the owner's boxes at once, without waiting for the dialog to close.
constexpr int kKindNamesList = 17;
constexpr int kFirstKindName = 137;

PlacementStore& TextStylePlacement() {
  static PlacementStore store;
  return store;
}

// The font list of this dialog draws its empty separator item as a line.
class FontItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // An empty text marks the separator row that FillFontList puts below the recent fonts.
    if (!index.data().toString().isEmpty()) {
      QStyleOptionViewItem shifted = option;
      shifted.rect.adjust(6, 0, 0, 0);
      QStyledItemDelegate::paint(painter, shifted, index);
      return;
    }
    const QRect r = option.rect;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
    const int middle = r.top() + r.height() / 2;
    painter->drawLine(r.left() + 4, middle, r.right() - 4, middle);
    painter->restore();
  }
};

}  // namespace

CVgpTextStyleDialog::CVgpTextStyleDialog(QWidget* owner, DialogControls* ownerBoxes, TextStyleTable* styles, int* scope,
                                         bool scopeEnabled)
    : CVgpFontDialog(owner, nullptr, kStylesTemplate),
      ownerBoxes_(ownerBoxes),
      styles_(styles),
      scope_(scope),
      scopeEnabled_(scopeEnabled) {
  SetHelpTopic(kHelpTopic);
}

// The entry is looked up on each call, so a pointer taken before a change of kind still leads to
// the former entry.
MfsStyle* CVgpTextStyleDialog::GetStyle() { return styles_ ? &(*styles_)[static_cast<size_t>(kind_)] : nullptr; }

bool CVgpTextStyleDialog::SavedPlacement(bool store, QPoint& point) {
  return UsePlacementStore(TextStylePlacement(), store, point);
}

bool CVgpTextStyleDialog::OnInitDialog() {
  // The combo box does not take ownership of a delegate, so the delegate is made its child and is
  // deleted with it.
  if (QComboBox* fonts = FontList()) fonts->setItemDelegate(new FontItemDelegate(fonts));
  const bool ok = CVgpFontDialog::OnInitDialog();
  SetHelpTopic(kHelpTopic);
  if (auto* kinds = qobject_cast<QListWidget*>(control(kKindList))) {
    for (int k = 0; k < static_cast<int>(kTextKindCount); ++k) {
      kinds->addItem(QString::fromStdU16String(GetListString(kKindNamesList, kFirstKindName + k)));
    }
    // Selected before the signal is connected, so this first selection does not reach KindChosen.
    kinds->setCurrentRow(kind_);
    connect(kinds, &QListWidget::currentRowChanged, this, [this](int row) { KindChosen(row); });
  }
  // The owner's boxes win over scope_, and 1 is used when there is neither.
  const int scope = ownerBoxes_ ? ReadApplyScope(*ownerBoxes_) : (scope_ ? *scope_ : 1);
  ShowApplyScope(*this, scope, scopeEnabled_);
  return ok;
}

void CVgpTextStyleDialog::KindChosen(int row) {
  if (row < 0 || row >= static_cast<int>(kTextKindCount) || row == kind_) return;
  // What was set for the kind being left is kept before the next is shown.
  if (!ExchangeAndNotify(true)) {
    auto* kinds = qobject_cast<QListWidget*>(control(kKindList));
    const QSignalBlocker quiet(kinds);
    // The list has already moved to the new row, so it is set back to the kind whose values were
    // refused.
    if (kinds) kinds->setCurrentRow(kind_);
    return;
  }
  // Must follow the save, or GetStyle would put the old kind's values into the new entry.
  kind_ = row;
  update();
  UpdateData(false);
}

void CVgpTextStyleDialog::OnButtonClicked(int id) {
  if (id != kScopeCurrentSketchBox && id != kScopeNewSketchesBox) {
    CVgpFontDialog::OnButtonClicked(id);
    return;
  }
  KeepOneScopeBox(*this, id);
  const int scope = ReadApplyScope(*this);
  if (scope_) *scope_ = scope;
  if (ownerBoxes_) ShowApplyScope(*ownerBoxes_, scope, scopeEnabled_);
}

}  // namespace vgp
