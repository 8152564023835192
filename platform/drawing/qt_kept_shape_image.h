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

}  // namespace vgp
