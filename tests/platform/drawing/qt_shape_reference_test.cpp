// The shapes as the Qt port renders them, against small stored images. Set
// VGP_WRITE_REFERENCES=1 to write the images anew (then look at them before
// keeping them). Anti-aliased edges may differ a little between Qt versions,
// hence the tolerance per channel.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/shape_primitives.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

using testing::ExpectMatchesReference;
using testing::WorstChannelDifference;
// Taken from the shared support code, not set here, so the one-pixel test below measures against
// that same limit.
constexpr int kTolerance = testing::kReferenceTolerance;

constexpr double kPi = std::numbers::pi;

// Each call builds a new port, so no pixels or drawing state carry over from one shape to the
// next. The callback runs between BeginPortFrame and EndPortFrame, on a 32 by 32 buffer.
QImage Render(const std::function<void(QtGraphicsPort&)>& draw) {
  vgp::testing::EnsureGuiApplication();
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  scheme.contrast = 0x000000;
  scheme.second = 0x0000FF;
  port.SetColorScheme(scheme);
  port.clipRect = {0, 0, 32, 32};
  port.SetBackBufferSize(32, 32);
  port.BeginPortFrame(nullptr, nullptr);
  draw(port);
  port.EndPortFrame();
  // One fixed format, with alpha not premultiplied, whatever format the back buffer has.
  return port.BackBuffer().convertToFormat(QImage::Format_ARGB32);
}

const ShapePen kBlackPen{0xFF000000, 1.0f, ShapeDash::kSolid};

struct Reference {
  // Also the stored image's file name: "arrow" is compared with arrow.png, so renaming an entry
  // means renaming its image.
  const char* name;
  std::function<void(QtGraphicsPort&)> draw;
};

const Reference kReferences[] = {
    {"ellipse", [](QtGraphicsPort& p) { DrawEllipseInRect(p, kBlackPen, 4, 6, 28, 26); }},
    {"filled_pie", [](QtGraphicsPort& p) { FillPieInRect(p, ShapeBrush{0xFF0000FF}, 2, 2, 30, 30, 0, kPi / 2); }},
    {"arc_wide_pen",
     [](QtGraphicsPort& p) {
       DrawArcInRect(p, CreateDrawPen(0xFFFF0000, 3.0f, 2), 4, 4, 28, 28, 3 * kPi / 2, kPi / 2);
     }},
    {"program_dash",
     [](QtGraphicsPort& p) {
       // The line ends at x = 40, 8 pixels beyond the clip's right edge at 32, so it has to be cut
       // there.
       DrawClippedLine(p, {0, 8}, {40, 8}, CreateDrawPen(0xFF000000, 2.0f, 1));
     }},
    {"dotted",
     [](QtGraphicsPort& p) {
       DrawClippedLine(p, {2, 20}, {30, 20}, CreateDrawPen(0xFF000000, 2.0f, 0));
     }},
    {"rounded_rect",
     [](QtGraphicsPort& p) {
       // Alpha 0x80 is 128 of 255, so about half of the white background shows through the green.
       const ShapeBrush brush{0x8000FF00};
       DrawRoundedRect(p, 3, 3, 29, 29, 10, kBlackPen, &brush);
     }},
    {"arrow",
     [](QtGraphicsPort& p) {
       DrawArrowLine({4, 28}, {28, 4}, p, true, true, 8, kBlackPen);
     }},
    {"half_opaque_polygon",
     [](QtGraphicsPort& p) {
       // Joining every second corner makes the edges cross and wind twice around the middle, so
       // the image also pins the fill rule: odd-even filling would leave the centre white.
       const PointD star[5] = {{16, 2}, {25, 29}, {2, 12}, {30, 12}, {7, 29}};
       FillPolygonF(p, ShapeBrush{ArgbFromColorRef(0x0000FF, 0.5f)}, star);
     }},
};

TEST(QtShapeReferenceTest, ShapesMatchTheirStoredImages) {
  for (const Reference& reference : kReferences)
    ExpectMatchesReference(Render(reference.draw),
                           "/platform/drawing/reference/" + std::string(reference.name) + ".png");
}

// Guards the comparison itself: a shape moved by one pixel must not pass.
TEST(QtShapeReferenceTest, AShapeOffByAPixelFailsTheComparison) {
  const QImage a = Render([](QtGraphicsPort& p) { DrawRectF(p, kBlackPen, 4, 4, 20, 20); });
  // Same 16 by 16 size and pen, moved only in x, so the vertical edges alone must exceed the
  // tolerance.
  const QImage b = Render([](QtGraphicsPort& p) { DrawRectF(p, kBlackPen, 5, 4, 21, 20); });
  EXPECT_GT(WorstChannelDifference(a, b), kTolerance);
}

}  // namespace
}  // namespace vgp
