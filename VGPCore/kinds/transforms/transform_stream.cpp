// Writing and reading a transformation's parameter block in its current and legacy stored forms.

#include "VGPCore/kinds/transforms/transform_stream.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using namespace record_bytes;

constexpr size_t kHeadBytes = 4;
// Highest external code a record may carry; a larger one is refused before any lookup. Codes up to
// 127 also fit the single byte that the legacy head has for them.
constexpr uint32_t kHighestRowCode = 127;
constexpr double kPi = 3.1415926535898;
// Legacy distances are counted in 1/96 inch.
constexpr double kLegacyUnitsPerInch = 96;

// Sizes of the parts as stored. The writer and the reader both advance by these, so the two must
// agree on them and on the order of the parts: angle, ratio, first distance, second distance.
constexpr size_t kAngleBytes = 4 * kTransformAngleWords;
constexpr size_t kRatioBytes = 4 * kTransformRatioWords;
constexpr size_t kDistanceBytes = 4 * kTransformDistanceWords;
constexpr size_t kLegacyAngleBytes = 16;
constexpr size_t kLegacyRatioBytes = 8;
constexpr size_t kLegacyDistanceBytes = 8;

// The layouts whose legacy form stores the second distance negated.
bool LegacySecondNegated(int32_t layout) { return layout == 1 || layout == 3; }

// A context without a positive resolution counts as 96 pixels per inch. Legacy distances then
// equal pixels, and the division in the writer never meets a zero.
double PixelsPerInch(const TransformStreamContext& context) {
  return context.pixelsPerInch > 0 ? context.pixelsPerInch : kLegacyUnitsPerInch;
}

// Units that have no entry in pixelsPerUnit, such as a stray number read from a record, leave the
// value as it is instead of indexing past the table.
double UnitsToPixels(double value, int32_t unit, const TransformStreamContext& context) {
  if (unit <= kDistancePixels || unit >= static_cast<int32_t>(std::size(context.pixelsPerUnit))) return value;
  return value * context.pixelsPerUnit[unit];
}

// The angle of a legacy {sin, cos}: the user's counter-clockwise angle.
double LegacyAngle(double sine, double cosine, int32_t angleUnit) {
  // The stored sine is positive for a clockwise turn, hence the minus sign. The arctangent only
  // covers the right half-plane, so a negative cosine needs half a turn more or less. For sin =
  // -0.5, cos = -0.866 the quotient gives -30 degrees, and adding pi makes it 150; for sin = 0.5
  // it is 30 - 180 = -150.
  double angle = -std::atan(sine / cosine);
  if (cosine < 0 && sine <= 0) {
    angle += kPi;
  } else if (cosine < 0 && sine > 0) {
    angle -= kPi;
  }
  // Sine and cosine both zero divide to NaN, which is read as no turn. A zero cosine alone gives
  // an infinite quotient and so a correct quarter turn.
  if (std::isnan(angle)) angle = 0;
  return angleUnit != kAngleRadians ? angle * kDegreesPerRadian : angle;
}

// Every form other than the legacy one is sized as current.
size_t BodyBytes(const TransformLayout& layout, int32_t form) {
  return 4 * static_cast<size_t>(form == kTransformStreamLegacy ? layout.legacyWords : layout.blockWords);
}

}  // namespace

size_t TransformParams_MemorySize(int32_t layout) {
  const TransformLayout* record = TransformLayoutAt(layout);
  return record ? 4 * static_cast<size_t>(record->blockWords) : 0;
}

// A known layout without a block still has a record of 4 bytes, the head alone, so 0 means only
// that the layout is unknown.
size_t TransformParams_RecordSize(int32_t layout, int32_t form) {
  const TransformLayout* record = TransformLayoutAt(layout);
  return record ? kHeadBytes + BodyBytes(*record, form) : 0;
}

