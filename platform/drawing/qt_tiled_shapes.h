#pragma once
// Shapes held back during a paint of the back buffer and drawn tile by tile.
//
// A busy view touches its 8 MB back buffer at scattered places, one object
// after the other, and most of the time goes on fetching those pixels. Held
// back and sorted into tiles of 256 pixels square, the same shapes are drawn
// one tile at a time with the tile as the clip, so that a tile's pixels stay
// in the caches while every shape that reaches into it is drawn. Each shape
// keeps its place in the order within every tile, its smoothing and its
// compositing, so the pixels come out as if drawn at once.

#include <QPainter>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/drawing/chunked_store.h"

namespace vgp {

inline constexpr int kShapeTileSize = 256;

class QtTiledShapes {
 public:
  bool Empty() const { return shapes_.Empty(); }
  size_t Size() const { return shapes_.Size(); }

  // Holds back the next shape, number Size(): bounds in device pixels, wide
  // enough for the stroke and the smoothing's edge pixels.
  void Add(const QRectF& bounds, bool smoothing, QPainter::CompositionMode compositing);

  // Draws every held shape through draw(number) on the painter, whose device
  // is width x height, and forgets them. Around each tile the painter's state
  // is saved and restored; afterTile runs after each restore.
  void Replay(QPainter& painter, int width, int height, const std::function<void(size_t)>& draw,
              const std::function<void()>& afterTile);

 private:
  // The bounds in single precision, rounded outwards: a shape may be met in
  // a tile it does not reach, where the tile's clip leaves it out, but never
  // missed in one it does.
  struct Shape {
    float left, top, right, bottom;
    bool smoothing;
    uint8_t compositing;  // a QPainter::CompositionMode
  };
  // Kept between passes, so that a repaint allocates nothing.
  ChunkedStore<Shape> shapes_;
  std::vector<std::vector<uint32_t>> bins_;
};

}  // namespace vgp
