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

// A text is coloured from the menu like any other object: its swatch is
// ticked, and it is drawn in that colour.
TEST_F(ColourMenuMarksTest, ATextTakesTheColourChosenInTheMenuAndIsDrawnInIt) {
  QMenu* menu = ColourMenu();
  ASSERT_NE(menu, nullptr);
  Use(kTextTool);
  Click({300, 200});
  Type("HHHH");
  Use(kMoveArrowTool);
  Settle();
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  const Rect16 box = texts[0]->bounds;
  SelectAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  {
    SketchScope scope(Page());
    ASSERT_EQ(Selection_Count(), 1u);
    ASSERT_EQ(Page()->selectionHead, texts[0]);
  }
  constexpr int kRed = 1;
  const ColorRef red = CustomColorTable()[kRed];
  emit menu->aboutToShow();
  ASSERT_TRUE(menu->actions()[kRed]->isEnabled()) << "a selected text takes a colour";
  ChooseSwatch(menu, kRed);
  EXPECT_EQ(Ticked(menu), std::vector<int>{kRed});
  // Deselected, so that no selection mark covers the letters.
  SelectAt({5, 5});
  const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_GT(PixelsOf(shown, texts[0]->bounds, red), 10) << "the letters are drawn red";
}

// A measurement is coloured like a text: it shares the texts' colour class,
// and its caption is drawn in the colour chosen.
TEST_F(ColourMenuMarksTest, AMeasurementTakesTheColourChosenInTheMenuAndIsDrawnInIt) {
  QMenu* menu = ColourMenu();
  ASSERT_NE(menu, nullptr);
  Use(kSegmentTool);
  Click({200, 300});
  Click({450, 330});
  Use(kMoveArrowTool);
  Settle();
  SelectAt({325, 315});
  Row(34);  // Measure ▸ Length
  Settle();
  const std::vector<GObj*> measurements = Objects(kMeasurementKind);
  ASSERT_EQ(measurements.size(), 1u);
  const Rect16 box = measurements[0]->bounds;
  SelectAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  {
    SketchScope scope(Page());
    ASSERT_EQ(Selection_Count(), 1u);
    ASSERT_EQ(Page()->selectionHead, measurements[0]);
  }
  constexpr int kRed = 1;
  const ColorRef red = CustomColorTable()[kRed];
  emit menu->aboutToShow();
  ASSERT_TRUE(menu->actions()[kRed]->isEnabled()) << "a selected measurement takes a colour";
  ChooseSwatch(menu, kRed);
  EXPECT_EQ(Ticked(menu), std::vector<int>{kRed});
  SelectAt({5, 5});
  const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_GT(PixelsOf(shown, measurements[0]->bounds, red), 10) << "the measurement is drawn red";
}

}  // namespace
}  // namespace vgp::testing
