// The Qt mesh renderer: quads filled with the port's painter against a small stored image, the opacity applied to
// each quad's alpha, and the OpenGL preference falling back to the same fill where no context can be had. Set
// VGP_WRITE_REFERENCES=1 to write the image anew (then look at it before keeping it).

#include "platform/drawing/mesh/qt_mesh_renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "mesh_test_quads.h"
#include "platform/drawing/mesh/qt_mesh_back_buffer.h"
#include "platform/drawing/qt_graphics_port.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

using testing::ExpectMatchesReference;
using testing::WorstChannelDifference;

QImage Render(const MeshDrawRequest& request, bool* drew = nullptr) {
  testing::EnsureGuiApplication();
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.clipRect = {0, 0, 40, 40};
  port.SetBackBufferSize(40, 40);
  port.BeginPortFrame(nullptr, nullptr);
  const bool done = RenderMeshOnQtPort(port, request);
  if (drew) *drew = done;
  port.EndPortFrame();
  return port.BackBuffer().convertToFormat(QImage::Format_ARGB32);
}

class QtMeshRendererTest : public ::testing::Test {
 protected:
  // The back buffer is process-wide: each test starts with it untried.
  void TearDown() override { MeshBackBuffer_Destroy(); }
};

TEST_F(QtMeshRendererTest, QuadsAreFilledInTheirColoursWithoutSmoothing) {
  std::vector<MeshQuad> quads =
      testing::GridQuads(3, 3, 10, 5, 5, {0xFFFF0000, 0xFF00A000, 0xFF0000FF, 0x80000000, 0xFFFFC000});
  quads[4].shown = 0;
  // A bent quad, as a mapping makes them.
  quads[8].corners[2][0] = 38;
  quads[8].corners[2][1] = 38;
  bool drew = false;
  const QImage image = Render({{quads, 3}, Rect16{5, 5, 39, 39}, 1.0f, kMeshAccelerationCpuBatches}, &drew);
  EXPECT_TRUE(drew);
  ExpectMatchesReference(image, "/platform/drawing/reference/mesh_quads.png");
  // The hidden quad leaves the background.
  EXPECT_EQ(image.pixel(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(10, 10), 0xFFFF0000u);
}

// A mesh finer than the screen, as a traced picture under a shrinking map
// makes it: 4 cells a pixel each way, corners rounded to whole units, so most
// cells are a point or a line. The renderer leaves those out; the picture must
// be the one every cell filled in turn gives.
TEST_F(QtMeshRendererTest, CellsFinerThanAPixelGiveThePictureOfEveryCellFilled) {
  std::vector<MeshQuad> quads;
  constexpr int kCells = 120;
  const auto at = [](int i, int j) {
    const double x = 5 + 0.25 * i + 0.06 * j, y = 5 + 0.25 * j + 0.03 * i;
    return std::pair<int16_t, int16_t>{static_cast<int16_t>(std::floor(x + 0.5)),
                                       static_cast<int16_t>(std::floor(y + 0.5))};
  };
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const auto ul = at(i, j), ur = at(i + 1, j), lr = at(i + 1, j + 1), ll = at(i, j + 1);
      MeshQuad q{1, {}, 0xFF000000u | uint32_t(i * 2) << 16 | uint32_t(j * 2) << 8 | uint32_t((i + j) & 0xFF)};
      const std::pair<int16_t, int16_t> order[4] = {ul, ur, lr, ll};
      for (int k = 0; k < 4; ++k) q.corners[k][0] = order[k].first, q.corners[k][1] = order[k].second;
      quads.push_back(q);
    }
  }
  const QImage image = Render({{quads, kCells}, Rect16{0, 0, 40, 40}, 1.0f, kMeshAccelerationCpuBatches});

  QImage expected(40, 40, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::white);
  QPainter painter(&expected);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  int lines = 0;
  for (const MeshQuad& q : quads) {
    QPoint corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = QPoint(q.corners[k][0], q.corners[k][1]);
    const QPolygon polygon(QList<QPoint>(corners, corners + 4));
    if (polygon.boundingRect().width() == 1 || polygon.boundingRect().height() == 1) ++lines;
    painter.setBrush(QColor::fromRgba(q.colour));
    painter.drawConvexPolygon(corners, 4);
  }
  painter.end();
  EXPECT_GT(lines, kCells * kCells / 2) << "the mesh is mostly cells of no area";
  EXPECT_EQ(image, expected.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(QtMeshRendererTest, TheDrawOpacityScalesEveryQuadsAlpha) {
  const std::vector<MeshQuad> quads = testing::GridQuads(2, 2, 10, 10, 10, {0xFF0000FF});
  const QImage image = Render({{quads, 2}, Rect16{10, 10, 30, 30}, 0.5f, kMeshAccelerationCpuBatches});
  const QRgb pixel = image.pixel(15, 15);
  EXPECT_EQ(qBlue(pixel), 255);
  EXPECT_NEAR(qRed(pixel), 128, 2);
  EXPECT_NEAR(qGreen(pixel), 128, 2);
}

TEST_F(QtMeshRendererTest, TheOpenGlPreferenceGivesTheSamePicture) {
  // Offscreen test runs have no OpenGL context: the painter fills instead;
  // where a context exists the back buffer must give the same pixels.
  const std::vector<MeshQuad> quads = testing::GridQuads(3, 2, 10, 4, 8, {0xFF2060A0});
  const MeshDrawRequest cpu{{quads, 3}, Rect16{4, 8, 34, 28}, 1.0f, kMeshAccelerationCpuBatches};
  MeshDrawRequest gl = cpu;
  gl.acceleration = kMeshAccelerationOpenGl;
  bool drew = false;
  const QImage viaPreference = Render(gl, &drew);
  EXPECT_TRUE(drew);
  EXPECT_NE(MeshBackBuffer_State(), MeshBackBufferState::kNotTried);
  EXPECT_LE(WorstChannelDifference(viaPreference, Render(cpu)), testing::kReferenceTolerance);
  EXPECT_EQ(viaPreference.pixel(20, 18), 0xFF2060A0u);
}

TEST_F(QtMeshRendererTest, APortWithoutAPainterLeavesTheMeshToTheGenericFill) {
  testing::EnsureGuiApplication();
  QtGraphicsPort idle;
  const std::vector<MeshQuad> quads = testing::GridQuads(1, 1, 10, 0, 0, {0xFF000000});
  EXPECT_FALSE(RenderMeshOnQtPort(idle, {{quads, 1}, Rect16{0, 0, 10, 10}, 1.0f, kMeshAccelerationCpuBatches}));
}

}  // namespace
}  // namespace vgp
