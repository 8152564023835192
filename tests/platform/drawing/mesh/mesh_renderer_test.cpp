// The mesh renderer seam: the generic fill through the port's shape calls, alpha times opacity, and an installed
// renderer taking over or declining.

#include "platform/drawing/mesh/mesh_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mesh_test_quads.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Draws small grids of quads through DrawMeshQuads and counts the polygon fills that reach a
// recording port, which shows whether the generic fill or an installed renderer did the work. The
// installed renderer is process-wide state, so the fixture saves it before each test and puts it
// back afterwards. The alpha arithmetic is checked separately, without a port.
size_t FillCount(const testing::RecordingPort& port) {
  return static_cast<size_t>(std::count_if(port.calls.begin(), port.calls.end(), [](const std::string& call) {
    return call.rfind("shape-fill-polygon", 0) == 0;
  }));
}

class MeshRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = MeshRendererInUse(); }
  void TearDown() override { InstallMeshRenderer(saved_); }
  MeshRenderRoutine saved_ = nullptr;
};

// Only the alpha byte changes, and its fraction is dropped: 255 x 0.5 = 127.5 becomes 0x7F, while
// 128 x 0.5 is exactly 0x40. The colour bytes survive even at opacity 0.
TEST_F(MeshRendererTest, AlphaIsTheQuadsTimesTheOpacityTruncated) {
  EXPECT_EQ(MeshQuadArgb(0xFF112233, 1.0f), 0xFF112233u);
  EXPECT_EQ(MeshQuadArgb(0xFF112233, 0.5f), 0x7F112233u);
  EXPECT_EQ(MeshQuadArgb(0x80112233, 0.5f), 0x40112233u);
  EXPECT_EQ(MeshQuadArgb(0xFF112233, 0.0f), 0x00112233u);
}

TEST_F(MeshRendererTest, WithoutARendererEveryShownQuadIsFilledOnThePort) {
  InstallMeshRenderer(nullptr);
  std::vector<MeshQuad> quads = testing::GridQuads(3, 2, 10, 0, 0, {0xFF0000FF});
  quads[4].shown = 0;
  quads[5].colour = 0x00FFFFFF;  // fully transparent: nothing to fill
  testing::RecordingPort port;
  DrawMeshQuads(port, {{quads, 3}, Rect16{0, 0, 30, 20}, 1.0f, kMeshAccelerationCpuBatches});
  // Of the 3 x 2 = 6 quads, number 4 is hidden and number 5 has alpha 0, which leaves 4 fills.
  EXPECT_EQ(FillCount(port), 4u);
  port.calls.clear();
  // An empty region draws nothing at all.
  DrawMeshQuads(port, {{quads, 3}, kEmptyRect16, 1.0f, kMeshAccelerationCpuBatches});
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(MeshRendererTest, AnInstalledRendererDrawsOrLetsTheGenericFillDraw) {
  // Static, so that the lambda can use both without a capture, and the test can change the answer
  // between two draws while the same renderer stays installed.
  static int calls = 0;
  static bool answer = true;
  InstallMeshRenderer([](GraphicsPort&, const MeshDrawRequest&) {
    ++calls;
    return answer;
  });
  const std::vector<MeshQuad> quads = testing::GridQuads(2, 1, 10, 0, 0, {0xFF00FF00});
  testing::RecordingPort port;
  DrawMeshQuads(port, {{quads, 2}, Rect16{0, 0, 20, 10}, 1.0f, kMeshAccelerationOpenGl});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FillCount(port), 0u);
  // A renderer that returns false is still asked first, so the call count rises to 2, and then
  // both quads are filled on the port.
  answer = false;
  DrawMeshQuads(port, {{quads, 2}, Rect16{0, 0, 20, 10}, 1.0f, kMeshAccelerationOpenGl});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(FillCount(port), 2u);
}

}  // namespace
}  // namespace vgp
