// Styled-text menu items: their measure, a laid-out tree left alone, the
// colours of selected, grayed and checked items, and the pop-up that opens
// with its current item under the point and answers the chosen item.

#include "dialogs/widgets/mfs_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <string>

#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/drawing/qt_system_fonts.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Both the widget application and the system font list must exist before a tree can be measured,
// so SetUp stops the test when the fonts cannot be enumerated.
class MfsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
  }
  // Measures the tree first, so the image is exactly one item large, then draws the item over
  // black so that a spot the drawing misses does not pass for the menu's background. The tree
  // stays the caller's to free. The check is an EXPECT because an ASSERT cannot be used in a
  // function that returns a value.
  static QImage Item(MfsNode* tree, const StyledItemLook& look) {
    int16_t width = 0;
    int16_t height = 0;
    EXPECT_TRUE(MeasureStyledItem(tree, width, height));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawStyledItem(painter, image.rect(), tree, look);
    painter.end();
    return image;
  }
  // Pixels within a small distance of the colour: text drawn at the menu
  // font's own pixel size is smoothed, and few of its pixels are pure ink.
  static int CountNear(const QImage& image, QRgb colour, int fromX, int toX) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = fromX; x < toX && x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // The tolerance holds for each channel by itself: against black ink a pixel of (48, 48,
        // 48) counts and one of (49, 0, 0) does not.
        n += std::abs(qRed(p) - qRed(colour)) <= 48 && std::abs(qGreen(p) - qGreen(colour)) <= 48 &&
                     std::abs(qBlue(p) - qBlue(colour)) <= 48
                 ? 1
                 : 0;
      }
    }
    return n;
  }
  // Counts exact matches only, from fromX up to but not including toX. Both sides carry a full
  // alpha byte, so whole values can be compared.
  static int CountColour(const QImage& image, QRgb colour, int fromX, int toX) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = fromX; x < toX && x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
  }
};

TEST_F(MfsMenuTest, AnItemIsTheCheckColumnAndTheTextWithFourAcrossAndSixDown) {
  MfsNode* tree = CreateTextNode(nullptr, u"sin(x)");
  int16_t width = 0;
  int16_t height = 0;
  ASSERT_TRUE(MeasureStyledItem(tree, width, height));
  EXPECT_GT(tree->width, 10);
  EXPECT_EQ(height, tree->ascent + tree->descent + 6);
  EXPECT_EQ(width, MenuCheckWidth() + tree->width + 4);
  // A tree already laid out is measured as it stands.
  ASSERT_EQ(tree->dirty, kMfsClean);
  // A width no layout would give this short text: 500 plus the four across makes the 504 below,
  // while a second layout would put the real width back.
  tree->width = 500;
  ASSERT_TRUE(MeasureStyledItem(tree, width, height));
  EXPECT_EQ(width, MenuCheckWidth() + 504);
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  // The pixels are not looked at; the drawing is made to show that it leaves the width of 500
  // alone too.
  DrawStyledItem(painter, image.rect(), tree, {});
  painter.end();
  EXPECT_EQ(tree->width, 500);
  EXPECT_FALSE(MeasureStyledItem(nullptr, width, height));
  FreeMfsNode(tree);
}

TEST_F(MfsMenuTest, SelectedGrayedAndCheckedItemsTakeTheirColours) {
  const QPalette palette = QApplication::palette("QMenu");
  const QRgb highlight = palette.color(QPalette::Highlight).rgb();
  const QRgb window = palette.color(QPalette::Window).rgb();
  const QRgb highlighted = palette.color(QPalette::HighlightedText).rgb();
  const QRgb gray = palette.color(QPalette::Disabled, QPalette::WindowText).rgb();
  const QRgb text = palette.color(QPalette::WindowText).rgb();
  // The two selected cases swap these colours between ink and notInk, so equal colours would be
  // asked for and forbidden at once.
  ASSERT_NE(gray, highlighted);
  MfsNode* tree = CreateTextNode(nullptr, u"HHHH");
  const int check = MenuCheckWidth();
  // The ink is looked for with the tolerance of CountNear, while notInk must not occur even once
  // as an exact match.
  struct Case {
    StyledItemLook look;
    QRgb background;
    QRgb ink;
    QRgb notInk;
  };
  // The third case has both marks set: selection decides the background and graying decides the
  // text.
  const Case cases[] = {
      {{false, false, false}, window, text, highlighted},
      {{true, false, false}, highlight, highlighted, gray},
      {{true, true, false}, highlight, gray, highlighted},
      {{false, true, true}, window, gray, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.look.selected << c.look.grayed << c.look.checked);
    const QImage image = Item(tree, c.look);
    // The bottom right corner is taken as a spot that the text and the check mark leave bare.
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), c.background);
    EXPECT_GT(CountNear(image, c.ink, check, image.width()), 4);
    EXPECT_EQ(CountColour(image, c.notInk, check, image.width()), 0);
    // The check mark stands left of the text, in the text's colour.
    EXPECT_EQ(CountColour(image, c.ink, 0, check) > 0, c.look.checked);
  }
  FreeMfsNode(tree);
}

// The context is the test's own non-const counter, so casting the const away and writing to it is
// allowed. The label takes a single digit, which fits items 0 to 9.
MfsNode* BuildNumberedItem(const void* context, int32_t item) {
  ++*static_cast<int*>(const_cast<void*>(context));
  return CreateTextNode(nullptr, u"item " + std::u16string(1, static_cast<char16_t>(u'0' + item)));
}

TEST_F(MfsMenuTest, ThePopUpPutsTheCheckedCurrentItemUnderThePointAndAnswersTheChosenOne) {
  int built = 0;
  const StyledPopupSource source{&BuildNumberedItem, &built};
  const QPoint at(300, 300);
  int checkedItem = 0;
  int top = 0;
  int expectedTop = 0;
  // TrackStyledPopupMenu returns only when the menu closes, so the timer is set before the call
  // and its body runs while the menu is open. What it finds is stored and compared afterwards.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<CMfsMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    for (QAction* action : actions)
      if (action->isChecked()) checkedItem = action->data().toInt();
    top = menu->pos().y();
    const int first = menu->actionGeometry(actions[0]).height();
    const int second = menu->actionGeometry(actions[1]).height();
    // The point should fall on the middle of the second row: with rows 20 high the top is 300 -
    // (20 + 10) = 270.
    expectedTop = at.y() - (first + second / 2);
    menu->setActiveAction(actions[2]);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // Item numbers start at 1: item 2 of 3 is current, and the third action, made active and
  // confirmed with Return, comes back as 3.
  EXPECT_EQ(TrackStyledPopupMenu(2, 3, source, at), 3);
  // Opening, placing and closing the menu together build each of the three items once.
  EXPECT_EQ(built, 3);
  EXPECT_EQ(checkedItem, 2);
  EXPECT_EQ(top, expectedTop);
}

}  // namespace
}  // namespace vgp
