// Traced pictures: the grid, the mesh's cells and their corner order, colour sampling, bands on the worker pool,
// the chain put back, and grids that do not fit their samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain_copy.h"
#include "VGPCore/kinds/picture_loci/mesh_hit_tests.h"
#include "VGPCore/kinds/picture_loci/mesh_outline.h"
#include "picture_locus_fixture.h"

namespace vgp::testing {
namespace {

TEST(PictureMeshGrid, ColumnsAndRowsFollowTheShapeAndTheCount) {
  struct Case {
    int32_t w, h, n;
    int32_t columns, rows;
    bool fits;
  };
  const Case cases[] = {
      {100, 50, 5000, 100, 50, true},  // one cell a pixel
      {100, 50, 1250, 50, 25, true},   // one cell for four pixels
      {20, 10, 200, 20, 10, true},     //
      {1000, 10, 5, 22, 1, false},     // long and thin: 22 columns of at least one row exceed 5 samples
      {10, 10, 0, 1, 1, false},        // a count of 0 still asks for one cell
      {0, 10, 5, 0, 0, false},         // no pixels, no grid
      {10, 10, -1, 0, 0, false},
  };
  for (const Case& c : cases) {
    const MeshGrid grid = MeshGridFor(c.w, c.h, c.n);
    EXPECT_EQ(grid.columns, c.columns) << c.w << "x" << c.h << " n " << c.n;
    EXPECT_EQ(grid.rows, c.rows) << c.w << "x" << c.h << " n " << c.n;
    EXPECT_EQ(MeshGridFits(grid, c.n), c.fits) << c.w << "x" << c.h << " n " << c.n;
  }
}

TEST(PictureMeshGrid, ToleranceClassesByValue) {
  EXPECT_EQ(ToleranceClassOf(0), 3);
  EXPECT_EQ(ToleranceClassOf(0.0005), 0);
  EXPECT_EQ(ToleranceClassOf(0.001), 0);
  EXPECT_EQ(ToleranceClassOf(0.1), 1);
  EXPECT_EQ(ToleranceClassOf(0.25), 1);
  EXPECT_EQ(ToleranceClassOf(0.6), 2);
  EXPECT_EQ(ToleranceClassOf(5), 2);
}

// A 20 x 10 picture four sketch units a pixel at (100, 200); the image is the
// midpoint of the pre-image and the origin, so vertex (i, j) lands on
// (50 + 2i, 100 + 2j).
class TracedPictureTest : public PictureLocusTest {
 protected:
  void SetUp() override {
    PictureLocusTest::SetUp();
    picture_ = FreePicture(Entry(20, 10, 0xFF336699), {4, 0, 100, 0, 4, 200});
    q_ = FreePoint(0, 0);
    traced_ = TracedPicture(picture_, q_);
    ASSERT_NE(traced_, nullptr);
  }
  GObj* picture_ = nullptr;
  GObj* q_ = nullptr;
  GObj* traced_ = nullptr;
};

TEST_F(TracedPictureTest, IsAMeshOfOneCellAPixelInItsSourcesColour) {
  EXPECT_EQ(traced_->constraint, kPictureImageRow);
  EXPECT_EQ(traced_->genus, kTransformedPictureGenus);
  EXPECT_EQ(Array(traced_).shape, kShapePictureMeshes);
  EXPECT_EQ(Array(traced_).sampleCount, 200);
  EXPECT_EQ(PictureLocus_ToleranceClass(traced_), 2);
  EXPECT_EQ(PictureLocus_SourcePicture(traced_), picture_);
  ASSERT_TRUE(traced_->defined);
  int32_t columns = 0, rows = 0;
  ASSERT_TRUE(PictureLocus_GridSize(traced_, columns, rows));
  EXPECT_EQ(columns, 20);
  EXPECT_EQ(rows, 10);
  EXPECT_EQ(traced_->bounds, (Rect16{50, 100, 91, 121}));
  for (const MeshCell& cell : Cells(traced_)) {
    EXPECT_EQ(cell.shown, 1);
    EXPECT_EQ(cell.colour, 0xFF336699u);
  }
}

TEST_F(TracedPictureTest, CornersRunFromTheUpperEdgeInOddRowsAndFromTheLowerInEven) {
  const std::vector<MeshCell> cells = Cells(traced_);
  // First row (1-based: odd): upper i, upper i + 1, lower i + 1, lower i.
  const MeshCell& first = cells[3];
  const int16_t odd[4][2] = {{56, 100}, {58, 100}, {58, 102}, {56, 102}};
  // Second row (even): lower i, lower i + 1, upper i + 1, upper i.
  const MeshCell& second = cells[20 + 3];
  const int16_t even[4][2] = {{56, 104}, {58, 104}, {58, 102}, {56, 102}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(first.corners[k][0], odd[k][0]) << k;
    EXPECT_EQ(first.corners[k][1], odd[k][1]) << k;
    EXPECT_EQ(second.corners[k][0], even[k][0]) << k;
    EXPECT_EQ(second.corners[k][1], even[k][1]) << k;
  }
}

TEST_F(TracedPictureTest, FollowsADragAndPutsTheChainBack) {
  const std::vector<ObjectState> before = ChainStates(traced_);
  Drag(q_, 20, 40);
  EXPECT_EQ(traced_->bounds, (Rect16{60, 120, 101, 141}));
  EXPECT_EQ(Cells(traced_)[0].corners[0][0], 60);
  // The pre-image point is where it was, and its image follows q alone.
  EXPECT_EQ(X(preImage_), -300);
  EXPECT_EQ(Y(preImage_), -300);
  EXPECT_EQ(X(image_), -140);
  EXPECT_FALSE(ChainRestored(before, traced_));  // q moved: the chain's image did too
  Resample(traced_);
}

TEST_F(TracedPictureTest, ColoursAreSampledOnlyWhenThePictureOrTheCountChanges) {
  // Pixels changed behind the object's back are not seen by a drag...
  PictureData* data = PictureTable_Get(PictureOf(picture_)->pictureHandle);
  std::fill(data->image->pixels.begin(), data->image->pixels.end(), 0xFF00FF00u);
  Drag(q_, 2, 2);
  EXPECT_EQ(Cells(traced_)[0].colour, 0xFF336699u);
  // ...a new picture is, and its colours are taken on one band.
  Picture_TakeHandle(PictureOf(picture_), Entry(20, 10, 0xFFFF0000u));
  RecomputeObject(traced_, nullptr, false);
  EXPECT_EQ(PictureLocus_LastBandCount(), 1);
  EXPECT_EQ(Cells(traced_)[5].colour, 0xFFFF0000u);
  // So is a new sample count.
  data = PictureTable_Get(PictureOf(picture_)->pictureHandle);
  std::fill(data->image->pixels.begin(), data->image->pixels.end(), 0x80000080u);
  ASSERT_TRUE(PointArray_SetSampleCount(traced_, 50));
  EXPECT_EQ(Cells(traced_)[0].colour, 0x80000080u);
}

TEST_F(TracedPictureTest, VerticesBeyondTheCoordinateLimitLeaveTheirCellsUndefined) {
  // Image x = 2u + 29990: columns up to u = 5 stay within 30000.
  Drag(q_, 59880, 0);
  ASSERT_TRUE(traced_->defined);
  const std::vector<MeshCell> cells = Cells(traced_);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)].shown, i < 5 ? 1 : 0) << i;
  Drag(q_, 80000, 0);
  EXPECT_FALSE(traced_->defined);
}

