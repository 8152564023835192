// The records of picture objects: the transform of free pictures (2216), the
// sizes (2316) and the write hook that adds the picture's own record.

#include "VGPCore/kinds/pictures/picture_records.h"

#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/geometry_transfer.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "platform/drawing/picture_limits.h"

namespace vgp {

namespace {

using namespace record_bytes;

// Converts a picture's transform and sizes to and from record bytes, and decides whether an object
// can be written in a given format. Geometry passes through a shared transfer template with encode
// and decode callbacks, class data through a codec table of function pointers. Formats before
// version 5 hold the bounds instead of the transform. The size decoder learns the document's
// version from a file-level variable, which Picture_TransferClassData sets before the codec runs
// and resets afterwards.
constexpr size_t kTransformBytes = 48;
constexpr size_t kOldBoundsBytes = 8;
constexpr int32_t kCurrentVersion = 5;
constexpr int32_t kFirstVersionWithPictures = 3;
constexpr int32_t kLastOldVersion = 4;
constexpr int32_t kOldLargestSide = 5000;
// Taken off each side of the object's bounds before an older format stores them: left 96 and right
// 204 are written as 100 and 200.
constexpr int kBoundsMargin = 4;
constexpr int32_t kPictureNamingClass = 27;

// The version of the document whose class data is being read, for the size
// rules of older documents; the codec's decoder is not told it.
int32_t g_readingVersion = kCurrentVersion;

// Zero fails here but passes SizeFits. A pixel size of 0 is therefore replaced in documents up to
// version 4 and accepted as it is in later ones.
bool OldSizeValid(int32_t v) { return v >= 1 && v <= kOldLargestSide; }
bool SizeFits(int32_t v) { return v >= 0 && v <= kMaxPictureSide; }

// The size is the same for every version; Encode is what refuses formats too old to hold pictures.
size_t StoredSize(int32_t) { return kPictureSizesBytes; }

// Writes the four sizes as 32-bit values in the order Decode reads them, so the offsets of both
// must change together. On refusal, written stays 0.
int32_t Encode(const PictureCreation& data, int32_t fileVersion, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (fileVersion < kFirstVersionWithPictures) return kResultNotSaveable;
  if (out.size() < kPictureSizesBytes) return kResultValueChanged;
  PutI32(out.data(), data.displayWidth);
  PutI32(out.data() + 4, data.displayHeight);
  PutI32(out.data() + 8, data.pixelWidth);
  PutI32(out.data() + 12, data.pixelHeight);
  written = kPictureSizesBytes;
  return kResultOk;
}

int32_t Decode(std::span<const uint8_t> body, PictureCreation& data) {
  int32_t result = kResultOk;
  constexpr auto kSize = static_cast<int64_t>(kPictureSizesBytes);
  // This has to precede the reads at fixed offsets. When the check answers true, its result goes
  // back to the caller and data is left untouched.
  if (RecordTransfer_CheckLength(static_cast<int64_t>(body.size()), kSize, result, kSize)) return result;
  PictureSizes sizes{GetI32(body.data()), GetI32(body.data() + 4), GetI32(body.data() + 8), GetI32(body.data() + 12)};
  // Every value fits 16 bits once checked.
  Picture_CheckSizes(sizes, g_readingVersion);
  data.displayWidth = static_cast<int16_t>(sizes.displayWidth);
  data.displayHeight = static_cast<int16_t>(sizes.displayHeight);
  data.pixelWidth = static_cast<int16_t>(sizes.pixelWidth);
  data.pixelHeight = static_cast<int16_t>(sizes.pixelHeight);
  return result;
}

PictureCreation Read(const GObj* object) {
  const PictureObject* picture = PictureOf(object);
  if (!picture) return {};
  return {picture->displayWidth, picture->displayHeight, picture->pixelWidth, picture->pixelHeight};
}

// Stores only the sizes; the corners and bounds derived from the pixel size are not recomputed
// here.
void Write(GObj* object, const PictureCreation& data) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return;
  picture->displayWidth = data.displayWidth;
  picture->displayHeight = data.displayHeight;
  picture->pixelWidth = data.pixelWidth;
  picture->pixelHeight = data.pixelHeight;
}

constexpr ClassDataCodec<PictureCreation> kCodec{&StoredSize, &Encode, &Decode, &Read, &Write};

// The write format chooses the form; without one, the full transform is written. The older form
// keeps just an upright rectangle, so any turn or skew is lost in it. A return of 0 means the
// buffer is too small.
size_t EncodeTransform(const PictureObject* picture, std::span<uint8_t> out) {
  const FormatDescriptor* format = RecordWriteFormat();
  if (format && format->fileVersion < kCurrentVersion) {
    if (out.size() < kOldBoundsBytes) return 0;
    const Rect16& b = picture->header.bounds;
    PutI16(out.data(), static_cast<int16_t>(b.left + kBoundsMargin));
    PutI16(out.data() + 2, static_cast<int16_t>(b.top + kBoundsMargin));
    PutI16(out.data() + 4, static_cast<int16_t>(b.right - kBoundsMargin));
    PutI16(out.data() + 6, static_cast<int16_t>(b.bottom - kBoundsMargin));
    return kOldBoundsBytes;
  }
  if (out.size() < kTransformBytes) return 0;
  for (int i = 0; i < 6; ++i) PutF64(out.data() + 8 * i, picture->transform[i]);
  return kTransformBytes;
}

// The body's length, not a version, tells the two forms apart: 8 bytes are bounds, from which a
// transform is rebuilt, and anything else must pass the check against 48.
int32_t DecodeTransform(PictureObject* picture, std::span<const uint8_t> body) {
  if (body.size() == kOldBoundsBytes) {
    const Rect16 rect{GetI16(body.data()), GetI16(body.data() + 2), GetI16(body.data() + 4), GetI16(body.data() + 6)};
    Picture_SetTransformFromRect(rect, picture);
    return kResultOk;
  }
  int32_t result = kResultOk;
  constexpr auto kSize = static_cast<int64_t>(kTransformBytes);
  if (RecordTransfer_CheckLength(static_cast<int64_t>(body.size()), kSize, result, kSize)) return result;
  for (int i = 0; i < 6; ++i) picture->transform[i] = GetF64(body.data() + 8 * i);
  // Corners and bounds are derived from the transform, so they must be recomputed once all six
  // numbers are in.
  Picture_RefreshGeometry(picture);
  return result;
}

}  // namespace

