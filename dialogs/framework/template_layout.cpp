// Rows and group boxes: the layout of templates without geometry.

#include "dialogs/framework/template_layout.h"

#include <algorithm>
#include <map>

namespace vgp {

namespace {

// Spacing of the usual dialog look, in dialog units.
constexpr int kMarginDlu = kLayoutMarginDlu;
constexpr int kGapXDlu = 4;
constexpr int kGapYDlu = 4;
constexpr int kGroupTopDlu = kLayoutGroupTopDlu;
constexpr int kGroupSideDlu = 6;
constexpr int kGroupBottomDlu = 5;

struct Container {
  std::vector<std::vector<size_t>> rows;
  std::vector<std::vector<int>> cells;  // per row, the width each place takes
};

class Layouter {
 public:
  Layouter(const DialogTemplate& dialog, const std::vector<QSize>& natural, DialogBaseUnits units)
      : dialog_(dialog),
        natural_(natural),
        units_(units),
        sizes_(dialog.controls.size()),
        rects_(dialog.controls.size()) {}

  TemplateLayout Run() {
    AssignContainers();
    for (size_t i = 0; i < dialog_.controls.size(); ++i) sizes_[i] = natural_[i];
    const int margin = kMarginX();
    QSize content = Measure(top_);
    StretchCaptionedEdits(top_, content.width());
    Place(top_, QPoint(margin, DluToPixelsY(kMarginDlu, units_)), content.width());
    TemplateLayout layout;
    layout.client = QSize(content.width() + 2 * margin, content.height() + 2 * DluToPixelsY(kMarginDlu, units_));
    // Controls with geometry of their own keep it.
    for (size_t i = 0; i < dialog_.controls.size(); ++i) {
      if (const auto& g = dialog_.controls[i].geometry) {
        rects_[i] = DluToPixels(*g, units_);
        rects_[i].setHeight(std::max(rects_[i].height(), 1));
      }
    }
    if (dialog_.geometry) layout.client = DluToPixels(*dialog_.geometry, units_).size();
    for (const QRect& r : rects_) {
      layout.client.setWidth(std::max(layout.client.width(), r.right() + 1 + (dialog_.geometry ? 0 : margin)));
      layout.client.setHeight(std::max(layout.client.height(), r.bottom() + 1));
    }
    layout.rects = rects_;
    return layout;
  }

 private:
  int kMarginX() const { return DluToPixelsX(kMarginDlu, units_); }

  void AssignContainers() {
    std::map<int32_t, size_t> lastGroup;  // group id -> index of the last group box with it
    std::vector<Container*> containerOf(dialog_.controls.size(), nullptr);
    for (size_t i = 0; i < dialog_.controls.size(); ++i) {
      const DialogControlTemplate& control = dialog_.controls[i];
      if (control.geometry) continue;
      if (control.over) {
        // Shown in turn with the control it lies over: it takes no row of its own.
        size_t under = EarlierControl(i, *control.over);
        if (under < i && !dialog_.controls[under].geometry) {
          while (overOf_.count(under)) under = overOf_[under];
          overlays_[under].push_back(i);
          overOf_[i] = under;
          overlayRows_[i] = {i};
          // In the place of a group box, what follows beside it lies in that
          // place too; beside a control in a row, it goes on with the row.
          if (dialog_.controls[under].kind == DialogControlKind::kGroupBox &&
              control.kind != DialogControlKind::kGroupBox)
            rowHead_[i] = i;
          containerOf[i] = containerOf[under];
          if (control.kind == DialogControlKind::kGroupBox) lastGroup[control.id] = i;
          continue;
        }
      }
      // Beside a control that lies over another: on that control's row, in the
      // place they share (a row shown in turn with what it lies over).
      if (control.beside && i > 0 && rowHead_.count(i - 1)) {
        const size_t head = rowHead_[i - 1];
        overlayRows_[head].push_back(i);
        rowHead_[i] = head;
        containerOf[i] = containerOf[i - 1];
        continue;
      }
      Container* target = &top_;
      if (control.beside && i > 0 && containerOf[i - 1] != nullptr) {
        target = containerOf[i - 1];
        containerOf[i] = target;
        if (target->rows.empty()) target->rows.emplace_back();
        target->rows.back().push_back(i);
      } else {
        if (control.in_group) {
          auto found = lastGroup.find(*control.in_group);
          if (found != lastGroup.end()) target = &groups_[found->second];
        }
        containerOf[i] = target;
        target->rows.push_back({i});
      }
      if (control.kind == DialogControlKind::kGroupBox) lastGroup[control.id] = i;
    }
  }

  // The index of the last control before i with the id; i when there is none.
  size_t EarlierControl(size_t i, int32_t id) const {
    for (size_t k = i; k-- > 0;)
      if (dialog_.controls[k].id == id) return k;
    return i;
  }

