#pragma once
// A list whose rows the list draws itself: it paints the selection and the
// focus and hands each row's content to a virtual, and asks a virtual for each
// row's size. Rows are counted, not stored: the owner keeps the data and says
// how many rows there are.

#include <QListWidget>
#include <QPainter>
#include <QRect>

namespace vgp {

// One row to draw: item -1 is the empty list's focus row.
struct DrawItemRecord {
  QPainter* painter = nullptr;
  QRect rect;
  int item = -1;
  bool selected = false;
  bool focused = false;
};

struct MeasureItemRecord {
  int item = 0;
  int width = 0;
  int height = 0;
};

class COwnerDrawListBox : public QListWidget {
  Q_OBJECT
 public:
  // A row that is not measured.
  static constexpr int kDefaultItemWidth = 100;
  static constexpr int kDefaultItemHeight = 12;

  explicit COwnerDrawListBox(QWidget* parent = nullptr);
  ~COwnerDrawListBox() override;

  // Empties the list, puts count rows in and selects the first.
  virtual void SetItemCount(int count);
  // Paints the row's background (the highlight when selected), its focus
  // frame, then its content.
  virtual void DrawItem(DrawItemRecord& record);
  virtual void MeasureItem(MeasureItemRecord& record);
  // The row's content; the base draws nothing.
  virtual void DrawItemContent(DrawItemRecord& record);
  // The row's size; the base gives 100 x 12.
  virtual void MeasureItemContent(MeasureItemRecord& record);
  // Whether the list set the pointer's shape over the point itself; the base
  // leaves it to the list.
  virtual bool ItemCursor(const QPoint& position);

  // The selected rows in order.
  QList<int> SelectedRows() const;
  int LastInsertIndex() const { return lastInsert_; }

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  int lastInsert_ = -1;
};

}  // namespace vgp
