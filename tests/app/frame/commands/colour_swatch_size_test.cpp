// The colour menus show each swatch at its own 40 x 16 size, not squeezed into
// the style's small-icon square.

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>

#include "app/frame/commands/colour_menu.h"
#include "app/frame/menu_builder.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// The pixels of the colour that the menu's first item shows.
int ShownPixels(QMenu& menu, const QColor& colour) {
  menu.adjustSize();
  const QImage face = menu.grab(menu.actionGeometry(menu.actions()[0])).toImage();
  int count = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) count += QColor(face.pixel(x, y)) == colour ? 1 : 0;
  return count;
}

TEST(ColourSwatchSize, TheMenuShowsEachSwatchWhole) {
  testing::EnsureWidgetApplication();
  const ColorRef red = MakeColorRef(255, 0, 0);
  QMenu menu;
  menu.addAction(QIcon(ColourSwatch(red, false, false, menu.palette().color(QPalette::Window))), QString());
  ShowSwatchesFullSize(&menu);
  // The swatch's inside: 40 - 12 - 4 less its frame across, 16 - 2 less its frame down.
  EXPECT_GE(ShownPixels(menu, QColor(255, 0, 0)), (kSwatchItemWidth - 16 - 2) * (kSwatchItemHeight - 2 - 2));
  EXPECT_GE(menu.actionGeometry(menu.actions()[0]).height(), kSwatchItemHeight);
}

TEST(ColourSwatchSize, TheMenuBarsColourMenuShowsItsSwatchesWhole) {
  testing::EnsureWidgetApplication();
  QMenu menu;
  for (int i = 0; i < kColorItemCount; ++i) menu.addAction(QString())->setData(kFirstColorCommand + i);
  RefreshColourMenu(&menu);
  // Without a sketch the items are disabled; their grey swatches still show whole.
  for (QAction* action : menu.actions()) action->setEnabled(true);
  const ColorRef grey = GreyedSwatchColour(CustomColorTable()[0]);
  const QColor shown(static_cast<int>(grey & 0xFF), static_cast<int>((grey >> 8) & 0xFF),
                     static_cast<int>((grey >> 16) & 0xFF));
  EXPECT_GE(ShownPixels(menu, shown), (kSwatchItemWidth - 16 - 2) * (kSwatchItemHeight - 2 - 2));
}

}  // namespace
}  // namespace vgp
