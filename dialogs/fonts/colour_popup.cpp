// The colour pop-up.

#include "dialogs/fonts/colour_popup.h"

#include <QPainter>
#include <QPixmap>

#include "VGPCore/base/colour_utils.h"

namespace vgp {

namespace {

// Builds a menu of colour swatches, runs it below a widget and hands back the colour picked, if
// one was. Each item's data holds the colour the caller gets, and the icon only displays it.
// Colours are cut to their low 24 bits before they are compared or stored.
constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 16;

QColor FromColorRef(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QIcon SwatchIcon(uint32_t color) {
  QPixmap pixmap(kSwatchWidth, kSwatchHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(FromColorRef(color));
  // An outline one pixel wide reaches one pixel past the given size, so this covers columns 1 to
  // 38 and rows 1 to 14 and leaves a clear pixel all round.
  painter.drawRect(1, 1, kSwatchWidth - 3, kSwatchHeight - 3);
  return QIcon(pixmap);
}

}  // namespace

QMenu* MakeColourPopup(QWidget* parent, std::optional<uint32_t> current) {
  auto* menu = new QMenu(parent);
  const auto& colors = CustomColorTable();
  for (size_t i = 0; i < colors.size(); ++i) {
    const uint32_t color = colors[i] & 0xFFFFFF;
    QAction* item = menu->addAction(SwatchIcon(color), QString());
    item->setData(static_cast<uint>(color));
    item->setCheckable(true);
    item->setChecked(current && (*current & 0xFFFFFF) == color);
  }
  return menu;
}

std::optional<uint32_t> TrackColourPopup(QWidget* below, std::optional<uint32_t> current) {
  QMenu* menu = MakeColourPopup(below, current);
  QAction* chosen = menu->exec(below->mapToGlobal(QPoint(0, below->height())));
  std::optional<uint32_t> color;
  if (chosen) color = chosen->data().toUInt();
  // The actions belong to the menu, so the colour has to be read before this.
  delete menu;
  return color;
}

}  // namespace vgp
