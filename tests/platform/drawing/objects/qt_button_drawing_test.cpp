// Action button faces drawn on the Qt port with their captions through the
// styled-text engine: raised, pressed and as a ghost, against a small stored
// image. Set VGP_WRITE_REFERENCES=1 to write the image anew (then look at it
// before keeping it).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/drawing/objects/button_drawing.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_measuring_port.h"
#include "platform/drawing/qt_system_fonts.h"
#include "platform/drawing/render_context.h"
#include "platform/drawing/system_font_list.h"
#include "support/qt_port_frame.h"
#include "support/qt_test_application.h"
#include "tests_source_dir.h"

namespace vgp {
namespace {

constexpr int kWidth = 64;
constexpr int kRowHeight = 24;
constexpr int kHeight = 3 * kRowHeight;

class QtButtonDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vgp::testing::EnsureGuiApplication();
    ASSERT_TRUE(EnumerateSystemFonts());
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterObjectDrawing();
    SetDefaultViewMetrics();
    previousDrawer_ = SetObjectLabelDrawer(&DrawObjectLabel);
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    SetObjectLabelDrawer(previousDrawer_);
    ResetKindTable();
    SystemFonts().Reset(0);
  }

  // A red-tabbed button captioned "Go" in black, laid out at the row's top-left.
  GObj* Button(int row, int32_t runCount, uint8_t drawFlags) {
    GObj prototype{};
    GObj* object = CreateObjectRecord(kButtonKind, prototype);
    EXPECT_NE(object, nullptr);
    ButtonObject* button = ButtonOf(object);
    button->runningLink = kNotRunning;
    button->runCount = runCount;
    object->color = 0x0000FF;
    object->opacity = 1.0f;
    object->defined = 1;
    for (int i = 7; i <= 9; ++i) object->appearance.fields[i] = 1;
    object->label.level = kLabelLevelUser;
    EXPECT_EQ(StoreLabelText(object->label, u"Go"), 0);
    const int16_t top = static_cast<int16_t>(row * kRowHeight + 2);
    // The size Button_Layout gives a caption of 30 by 16.
    object->bounds = Rect16{4, top, 4 + 30 + 12 + 1, static_cast<int16_t>(top + 16 + 2 + 1)};
    object->drawFlags = drawFlags;
    // In the sketch's order, so that the sketch frees it.
    object->previousInOrder = sketch_->lastObject;
    object->nextInOrder = nullptr;
    (sketch_->lastObject ? sketch_->lastObject->nextInOrder : sketch_->firstObject) = object;
    sketch_->lastObject = object;
    buttons_.push_back(object);
    return object;
  }

  QImage Render() {
    return testing::DrawQtPortFrame(kWidth, kHeight, testing::WhitePageColorScheme(), [&](QtGraphicsPort& port) {
      port.FillPortBackground();
      for (GObj* b : buttons_) Button_Draw(b, &port);
    });
  }

  std::vector<GObj*> buttons_;
  testing::ScopedRecordingSketchServices services_;
  ObjectLabelDrawer previousDrawer_ = nullptr;
  Sketch* sketch_ = nullptr;
};

// The darkest grey within the rows' caption area (right of the colour tab).
int DarkestCaptionGrey(const QImage& image, const GObj* b) {
  int darkest = 255;
  const int x0 = b->bounds.left + 12, x1 = b->bounds.right - 4;
  for (int y = b->bounds.top + 4; y < b->bounds.bottom - 3; ++y) {
    for (int x = x0; x < x1; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

// Pixels whose darkness differs by more than a third of the range: glyph
// edges move a little between FreeType versions, a face drawn otherwise
// changes many pixels.
int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85) ++differing;
    }
  }
  return differing;
}

constexpr int kAllowedDifferingPixels = 12;

