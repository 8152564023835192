// Owner-drawn rows: a delegate that asks the list to draw and measure each.

#include "dialogs/widgets/owner_draw_list_box.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vgp {

namespace {

// Routes Qt's painting and sizing of list rows back into the list's own virtuals. The delegate
// packs each request into a record; DrawItem paints background and focus frame before handing on
// to DrawItemContent, and MeasureItem hands on to MeasureItemContent, whose answer returns through
// the record. Subclasses therefore override the content methods and get the frame for free. Row
// texts stay empty, so a row is known only by its index.
class OwnerDrawDelegate final : public QStyledItemDelegate {
 public:
  explicit OwnerDrawDelegate(COwnerDrawListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    DrawItemRecord record;
    record.painter = painter;
    record.rect = option.rect;
    record.item = index.isValid() ? index.row() : -1;
    record.selected = (option.state & QStyle::State_Selected) != 0;
    record.focused = (option.state & QStyle::State_HasFocus) != 0;
    // Content code may change the pen, clip or font freely; the view goes on using the same
    // painter for the next row.
    painter->save();
    list_->DrawItem(record);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    MeasureItemRecord record;
    record.item = index.row();
    list_->MeasureItem(record);
    return {record.width, record.height};
  }

 private:
  COwnerDrawListBox* list_;
};

}  // namespace

COwnerDrawListBox::COwnerDrawListBox(QWidget* parent) : QListWidget(parent) {
  // The list is the delegate's parent, so the delegate's plain pointer back to it stays valid for
  // as long as the delegate exists.
  setItemDelegate(new OwnerDrawDelegate(this));
  // Without tracking, moves arrive only while a button is held, and ItemCursor would not be asked
  // on plain hovering.
  viewport()->setMouseTracking(true);
}

COwnerDrawListBox::~COwnerDrawListBox() = default;

void COwnerDrawListBox::SetItemCount(int count) {
  clear();
  if (count > 0) addItems(QStringList(count, QString()));
  if (count > 0) {
    // NoUpdate moves the current row without touching the selection; the next line then selects
    // it.
    setCurrentRow(0, QItemSelectionModel::NoUpdate);
    item(0)->setSelected(true);
  }
}

void COwnerDrawListBox::DrawItem(DrawItemRecord& record) {
  const QPalette& colours = palette();
  record.painter->fillRect(record.rect,
                           record.selected ? colours.color(QPalette::Highlight) : colours.color(QPalette::Base));
  if (record.focused) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = record.rect;
    focus.backgroundColor = colours.color(record.selected ? QPalette::Highlight : QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, record.painter, this);
  }
  if (record.item != -1) DrawItemContent(record);
}

void COwnerDrawListBox::MeasureItem(MeasureItemRecord& record) { MeasureItemContent(record); }

void COwnerDrawListBox::DrawItemContent(DrawItemRecord&) {}

void COwnerDrawListBox::MeasureItemContent(MeasureItemRecord& record) {
  record.width = kDefaultItemWidth;
  record.height = kDefaultItemHeight;
}

bool COwnerDrawListBox::ItemCursor(const QPoint&) { return false; }

QList<int> COwnerDrawListBox::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model does not promise row order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool COwnerDrawListBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // A shape set over an earlier point would otherwise stay on the viewport. The event still goes
    // on to the list afterwards.
    if (!ItemCursor(static_cast<QMouseEvent*>(event)->position().toPoint())) viewport()->unsetCursor();
  }
  return QListWidget::viewportEvent(event);
}

}  // namespace vgp