size_t TransformParams_WriteRecord(int32_t layout, int32_t form, ConstraintRow row, const TransformBlock& block,
                                   const TransformStreamContext& context, std::span<uint8_t> out) {
  const TransformLayout* record = TransformLayoutAt(layout);
  const std::optional<ConstraintCode> code = ConstraintCodeOf(row);
  if (!record || !code) return 0;
  const size_t size = kHeadBytes + BodyBytes(*record, form);
  if (out.size() < size) return 0;
  uint8_t* p = out.data();
  // Clears the three head bytes that a legacy record leaves unused, and any body bytes that no
  // part covers, so that equal blocks give equal records.
  std::memset(p, 0, size);
  const bool legacy = form == kTransformStreamLegacy;
  if (legacy) {
    p[0] = static_cast<uint8_t>(RawValue(*code));
  } else {
    PutU32(p, static_cast<uint32_t>(RawValue(*code)));
  }
  p += kHeadBytes;
  // The length was checked once, against the word counts of the layout table. The parts named by
  // the flags must add up to no more than those words, because nothing below checks the space
  // again.
  const uint32_t flags = record->flags;
  if (flags & kTransformBlockAngle) {
    PutF64(p, block.angle.sin);
    PutF64(p + 8, block.angle.cos);
    if (!legacy) {
      PutF64(p + 16, block.angle.angle);
      PutI32(p + 24, block.angle.unit);
    }
    p += legacy ? kLegacyAngleBytes : kAngleBytes;
  }
  if (flags & kTransformBlockRatio) {
    PutF64(p, block.ratio);
    p += legacy ? kLegacyRatioBytes : kRatioBytes;
  }
  // A null entry marks a distance that the layout lacks. It takes no room in the record, so a
  // second distance without a first directly follows the parts before it.
  const TransformDistance* distances[] = {(flags & kTransformBlockFirstDistance) ? &block.first : nullptr,
                                          (flags & kTransformBlockSecondDistance) ? &block.second : nullptr};
  for (int i = 0; i < 2; ++i) {
    const TransformDistance* d = distances[i];
    if (!d) continue;
    if (legacy) {
      // At 192 pixels per inch, 96 pixels are stored as 96 * 96 / 192 = 48; as the second distance
      // of layout 1 or 3 they become -48.
      double inches96 = d->pixels * kLegacyUnitsPerInch / PixelsPerInch(context);
      if (i == 1 && LegacySecondNegated(layout)) inches96 = -inches96;
      PutF64(p, inches96);
      p += kLegacyDistanceBytes;
    } else {
      PutF64(p, d->pixels);
      PutF64(p + 8, d->value);
      PutI32(p + 16, d->unit);
      p += kDistanceBytes;
    }
  }
  return size;
}

int32_t TransformParams_ReadRecord(int32_t layout, int32_t form, std::span<const uint8_t> body,
                                   const TransformStreamContext& context, TransformBlock& block, ConstraintRow& row) {
  const TransformLayout* record = TransformLayoutAt(layout);
  if (!record) return kTransformStreamMalformed;
  const size_t size = kHeadBytes + BodyBytes(*record, form);
  if (body.size() < size) return kTransformStreamMalformed;
  const bool legacy = form == kTransformStreamLegacy;
  const uint8_t* p = body.data();
  const uint32_t code = legacy ? p[0] : GetU32(p);
  // Tested while still unsigned: a head such as 0xFFFFFFFF would turn negative in the cast below.
  if (code > kHighestRowCode) return kTransformStreamUnknownRow;
  const ConstraintRow found = ConstraintRowFromCode(ConstraintCode{static_cast<int32_t>(code)});
  if (found == kNoConstraintRow) return kTransformStreamUnknownRow;
  p += kHeadBytes;
  // Work goes on in a copy, so the caller's block stays untouched on every failure above, and
  // parts that the layout lacks keep the values the caller passed in.
  TransformBlock result = block;
  const uint32_t flags = record->flags;
  if (flags & kTransformBlockAngle) {
    result.angle.sin = GetF64(p);
    result.angle.cos = GetF64(p + 8);
    if (legacy) {
      result.angle.angle = LegacyAngle(result.angle.sin, result.angle.cos, context.angleUnit);
      result.angle.unit = context.angleUnit;
      p += kLegacyAngleBytes;
    } else {
      result.angle.angle = GetF64(p + 16);
      result.angle.unit = GetI32(p + 24);
      p += kAngleBytes;
    }
  }
  if (flags & kTransformBlockRatio) {
    result.ratio = GetF64(p);
    p += legacy ? kLegacyRatioBytes : kRatioBytes;
  }
  TransformDistance* distances[] = {(flags & kTransformBlockFirstDistance) ? &result.first : nullptr,
                                    (flags & kTransformBlockSecondDistance) ? &result.second : nullptr};
  for (int i = 0; i < 2; ++i) {
    TransformDistance* d = distances[i];
    if (!d) continue;
    if (legacy) {
      double inches96 = GetF64(p);
      if (i == 1 && LegacySecondNegated(layout)) inches96 = -inches96;
      d->pixels = inches96 * PixelsPerInch(context) / kLegacyUnitsPerInch;
      d->unit = context.distanceUnit;
      d->value = ToDistanceUnits(d->pixels, d->unit, context.pixelsPerUnit);
      p += kLegacyDistanceBytes;
    } else {
      // The stored pixels at offset 0 are passed over. Pixels are worked out again from value and
      // unit, so a distance of 2 units follows the sketch's present scale: at 40 pixels per unit
      // it is 80, whatever was written.
      d->value = GetF64(p + 8);
      d->unit = GetI32(p + 16);
      d->pixels = UnitsToPixels(d->value, d->unit, context);
      p += kDistanceBytes;
    }
  }
  block = result;
  row = found;
  // A record that is too long still delivers its block and row; callers must not treat this result
  // as a failure to read.
  return body.size() > size ? kTransformStreamLonger : kTransformStreamOk;
}

}  // namespace vgp
