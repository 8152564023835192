// Pictures on the hot paths: a 1000 x 1000 picture turned by 30 degrees drawn
// into a full-HD back buffer (every repaint of a view showing it), and the
// alpha hit test of a picture object (every pointer move over it).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/qt_picture_layer.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

// Times two picture paths. The two draw benchmarks build a bordered picture and its transforms
// once, then repeat DrawPicture into a 1920 x 1080 image. The hit benchmark puts the same
// patterned picture behind a picture object, which needs the kind, layer and table set up first.
// Setup and teardown stay outside the timed loops.
constexpr int kSide = 1000;

// A picture of the size with a pattern in every channel and a soft alpha.
PictureImage* Pattern(int side) {
  PictureImage* picture = CreateBorderedBitmap(side, side);
  for (int y = 1; y <= side; ++y) {
    // Pixels run from 1 to side in both directions, which leaves row 0 and column 0 to the border.
    // Alpha ranges from 128 to 255, so no pixel inside is fully clear.
    auto* row = reinterpret_cast<uint32_t*>(picture->bitmap.scanLine(y));
    for (int x = 1; x <= side; ++x) row[x] = qRgba(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, 128 + ((x + y) & 0x7F));
  }
  // Comes after the pixel loops, since the border goes around finished pixels.
  FillBorder(*picture);
  return picture;
}

// Rotates about the picture's middle: the offsets are chosen so that (side/2, side/2) lands on
// (cx, cy). For 960, 540, 30 degrees and side 1000, c is about 0.866 and s is 0.5, giving offsets
// of about 777 and -143.
PictureTransform TurnedAbout(double cx, double cy, double degrees, int side) {
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  PictureTransform t;
  t.m[0] = c, t.m[1] = -s, t.m[3] = s, t.m[4] = c;
  t.m[2] = cx - (c * side / 2 - s * side / 2);
  t.m[5] = cy - (s * side / 2 + c * side / 2);
  return t;
}

void BM_DrawRotatedPicture(benchmark::State& state) {
  EnsureQtApplication();
  PictureImage* picture = Pattern(kSide);
  QImage backBuffer(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  backBuffer.fill(Qt::white);
  const PictureTransform transform = TurnedAbout(960, 540, 30, kSide);
  QPainter painter(&backBuffer);
  // One painter serves all iterations and the buffer isn't cleared between them, so only the
  // drawing is timed.
  for (auto _ : state) {
    DrawPicture(painter, transform, 1.0f, *picture);
    benchmark::DoNotOptimize(backBuffer.constBits());
  }
  painter.end();
  QtPictures().Free(picture);
}
BENCHMARK(BM_DrawRotatedPicture)->Unit(benchmark::kMillisecond);

// A document of 24 pictures of 300 x 200, drawn at once into the back buffer
// as a first paint does: upright (range 0) and sheared (range 1).
void BM_DrawTwentyFourPictures(benchmark::State& state) {
  EnsureQtApplication();
  const bool sheared = state.range(0) != 0;
  PictureImage* picture = CreateBorderedBitmap(300, 200);
  for (int y = 1; y <= 200; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture->bitmap.scanLine(y));
    for (int x = 1; x <= 300; ++x) row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
  }
  FillBorder(*picture);
  std::vector<PictureTransform> transforms(24);
  for (int i = 0; i < 24; ++i) {
    PictureTransform& t = transforms[size_t(i)];
    // A shear of 0.5 moves a point 200 rows down 100 pixels to the right, so neighbours in the
    // 300-pixel grid overlap.
    t.m[1] = sheared ? 0.5 : 0.0;
    t.m[2] = 40 + (i % 6) * 300;
    t.m[5] = 20 + (i / 6) * 250;
  }
  QImage backBuffer(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Clearing the buffer and starting a painter are part of this timing.
    backBuffer.fill(Qt::white);
    QPainter painter(&backBuffer);
    for (const PictureTransform& t : transforms) DrawPicture(painter, t, 1.0f, *picture);
    painter.end();
    benchmark::DoNotOptimize(backBuffer.constBits());
  }
  QtPictures().Free(picture);
}
BENCHMARK(BM_DrawTwentyFourPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PictureHitTest(benchmark::State& state) {
  EnsureQtApplication();
  ResetKindTable();
  RegisterPictureKind();
  InstallPictureLayer(&QtPictures());
  SharedDataTable* table = PictureTable_CreateTable();
  InstallPictureTable(table);
  GObj prototype{};
  GObj* object = CreateObjectRecord(kPictureKind, prototype);
  PictureObject* picture = PictureOf(object);
  const int32_t handle = PictureTable_Intern(PictureData_Create(Pattern(kSide)), false);
  picture->pictureHandle = handle;
  picture->pixelWidth = picture->pixelHeight = kSide;
  const PictureTransform transform = TurnedAbout(960, 540, 30, kSide);
  std::copy(std::begin(transform.m), std::end(transform.m), picture->transform);
  // One behind the recompute count, so the stamp doesn't match it when the geometry is refreshed
  // from the transform just copied.
  picture->inverseStamp = object->recomputeCount - 1;
  Picture_RefreshGeometry(picture);
  int16_t x = 700;
  int hits = 0;
  for (auto _ : state) {
    hits += Picture_HitTest(SketchPoint{x, 540}, object);
    // Sweeps 501 positions along y = 540, all inside the turned square, which spans about 383 to
    // 1537 there.
    x = static_cast<int16_t>(x == 1200 ? 700 : x + 1);
  }
  benchmark::DoNotOptimize(hits);
  // The object drops its handle before the table reference is released, and the object goes before
  // the table.
  picture->pictureHandle = 0;
  PictureTable_Release(handle);
  ReleaseObjectRecord(object);
  PictureTable_DestroyTable(table);
  InstallPictureTable(nullptr);
  InstallPictureLayer(nullptr);
  ResetKindTable();
}
BENCHMARK(BM_PictureHitTest);

}  // namespace
}  // namespace vgp::bench
