// Encoding and decoding the object header record with its file codes and style codes.

#include "VGPCore/document/file/object_header_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Translates an object's header between memory and its little-endian record. For writing,
// ObjectHeader_FromObject copies the object's fields and ObjectHeader_Encode turns the rows into
// file codes, folding or refusing what an older format lacks. ObjectHeader_Decode goes the other
// way and yields fields, not an object. The file version picks the stored size and the style
// encoding, while the record version decides whether colour is carried. Both directions answer
// with a result code that also notes values changed on the way.
constexpr size_t kHeaderBytesVersion1 = 12;
constexpr size_t kHeaderBytesVersion4 = 16;
constexpr size_t kHeaderBytesVersion5 = 28;
// The layer order fills bytes 20 to 23, so a body of 24 to 27 bytes still gives its layer order
// while the flags keep their default.
constexpr size_t kLayerOrderEnd = 24;
constexpr int32_t kCurrentFileVersion = 5;

constexpr int32_t kHighestVisibility = 4;
constexpr int32_t kHighestLegacyStyle = 2;
// Result genera from here on are rules, not genera.
constexpr int32_t kFirstGenusRule = 77;

// Each older format knows fewer rows; what lies past its last code cannot be
// carried at all.
struct FormatLimits {
  // These are compared with file codes, not internal rows, and only after the genus folds below
  // have been applied.
  int32_t lastConstructionCode;
  int32_t lastGenusCode;
  int32_t lastKind;
};
constexpr FormatLimits kVersion1Limits{74, 63, 11};
constexpr FormatLimits kVersion4Limits{92, 84, 17};

// Genus codes that older formats store as a near relative.
constexpr int32_t kGenusCodeOlderFormatsFold = 92;
// 63 is also the last genus code of version 1, so the folded genus passes both older limits, while
// 92 would pass neither 63 nor 84.
constexpr int32_t kGenusCodeFoldedTo = 63;
constexpr int32_t kGenusCodeVersion4Fold = 98;
constexpr int32_t kGenusCodeVersion4FoldedTo = 78;

// The style fields of the legacy codes 0, 1 and 2.
constexpr StyleFields kLegacyStyles[] = {{1, 1, 1}, {1, 2, 1}, {2, 2, 1}};

// Whether the legacy code reads back with another line width, line pattern or
// point size than the object draws with. The code keeps three pairs of width
// and pattern and one point size, so a thick or dotted line or a large point
// would quietly come back otherwise.
bool LegacyCodeLosesStyle(const ObjectHeaderFields& fields, int32_t legacyCode) {
  // The code indexes the table unchecked, so it must be 0, 1 or 2. A field whose trait bit is
  // clear never counts as lost: with styleTraits 0 the answer is false whatever the style.
  const StyleFields& kept = kLegacyStyles[legacyCode];
  const bool width = (fields.styleTraits & style_trait::kThickness) && kept.thickness != fields.style.thickness;
  const bool pattern = (fields.styleTraits & style_trait::kLineStyle) && kept.lineStyle != fields.style.lineStyle;
  const bool point = (fields.styleTraits & style_trait::kPointShape) && kept.pointShape != fields.style.pointShape;
  return width || pattern || point;
}

}  // namespace

ObjectHeaderFields ObjectHeader_FromObject(const GObj* object) {
  ObjectHeaderFields fields;
  // A button without targets (a link button) keeps row 70 in memory but is
  // stored free, as files have always held such buttons.
  const bool targetlessButton = object->kind == kButtonKind && object->constraint == kButtonRow && object->parents == 0;
  fields.constraint = targetlessButton ? kFreeRow : object->constraint;
  fields.traced = object->traced;
  fields.visibility = object->visibility;
  fields.kind = object->kind;
  fields.genus = object->genus;
  fields.style = StyleFields{object->style[0], object->style[1], object->style[2]};
  fields.color = object->color & 0xFFFFFF;
  fields.hasColor = true;
  fields.opacity = object->opacity;
  fields.layerOrder = object->layerOrder;
  fields.flags = object->flags;
  fields.styleTraits = ObjectStyleTraits(object);
  return fields;
}

