#pragma once
// Pictures in documents: the picture section's records 1300, the list that
// numbers them while one document is written or read, and the records that
// follow a picture object (8004 an index into the section, 8003 the encoded
// bytes, 8002 a packed bitmap of older versions, 8000 a metafile). A picture
// drawn from a metafile keeps the metafile's bytes: the section holds them as
// its file, and older versions get record 8000 again rather than pixels.
// Stored bytes that give no pixels are kept as the picture all the same and
// written again by every save that can carry them.
// Also the five built-in pictures, loaded once into the picture table.

#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/pictures/picture_table.h"

namespace vgp {

inline constexpr uint32_t kPictureSectionRecord = 1300;
inline constexpr uint32_t kMetafileRecord = 8000;
inline constexpr uint32_t kDibImageRecord = 8002;
inline constexpr uint32_t kEncodedImageRecord = 8003;
inline constexpr uint32_t kPictureIndexRecord = 8004;

// --- the document's picture list -------------------------------------------------
// Each handle holds one reference of the list.
int32_t DocumentPictureList_Count();
int32_t DocumentPictureList_At(int32_t position);
// Releases the list's references and empties it; unused pictures are freed.
void PictureTable_EndSave();

// One record holding the picture's encoded bytes (made as PNG when it has
// none), with the pixel size in front when asked.
int32_t Picture_WriteImageBytes(StreamHandle stream, PictureData* data, uint32_t tag, bool withSize);
// Record 1300 for the object's picture, once per picture and document.
int32_t Picture_WriteData(GObj* object, StreamHandle stream);
// A record 1300's payload into the table and the list.
int32_t Picture_ReadData(std::span<const uint8_t> payload);

// The record after a picture object's own ones.
int32_t Picture_WriteImageRecord(GObj* object, StreamHandle stream, const FormatDescriptor& format);
// One of records 8000 to 8004 after a picture object.
int32_t Picture_ReadImageRecord(GObj* object, uint32_t tag, std::span<const uint8_t> payload);

// --- built-in pictures ---------------------------------------------------------------
inline constexpr int32_t kPictureIconCount = 5;
// "rdb_sketch", "rdb_doc", "rdb_folder", "param_flick_up", "param_flick_down".
const char* PictureIconName(int32_t index);
// Loads a built-in picture's resource; installed by the platform.
using PictureIconLoader = PictureImage* (*)(const char* resourceName);
void SetPictureIconLoader(PictureIconLoader loader);
// The built-in picture, loaded on first use; null when it cannot be had.
PictureData* PictureRegistry_Get(int32_t index);
void PictureRegistry_Free();

}  // namespace vgp
