// Walking the row and column lines of a traced picture's mesh into polyline batches.

#include "VGPCore/kinds/picture_loci/mesh_outline.h"

#include <vector>

namespace vgp {

namespace {

// Turns a grid of mesh cells into polylines for a batch callback. MeshOutline_Walk chooses the
// rows and columns to follow and how far across the cell the line lies; RowLine and ColumnLine
// then collect points from the shown cells along it. CornersOf evens out the alternating corner
// order of the rows, so the line code can speak of upper and lower edges. One LineFeed serves all
// lines in turn, so a line must end with Break or its points would run into the next one.
struct EdgePoint {
  float x;
  float y;
};

EdgePoint CornerOf(const MeshCell& cell, int k) { return {float(cell.corners[k][0]), float(cell.corners[k][1])}; }

EdgePoint Lerp(EdgePoint a, EdgePoint b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

// A cell's corners by place, whichever edge its row leads with.
struct CellCorners {
  EdgePoint upperLeft, upperRight, lowerRight, lowerLeft;
};

CellCorners CornersOf(const MeshCell& cell, int32_t row) {
  // Odd rows are stored lower edge first, so corner 0 is the lower left there and corner 3 the
  // upper left.
  if (row % 2 == 0) return {CornerOf(cell, 0), CornerOf(cell, 1), CornerOf(cell, 2), CornerOf(cell, 3)};
  return {CornerOf(cell, 3), CornerOf(cell, 2), CornerOf(cell, 1), CornerOf(cell, 0)};
}

// Collects one line's runs and hands each to the batch.
class LineFeed {
 public:
  LineFeed(PolylineBatchCallback op, void* batch) : op_(op), batch_(batch) {}
  void Add(EdgePoint p) { run_.push_back(p); }
  void Break() {
    if (run_.size() >= 2) {
      // The begin call carries the first point and the total count, which is why a run is buffered
      // until it ends. Three points give a begin with count 3, two adds and an end.
      op_(kPolylineBegin, batch_, run_[0].x, run_[0].y, static_cast<int32_t>(run_.size()));
      for (size_t i = 1; i < run_.size(); ++i) op_(kPolylineAdd, batch_, run_[i].x, run_[i].y, 0);
      op_(kPolylineEnd, batch_, 0, 0, 0);
    }
    run_.clear();
  }

 private:
  PolylineBatchCallback op_;
  void* batch_;
  std::vector<EdgePoint> run_;
};

void RowLine(std::span<const MeshCell> cells, const MeshGrid& grid, int32_t row, float f, LineFeed& feed) {
  for (int32_t i = 0; i < grid.columns; ++i) {
    const MeshCell& cell = cells[static_cast<size_t>(row) * grid.columns + i];
    if (!cell.shown) {
      feed.Break();
      continue;
    }
    const CellCorners c = CornersOf(cell, row);
    feed.Add(Lerp(c.upperLeft, c.lowerLeft, f));
    // A cell adds just its left point while the next one continues the run, since the shared edge
    // comes from that next cell. The last cell of a run adds its right point too, so 3 cells give
    // 4 points.
    const bool nextShown = i + 1 < grid.columns && cells[static_cast<size_t>(row) * grid.columns + i + 1].shown;
    if (!nextShown) {
      feed.Add(Lerp(c.upperRight, c.lowerRight, f));
      feed.Break();
    }
  }
  feed.Break();
}

void ColumnLine(std::span<const MeshCell> cells, const MeshGrid& grid, int32_t column, float f, LineFeed& feed) {
  for (int32_t r = 0; r < grid.rows; ++r) {
    const MeshCell& cell = cells[static_cast<size_t>(r) * grid.columns + column];
    if (!cell.shown) {
      feed.Break();
      continue;
    }
    const CellCorners c = CornersOf(cell, r);
    feed.Add(Lerp(c.upperLeft, c.upperRight, f));
    const bool nextShown = r + 1 < grid.rows && cells[static_cast<size_t>(r + 1) * grid.columns + column].shown;
    if (!nextShown) {
      feed.Add(Lerp(c.lowerLeft, c.lowerRight, f));
      feed.Break();
    }
  }
  feed.Break();
}

}  // namespace

void MeshOutline_Walk(std::span<const MeshCell> cells, const MeshGrid& grid, PolylineBatchCallback op, void* batch,
                      bool full) {
  // The count check keeps the row and column indexing inside the span; it also turns away an empty
  // span.
  if (!op || grid.columns <= 0 || grid.rows <= 0 || grid.Cells() > static_cast<int64_t>(cells.size())) return;
  LineFeed feed(op, batch);
  RowLine(cells, grid, 0, 0.0f, feed);
  // In a grid of one row this is row 0 again, now along its lower edge.
  RowLine(cells, grid, grid.rows - 1, 1.0f, feed);
  if (full && grid.rows > 2) RowLine(cells, grid, (grid.rows - 1) / 2, 0.5f, feed);
  if (full && grid.rows > 5) {
    // Index and fraction together place the line: with 9 rows, row 2 at 0.25 lies 2.25 rows down,
    // a quarter of the height.
    RowLine(cells, grid, (grid.rows - 1) / 4, 0.25f, feed);
    RowLine(cells, grid, static_cast<int32_t>((grid.rows - 1) * 0.75), 0.75f, feed);
  }
  ColumnLine(cells, grid, 0, 0.0f, feed);
  ColumnLine(cells, grid, grid.columns - 1, 1.0f, feed);
  if (full && grid.rows > 2) ColumnLine(cells, grid, (grid.columns - 1) / 2, 0.5f, feed);
  if (full && grid.rows > 5) {
    ColumnLine(cells, grid, (grid.columns - 1) / 4, 0.25f, feed);
    ColumnLine(cells, grid, static_cast<int32_t>((grid.columns - 1) * 0.75), 0.75f, feed);
  }
}

void PictureLocus_DrawEdges(const GObj* object, PolylineBatchCallback op, void* batch, bool full) {
  MeshGrid grid;
  if (!PictureLocus_GridSize(object, grid.columns, grid.rows)) return;
  MeshOutline_Walk(PictureLocus_Cells(object), grid, op, batch, full);
}

}  // namespace vgp