size_t ObjectHeader_Size(const FormatDescriptor& format) {
  if (format.fileVersion <= 1) return kHeaderBytesVersion1;
  return format.fileVersion >= kCurrentFileVersion ? kHeaderBytesVersion5 : kHeaderBytesVersion4;
}

// Every refusal returns before the first store, so out is left untouched unless the whole header
// can be written.
int32_t ObjectHeader_Encode(const ObjectHeaderFields& fields, const FormatDescriptor& format, std::span<uint8_t> out) {
  const size_t size = ObjectHeader_Size(format);
  if (out.size() < size) return kResultCopyBufferTooSmall;
  const std::optional<ConstraintCode> constructionCode = ConstraintCodeOf(ConstraintRow{fields.constraint});
  const std::optional<GenusCode> genusCode = GenusCodeOf(GenusRow{fields.genus});
  const std::optional<KindCode> kindCode = KindCodeOf(KindId{fields.kind});
  if (!constructionCode || !genusCode || !kindCode) return kResultNotSaveable;
  int32_t construction = RawValue(*constructionCode);
  int32_t genus = RawValue(*genusCode);
  const int32_t kind = RawValue(*kindCode);
  int32_t visibility = fields.visibility;
  int32_t result = kResultOk;
  uint16_t styleCode = 0;
  if (format.fileVersion < kCurrentFileVersion) {
    const bool oldest = format.fileVersion <= 1;
    const FormatLimits& limits = oldest ? kVersion1Limits : kVersion4Limits;
    // The folds must come before the limit check, which would otherwise refuse these genera. This
    // one leaves the result at kResultOk; the version 4 fold below reports a changed value.
    if (genus == kGenusCodeOlderFormatsFold) genus = kGenusCodeFoldedTo;
    if (!oldest && genus == kGenusCodeVersion4Fold) {
      genus = kGenusCodeVersion4FoldedTo;
      result = kResultValueChanged;
    }
    // Construction code 80, for example, is refused in version 1, whose last is 74, but passes in
    // version 4, whose last is 92.
    if (construction > limits.lastConstructionCode || genus > limits.lastGenusCode || kind > limits.lastKind) {
      return kResultNotSaveable;
    }
    if (oldest && visibility > kHighestVisibility) {
      visibility = kObjectHiddenByUser;
      result = kResultValueChanged;
    }
    const int32_t legacyCode = LegacyStyleCode(fields.style);
    if (LegacyCodeLosesStyle(fields, legacyCode)) result = CombineResults(result, kResultValueChanged);
    styleCode = static_cast<uint16_t>(legacyCode);
  } else {
    styleCode = PackStyleCode(fields.style);
  }
  StoreLe16(out.data(), static_cast<uint16_t>(construction));
  StoreLe16(out.data() + 2, static_cast<uint16_t>(visibility));
  StoreLe16(out.data() + 4, static_cast<uint16_t>(fields.traced));
  StoreLe16(out.data() + 6, static_cast<uint16_t>(kind));
  StoreLe16(out.data() + 8, static_cast<uint16_t>(genus));
  StoreLe16(out.data() + 10, styleCode);
  if (size > kHeaderBytesVersion1) {
    // A record-version-1 stream has no colour; the bytes stay 0.
    const uint32_t color = format.recordVersion > 1 ? fields.color & 0xFFFFFF : 0;
    StoreLe32(out.data() + 12, color);
  }
  if (size > kHeaderBytesVersion4) {
    // Without the clamp, an opacity of 1.5 would scale to 98303 and be cut to 16 bits as 32767,
    // reading back as about one half. In range, 0.5 is stored as 32768.
    const double opacity = std::clamp(static_cast<double>(fields.opacity), 0.0, 1.0);
    StoreLe16(out.data() + 16, static_cast<uint16_t>(std::lround(opacity * 65535.0)));
    StoreLe16(out.data() + 18, 0);
    StoreLe32(out.data() + 20, static_cast<uint32_t>(fields.layerOrder));
    StoreLe32(out.data() + 24, static_cast<uint32_t>(fields.flags));
  }
  return result;
}

