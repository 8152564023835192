// The menu bar's colour menu ticks the colour that the selected objects share,
// whatever they are, and nothing when their colours differ.

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>

#include "VGPCore/construction/sketch/selection.h"
#include "app/frame/commands/colour_menu.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class ColourMenuMarksTest : public ShellTest {
 protected:
  QMenu* ColourMenu() const {
    for (QMenu* menu : frame_->findChildren<QMenu*>()) {
      const QList<QAction*> actions = menu->actions();
      if (!actions.isEmpty() && actions.first()->data().toUInt() == kFirstColorCommand) return menu;
    }
    return nullptr;
  }
  // The swatches that show a tick, read from the menu as it opens.
  std::vector<int> Ticked(QMenu* menu) const {
    emit menu->aboutToShow();
    const QColor menuColour = menu->palette().color(QPalette::Window);
    std::vector<int> ticked;
    for (int i = 0; i < kColorItemCount; ++i) {
      QAction* action = menu->actions()[i];
      const ColorRef colour = CustomColorTable()[static_cast<size_t>(i)];
      const QImage shown = action->icon().pixmap(kSwatchItemWidth, kSwatchItemHeight).toImage();
      const QImage withTick = ColourSwatch(colour, true, !action->isEnabled(), menuColour).toImage();
      const QImage without = ColourSwatch(colour, false, !action->isEnabled(), menuColour).toImage();
      EXPECT_TRUE(shown == withTick || shown == without) << "swatch " << i << " shows neither form";
      if (shown == withTick) ticked.push_back(i);
    }
    return ticked;
  }
  void ChooseSwatch(QMenu* menu, int index) {
    emit menu->aboutToShow();
    menu->actions()[index]->trigger();
    Settle();
  }
};

TEST_F(ColourMenuMarksTest, TheMenuTicksTheColourTheSelectedObjectsShare) {
  QMenu* menu = ColourMenu();
  ASSERT_NE(menu, nullptr);
  Use(kPointTool);
  Click({150, 150});
  Use(kCompassTool);
  Click({400, 300});
  Click({470, 300});
  Use(kMoveArrowTool);
  Settle();

  // A circle alone, given a colour from the menu: its swatch alone is ticked.
  SelectAt({400, 370});
  {
    SketchScope scope(Page());
    ASSERT_EQ(Selection_Count(), 1u);
  }
  ChooseSwatch(menu, 3);
  EXPECT_EQ(Ticked(menu), std::vector<int>{3});

  // The free point takes another colour: alone, its own swatch is ticked...
  SelectAt({150, 150});
  ChooseSwatch(menu, 9);
  EXPECT_EQ(Ticked(menu), std::vector<int>{9});
  // ...and with the circle beside it the colours differ: nothing is ticked.
  SelectAt({400, 370}, true);
  {
    SketchScope scope(Page());
    ASSERT_EQ(Selection_Count(), 2u);
  }
  EXPECT_EQ(Ticked(menu), std::vector<int>{});
  // Given one colour together, that colour is ticked for both.
  ChooseSwatch(menu, 5);
  EXPECT_EQ(Ticked(menu), std::vector<int>{5});
  // With nothing selected there is nothing to tick.
  SelectAt({5, 5});
  EXPECT_EQ(Ticked(menu), std::vector<int>{});
}

}  // namespace
}  // namespace vgp::testing
