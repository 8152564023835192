#pragma once
// The picture table: every loaded picture of the program as a PictureData
// block in the core's shared-data table, merged with equal pictures and
// reference-counted, so that copies, images and repeated pastes of a picture
// keep one set of pixels. Handles are 1-based; 0 is none.

#include <cstdint>

#include "platform/drawing/picture_layer.h"

namespace vgp {

// Declared here, not included: Qt code reads this header, and the table's
// record has a member whose name Qt takes for a keyword.
struct SharedDataTable;

struct PictureData {
  PictureImage* image = nullptr;  // owned
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
  // The image was drawn from an enhanced metafile, whose bytes are its source.
  bool metafile = false;
};

uint32_t PictureData_Hash(const void* block);
int PictureData_Equal(const void* stored, const void* candidate);
void PictureData_Free(void* block);

// A block for a picture (taken over); null without memory, and then the
// picture is freed.
PictureData* PictureData_Create(PictureImage* image);

// The table in force: the one a test installed, else the core's.
SharedDataTable* PictureTable();
// For tests that run without the core started; null goes back to the core's.
void InstallPictureTable(SharedDataTable* table);
// A table with the picture routines, and its end (every entry freed).
SharedDataTable* PictureTable_CreateTable();
void PictureTable_DestroyTable(SharedDataTable* table);

// The block of a handle; null for 0, a bad handle or a free entry.
PictureData* PictureTable_Get(int32_t handle);
// Enters the block: equal pictures are merged (the block is then freed),
// unless unique. 0 when no entry can be had; the block is then freed too.
int32_t PictureTable_Intern(PictureData* block, bool unique);
void PictureTable_AddRef(int32_t handle);
void PictureTable_Release(int32_t handle);

}  // namespace vgp
