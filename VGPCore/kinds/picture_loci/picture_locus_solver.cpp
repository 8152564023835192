// Computing a traced picture's mesh in bands on the worker pool.

#include "VGPCore/kinds/picture_loci/picture_locus_solver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_chain_copy.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/drawing/picture_row_sampler.h"

namespace vgp {

namespace {

// The parents after the image (0):
constexpr size_t kSourceIndex = 1;
// Entries below kFirstRecomputed are not recomputed during a run; this one is moved directly, and
// the entries from kFirstRecomputed on follow it.
constexpr size_t kPreImageIndex = 2;
constexpr size_t kFirstRecomputed = 3;
// Transparent pixels take this colour, with alpha 0.
constexpr uint32_t kTransparentBackground = 0xFFFFFF;

// Kept per thread, so a solve on another thread does not change the count read here.
thread_local int32_t t_lastBands = 0;
int32_t g_bandLimit = 0;

// What every band reads and nobody writes during the run.
struct MeshContext {
  int32_t columns;
  int32_t rows;
  double columnStep;
  double rowStep;
  double height;
  double transform[6];
  // At 0 the fold test is left out.
  double tolerance;
  bool coloursDue;
  const PixelLock* pixels;  // only when colours are due
  // The bands write through this pointer without a lock, because their ranges of cell rows do not
  // overlap.
  MeshCell* cells;
};

// The exact position serves the fold test and the rounded one becomes the cell's corner. All four
// are set only for a defined vertex and hold garbage otherwise, so defined must be checked before
// they are read.
struct MeshVertex {
  double x;
  double y;
  int16_t rx;
  int16_t ry;
  uint32_t colour;
  bool defined;
};

// One band of cell rows; lives in the pool's zeroed share buffer.
struct MeshBand {
  const MeshContext* context;
  GObj* const* chain;
  // Index of the chain's final object, the image whose position is read after a move.
  size_t last;
  int32_t firstRow;  // the band's first cell row, counted over the whole grid
  int32_t rowCount;
  Rect16 box;
  // Stays 0 when the band gives up early, which makes the whole solve fail.
  int32_t finished;
};

// Halves go up: 2.5 becomes 3 and -2.5 becomes -2. The value must already fit 16 bits; RunBand
// ensures this by checking kMeshCoordinateLimit first.
int16_t Round16(double v) { return static_cast<int16_t>(std::floor(v + 0.5)); }

PointD PicturePlace(const MeshContext& c, double u, double v) {
  // Two rows of three: m[2] and m[5] are the offsets, the others scale and turn (u, v).
  const double* m = c.transform;
  return {m[0] * u + m[1] * v + m[2], m[3] * u + m[4] * v + m[5]};
}

// Moves the pre-image point to (u, v) of the picture and recomputes the chain.
const GObj* MoveTo(const MeshBand& band, double u, double v) {
  // The result is the same object on each call for a band, so whatever is needed from it must be
  // copied before the next move.
  Locus_PlaceDriver(band.chain[kPreImageIndex], PicturePlace(*band.context, u, v), true);
  Locus_RecomputeChain(band.chain, band.last, kFirstRecomputed);
  return band.chain[band.last];
}

// COLORREF (red in the low byte) to opaque ARGB.
uint32_t OpaqueArgb(uint32_t colorRef) {
  // For example 0x00332211, with red 0x11, becomes 0xFF112233.
  return 0xFF000000u | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

uint32_t AverageColour(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Four bytes sum to at most 1020, and a quarter of that is 255, so no channel spills into the
    // next. Alpha is averaged the same way: two opaque and two transparent corners give 127.
    const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
    out |= (sum >> 2) << shift;
  }
  return out;
}

// Right and bottom lie one past the vertex, so a single vertex at x = 10 gives 10 to 11 and not an
// empty box. The coordinate limit of 30000 leaves room for the added 1.
void Widen(Rect16& box, int16_t x, int16_t y) {
  box.left = std::min(box.left, x);
  box.top = std::min(box.top, y);
  box.right = std::max<int16_t>(box.right, static_cast<int16_t>(x + 1));
  box.bottom = std::max<int16_t>(box.bottom, static_cast<int16_t>(y + 1));
}

// The fold test: the image of the cell's centre must lie within the box of
// its corners, widened or narrowed by the tolerance.
bool InsideAxis(double at, double low, double high, double tolerance) {
  if (high > low) {
    // q is the distance from the middle as a share of the side, so the edges are at -0.5 and 0.5.
    // Between 10 and 20, a point at 20.5 gives 0.55, which passes tolerance 0.6 and fails 0.25.
    const double q = (at - low) / (high - low) - 0.5;
    return q >= -tolerance && q <= tolerance;
  }
  // A side of no length cannot be divided by, so the point must match it exactly.
  return at == low;
}

bool PassesFoldTest(const MeshBand& band, int32_t i, double v, const MeshVertex* corners[4]) {
  const MeshContext& c = *band.context;
  // v is the place of the cell's lower edge, hence half a step back to its centre. This moves the
  // band's chain, which is harmless because the corners were already copied into vertices.
  const GObj* image = MoveTo(band, (i + 0.5) * c.columnStep, v - c.rowStep / 2);
  if (!image->defined) return false;
  const PointD at = PointPosition(image);
  double lowX = corners[0]->x, highX = lowX, lowY = corners[0]->y, highY = lowY;
  for (int k = 1; k < 4; ++k) {
    lowX = std::min(lowX, corners[k]->x);
    highX = std::max(highX, corners[k]->x);
    lowY = std::min(lowY, corners[k]->y);
    highY = std::max(highY, corners[k]->y);
  }
  return InsideAxis(at.x, lowX, highX, c.tolerance) && InsideAxis(at.y, lowY, highY, c.tolerance);
}

// Makes one row of cells from the vertex rows above and below it, each holding columns + 1
// vertices. The cell row counts over the whole grid, so it indexes the shared cell array directly.
void ComputeCells(MeshBand& band, int32_t cellRow, double v, const MeshVertex* upper, const MeshVertex* lower,
                  bool colourByValue) {
  const MeshContext& c = *band.context;
  MeshCell* row = c.cells + static_cast<size_t>(cellRow) * static_cast<size_t>(c.columns);
  // Rows alternate which edge leads, so that a strip of cells can run on
  // from one row into the next.
  const bool upperFirst = cellRow % 2 == 0;
  for (int32_t i = 0; i < c.columns; ++i) {
    MeshCell& cell = row[i];
    const MeshVertex* corners[4] = {&upper[i], &upper[i + 1], &lower[i + 1], &lower[i]};
    if (!upperFirst) {
      corners[0] = &lower[i];
      corners[1] = &lower[i + 1];
      corners[2] = &upper[i + 1];
      corners[3] = &upper[i];
    }
    bool defined = corners[0]->defined && corners[1]->defined && corners[2]->defined && corners[3]->defined;
    // Colours are written even for cells that end up hidden: a later drag may show them without
    // sampling again. When neither condition holds, the cell keeps its earlier colour.
    if (c.coloursDue || colourByValue) {
      cell.colour = AverageColour(corners[0]->colour, corners[1]->colour, corners[2]->colour, corners[3]->colour);
    }
    // Runs only with four defined corners, since it reads their exact positions.
    if (defined && c.tolerance > 0) defined = PassesFoldTest(band, i, v, corners);
    if (defined) {
      bool allSame = true;
      for (int k = 0; k < 4; ++k) {
        cell.corners[k][0] = corners[k]->rx;
        cell.corners[k][1] = corners[k]->ry;
        allSame = allSame && corners[k]->rx == corners[0]->rx && corners[k]->ry == corners[0]->ry;
      }
      // A cell whose corners all round to the same place has no extent and is hidden.
      defined = !allSame;
    }
    // A cell with an undefined corner or a failed fold test keeps its old corners, so readers must
    // look at shown first.
    cell.shown = defined ? 1 : 0;
  }
}

// Computes one band on a worker, holding just two vertex rows at a time. The vertex row between
// two bands is computed by both, so neither waits for the other.
void RunBand(void* share) {
  MeshBand& band = *static_cast<MeshBand*>(share);
  const MeshContext& c = *band.context;
  const size_t width = static_cast<size_t>(c.columns) + 1;
  std::unique_ptr<MeshVertex[]> buffer(new (std::nothrow) MeshVertex[2 * width]);
  // finished is still 0 here, which is how the solver learns of the failure.
  if (!buffer) return;
  MeshVertex* previous = buffer.get();
  MeshVertex* current = buffer.get() + width;
  const bool colourByValue = band.chain[band.last]->constraint == kColorByValueRow;
  PictureRowSampler sampler;
  sampler.lock = c.pixels;
  // Kept here and stored once: the bands' records share cache lines.
  Rect16 box = kEmptyRect16;
  // Cells need a vertex row on both sides, so 5 cell rows take 6 vertex rows.
  for (int32_t j = 0; j <= band.rowCount; ++j) {
    const int32_t vertexRow = band.firstRow + j;
    // Every vertex row's place comes from its own index, whichever band
    // computes it: the cells do not depend on the number of bands.
    const double v = vertexRow == c.rows ? c.height : vertexRow * c.rowStep;
    if (c.coloursDue) SetRowSamplePosition(sampler, v);
    for (size_t i = 0; i < width; ++i) {
      const double u = static_cast<double>(i) * c.columnStep;
      const GObj* image = MoveTo(band, u, v);
      MeshVertex& vertex = current[i];
      vertex.colour = 0;
      if (c.coloursDue) SampleRowPixel(sampler, vertex.colour, u, kTransparentBackground);
      const PointD at = PointPosition(image);
      // The comparisons also fail for NaN, so such a vertex counts as undefined.
      vertex.defined =
          image->defined && std::abs(at.x) <= kMeshCoordinateLimit && std::abs(at.y) <= kMeshCoordinateLimit;
      if (vertex.defined) {
        vertex.x = at.x;
        vertex.y = at.y;
        vertex.rx = Round16(at.x);
        vertex.ry = Round16(at.y);
        Widen(box, vertex.rx, vertex.ry);
      }
      // Comes after the sampling and replaces its result: a final object coloured by value decides
      // the colour itself.
      if (colourByValue) vertex.colour = OpaqueArgb(image->color);
    }
    // The first vertex row has nothing above it and only fills the buffer; from then on each row
    // closes the cell row before it.
    if (j > 0) ComputeCells(band, vertexRow - 1, v, previous, current, colourByValue);
    std::swap(previous, current);
  }
  band.box = box;
  band.finished = 1;
}

void Unite(Rect16& into, const Rect16& r) {
  // A band without a defined vertex brings an empty box, which must not take part in the minimums
  // and maximums.
  if (RectIsEmpty(r)) return;
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

int32_t BandsWanted(const PointArrayObject& array, const GObj* object, bool coloursDue, int32_t rows) {
  // Sampling colours needs the one shared sampler, and further bands need copies of the chain, so
  // either case leaves a single band.
  if (coloursDue || !LocusChain_CanCopy(object)) return 1;
  // 50000 samples ask for 48 bands, while 1000 divide to 0 and are raised to 1.
  int32_t wanted = std::clamp(array.sampleCount / kCellsPerPictureMeshBand, 1, kMostPictureMeshBands);
  if (g_bandLimit > 0) wanted = std::min(wanted, g_bandLimit);
  // A band has at least one row of cells.
  return std::min(wanted, rows);
}

}  // namespace

int32_t PictureLocus_LastBandCount() { return t_lastBands; }
void PictureLocus_LimitBands(int32_t most) { g_bandLimit = std::max(most, 0); }

// Checks the input, locks the pixels if colours are due, runs the bands, then stores the bounds
// and puts the chain back. The object is marked undefined first, so an early return leaves it so.
// Those returns all come before the pre-image point is moved and need no restoring.
void PictureLocus_Solve(GObj* object, GObj* const* parents, size_t count) {
  t_lastBands = 0;
  object->defined = 0;
  PointArrayObject* array = PointArrayOf(object);
  if (!array || count <= kFirstRecomputed || array->shape != kShapePictureMeshes) return;
  GObj* source = parents[kSourceIndex];
  const PictureObject* picture = PictureOf(source);
  PictureData* data = picture ? PictureTable_Get(picture->pictureHandle) : nullptr;
  if (!source->defined || !data) return;
  const MeshColourStamp stamp = PictureLocus_ColourStamp(*array);
  // A new object carries a stamp of zeros, so a nonzero sample count is enough to make its first
  // solve sample colours.
  const bool coloursDue = stamp.sampleCount != array->sampleCount || stamp.changeCount != picture->changeCount;

  const MeshGrid grid = MeshGridFor(picture->pixelWidth, picture->pixelHeight, array->sampleCount);
  // A grid that needs more cells than there are samples is never written.
  if (!MeshGridFits(grid, array->sampleCount) || !PointArray_EnsureSamples(*array)) return;

  PictureLayer* layer = PictureLayerInUse();
  PixelLock lock;
  // A missing layer or a failed lock matters only when colours are due; geometry alone needs no
  // pixels.
  if (coloursDue && (!layer || !layer->Lock(data->image, lock))) return;
  // Gives the pixels back on whichever return follows, including the one for a failed reservation.
  struct Unlock {
    PictureLayer* layer;
    PixelLock* lock;
    bool held;
    ~Unlock() {
      if (held) layer->Unlock(*lock);
    }
  } unlock{layer, &lock, coloursDue};

  WorkerJob job;
  // The rows are divided by the number granted here, not by the number asked for.
  const int32_t bands = WorkerPool_Reserve(BandsWanted(*array, object, coloursDue, grid.rows), sizeof(MeshBand), job);
  if (bands <= 0) return;

  MeshContext context{};
  context.columns = grid.columns;
  context.rows = grid.rows;
  context.columnStep = double(picture->pixelWidth) / grid.columns;
  context.rowStep = double(picture->pixelHeight) / grid.rows;
  context.height = picture->pixelHeight;
  std::copy(std::begin(picture->transform), std::end(picture->transform), context.transform);
  context.tolerance = PictureLocus_Tolerance(object);
  context.coloursDue = coloursDue;
  context.pixels = coloursDue ? &lock : nullptr;
  context.cells = reinterpret_cast<MeshCell*>(array->samples);

  SamplingScope sampling;
  GObj* preImage = parents[kPreImageIndex];
  // Must be taken before the bands run, because the first band moves this very object.
  const DriverState saved = Locus_SaveDriver(preImage);

  // Copies for every band but the first; none runs when one cannot be made.
  std::vector<ListHandle> copies(static_cast<size_t>(bands), 0);
  bool copied = true;
  for (int32_t k = 1; k < bands && copied; ++k) {
    copies[static_cast<size_t>(k)] = LocusChain_Copy(object);
    // Handle 0 means that the copy failed. Entry 0 stays 0 by design, as the first band uses the
    // object's own chain.
    copied = copies[static_cast<size_t>(k)] != 0;
  }
  Rect16 box = kEmptyRect16;
  bool allFinished = copied;
  if (copied) {
    const int32_t share = grid.rows / bands;
    for (int32_t k = 0; k < bands; ++k) {
      auto* band = static_cast<MeshBand*>(job.Share(k));
      // The list arena may have moved while the copies were made: the
      // chains are looked up once all exist.
      size_t n = 0;
      band->chain = k == 0 ? ParentsOf(object, &n)
                           : reinterpret_cast<GObj* const*>(PointerList_Items(copies[static_cast<size_t>(k)], &n));
      band->context = &context;
      band->last = count - 1;
      band->firstRow = k * share;
      // The last band takes the remainder: 10 rows in 3 bands are split 3, 3 and 4.
      band->rowCount = k == bands - 1 ? grid.rows - k * share : share;
      band->box = kEmptyRect16;
    }
    // The lines below rely on the bands having ended when this returns: they read the shares, and
    // the context lives on this stack.
    WorkerPool_Run(&RunBand, job);
    t_lastBands = bands;
    for (int32_t k = 0; k < bands; ++k) {
      const auto* band = static_cast<const MeshBand*>(job.Share(k));
      allFinished = allFinished && band->finished;
      Unite(box, band->box);
    }
  }
  // The shares belong to the job, so their boxes and finished flags are gathered before it is
  // released.
  WorkerPool_Release(job);
  for (ListHandle& copy : copies) LocusChain_FreeCopy(object, &copy);
  // One unfinished band leaves part of the cells unwritten, so the whole object stays undefined.
  if (!allFinished) box = kEmptyRect16;

  // Stamped only after a full run, so a failed one samples again next time. An empty box does not
  // prevent it, since hidden cells received their colours too.
  if (coloursDue && allFinished) PictureLocus_SetColourStamp(*array, {array->sampleCount, picture->changeCount});
  if (!RectIsEmpty(box)) {
    object->bounds = box;
    object->extent = box;
    object->defined = 1;
    MeshCell* cells = reinterpret_cast<MeshCell*>(array->samples);
    // Samples beyond the grid are hidden because readers take the whole array as cells. A 200 by
    // 100 picture with 1000 samples has 44 by 22 = 968 cells, leaving 32.
    for (int64_t i = grid.Cells(); i < array->sampleCount; ++i) cells[i].shown = 0;
  }
  size_t n = 0;
  // Looked up anew rather than taken from parents, as making copies may have moved the list arena.
  GObj* const* chain = ParentsOf(object, &n);
  Locus_RestoreDriver(chain[kPreImageIndex], saved);
  // The driver goes back first; recomputing then returns the dependent objects to the places that
  // follow from it. This also runs when a copy failed.
  Locus_RecomputeChain(chain, n - 1, kFirstRecomputed);
}

}  // namespace vgp