TEST_F(TracedPictureTest, AGridThatDoesNotFitItsSamplesLeavesTheObjectUndefined) {
  // A long thin picture: 22 columns of one row for 5 samples.
  Picture_TakeHandle(PictureOf(picture_), Entry(1000, 10, 0xFF000000u));
  PictureObject* picture = PictureOf(picture_);
  picture->pixelWidth = 1000;
  picture->pixelHeight = 10;
  ASSERT_TRUE(PointArray_SetSampleCount(traced_, 5));
  EXPECT_FALSE(traced_->defined);
  EXPECT_EQ(Array(traced_).sampleCount, 5);
}

TEST_F(TracedPictureTest, HitAndRectangleTestsFindTheCells) {
  EXPECT_EQ(HitTestAt(traced_, 57, 101), 1);
  EXPECT_EQ(HitTestAt(traced_, 45, 101), 0);
  const ClassDescriptor* kind = KindDescriptorOf(traced_);
  EXPECT_EQ(kind->intersectsRect(Rect16{80, 110, 200, 200}, traced_), 1);
  EXPECT_EQ(kind->intersectsRect(Rect16{0, 0, 40, 40}, traced_), 0);
}

TEST(PictureMeshHits, ChunksWithoutAHitAreSkippedAndTheLastPartialChunkCounts) {
  // 130 cells: two full chunks and a chunk of 2; only the last cell is shown.
  std::vector<MeshCell> cells(130, MeshCell{0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0});
  cells.back() = MeshCell{1, {{200, 200}, {210, 200}, {210, 210}, {200, 210}}, 0};
  EXPECT_TRUE(PictureMesh_HitCells(cells, SketchPoint{205, 205}));
  EXPECT_FALSE(PictureMesh_HitCells(cells, SketchPoint{5, 5}));  // hidden cells are not hit
  EXPECT_TRUE(PictureMesh_CellsMeetRect(cells, Rect16{205, 195, 215, 205}));
  EXPECT_FALSE(PictureMesh_CellsMeetRect(cells, Rect16{0, 0, 20, 20}));
}

