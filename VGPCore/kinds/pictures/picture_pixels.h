#pragma once
// The core's direct work on a picture's pixels: whether a picture has opaque
// and transparent pixels (scanned in bands on the worker pool), the colour a
// drawing is drawn in, the top profile of a drawing as the samples of a data
// function, and recolouring.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/pictures/picture_table.h"

namespace vgp {

// Both answers false when the pixels cannot be locked or no worker can be had.
// A pixel of alpha 128 or more is opaque, below that transparent.
void Picture_ScanAlpha(PictureData* data, bool& hasOpaque, bool& hasTransparent);

// The colour most of the visible pixels (alpha 128 or more) have, as an
// opaque ARGB value; ties go to the colour met first, rows in memory order.
// False, with the colour untouched, when no pixel is visible.
bool Picture_FindColorKey(int64_t stride, const uint8_t* pixels, int32_t width, int32_t height, uint32_t& colour);
// The same over a picture's locked pixels, given as a COLORREF (0x00BBGGRR);
// false also when the pixels cannot be locked.
bool Picture_DominantColor(PictureData* data, uint32_t& colorRef);

struct DrawingProfile {
  int32_t count = 0;           // columns taken, at most the n asked for
  std::vector<double> values;  // the smallest screen y of an opaque pixel per column
  std::vector<uint8_t> flags;  // 1 where the column has one
  double firstX = 0;           // screen x of the first column
  double step = 0;             // screen width of a column
};
// The top edge of the drawing's opaque pixels (alpha above 127) over up to n
// columns across its screen extent; false when the picture is missing,
// undefined, cannot be locked or spans fewer than two pixel steps.
bool Drawing_SampleProfile(int32_t n, GObj* object, DrawingProfile& out);

// Every pixel that is not 0 keeps its alpha and takes the colour's red, green
// and blue (0x00RRGGBB); pixels that are 0 stay 0. Rows through the stride
// in bytes, which may be negative.
void Pixels_Recolour(int64_t stride, int32_t rows, int32_t columns, uint8_t* pixels, uint32_t colour);

}  // namespace vgp
