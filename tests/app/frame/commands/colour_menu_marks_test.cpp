// The menu bar's colour menu ticks the colour that the selected objects share,
// whatever they are, and nothing when their colours differ.

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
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

// How many pixels of the view inside the rectangle are near the colour.
int PixelsOf(const QImage& image, const Rect16& box, ColorRef colour) {
  const QColor want(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
  int count = 0;
  for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, image.height()); ++y) {
    for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, image.width()); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
          std::abs(c.blue() - want.blue()) < 40) {
        ++count;
      }
    }
  }
  return count;
}

// A text is coloured from the menu like any other object, and so are
// measurements, which share the texts' colour class: the red swatch is
// offered and then ticked, and the object is drawn red.
class ColourMenuObjectTest : public ColourMenuMarksTest {
 protected:
  void ExpectTakesRedFromTheMenu(int32_t kind) {
    QMenu* menu = ColourMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<GObj*> made = Objects(kind);
    ASSERT_EQ(made.size(), 1u);
    const Rect16 box = made[0]->bounds;
    SelectAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    {
      SketchScope scope(Page());
      ASSERT_EQ(Selection_Count(), 1u);
      ASSERT_EQ(Page()->selectionHead, made[0]);
    }
    constexpr int kRed = 1;
    const ColorRef red = CustomColorTable()[kRed];
    emit menu->aboutToShow();
    ASSERT_TRUE(menu->actions()[kRed]->isEnabled()) << "a selected object of kind " << kind << " takes a colour";
    ChooseSwatch(menu, kRed);
    EXPECT_EQ(Ticked(menu), std::vector<int>{kRed});
    // Deselected, so that no selection mark covers it.
    SelectAt({5, 5});
    const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(PixelsOf(shown, made[0]->bounds, red), 10) << "drawn red";
  }
};

TEST_F(ColourMenuObjectTest, ATextTakesTheColourChosenInTheMenuAndIsDrawnInIt) {
  Use(kTextTool);
  Click({300, 200});
  Type("HHHH");
  Use(kMoveArrowTool);
  Settle();
  ExpectTakesRedFromTheMenu(kTextKind);
}

TEST_F(ColourMenuObjectTest, AMeasurementTakesTheColourChosenInTheMenuAndIsDrawnInIt) {
  Use(kSegmentTool);
  Click({200, 300});
  Click({450, 330});
  Use(kMoveArrowTool);
  Settle();
  SelectAt({325, 315});
  Row(34);  // Measure ▸ Length
  Settle();
  ExpectTakesRedFromTheMenu(kMeasurementKind);
}

}  // namespace
}  // namespace vgp::testing
