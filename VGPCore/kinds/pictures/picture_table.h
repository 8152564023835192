#pragma once
// The picture table: every loaded picture of the program as a PictureData
// block in the core's shared-data table, merged with equal pictures and
// reference-counted, so that copies, images and repeated pastes of a picture
// keep one set of pixels. Handles are 1-based; 0 is none.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/drawing/picture_layer.h"

namespace vgp {

// Declared here, not included: Qt code reads this header, and the table's
// record has a member whose name Qt takes for a keyword.
struct SharedDataTable;

// A picture is its pixels, or the bytes it was stored as. A metafile and a
// stored picture that could not be read keep their bytes here, whether or not
// pixels were made of them (or are still to come), so that every save writes
// the user's picture again however it was drawn; such a picture without pixels
// shows its placeholder.
struct PictureData {
  PictureImage* image = nullptr;  // owned; null while the picture has no pixels
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
  // The picture is an enhanced metafile (or came in a metafile record).
  bool metafile = false;
  // What a save writes for this picture; empty for a picture of pixels, whose
  // bytes the picture layer gives.
  std::vector<uint8_t> storedBytes;
};

uint32_t PictureData_Hash(const void* block);
int PictureData_Equal(const void* stored, const void* candidate);
void PictureData_Free(void* block);

// A block for a picture (taken over); null without memory, and then the
// picture is freed. A picture drawn from a metafile gives the block its bytes.
PictureData* PictureData_Create(PictureImage* image);
// A block of stored bytes that gave no pixels, shown as a placeholder of the
// size; null without memory.
PictureData* PictureData_CreateUnread(std::span<const uint8_t> bytes, bool metafile, int32_t pixelWidth,
                                      int32_t pixelHeight);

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
