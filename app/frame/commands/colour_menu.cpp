// Drawing and refreshing the colour menus' swatches.

#include "app/frame/commands/colour_menu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/text/styled/text_port.h"
#include "app/frame/menu_builder.h"

namespace vgp {

namespace {

QColor QColorOf(ColorRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void DrawCheckMark(QPainter& painter, int left, int top) {
  // A tick 12 x 10 in the check column.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(left + 2, top + 5, left + 4, top + 8);
  painter.drawLine(left + 4, top + 8, left + 10, top + 1);
  painter.restore();
}

// The menu's icons at the swatch's width: the swatch is drawn whole, and the
// item is no taller than the swatch and its margins.
class SwatchMenuStyle : public QProxyStyle {
 public:
  explicit SwatchMenuStyle(QStyle* base) : QProxyStyle(base) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kSwatchItemWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

constexpr char kSwatchStyleProperty[] = "swatchStyle";

}  // namespace

void ShowSwatchesFullSize(QMenu* menu) {
  if (menu == nullptr || menu->property(kSwatchStyleProperty).toBool()) return;
  menu->setProperty(kSwatchStyleProperty, true);
  QStyle* base = QStyleFactory::create(menu->style()->name());
  if (base == nullptr) return;
  auto* style = new SwatchMenuStyle(base);
  // The menu does not own the style it is given.
  style->setParent(menu);
  menu->setStyle(style);
}

ColorRef GreyedSwatchColour(ColorRef colour) {
  const auto grey = [](uint32_t c) { return (c + 2 * 192) / 3; };
  return MakeColorRef(static_cast<uint8_t>(grey(colour & 0xFF)), static_cast<uint8_t>(grey((colour >> 8) & 0xFF)),
                      static_cast<uint8_t>(grey((colour >> 16) & 0xFF)));
}

QPixmap ColourSwatch(ColorRef colour, bool current, bool grey, const QColor& menuColour) {
  QPixmap pixmap(kSwatchItemWidth, kSwatchItemHeight);
  pixmap.fill(menuColour);
  QPainter painter(&pixmap);
  if (current) DrawCheckMark(painter, 0, 3);
  const QRect swatch(12, 1, kSwatchItemWidth - 4 - 12, kSwatchItemHeight - 2);
  painter.fillRect(swatch, QColorOf(grey ? GreyedSwatchColour(colour) : colour));
  painter.setPen(grey ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  painter.end();
  return pixmap;
}

bool CurrentTextColour(ColorRef& colour) {
  MfsStyle style;
  if (CurrentSketch() == nullptr || !GetCurrentTextStyle(style) || style[kStyleRed] <= 0) return false;
  colour = TextColorOfStyle(style);
  return true;
}

void RefreshColourMenu(QMenu* menu) {
  if (menu == nullptr) return;
  ShowSwatchesFullSize(menu);
  FrontSketchScope scope;
  const Sketch* sketch = CurrentSketch();
  // A photo takes no colour: the items are offered only where a colour
  // changes something.
  const bool enabled = sketch != nullptr && (TextStyleEditOpen() || SelectionTakesColor());
  // The menu colours whole objects: outside a text edit it marks the colour
  // the selected objects share, not the colour of their captions.
  ColorRef current = 0;
  const bool known = TextStyleEditOpen() ? CurrentTextColour(current) : SelectionCommonColor(current);
  const QColor menuColour = menu->palette().color(QPalette::Window);
  for (QAction* action : menu->actions()) {
    const uint32_t command = action->data().toUInt();
    if (command < kFirstColorCommand || command >= kFirstColorCommand + kColorItemCount) continue;
    const ColorRef colour = CustomColorTable()[command - kFirstColorCommand];
    const bool isCurrent = known && (current & 0xFFFFFF) == (colour & 0xFFFFFF);
    action->setEnabled(enabled);
    action->setIcon(QIcon(ColourSwatch(colour, isCurrent, !enabled, menuColour)));
  }
}

}  // namespace vgp