struct RecordedLines {
  std::vector<std::vector<std::pair<float, float>>> lines;
  static void Op(int32_t op, void* batch, float x, float y, int32_t n) {
    auto& self = *static_cast<RecordedLines*>(batch);
    if (op == kPolylineBegin) {
      self.lines.emplace_back();
      self.lines.back().reserve(static_cast<size_t>(n));
      self.lines.back().emplace_back(x, y);
    } else if (op == kPolylineAdd) {
      self.lines.back().emplace_back(x, y);
    }
  }
};

TEST_F(TracedPictureTest, TheOutlineRunsAlongTheFirstAndLastRowsAndColumns) {
  RecordedLines outline;
  PictureLocus_DrawEdges(traced_, &RecordedLines::Op, &outline, false);
  ASSERT_EQ(outline.lines.size(), 4u);
  // Top edge, bottom edge, left edge, right edge.
  EXPECT_EQ(outline.lines[0].size(), 21u);
  EXPECT_EQ(outline.lines[0].front(), std::make_pair(50.0f, 100.0f));
  EXPECT_EQ(outline.lines[0].back(), std::make_pair(90.0f, 100.0f));
  EXPECT_EQ(outline.lines[1].front(), std::make_pair(50.0f, 120.0f));
  EXPECT_EQ(outline.lines[2].size(), 11u);
  EXPECT_EQ(outline.lines[2].back(), std::make_pair(50.0f, 120.0f));
  EXPECT_EQ(outline.lines[3].front(), std::make_pair(90.0f, 100.0f));
  // The full outline adds the middle and quarter lines of a mesh of more than five rows.
  RecordedLines full;
  PictureLocus_DrawEdges(traced_, &RecordedLines::Op, &full, true);
  EXPECT_EQ(full.lines.size(), 10u);
  // An undefined cell breaks a line in two.
  PictureLocus_Cells(traced_)[7].shown = 0;
  RecordedLines broken;
  PictureLocus_DrawEdges(traced_, &RecordedLines::Op, &broken, false);
  ASSERT_EQ(broken.lines.size(), 5u);
  EXPECT_EQ(broken.lines[0].size(), 8u);
  EXPECT_EQ(broken.lines[1].size(), 13u);
}

TEST_F(TracedPictureTest, AChainCopyClonesTheChainAndSharesTheRest) {
  ASSERT_TRUE(LocusChain_CanCopy(traced_));
  ListHandle copy = LocusChain_Copy(traced_);
  ASSERT_NE(copy, 0u);
  size_t count = 0;
  GObj* const* own = ParentsOf(traced_, &count);
  ASSERT_EQ(PointerList_Count(copy), count);
  const auto at = [&](size_t i) { return static_cast<GObj*>(PointerList_At(copy, i)); };
  EXPECT_EQ(at(1), own[1]);  // the source picture is shared
  for (size_t i = 2; i < count; ++i) {
    EXPECT_NE(at(i), own[i]) << i;
    EXPECT_EQ(at(i)->constraint, own[i]->constraint) << i;
  }
  EXPECT_EQ(at(0), at(count - 1));
  // The clones hang on one another: the copied midpoint on the copied segment.
  EXPECT_EQ(PointerList_At(at(count - 1)->parents, 0), at(count - 2));
  // Moving the copy's pre-image moves its image only.
  Locus_PlaceDriver(at(2), PointD{40, 60}, true);
  Locus_RecomputeChain(reinterpret_cast<GObj* const*>(PointerList_Items(copy, &count)), count - 1, 3);
  EXPECT_EQ(PointPosition(at(count - 1)).x, 20);
  EXPECT_EQ(PointPosition(image_).x, -150);
  LocusChain_FreeCopy(traced_, &copy);
  EXPECT_EQ(copy, 0u);
}

