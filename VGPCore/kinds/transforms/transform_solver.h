#pragma once
// Transformed images: the solver of the transformation rows, which turns an
// image's parents and stored block into TransformParams and lets the kind of
// the image map its source's geometry; the colour-by-value copy; the inverse
// mapping through which a drag on an image moves its source; and the stored
// form of the blocks in records.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp {

// The transformation layout of an object's construction row (its naming
// class); -1 for a row that is no transformation.
int32_t TransformLayoutOf(const GObj* object);

// The block that the object's parameter block holds for its layout; the
// defaults for a layout without one or a block that is too short.
TransformBlock TransformObject_Block(const GObj* object);
// A parameter-block list holding the layout's words of the block; false when
// memory is short (the handle is then 0). A layout without a block gives the
// empty list.
bool TransformBlock_MakeList(int32_t layout, const TransformBlock& block, ListHandle* out);

// The image's parameters from its parents (the source first) and its block.
// False when a parameter source is undefined, infinite or degenerate, or the
// row is no transformation; every parameter that can be had is still set.
bool TransformParams_Compute(const GObj* object, GObj* const* parents, size_t count, TransformParams& params);

// The solver of the transformation rows: on success the image's kind maps the
// source's geometry; otherwise the image is undefined.
void TransformObject(GObj* object, GObj* const* parents, size_t count);

// The block of a colour-by-value copy, 20 bytes: a mode word (low four bits
// the colour model, bits 4 to 7 the variant) and the colour range.
struct ColorByValueBlock {
  uint32_t mode = 0;
  double start = 0;
  double end = 1;
};
inline constexpr size_t kColorByValueBlockBytes = 20;
bool ColorByValue_ReadBlock(const GObj* object, ColorByValueBlock& block);
bool ColorByValue_MakeList(const ColorByValueBlock& block, ListHandle* out);

// The colour of one value along the spectrum or a grey level, and of three
// values taken as red, green and blue or as hue, saturation and value; 24-bit
// RGB, red in the low byte. Installed by the colour code.
using SpectrumColorRoutine = uint32_t (*)(double value, int32_t model, double start, double end, bool variant);
using ThreeValueColorRoutine = uint32_t (*)(const double values[3], int32_t model, double start, double end,
                                            bool variant);
void SetValueColorRoutines(SpectrumColorRoutine spectrum, ThreeValueColorRoutine threeValues);

// Row 89: the source's geometry copied, coloured by one or three values
// (each defined and finite, else the copy is undefined). Until the colour
// routines are installed the copy keeps the colour it has.
void ColorByValue_Solve(GObj* object, GObj* const* parents, size_t count);

// Adapts a drag applied to a transformed image so that it can move the
// image's source instead. The image's own parameters are computed first; when
// that fails the image becomes undefined, nothing is adapted and the answer is
// false.
bool Transform_InvertOnPoint(GObj* const* parents, size_t count, GObj* image, int32_t mode, TransformParams& drag);

}  // namespace vgp
