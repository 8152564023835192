// Holding shapes back and drawing them tile by tile.

#include "platform/drawing/qt_tiled_shapes.h"

#include <algorithm>
#include <cmath>

namespace vgp {

namespace {

// The nearest float may lie above the value, which would shrink the bounds; it is then stepped
// down, as for 0.1.
float Below(double value) {
  const auto rounded = static_cast<float>(value);
  return static_cast<double>(rounded) > value ? std::nextafter(rounded, -HUGE_VALF) : rounded;
}

// The counterpart for right and bottom edges: 0.7 rounds to a float just below it and is stepped
// up.
float Above(double value) {
  const auto rounded = static_cast<float>(value);
  return static_cast<double>(rounded) < value ? std::nextafter(rounded, HUGE_VALF) : rounded;
}

}  // namespace

// Bounds are in device pixels. A shape's place in the order of adding is the index Replay hands to
// draw.
void QtTiledShapes::Add(const QRectF& bounds, bool smoothing, QPainter::CompositionMode compositing) {
  static_assert(QPainter::RasterOp_SourceAndNotDestination < 256);
  shapes_.Append({Below(bounds.left()), Below(bounds.top()), Above(bounds.right()), Above(bounds.bottom()), smoothing,
                  static_cast<uint8_t>(compositing)});
}

// Bins the shapes by tile, then draws tile by tile. A shape across several tiles is drawn once in
// each under that tile's clip, so draw must accept the same index repeatedly.
void QtTiledShapes::Replay(QPainter& painter, int width, int height, const std::function<void(size_t)>& draw,
                           const std::function<void()>& afterTile) {
  const ChunkedStore<Shape>& shapes = shapes_;
  if (shapes.Empty() || width <= 0 || height <= 0) {
    shapes_.Clear();
    return;
  }
  // Rounded up, so a width one pixel over a tile gives two columns.
  const int columns = (width + kShapeTileSize - 1) / kShapeTileSize;
  const int rows = (height + kShapeTileSize - 1) / kShapeTileSize;
  bins_.resize(static_cast<size_t>(columns) * rows);
  for (auto& bin : bins_) bin.clear();

  auto tileOf = [](double device, int count) {
    if (!(device >= 0)) return 0;  // also NaN
    // Limited to the last tile before the cast, as a huge coordinate would not fit an int.
    return static_cast<int>(std::min<double>(count - 1, std::floor(device / kShapeTileSize)));
  };
  for (size_t i = 0; i < shapes.Size(); ++i) {
    const Shape& b = shapes[i];
    const double left = b.left;
    const double top = b.top;
    const double right = b.right;
    const double bottom = b.bottom;
    // Wholly outside the buffer: nothing of it can show.
    if (right < 0 || bottom < 0 || left >= width || top >= height) continue;
    const int c0 = tileOf(left, columns);
    const int c1 = tileOf(right, columns);
    const int r0 = tileOf(top, rows);
    const int r1 = tileOf(bottom, rows);
    for (int r = r0; r <= r1; ++r) {
      // Indices go in ascending, so overlapping shapes keep their stacking order within every
      // tile.
      for (int c = c0; c <= c1; ++c) bins_[static_cast<size_t>(r) * columns + c].push_back(static_cast<uint32_t>(i));
    }
  }

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::vector<uint32_t>& bin = bins_[static_cast<size_t>(r) * columns + c];
      if (bin.empty()) continue;
      painter.save();
      // The tile is in device pixels, whatever the painter's transform.
      const QTransform transform = painter.transform();
      painter.resetTransform();
      // Intersecting keeps a clip the caller has already set.
      painter.setClipRect(QRect(c * kShapeTileSize, r * kShapeTileSize, kShapeTileSize, kShapeTileSize),
                          Qt::IntersectClip);
      painter.setTransform(transform);
      // Kept here rather than asked of the painter for every shape.
      bool smoothing = painter.testRenderHint(QPainter::Antialiasing);
      QPainter::CompositionMode compositing = painter.compositionMode();
      for (uint32_t index : bin) {
        const Shape& shape = shapes[index];
        // The painter is told only of changes, so draw must leave smoothing and composition mode
        // as it found them.
        if (smoothing != shape.smoothing) {
          smoothing = shape.smoothing;
          painter.setRenderHint(QPainter::Antialiasing, smoothing);
        }
        if (compositing != shape.compositing) {
          compositing = static_cast<QPainter::CompositionMode>(shape.compositing);
          painter.setCompositionMode(compositing);
        }
        draw(index);
      }
      painter.restore();
      // Runs after the restore, with the caller's painter state back, and only for tiles that held
      // shapes.
      if (afterTile) afterTile();
    }
  }
  // The next shape added starts again at index 0.
  shapes_.Clear();
}

}  // namespace vgp
