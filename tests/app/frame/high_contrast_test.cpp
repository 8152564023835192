// Which palettes ask for high contrast, and how the high-contrast images take
// the palette's colours.

#include "app/frame/high_contrast.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Builds a palette whose Window and Button share one face colour and whose two text roles share
// another. The two-argument setColor covers the active, inactive and disabled groups alike; roles
// not set here keep the default palette's colours.
QPalette Faces(QColor face, QColor text) {
  QPalette palette;
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  return palette;
}

TEST(HighContrastPalette, OnlyPureFacesWithStrongTextsAskForIt) {
  // The application must exist before a style is created or a default palette is read.
  testing::EnsureWidgetApplication();
  struct Case {
    const char* name;
    QPalette palette;
    bool asks;
  };
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  // Differs from the accepted white-on-black case in its Button role alone, so a pure Window face
  // by itself is shown not to be enough.
  QPalette mixed = Faces(Qt::black, Qt::white);
  mixed.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  const Case cases[] = {
      {"the Fusion style's own", fusion->standardPalette(), false},
      {"a dark grey theme", Faces(QColor(0x35, 0x35, 0x35), Qt::white), false},
      {"a light grey theme", Faces(QColor(0xef, 0xef, 0xef), Qt::black), false},
      {"white on black", Faces(Qt::black, Qt::white), true},
      {"black on white", Faces(Qt::white, Qt::black), true},
      {"yellow on black", Faces(Qt::black, QColor(255, 255, 0)), true},
      {"grey text on white: too weak", Faces(Qt::white, QColor(0x90, 0x90, 0x90)), false},
      {"a pure window but grey buttons", mixed, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PaletteAsksHighContrast(c.palette), c.asks) << c.name;
}

// The ratio is the same whichever colour comes first. By the WCAG formula black and white give (1
// + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
TEST(HighContrastPalette, ContrastRatiosRunFromOneToTwentyOne) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST(HighContrastColours, BlackBecomesTheInkWhiteTheGroundAndTransparencyStays) {
  QImage glyph(4, 1, QImage::Format_ARGB32);
  glyph.setPixel(0, 0, qRgba(0, 0, 0, 255));
  glyph.setPixel(1, 0, qRgba(255, 255, 255, 255));
  glyph.setPixel(2, 0, qRgba(0, 0, 0, 90));  // a light interior
  glyph.setPixel(3, 0, qRgba(0, 0, 0, 0));
  // Neither colour is black or white, so a pixel left unmapped would fail the checks below.
  const QColor ink(255, 255, 0);
  const QColor ground(0, 0, 64);
  const QImage mapped = MapHighContrastColours(glyph, ink, ground);
  EXPECT_EQ(mapped.pixel(0, 0), qRgba(255, 255, 0, 255));
  EXPECT_EQ(mapped.pixel(1, 0), qRgba(0, 0, 64, 255));
  // The interior takes the ink's colour but keeps its own alpha of 90.
  EXPECT_EQ(mapped.pixel(2, 0), qRgba(255, 255, 0, 90));
  // Only alpha is compared, since the colour of a fully transparent pixel is never seen.
  EXPECT_EQ(qAlpha(mapped.pixel(3, 0)), 0);
}

}  // namespace
}  // namespace vgp