// A version 4 record with display size 640 x 480 and pixel size 0 x 0 ends with 640 x 480 for
// both. Decode relies on the values left here when it narrows them to 16 bits.
void Picture_CheckSizes(PictureSizes& sizes, int32_t fileVersion) {
  const bool old = fileVersion <= kLastOldVersion;
  const auto valid = old ? OldSizeValid : SizeFits;
  if (valid(sizes.pixelWidth) && valid(sizes.pixelHeight) && SizeFits(sizes.displayWidth) &&
      SizeFits(sizes.displayHeight)) {
    return;
  }
  // This fallback demands 1 to 5000 whatever the version, so a display size with a zero or
  // negative side clears all four values.
  if (OldSizeValid(sizes.displayWidth) && OldSizeValid(sizes.displayHeight)) {
    sizes.pixelWidth = sizes.displayWidth;
    sizes.pixelHeight = sizes.displayHeight;
  } else {
    sizes = {};
  }
}

int32_t Picture_TransferGeometry(GObj* object, GeometryTransfer& transfer) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return kResultInternal;
  const FormatDescriptor* format = RecordWriteFormat();
  // The write format describes the output, so it must not set the size on loading; there the full
  // size is passed and DecodeTransform recognises the short form itself.
  const size_t size = format && format->fileVersion < kCurrentVersion && transfer.mode != GeometryTransferMode::kLoad
                          ? kOldBoundsBytes
                          : kTransformBytes;
  return TransferGeometryRecord<kTransformBytes>(
      transfer, size, [&](std::span<uint8_t> out) { return EncodeTransform(picture, out); },
      [&](std::span<const uint8_t> body) { return DecodeTransform(picture, body); });
}

int32_t Picture_TransferClassData(GObj* object, void* stream) {
  if (stream) {
    const RecordTransfer& transfer = *static_cast<const RecordTransfer*>(stream);
    // Only transfers in a form other than kFormObject carry a file version to obey; object
    // transfers follow the current rules.
    g_readingVersion = transfer.a.form != kFormObject ? transfer.a.format.fileVersion : kCurrentVersion;
  }
  const int32_t result = TransferClassData(object, stream, kCodec);
  // Put back so that an older document's size rules do not carry over into the next transfer.
  g_readingVersion = kCurrentVersion;
  return result;
}

int32_t Picture_WriteHook(GObj* object, int32_t phase) {
  const FormatDescriptor* format = RecordWriteFormat();
  if (!object || !format) return kResultOk;
  if (phase == 0) {
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
    // Formats up to version 4 take only rows whose naming class is 27. An object whose constraint
    // has no record is not refused here.
    if (format->fileVersion <= kLastOldVersion && row && RawValue(row->namingClass) != kPictureNamingClass) {
      return kResultNotSaveable;
    }
    return kResultOk;
  }
  // Only primary rows add an image record, and only for record version 2 or later; other phases
  // and derived rows succeed without writing.
  if (phase != 1 || !Picture_IsPrimaryRow(object->constraint) || format->recordVersion < 2) return kResultOk;
  const StreamHandle stream = RecordWriteStream();
  return stream != 0 ? Picture_WriteImageRecord(object, stream, *format) : kResultOk;
}

}  // namespace vgp