TEST_F(QtButtonDrawingTest, RaisedPressedAndGhostFacesDrawAsStored) {
  GObj* raised = Button(0, 0, 0);
  Button(1, 1, 0);
  GObj* ghost = Button(2, 0, kDrawFlagGhost);
  const QImage rendered = Render();

  // The ghost's caption is faded toward the white background: 15/20 of the
  // way for the colour, then drawn at half opacity.
  EXPECT_LT(DarkestCaptionGrey(rendered, raised), 96);
  EXPECT_GT(DarkestCaptionGrey(rendered, ghost), 180);

  const std::string path = std::string(VGP_TESTS_SOURCE_DIR) + "/platform/drawing/objects/reference/button_faces.png";
  if (std::getenv("VGP_WRITE_REFERENCES") != nullptr) {
    ASSERT_TRUE(rendered.save(QString::fromStdString(path)));
    return;
  }
  const QImage stored = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(stored.isNull()) << "missing " << path;
  ASSERT_EQ(stored.size(), rendered.size());
  EXPECT_LE(DifferingPixels(stored, rendered), kAllowedDifferingPixels);
}

// Whether at least nine in ten of the pixels from `from` to `to` (a row or a
// column, both ends included) are dark.
bool MostlyDark(const QImage& image, QPoint from, QPoint to) {
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  const int dx = to.x() > from.x() ? 1 : 0, dy = to.y() > from.y() ? 1 : 0;
  int dark = 0;
  for (int i = 0; i <= steps; ++i) dark += qGray(image.pixel(from.x() + i * dx, from.y() + i * dy)) < 128 ? 1 : 0;
  return dark * 10 >= (steps + 1) * 9;
}

// Printed, the face is laid out anew around the caption at the output's type
// size: the caption measured at the screen's size would leave the face a
// small stub at the corner with the caption running out of it.
TEST_F(QtButtonDrawingTest, AButtonPrintedAtThriceTheSizeFramesItsWholeCaption) {
  const MeasuringPortSource previous =
      SetMeasuringPortSource({[] { return AcquireMeasuringPort(nullptr); }, &ReleaseMeasuringPort});
  GObj* button = Button(0, 0, 0);
  Button_Layout(button);  // measured on the screen, as the sketch shows it
  const Rect16 screen = button->bounds;
  constexpr double kScale = 3.0;
  SetMfsPrintScale({true, kScale});
  ScaleViewMetrics(kScale, kScale);
  const QImage printed =
      testing::DrawQtPortFrame(4 * kWidth, 4 * kRowHeight, testing::WhitePageColorScheme(), [&](QtGraphicsPort& port) {
        port.FillPortBackground();
        RenderContext context(&port);
        context.scaledOutput.scale = kScale;
        context.scaledOutput.active = true;
        port.SetCurrentRenderContext(&context);
        KindDescriptorOf(button)->drawScaled(button, &port);
        port.SetCurrentRenderContext(nullptr);
      });
  SetMfsPrintScale({});
  SetDefaultViewMetrics();
  SetMeasuringPortSource(previous);
  EXPECT_EQ(button->bounds, screen);

  // Everything drawn lies within the face's outline: the box of all the
  // pixels drawn has the outline's four sides for its edges.
  int left = printed.width(), top = printed.height(), right = -1, bottom = -1;
  for (int y = 0; y < printed.height(); ++y) {
    for (int x = 0; x < printed.width(); ++x) {
      if (qGray(printed.pixel(x, y)) > 250) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GT(right, left);
  ASSERT_GT(bottom, top);
  // The face is about three times the screen's face.
  EXPECT_GE(right - left + 1, 3 * (screen.right - screen.left) - 12);
  EXPECT_TRUE(MostlyDark(printed, {left, top}, {right, top})) << "top";
  EXPECT_TRUE(MostlyDark(printed, {left, bottom}, {right, bottom})) << "bottom";
  EXPECT_TRUE(MostlyDark(printed, {left, top}, {left, bottom})) << "left";
  EXPECT_TRUE(MostlyDark(printed, {right, top}, {right, bottom})) << "right";
}

}  // namespace
}  // namespace vgp
