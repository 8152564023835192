// The draw slots of traced pictures: the mesh within the view, and the outline of a highlighted or selected mesh.

#include "platform/drawing/objects/picture_locus_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/kinds/picture_loci/picture_locus_fixture.h"
#include "platform/drawing/mesh/mesh_renderer.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

// Matches only at the start of a recorded call: rfind with position 0 can succeed nowhere else, so
// the coordinates and pen that follow the name do not matter.
size_t Count(const RecordingPort& port, const char* prefix) {
  return static_cast<size_t>(std::count_if(port.calls.begin(), port.calls.end(),
                                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

class PictureLocusDrawingTest : public PictureLocusTest {
 protected:
  void SetUp() override {
    PictureLocusTest::SetUp();
    // Saved before the assertion below can fail: TearDown runs even then, and puts this value back
    // for the tests that follow.
    savedRenderer_ = MeshRendererInUse();
    // With no mesh renderer installed, the cells reach the port as polygon fills that can be
    // counted.
    InstallMeshRenderer(nullptr);
    // A 20 by 10 picture gives 20 * 10 = 200 cells, the fill count the tests expect.
    traced_ = TracedPicture(FreePicture(Entry(20, 10, 0xFF336699), {4, 0, 100, 0, 4, 200}), FreePoint(0, 0));
    ASSERT_NE(traced_, nullptr);
    port_.viewRect = {0, 0, 800, 600};
  }
  void TearDown() override {
    InstallMeshRenderer(savedRenderer_);
    PictureLocusTest::TearDown();
  }
  MeshRenderRoutine savedRenderer_ = nullptr;
  GObj* traced_ = nullptr;
  RecordingPort port_;
};

TEST_F(PictureLocusDrawingTest, EveryCellIsFilledAndAPlainMeshHasNoOutline) {
  PictureLocus_DrawSamples(&port_, traced_);
  EXPECT_EQ(Count(port_, "shape-fill-polygon"), 200u);
  EXPECT_EQ(Count(port_, "shape-polyline"), 0u);
}

TEST_F(PictureLocusDrawingTest, AHighlightedMeshShowsItsOutlineUnlessAnotherFlagIsSet) {
  SetDrawFlags(traced_, kDrawFlagHighlighted);
  PictureLocus_DrawSamples(&port_, traced_);
  EXPECT_EQ(Count(port_, "shape-polyline"), 4u);
  // The port keeps adding to its calls; uncleared, the first pass's 4 polylines and 200 fills
  // would be counted again.
  port_.calls.clear();
  SetDrawFlags(traced_, kDrawFlagHighlighted | kDrawFlagDimmed);
  PictureLocus_DrawSamples(&port_, traced_);
  EXPECT_EQ(Count(port_, "shape-polyline"), 0u);
  EXPECT_EQ(Count(port_, "shape-fill-polygon"), 200u);
  SetDrawFlags(traced_, 0);
}

TEST_F(PictureLocusDrawingTest, AMeshOutsideTheViewDrawsNothing) {
  port_.viewRect = {300, 300, 500, 500};
  // Highlighted, so that an empty record shows the outline is skipped along with the cells.
  SetDrawFlags(traced_, kDrawFlagHighlighted);
  PictureLocus_DrawSamples(&port_, traced_);
  EXPECT_TRUE(port_.calls.empty());
  SetDrawFlags(traced_, 0);
}

TEST_F(PictureLocusDrawingTest, TheSelectedMeshDrawsItsFullOutline) {
  PictureLocus_DrawSamplesSelected(&port_, traced_);
  // Ten polylines against the highlight's four, with no draw flag set and no cell filled.
  EXPECT_EQ(Count(port_, "shape-polyline"), 10u);
  EXPECT_EQ(Count(port_, "shape-fill-polygon"), 0u);
}

}  // namespace
}  // namespace vgp::testing