  // A control and those over it share one place, as large as the largest of
  // them; group boxes all take the whole place.
  QSize MeasureSlot(size_t i) {
    if (dialog_.controls[i].kind == DialogControlKind::kGroupBox) sizes_[i] = MeasureGroup(i);
    QSize slot = sizes_[i];
    auto found = overlays_.find(i);
    if (found == overlays_.end()) return slot;
    for (size_t o : found->second) {
      if (dialog_.controls[o].kind == DialogControlKind::kGroupBox) sizes_[o] = MeasureGroup(o);
      slot = slot.expandedTo(OverlayRowSize(o));
    }
    if (dialog_.controls[i].kind == DialogControlKind::kGroupBox) sizes_[i] = slot;
    for (size_t o : found->second)
      if (dialog_.controls[o].kind == DialogControlKind::kGroupBox) sizes_[o] = slot;
    return slot;
  }

  QSize Slot(size_t i) const {
    QSize slot = sizes_[i];
    auto found = overlays_.find(i);
    if (found != overlays_.end())
      for (size_t o : found->second) slot = slot.expandedTo(OverlayRowSize(o));
    return slot;
  }

  // An overlay with the controls beside it: one row.
  QSize OverlayRowSize(size_t o) const {
    auto row = overlayRows_.find(o);
    if (row == overlayRows_.end()) return sizes_[o];
    const int gapX = DluToPixelsX(kGapXDlu, units_);
    int width = 0, height = 0;
    for (size_t k = 0; k < row->second.size(); ++k) {
      width += sizes_[row->second[k]].width() + (k ? gapX : 0);
      height = std::max(height, sizes_[row->second[k]].height());
    }
    return QSize(width, height);
  }

  // The size of a container's rows, group boxes measured from their contents.
  QSize Measure(Container& container) {
    const int gapX = DluToPixelsX(kGapXDlu, units_);
    const int gapY = DluToPixelsY(kGapYDlu, units_);
    int height = 0;
    for (size_t r = 0; r < container.rows.size(); ++r) {
      int rowHeight = 0;
      for (size_t i : container.rows[r]) rowHeight = std::max(rowHeight, MeasureSlot(i).height());
      height += rowHeight + (r ? gapY : 0);
    }
    AlignColumns(container);
    int width = 0;
    for (const std::vector<int>& cells : container.cells) {
      int rowWidth = 0;
      for (size_t k = 0; k < cells.size(); ++k) rowWidth += cells[k] + (k ? gapX : 0);
      width = std::max(width, rowWidth);
    }
    return QSize(width, height);
  }

  // Rows that follow each other with as many places each (a caption and its
  // field, twice over) form columns as wide as their widest place: fields
  // under each other start at one left edge, whatever their captions' lengths.
  void AlignColumns(Container& container) {
    const size_t count = container.rows.size();
    container.cells.assign(count, {});
    for (size_t r = 0; r < count; ++r)
      for (size_t i : container.rows[r]) container.cells[r].push_back(Slot(i).width());
    for (size_t first = 0; first < count;) {
      const size_t columns = container.rows[first].size();
      size_t end = first + 1;
      while (end < count && container.rows[end].size() == columns) ++end;
      if (columns >= 2 && end - first >= 2) {
        for (size_t k = 0; k < columns; ++k) {
          int widest = 0;
          for (size_t r = first; r < end; ++r) widest = std::max(widest, container.cells[r][k]);
          for (size_t r = first; r < end; ++r) container.cells[r][k] = widest;
        }
      }
      first = end;
    }
  }

  QSize MeasureGroup(size_t index) {
    const QSize title = natural_[index];
    auto found = groups_.find(index);
    const int side = DluToPixelsX(kGroupSideDlu, units_);
    if (found == groups_.end() || found->second.rows.empty())
      return QSize(title.width() + 2 * side, std::max(title.height(), DluToPixelsY(kGroupTopDlu, units_)));
    const QSize inner = Measure(found->second);
    groupContentHeight_[index] = inner.height();
    return QSize(std::max(inner.width() + 2 * side, title.width() + 2 * side),
                 inner.height() + DluToPixelsY(kGroupTopDlu + kGroupBottomDlu, units_));
  }

  bool Lone(const std::vector<size_t>& row, DialogControlKind kind) const {
    return row.size() == 1 && dialog_.controls[row[0]].kind == kind;
  }

  // A field on a row of its own under a caption of its own (a name or an
  // address asked for) spans the dialog, as the text it takes may be long.
  void StretchCaptionedEdits(Container& container, int width) {
    for (size_t r = 1; r < container.rows.size(); ++r) {
      const auto& row = container.rows[r];
      const bool field = Lone(row, DialogControlKind::kEdit) || Lone(row, DialogControlKind::kListBox);
      if (!field || !Lone(container.rows[r - 1], DialogControlKind::kStatic)) continue;
      if (dialog_.controls[row[0]].style & kControlMultiline) continue;
      sizes_[row[0]].setWidth(std::max(sizes_[row[0]].width(), width));
    }
  }