// The image of P is where the vertical through P meets the circle about O
// through P below the horizontal through O: the plane folded along it.
class FoldedPictureTest : public PictureLocusTest {};

TEST_F(FoldedPictureTest, TheFoldTestDropsCellsAcrossTheFoldAndToleranceZeroKeepsThemOverlapping) {
  GObj* o = FreePoint(0, 300);
  GObj* horizontal = Line(o, FreePoint(100, 300));
  // 20 x 10 pixels four units each from y = 282: the fold at y = 300 cuts cell row 4 in half.
  GObj* picture = FreePicture(Entry(20, 10, 0xFF808080), {4, 0, 100, 0, 4, 282});
  preImage_ = FreePoint(150, 250);
  GObj* vertical = Build(5, {preImage_, horizontal});
  GObj* circle = Circle(o, preImage_);
  // The root below the fold: the other one is the pre-image itself.
  image_ = Build(kLineCircleSecondRow, {vertical, circle});
  ASSERT_NE(image_, preImage_);
  ASSERT_TRUE(vertical && circle && image_ && image_->defined);
  int32_t error = 0;
  GObj* traced = Locus_CreateTransformed(picture, image_, preImage_, false, error);
  ASSERT_NE(traced, nullptr) << error;
  const auto rowShown = [&](int32_t row) {
    int32_t shown = 0;
    for (int32_t i = 0; i < 20; ++i) shown += PictureLocus_Cells(traced)[static_cast<size_t>(row * 20 + i)].shown;
    return shown;
  };
  for (int32_t row = 0; row < 10; ++row) EXPECT_EQ(rowShown(row), row == 4 ? 0 : 20) << row;
  // Without the fold test the cells across the fold stay, flat, and the
  // cells beyond it lie over those before it.
  ASSERT_TRUE(PictureLocus_SetToleranceClass(traced, 3));
  RecomputeObject(traced, nullptr, false);
  for (int32_t row = 0; row < 10; ++row) EXPECT_EQ(rowShown(row), 20) << row;
  const MeshCell& before = PictureLocus_Cells(traced)[3 * 20];
  const MeshCell& beyond = PictureLocus_Cells(traced)[5 * 20];
  int16_t beforeTop = before.corners[0][1], beyondTop = beyond.corners[0][1];
  for (int k = 1; k < 4; ++k) {
    beforeTop = std::min(beforeTop, before.corners[k][1]);
    beyondTop = std::min(beyondTop, beyond.corners[k][1]);
  }
  EXPECT_EQ(beforeTop, beyondTop);
}

// A picture of 200 x 100 pixels traced with 20,000 cells asks for 19 bands.
class BandedPictureTest : public PictureLocusTest {};

TEST_F(BandedPictureTest, CellsAreTheSameWithOneBandAndWithMany) {
  GObj* picture = FreePicture(Entry(200, 100, 0xFF204060), {1, 0.25, 10, -0.25, 1, 300});
  GObj* q = FreePoint(7, 3);
  GObj* traced = TracedPicture(picture, q);
  ASSERT_NE(traced, nullptr);
  ASSERT_EQ(Array(traced).sampleCount, 20000);
  PictureLocus_LimitBands(1);
  Drag(q, 31, 17);
  ASSERT_EQ(PictureLocus_LastBandCount(), 1);
  const std::vector<MeshCell> single = Cells(traced);
  const Rect16 singleBounds = traced->bounds;
  PictureLocus_LimitBands(0);
  const std::vector<ObjectState> before = ChainStates(traced);
  RecomputeObject(traced, nullptr, false);
  EXPECT_TRUE(ChainRestored(before, traced));
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(PictureLocus_LastBandCount(), 1);
  }
  EXPECT_TRUE(SameCells(Cells(traced), single));
  EXPECT_EQ(traced->bounds, singleBounds);
}

}  // namespace
}  // namespace vgp::testing
