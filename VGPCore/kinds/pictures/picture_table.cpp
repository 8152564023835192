// The picture table's callbacks and access.

#include "VGPCore/kinds/pictures/picture_table.h"

#include <new>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/sketch/core_startup.h"

namespace vgp {

namespace {
// Supplies the hash, equality and free callbacks of a shared-data table and wraps access to it. A
// block is built around an image or around unread bytes, then handed to the table for a handle,
// through which it is reached and counted. Each access looks up the table in force anew, so a
// handle means something only while the table that issued it is in force.
SharedDataTable* g_installed = nullptr;
}  // namespace

// Blocks that compare equal must hash alike, and equality demands the same width and height. Sizes
// 40 x 30 and 30 x 40 both hash to 70 and are told apart by the comparison.
uint32_t PictureData_Hash(const void* block) {
  const auto* data = static_cast<const PictureData*>(block);
  return static_cast<uint32_t>(data->pixelWidth + data->pixelHeight);
}

int PictureData_Equal(const void* stored, const void* candidate) {
  const auto* a = static_cast<const PictureData*>(stored);
  const auto* b = static_cast<const PictureData*>(candidate);
  if (a->pixelWidth != b->pixelWidth || a->pixelHeight != b->pixelHeight) return 0;
  if (!a->storedBytes.empty() || !b->storedBytes.empty()) {
    // A picture kept by its bytes is another picture's equal only with the
    // same bytes: two metafiles may draw alike, or not at all, and merging
    // them would save one in place of the other.
    if (a->metafile != b->metafile || a->storedBytes != b->storedBytes) return 0;
    // The bytes match here. Two blocks without pixels are equal, but one with pixels never merges
    // with one without.
    if (!a->image || !b->image) return !a->image && !b->image ? 1 : 0;
  }
  PictureLayer* layer = PictureLayerInUse();
  // Without a layer the pixels cannot be compared, so the pictures count as different and stay
  // separate.
  return layer && a->image && b->image && layer->Equal(a->image, b->image) ? 1 : 0;
}

void PictureData_Free(void* block) {
  auto* data = static_cast<PictureData*>(block);
  if (!data) return;
  if (data->image) {
    if (PictureLayer* layer = PictureLayerInUse()) layer->Free(data->image);
  }
  CoreDelete(data);
}

PictureData* PictureData_Create(PictureImage* image) {
  PictureLayer* layer = PictureLayerInUse();
  auto* data = CoreNew<PictureData>();
  if (!data) {
    // The image was handed over with the call, so it is freed even when no block could be made for
    // it.
    if (layer && image) layer->Free(image);
    return nullptr;
  }
  data->image = image;
  if (layer && image) {
    data->pixelWidth = layer->Width(image);
    data->pixelHeight = layer->Height(image);
    try {
      data->metafile = layer->MetafileSource(image, data->storedBytes);
    } catch (const std::bad_alloc&) {
      // The block already owns the image, so freeing the block releases both.
      PictureData_Free(data);
      return nullptr;
    }
    // Leftover bytes would make equality treat a picture of pixels as one kept by its bytes.
    if (!data->metafile) data->storedBytes.clear();
  }
  return data;
}

PictureData* PictureData_CreateUnread(std::span<const uint8_t> bytes, bool metafile, int32_t pixelWidth,
                                      int32_t pixelHeight) {
  auto* data = CoreNew<PictureData>();
  if (!data) return nullptr;
  try {
    data->storedBytes.assign(bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    // No image is attached yet, so deleting the block is enough.
    CoreDelete(data);
    return nullptr;
  }
  data->metafile = metafile;
  data->pixelWidth = pixelWidth;
  data->pixelHeight = pixelHeight;
  return data;
}

SharedDataTable* PictureTable() { return g_installed ? g_installed : CoreSharedDataTable(); }

void InstallPictureTable(SharedDataTable* table) { g_installed = table; }

SharedDataTable* PictureTable_CreateTable() {
  return SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
}

void PictureTable_DestroyTable(SharedDataTable* table) { SharedDataTable_Destroy(table); }

PictureData* PictureTable_Get(int32_t handle) {
  SharedDataTable* table = PictureTable();
  return table ? static_cast<PictureData*>(SharedDataTable_Get(table, handle)) : nullptr;
}

int32_t PictureTable_Intern(PictureData* block, bool unique) {
  SharedDataTable* table = PictureTable();
  const int32_t handle = table && block ? SharedDataTable_Intern(table, block, unique) : 0;
  // The caller gives up the block whatever the result and must go on through the handle. A null
  // block also ends here, which the free routine accepts.
  if (handle == 0) PictureData_Free(block);
  return handle;
}

void PictureTable_AddRef(int32_t handle) {
  if (SharedDataTable* table = PictureTable(); table && handle != 0) SharedDataTable_AddRef(table, handle);
}

void PictureTable_Release(int32_t handle) {
  // Handle 0 is ignored, so empty slots can be released without a check.
  if (SharedDataTable* table = PictureTable(); table && handle != 0) SharedDataTable_Release(table, handle);
}

}  // namespace vgp
