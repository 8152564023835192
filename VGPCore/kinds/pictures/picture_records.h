#pragma once
// The records of picture objects: the transform of a free picture (geometry
// record 2216: six f64, or the bounds as four i16 in older documents), the
// display and pixel sizes (class data 2316: four i32), and the write hook.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp {

inline constexpr uint32_t kPictureGeometryRecord = 2216;
inline constexpr uint32_t kPictureClassDataRecord = 2316;
inline constexpr size_t kPictureSizesBytes = 16;

struct PictureSizes {
  int32_t displayWidth = 0;
  int32_t displayHeight = 0;
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
};

// Sizes from a file: pixel sizes outside 1..5000 (documents of version 4 and
// older) or outside what a picture may have (any version) are taken from the
// display size when that lies within 1..5000; otherwise all four become 0.
void Picture_CheckSizes(PictureSizes& sizes, int32_t fileVersion);

int32_t Picture_TransferGeometry(GObj* object, GeometryTransfer& transfer);
int32_t Picture_TransferClassData(GObj* object, void* stream);
// Phase 0: older formats refuse rows named otherwise than pictures (13).
// Phase 1: a primary picture's image record follows its records.
int32_t Picture_WriteHook(GObj* object, int32_t phase);

}  // namespace vgp
