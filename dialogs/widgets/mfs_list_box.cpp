// Styled-text rows measured once and drawn through a port on a picture of
// the row.

#include "dialogs/widgets/mfs_list_box.h"

#include <QFontInfo>
#include <QImage>
#include <algorithm>

#include "dialogs/widgets/mfs_button.h"
#include "platform/drawing/qt_dc_port.h"

namespace vgp {

namespace {

constexpr int kTextInset = 2;
constexpr int kItemRoom = 2;

int16_t Clamp16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

CMFSListBox::CMFSListBox(QWidget* parent) : COwnerDrawListBox(parent) {
  // Rows differ in height; each is asked for its own.
  setUniformItemSizes(false);
}

CMFSListBox::~CMFSListBox() = default;

void CMFSListBox::PrepareTextStyle(TextDrawState& state) const {
  state.style = MfsStyle{};
  state.style[kStyleFont] = static_cast<int16_t>(WidgetFontField(font()));
  state.style[kStyleSize] = static_cast<int16_t>(QFontInfo(font()).pixelSize());
  state.style[kStyleScriptLevel] = 0;
}

void CMFSListBox::SetItemCount(int count) {
  count = std::max(count, 0);
  sizes_.assign(static_cast<size_t>(count), ItemSize{});
  if (count > 0) {
    // One port for all the rows: each is measured exactly once.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QtGraphicsPort port;
    if (InitGraphicsPortForDc(port, &surface)) {
      TextDrawState state;
      PrepareTextStyle(state);
      state.port = &port;
      for (int i = 0; i < count; ++i) LayoutItemText(state, i, sizes_[static_cast<size_t>(i)]);
      ReleaseGraphicsPortForDc(port);
    }
  }
  COwnerDrawListBox::SetItemCount(count);
}

void CMFSListBox::MeasureItemContent(MeasureItemRecord& record) {
  if (record.item < 0 || static_cast<size_t>(record.item) >= sizes_.size()) {
    COwnerDrawListBox::MeasureItemContent(record);
    return;
  }
  const ItemSize& size = sizes_[static_cast<size_t>(record.item)];
  record.width = size.width + kItemRoom;
  record.height = size.height + kItemRoom;
}

void CMFSListBox::DrawItemContent(DrawItemRecord& record) {
  if (record.rect.isEmpty()) return;
  // The row is drawn on a transparent picture laid over its background, so
  // that the port never shares the list's surface with the list's painter.
  QImage picture(record.rect.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QtGraphicsPort port;
  if (!InitGraphicsPortForDc(port, &picture)) return;
  TextDrawState state;
  PrepareTextStyle(state);
  state.port = &port;
  const Rect16 text{Clamp16(kTextInset), Clamp16(kTextInset), Clamp16(picture.width() - kTextInset),
                    Clamp16(picture.height() - kTextInset)};
  DrawItemText(state, record.item, text);
  ReleaseGraphicsPortForDc(port);
  record.painter->drawImage(record.rect.topLeft(), picture);
}

}  // namespace vgp
