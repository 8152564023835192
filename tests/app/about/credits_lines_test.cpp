// The credit lines: their texts and placeholders, the layout string, the row
// opacities and the alpha rule of the faded layer.

#include "app/about/credits_lines.h"

#include <gtest/gtest.h>

#include <QColor>

#include "VGPCore/text/styled/mfs_print.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// The tree written back as styled text: its text runs appear as they stand.
std::u16string PlainOf(const MfsNode* tree) { return PrintMfs(tree); }

TEST(CreditsLayout, ReadsEightNumbersInTheirOrder) {
  const CreditsLayout layout = ParseCreditsLayout(u"140 30 310 265 130 20 540 580", QSize(580, 330));
  EXPECT_EQ(layout.top, 140);
  EXPECT_EQ(layout.left, 30);
  EXPECT_EQ(layout.bottom, 310);
  EXPECT_EQ(layout.alignRight, 265);
  EXPECT_EQ(layout.upperBound, 130);
  EXPECT_EQ(layout.fadeBand, 20);
  EXPECT_EQ(layout.rightAbout, 540);
  EXPECT_EQ(layout.rightOther, 580);
}

TEST(CreditsLayout, FallsBackToTheShrunkClientRectangleWhenTheTextIsShort) {
  for (std::u16string_view text :
       {u"", u"140 30 310 265 130 20 540", u"a b c d e f g h", u"140 30 310 x 130 20 540 580"}) {
    const CreditsLayout layout = ParseCreditsLayout(text, QSize(400, 300));
    EXPECT_EQ(layout.left, 10) << std::string(text.begin(), text.end());
    EXPECT_EQ(layout.top, 10);
    EXPECT_EQ(layout.bottom, 290);
    EXPECT_EQ(layout.alignRight, 390);
    EXPECT_EQ(layout.rightAbout, 390);
    EXPECT_EQ(layout.rightOther, 390);
    EXPECT_EQ(layout.upperBound, 280);
    EXPECT_EQ(layout.fadeBand, 0);
  }
}

TEST(CreditsLine, LineZeroResolvesTheNameVersionEditionAndBuild) {
  MfsNode* line = CreditsLine(0);
  ASSERT_NE(line, nullptr);
  const std::u16string text = PlainOf(line);
  FreeMfsNode(line);
  // Placeholder 1 is the name line with the version inside it, 4 the edition, 2 the build.
  EXPECT_NE(text.find(u"Quillory"), std::u16string::npos);
  EXPECT_NE(text.find(u"5.06"), std::u16string::npos);
  EXPECT_NE(text.find(u"中文版"), std::u16string::npos);
  EXPECT_NE(text.find(u"1074"), std::u16string::npos);
}

TEST(CreditsLine, EveryLineReadsAndNoneBeyondTheSixth) {
  for (int n = 0; n < kCreditLineCount; ++n) {
    MfsNode* line = CreditsLine(n);
    EXPECT_NE(line, nullptr) << n;
    if (line) {
      EXPECT_FALSE(PlainOf(line).empty()) << n;
    }
    FreeMfsNode(line);
  }
  EXPECT_EQ(CreditsLine(6), nullptr);
  EXPECT_EQ(CreditsLine(-1), nullptr);
}

TEST(CreditsRowOpacity, RampsThroughBothBandsAndIsScaled) {
  struct Case {
    int i, h, band, expected;
  };
  // h = 170, b = 20: the top band rises from 0, the bottom band falls to 0.
  const Case cases[] = {
      {0, 170, 20, 0},
      {1, 170, 20, static_cast<int>(12 * 0.72)},    // 255 / 20 = 12
      {10, 170, 20, static_cast<int>(127 * 0.72)},  // 2550 / 20
      {19, 170, 20, static_cast<int>(242 * 0.72)},
      {20, 170, 20, static_cast<int>(255 * 0.72)},
      {149, 170, 20, static_cast<int>(255 * 0.72)},
      {150, 170, 20, static_cast<int>((170 * 255 - 150 * 255 - 255) / 20 * 0.72)},
      {169, 170, 20, 0},
      {0, 170, 0, static_cast<int>(255 * 0.72)},  // no bands
      {169, 170, 0, static_cast<int>(255 * 0.72)},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditsRowOpacity(c.i, c.h, c.band), c.expected) << c.i << " of " << c.h;
}

TEST(CreditsAlphaLayer, BlackTextBecomesOpaqueByRowAndNothingOutsideTheRectangle) {
  testing::EnsureWidgetApplication();
  QImage white(100, 80, QImage::Format_RGB32);
  white.fill(Qt::white);
  for (int y = 0; y < 80; ++y) {
    white.setPixel(50, y, qRgb(0, 0, 0));
    white.setPixel(51, y, qRgb(128, 128, 128));
    white.setPixel(5, y, qRgb(0, 0, 0));  // left of the rectangle
  }
  const QRect rect(10, 20, 80, 40);
  const QImage layer = CreditsAlphaLayer(white, rect, 10);
  ASSERT_EQ(layer.format(), QImage::Format_ARGB32_Premultiplied);
  // White stays transparent; outside the rectangle everything is transparent.
  EXPECT_EQ(qAlpha(layer.pixel(30, 40)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(5, 40)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(50, 10)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(50, 70)), 0);
  // The middle rows: black at full row opacity, grey at half of it, both black.
  const int full = CreditsRowOpacity(20, 40, 10);
  EXPECT_EQ(qAlpha(layer.pixel(50, 40)), 255 * full / 255);
  EXPECT_EQ(qAlpha(layer.pixel(51, 40)), (255 - 128) * full / 255);
  EXPECT_EQ(qRed(layer.pixel(50, 40)), 0);
  // The first row of the rectangle is in the top band: transparent; row 5 half way.
  EXPECT_EQ(qAlpha(layer.pixel(50, 20)), 0);
  EXPECT_EQ(qAlpha(layer.pixel(50, 25)), CreditsRowOpacity(5, 40, 10));
  EXPECT_EQ(qAlpha(layer.pixel(50, 59)), 0);
}

}  // namespace
}  // namespace vgp