  // A group box alone on its row spans its container, as the frames of a
  // page line up with each other and leave no empty band beside them.
  void StretchLoneGroup(const std::vector<size_t>& row, int width) {
    if (!Lone(row, DialogControlKind::kGroupBox) || overlays_.count(row[0])) return;
    if (sizes_[row[0]].width() < width) sizes_[row[0]].setWidth(width);
  }

  bool StyledText(size_t i) const {
    return dialog_.controls[i].kind == DialogControlKind::kOwnerDraw &&
           (dialog_.controls[i].style & kControlStyledText) != 0;
  }

  // A styled caption that ends its row reaches the container's right edge: its
  // text (an object's name or a measurement in the sketch's own label font) is
  // known only when the dialog shows it, and a narrow button would shrink it.
  void WidenTrailingCaption(const std::vector<size_t>& row, const std::vector<int>& cells, int width) {
    const int gapX = DluToPixelsX(kGapXDlu, units_);
    int used = 0;
    for (size_t k = 0; k + 1 < row.size(); ++k) used += cells[k] + gapX;
    const size_t last = row.back();
    const int room = width - used;
    if (room <= Slot(last).width()) return;
    if (StyledText(last)) sizes_[last].setWidth(room);
    auto found = overlays_.find(last);
    if (found != overlays_.end())
      for (size_t o : found->second)
        if (StyledText(o)) sizes_[o].setWidth(room);
  }

  void Place(Container& container, QPoint origin, int width) {
    const int gapX = DluToPixelsX(kGapXDlu, units_);
    const int gapY = DluToPixelsY(kGapYDlu, units_);
    int y = origin.y();
    for (size_t r = 0; r < container.rows.size(); ++r) {
      const auto& row = container.rows[r];
      const auto& cells = container.cells[r];
      if (!row.empty()) WidenTrailingCaption(row, cells, width);
      StretchLoneGroup(row, width);
      int rowHeight = 0;
      for (size_t i : row) rowHeight = std::max(rowHeight, Slot(i).height());
      int x = origin.x();
      for (size_t k = 0; k < row.size(); ++k) {
        const size_t i = row[k];
        PlaceOne(i, x, y, rowHeight);
        auto found = overlays_.find(i);
        if (found != overlays_.end())
          for (size_t o : found->second) PlaceOverlay(o, x, y, rowHeight);
        x += std::max(cells[k], Slot(i).width()) + gapX;
      }
      y += rowHeight + gapY;
    }
  }

  // A lone overlay lies where the control under it does; one with controls
  // beside it makes a row along the top of the shared place.
  void PlaceOverlay(size_t o, int x, int y, int rowHeight) {
    const std::vector<size_t>& row = overlayRows_[o];
    if (row.size() < 2) {
      PlaceOne(o, x, y, rowHeight);
      return;
    }
    const int gapX = DluToPixelsX(kGapXDlu, units_);
    const int height = OverlayRowSize(o).height();
    for (size_t k : row) {
      PlaceOne(k, x, y, height);
      x += sizes_[k].width() + gapX;
    }
  }

  void PlaceOne(size_t i, int x, int y, int rowHeight) {
    const QSize size = sizes_[i];
    rects_[i] = QRect(QPoint(x, y + (rowHeight - size.height()) / 2), size);
    auto found = groups_.find(i);
    if (found != groups_.end()) {
      const int side = DluToPixelsX(kGroupSideDlu, units_);
      // A box made taller to share its place with a fuller one holds its
      // contents in the middle of the room it was given.
      const int room = size.height() - DluToPixelsY(kGroupTopDlu + kGroupBottomDlu, units_);
      const int spare = std::max(0, room - groupContentHeight_[i]);
      Place(found->second, QPoint(x + side, rects_[i].top() + DluToPixelsY(kGroupTopDlu, units_) + spare / 2),
            size.width() - 2 * side);
    }
  }

  const DialogTemplate& dialog_;
  const std::vector<QSize>& natural_;
  DialogBaseUnits units_;
  std::vector<QSize> sizes_;
  std::vector<QRect> rects_;
  Container top_;
  std::map<size_t, Container> groups_;
  std::map<size_t, std::vector<size_t>> overlays_;     // control -> the controls over it
  std::map<size_t, size_t> overOf_;                    // control -> the control it lies over
  std::map<size_t, std::vector<size_t>> overlayRows_;  // overlay -> it and the controls beside it
  std::map<size_t, int> groupContentHeight_;           // group box -> the height of its rows
  std::map<size_t, size_t> rowHead_;                   // control of such a row -> its overlay
};

}  // namespace

TemplateLayout LayoutTemplateControls(const DialogTemplate& dialog, const std::vector<QSize>& natural,
                                      DialogBaseUnits units) {
  return Layouter(dialog, natural, units).Run();
}

}  // namespace vgp
