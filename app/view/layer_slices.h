#pragma once
// The slices in which a drag's layers grow over ground they do not cover
// yet: each small enough in what it draws that no idle pass spent on one
// keeps a hand's next move waiting, the nearest to where the drag goes
// first.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>

namespace vgp {

// How many objects the drawing of a rectangle (in back-buffer pixels) may
// meet; negative: too many to tell.
using SliceObjectCount = std::function<int64_t(const QRect&)>;

// The next slice of the uncovered part: of its rectangles the one nearest
// to toward, halved on its longer side, keeping the half nearer to toward,
// until at most most objects meet it or neither side is longer than
// smallest. Empty when nothing is uncovered.
QRect NextLayerSlice(const QRegion& uncovered, QPoint toward, int64_t most, int32_t smallest,
                     const SliceObjectCount& count);

}  // namespace vgp