// The caller's fields are reset only once construction, genus and kind have been accepted, so a
// damaged or dropped header leaves them as they were.
int32_t ObjectHeader_Decode(std::span<const uint8_t> body, const FormatDescriptor& format, ObjectHeaderFields& fields) {
  if (body.size() < kObjectHeaderMinimumBytes) return kResultDamaged;
  int32_t result = kResultOk;
  if (body.size() > kObjectHeaderLargestBytes) result = kResultRecordLonger;
  if (format.fileVersion >= kCurrentFileVersion && body.size() < kHeaderBytesVersion5) {
    result = CombineResults(result, kResultRecordShorter);
  }
  const uint8_t* p = body.data();
  const ConstraintRow row = ConstraintRowFromCode(ConstraintCode{LoadLe16(p)});
  GenusRow genus = GenusFromCode(GenusCode{LoadLe16(p + 8)});
  const KindId kind = KindFromCode(KindCode{LoadLe16(p + 6)});
  if (genus == kNoGenus) {
    const ConstraintRecord* record = row == kNoConstraintRow ? nullptr : ConstraintRecordAt(row);
    if (!record) return kResultObjectsDropped;
    // A genus code without a row falls back on the genus its construction produces. A result genus
    // of 77 or more is a rule that needs the parents, so no genus is taken from it.
    const int32_t resultGenus = RawValue(record->resultGenus);
    if (resultGenus >= 0 && resultGenus < kFirstGenusRule) genus = GenusRow{resultGenus};
  }
  if (row == kNoConstraintRow || !IsValidConstraintRow(row) || !IsValidGenusRow(genus) || !IsValidKind(kind)) {
    return kResultObjectsDropped;
  }
  fields = ObjectHeaderFields{};
  fields.constraint = RawValue(row);
  fields.genus = RawValue(genus);
  fields.kind = RawValue(kind);
  fields.traced = LoadLe16(p + 4);
  fields.visibility = LoadLe16(p + 2);
  // The word is loaded unsigned, so one test covers both ends: a stored -1 arrives as 65535 and
  // becomes hidden by user.
  if (fields.visibility > kHighestVisibility) {
    fields.visibility = kObjectHiddenByUser;
    result = CombineResults(result, kResultRecordLonger);
  }
  const uint16_t styleCode = LoadLe16(p + 10);
  if (format.fileVersion < kCurrentFileVersion) {
    int32_t legacy = styleCode;
    // The bound keeps the table index valid: a stored 7 is read as code 1, thickness 1 with line
    // style 2, and noted in the result.
    if (legacy > kHighestLegacyStyle) {
      legacy = 1;
      result = CombineResults(result, kResultRecordLonger);
    }
    fields.style = kLegacyStyles[legacy];
  } else if (!UnpackStyleCode(styleCode, &fields.style)) {
    result = CombineResults(result, kResultRecordLonger);
  }
  // Otherwise hasColor stays false, which tells the object reader to use the colour of the
  // object's class instead.
  if (format.recordVersion > 1 && body.size() >= kHeaderBytesVersion4) {
    fields.color = LoadLe32(p + 12) & 0xFFFFFF;
    fields.hasColor = true;
  }
  if (body.size() > kHeaderBytesVersion4) {
    fields.opacity = static_cast<float>(LoadLe16(p + 16) / 65535.0);
    if (body.size() >= kLayerOrderEnd) fields.layerOrder = static_cast<int32_t>(LoadLe32(p + 20));
    if (body.size() >= kHeaderBytesVersion5) fields.flags = static_cast<int32_t>(LoadLe32(p + 24));
  }
  return result;
}

}  // namespace vgp
