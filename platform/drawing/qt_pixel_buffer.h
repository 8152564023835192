#pragma once
// A transparent layer over the sketch: premultiplied ARGB pixels in a byte
// vector of our own, a position in the view's scrolled pixel space and the
// rectangle of what has been drawn into it. The port draws into it with a
// painter and composites it onto the back buffer; the view resizes, scrolls
// and fades it. Owning the bytes lets scrolling be one memmove and fading one
// pass over the dirty part.

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/drawing/pixel_rect.h"

class QPainter;

namespace vgp {

class VGPPixelBuffer {
 public:
  // The pixels, width x height x 4 bytes, zero (transparent) when made, and
  // an image over them.
  struct BitmapWithPixels {
    std::vector<uint8_t> pixels;
    QImage image;
    int32_t Width() const { return image.width(); }
    int32_t Height() const { return image.height(); }
    int32_t Stride() const { return image.width() * 4; }
  };

  PixelRect position;
  PixelRect dirty;
  std::unique_ptr<BitmapWithPixels> bitmap;
};

// Replaces what the slot held by a new transparent bitmap; leaves the slot
// empty when the size is not positive or the memory cannot be had.
void CreateBitmapWithPixels(std::unique_ptr<VGPPixelBuffer::BitmapWithPixels>& slot, int32_t width, int32_t height);

void PixelBufferClear(VGPPixelBuffer& buffer);
void PixelBufferAddDirty(VGPPixelBuffer& buffer, const PixelRect& rect);
// Makes the layer cover the area (left, top, right, bottom), keeping what is
// drawn where it lies on the sketch.
void PixelBufferResize(VGPPixelBuffer& buffer, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Moves the layer by (dx, dy) while its drawing stays where it is on the sketch.
void PixelBufferScroll(VGPPixelBuffer& buffer, int32_t dx, int32_t dy);
// Scales every channel of the dirty part by factor (colour and opacity together).
void PixelBufferFade(VGPPixelBuffer& buffer, float factor);
// A painter on the layer taking scrolled pixel coordinates; none without a bitmap.
std::unique_ptr<QPainter> PixelBufferGraphics(VGPPixelBuffer& buffer);
// Draws the part of the layer inside both the clip and the dirty rectangle.
void BlitPixelBuffer(const VGPPixelBuffer& buffer, QPainter& target, const PixelRect& clip);

}  // namespace vgp
