#pragma once
// Small shapes copied from images of them kept filled once.
//
// Source-over of a premultiplied image computes, pixel by pixel, what a
// smoothed fill computes from the same coverage; an image of a shape filled
// over transparent pixels, copied to whole pixels, therefore gives the
// fill's pixels wherever the painter blends as that fill would.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstddef>
#include <functional>

namespace vgp {

// Whether a kept image copied through painter gives the pixels of the fill
// it was made from: a view moved by whole pixels, a smoothed, opaque painter
// in source-over, over a premultiplied ARGB image.
bool CopiesMatchFills(const QPainter& painter);

// An image of covered (device pixels, the shape's own place) with fill's
// drawing in it, made over transparent pixels by a smoothed painter that
// maps covered's top left corner to the image's.
QImage KeptShapeImage(const QRect& covered, const std::function<void(QPainter&)>& fill);

// A few kept entries found by their key; a key not kept takes the place of
// the one kept longest, with an entry made afresh.
template <typename Key, typename Entry, size_t kCount = 64>
class KeptRing {
 public:
  // The entry kept for key, or null when the key has just been taken in.
  Entry* Find(const Key& key) {
    for (Slot& slot : slots_) {
      if (slot.used && slot.key == key) return &slot.entry;
    }
    Slot& taken = slots_[next_];
    next_ = (next_ + 1) % kCount;
    taken = Slot{key, true, Entry{}};
    return nullptr;
  }

 private:
  struct Slot {
    Key key{};
    bool used = false;
    Entry entry{};
  };
  std::array<Slot, kCount> slots_{};
  size_t next_ = 0;
};

}  // namespace vgp
