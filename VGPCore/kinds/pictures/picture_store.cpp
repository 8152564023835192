// Pictures written to and read from documents, and the built-in pictures.

#include "VGPCore/kinds/pictures/picture_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/picture_chunk.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/picture_limits.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr uint32_t kSizeHeader = 8;
constexpr int32_t kLastIndexedPosition = 65535;
constexpr int32_t kLastDibVersion = 4;
constexpr uint32_t kWhite = 0xFFFFFF;

std::vector<int32_t>& List() {
  static std::vector<int32_t> list;
  return list;
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint32_t SketchBackground() {
  const SketchDefaults* preferences = GetCurrentPreferences();
  return preferences ? preferences->colorScheme[kSchemeBackgroundColor] & 0xFFFFFF : kWhite;
}

// A picture of stored bytes: an enhanced metafile is drawn at the size given
// (its own when 0) and keeps its bytes; anything else is decoded as an image
// of its pixel size, keeping its bytes when asked. Null when they cannot be read.
PictureImage* PictureOfStoredBytes(PictureLayer& layer, std::span<const uint8_t> bytes, int32_t width, int32_t height,
                                   bool keepSourceBytes, bool& metafile) {
  metafile = IsEnhancedMetafile(bytes);
  if (metafile) return layer.FromMetafile(bytes, width, height, Platform().ScreenDotsPerInch());
  DecodeOptions options;
  options.keepPixelSize = true;
  options.keepSourceBytes = keepSourceBytes;
  return layer.DecodeImageBytes(bytes, options);
}

// The block of what stored bytes gave: their pixels when the layer made any
// (a metafile keeps its bytes beside them), else the bytes alone, which the
// objects show as their placeholder and the next save writes again unaltered.
// Null without memory.
PictureData* BlockOfStoredBytes(PictureImage* image, std::span<const uint8_t> bytes, bool metafile) {
  if (!image) return PictureData_CreateUnread(bytes, metafile, 0, 0);
  PictureData* data = PictureData_Create(image);
  if (!data || !metafile) return data;
  data->metafile = true;
  try {
    data->storedBytes.assign(bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    PictureData_Free(data);
    return nullptr;
  }
  return data;
}

// The size a picture of bytes without pixels takes: the object's, else a
// metafile's own; 0 x 0 when neither is known.
void UnreadPictureSize(const PictureObject& picture, std::span<const uint8_t> bytes, int32_t& width, int32_t& height) {
  width = picture.pixelWidth;
  height = picture.pixelHeight;
  if (width > 0 && height > 0) return;
  EmfHeaderInfo header;
  if (ReadEmfHeader(bytes, header) && EmfLogicalSize(header, Platform().ScreenDotsPerInch(), false, width, height) &&
      PictureSizeAllowed(width, height)) {
    return;
  }
  width = height = 0;
}

PictureIconLoader g_iconLoader = nullptr;
std::array<int32_t, kPictureIconCount> g_registry{};
constexpr const char* kIconNames[kPictureIconCount] = {"rdb_sketch", "rdb_doc", "rdb_folder", "param_flick_up",
                                                       "param_flick_down"};

}  // namespace

int32_t DocumentPictureList_Count() { return static_cast<int32_t>(List().size()); }

int32_t DocumentPictureList_At(int32_t position) {
  return position >= 0 && position < DocumentPictureList_Count() ? List()[static_cast<size_t>(position)] : 0;
}

void PictureTable_EndSave() {
  std::vector<int32_t>& list = List();
  for (const int32_t handle : list) PictureTable_Release(handle);
  list.clear();
  list.shrink_to_fit();
}

int32_t Picture_WriteImageBytes(StreamHandle stream, PictureData* data, uint32_t tag, bool withSize) {
  PictureLayer* layer = PictureLayerInUse();
  std::vector<uint8_t> encoded;
  if (!data) return kResultInternal;
  if (data->storedBytes.empty() && (!layer || !data->image || !layer->SourceBytes(data->image, encoded))) {
    return kResultInternal;
  }
  const std::vector<uint8_t>& bytes = data->storedBytes.empty() ? encoded : data->storedBytes;
  const uint64_t length = bytes.size() + (withSize ? kSizeHeader : 0);
  if (length > UINT32_MAX) return kResultInternal;
  std::vector<uint8_t> payload;
  try {
    payload.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  size_t at = 0;
  if (withSize) {
    PutLe32(payload.data(), static_cast<uint32_t>(data->pixelWidth));
    PutLe32(payload.data() + 4, static_cast<uint32_t>(data->pixelHeight));
    at = kSizeHeader;
  }
  std::memcpy(payload.data() + at, bytes.data(), bytes.size());
  return Stream_WriteRecord(stream, tag, payload.data(), static_cast<uint32_t>(length));
}

int32_t Picture_WriteData(GObj* object, StreamHandle stream) {
  const PictureObject* picture = PictureOf(object);
  if (!picture || !Picture_IsPrimaryRow(object->constraint) || picture->pictureHandle == 0) return kResultOk;
  std::vector<int32_t>& list = List();
  if (std::find(list.begin(), list.end(), picture->pictureHandle) != list.end()) return kResultOk;
  PictureData* data = PictureTable_Get(picture->pictureHandle);
  // Bytes of no known size have no section entry, whose size words a reader
  // checks: the object carries them itself.
  if (!data || !PictureSizeAllowed(data->pixelWidth, data->pixelHeight)) return kResultOk;
  try {
    list.push_back(picture->pictureHandle);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  PictureTable_AddRef(picture->pictureHandle);
  return Picture_WriteImageBytes(stream, data, kPictureSectionRecord, true);
}

int32_t Picture_ReadData(std::span<const uint8_t> payload) {
  if (payload.size() <= kSizeHeader) return kResultDamaged;
  std::vector<int32_t>& list = List();
  try {
    list.reserve(list.size() + 1);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  const uint32_t width = Le32(payload.data()), height = Le32(payload.data() + 4);
  // The sizes come from the file: they are checked before they size anything
  // or are narrowed into an object's 16-bit fields.
  if (!PictureSizeAllowed(width, height)) return kResultDamaged;
  const std::span<const uint8_t> bytes = payload.subspan(kSizeHeader);
  PictureLayer* layer = PictureLayerInUse();
  PictureImage* image = nullptr;
  bool metafile = IsEnhancedMetafile(bytes);
  if (layer) {
    image =
        PictureOfStoredBytes(*layer, bytes, static_cast<int32_t>(width), static_cast<int32_t>(height), true, metafile);
  }
  // Bytes that give no pixels are still the user's picture: the objects that
  // name it show their placeholder, and the document opens with the note of
  // a record it could not read.
  PictureData* data = BlockOfStoredBytes(image, bytes, metafile);
  if (!data) return kResultOutOfMemory;
  data->pixelWidth = static_cast<int32_t>(width);
  data->pixelHeight = static_cast<int32_t>(height);
  const int32_t handle = PictureTable_Intern(data, false);
  if (handle == 0) return kResultOutOfMemory;
  list.push_back(handle);
  return image ? kResultOk : kResultRecordLonger;
}

int32_t Picture_WriteImageRecord(GObj* object, StreamHandle stream, const FormatDescriptor& format) {
  const PictureObject* picture = PictureOf(object);
  if (!picture || picture->pictureHandle == 0) return kResultOk;
  PictureData* data = PictureTable_Get(picture->pictureHandle);
  PictureLayer* layer = PictureLayerInUse();
  if (!data || (!layer && data->storedBytes.empty())) return kResultOk;
  int32_t result = kResultOk;
  if (format.fileVersion <= kLastDibVersion && data->metafile) {
    // Older readers take a metafile as it is: its drawing is kept, not its
    // pixels at one size.
    result = Picture_WriteImageBytes(stream, data, kMetafileRecord, false);
  } else if (format.fileVersion <= kLastDibVersion && !data->image) {
    // Older versions carry a picture as pixels, and bytes that could not be
    // read give none: the object goes without its picture, and the save
    // says that the file does not keep everything.
    return kResultValueChanged;
  } else if (format.fileVersion <= kLastDibVersion) {
    std::vector<uint8_t> dib;
    if (!layer->ToPackedDib32(data->image, SketchBackground(), dib)) return kResultOutOfMemory;
    PackedBitmap block;
    try {
      block.assign(dib.begin(), dib.end());
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    result = WritePictureChunkRecord(stream, &block);
  } else {
    const std::vector<int32_t>& list = List();
    const auto at = std::find(list.begin(), list.end(), picture->pictureHandle);
    const auto position = at - list.begin();
    if (at != list.end() && position <= kLastIndexedPosition) {
      const uint8_t body[2] = {static_cast<uint8_t>(position), static_cast<uint8_t>(position >> 8)};
      result = Stream_WriteRecord(stream, kPictureIndexRecord, body, sizeof body);
    } else {
      result = Picture_WriteImageBytes(stream, data, kEncodedImageRecord, false);
    }
  }
  return std::max(result, 0);
}

int32_t Picture_ReadImageRecord(GObj* object, uint32_t tag, std::span<const uint8_t> payload) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return kResultOk;
  if (tag == kPictureIndexRecord) {
    // A shorter record keeps index 0; an empty one has no bytes (nor a data
    // pointer) to copy from.
    uint8_t body[2] = {0, 0};
    std::copy_n(payload.begin(), std::min<size_t>(payload.size(), 2), body);
    const int32_t note = payload.size() < 2 ? kResultRecordShorter : payload.size() > 2 ? kResultRecordLonger : 0;
    const int32_t index = body[0] | (body[1] << 8);
    if (index >= DocumentPictureList_Count()) return kResultDamaged;
    const int32_t handle = DocumentPictureList_At(index);
    if (handle == 0) return kResultRecordLonger;  // its picture could not be read
    PictureTable_AddRef(handle);
    Picture_TakeHandle(picture, handle);
    return note;
  }
  if (picture->pictureHandle != 0) return kResultOk;
  if (tag != kEncodedImageRecord && tag != kDibImageRecord && tag != kMetafileRecord) return kResultRecordLonger;
  PictureLayer* layer = PictureLayerInUse();
  PictureImage* image = nullptr;
  // A metafile record holds a metafile whatever its bytes say.
  bool metafile = tag == kMetafileRecord || IsEnhancedMetafile(payload);
  int32_t result = layer ? kResultOk : kResultRecordLonger;
  if (tag == kDibImageRecord) {
    std::optional<PackedBitmap> bitmap;
    result = CombineResults(result, ReadPictureChunkRecord(payload, bitmap));
    if (IsFailure(result)) return result;
    const std::span<const uint8_t> dib = bitmap ? std::span<const uint8_t>(*bitmap) : std::span<const uint8_t>();
    if (!dib.empty() && layer) image = layer->FromPackedDib(dib, picture->pixelWidth, picture->pixelHeight);
    if (!dib.empty() && !image) result = kResultRecordLonger;
  } else if (layer && tag == kEncodedImageRecord) {
    image = PictureOfStoredBytes(*layer, payload, picture->pixelWidth, picture->pixelHeight, false, metafile);
  } else if (layer && metafile) {
    image = layer->FromMetafile(payload, picture->pixelWidth, picture->pixelHeight, Platform().ScreenDotsPerInch());
  }
  // A metafile that cannot be drawn opens with the note of a record that
  // could not be read; encoded bytes that cannot be decoded open without one.
  if (!image && tag == kMetafileRecord) result = kResultRecordLonger;
  picture->imageRecordTag = static_cast<int32_t>(tag);
  // A packed bitmap that cannot be read leaves nothing to keep.
  if (!image && (tag == kDibImageRecord || payload.empty())) return result;
  // Bytes that give no pixels stay the object's picture: it shows its
  // placeholder, and the next save writes them again.
  PictureData* data = BlockOfStoredBytes(image, payload, metafile);
  if (!data) return kResultOutOfMemory;
  if (!image) UnreadPictureSize(*picture, payload, data->pixelWidth, data->pixelHeight);
  const int32_t handle = PictureTable_Intern(data, false);
  if (handle == 0) return kResultOutOfMemory;
  Picture_TakeHandle(picture, handle);
  const PictureData* shown = PictureTable_Get(handle);
  if ((picture->pixelWidth == 0 || picture->pixelHeight == 0) && shown->pixelWidth > 0 && shown->pixelHeight > 0) {
    picture->pixelWidth = picture->displayWidth = static_cast<int16_t>(shown->pixelWidth);
    picture->pixelHeight = picture->displayHeight = static_cast<int16_t>(shown->pixelHeight);
    Picture_RefreshGeometry(picture);
  }
  return result;
}

const char* PictureIconName(int32_t index) {
  return index >= 0 && index < kPictureIconCount ? kIconNames[index] : nullptr;
}

void SetPictureIconLoader(PictureIconLoader loader) { g_iconLoader = loader; }

PictureData* PictureRegistry_Get(int32_t index) {
  if (index < 0 || index >= kPictureIconCount) return nullptr;
  int32_t& slot = g_registry[static_cast<size_t>(index)];
  if (slot == 0 && g_iconLoader) {
    const std::string name = std::string("IDR_PICICONRES_") + PictureIconName(index);
    PictureImage* image = g_iconLoader(name.c_str());
    PictureData* data = image ? PictureData_Create(image) : nullptr;
    if (data) slot = PictureTable_Intern(data, false);
  }
  return slot != 0 ? PictureTable_Get(slot) : nullptr;
}

void PictureRegistry_Free() {
  for (int32_t& slot : g_registry) {
    PictureTable_Release(slot);
    slot = 0;
  }
}

}  // namespace vgp
