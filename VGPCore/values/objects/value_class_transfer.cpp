// The class-data slot of measurements and value objects.

#include "VGPCore/values/objects/value_class_transfer.h"

#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/texts/stored_caption_text.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/expression_record.h"
#include "VGPCore/values/objects/value_class_data.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

constexpr int32_t kAlternateCaptionMode = 2;
// Older records kept no alternate caption of their own.
constexpr int32_t kFirstVersionWithAlternateCaption = 3;

// The caption tree itself is rebuilt from the value; only an alternate
// caption is worth storing, and an empty node stands in for everything else.
int32_t CaptionTextOf(const ValuePart& part, const FormatDescriptor& format, std::string& out) {
  MfsPrintOptions options;
  options.encoding = format.textEncoding;
  UseStoredFontSlots(options);
  if (part.displayMode == kAlternateCaptionMode && format.recordVersion >= kFirstVersionWithAlternateCaption &&
      part.alternateCaption) {
    out = PrintMfsNarrow(part.alternateCaption, &options);
  } else {
    MfsNode* empty = CreateMfsNode(kMfsEmpty, nullptr, 0);
    if (!empty) return kResultOutOfMemory;
    out = PrintMfsNarrow(empty, &options);
    FreeMfsNode(empty);
  }
  return (options.flags & kMfsPrintLost) ? kResultTextLost : kResultOk;
}

int32_t FieldsOfObject(const GObj* object, const FormatDescriptor& format, ValueClassDataFields& fields) {
  const ValuePart* part = ValuePartOf(object);
  if (!part) return kResultInternal;
  fields.caption.x = object->bounds.left;
  fields.caption.y = object->bounds.top;
  const int32_t result = CaptionTextOf(*part, format, fields.caption.text);
  if (IsFailure(result)) return result;
  fields.settings.displayMode = static_cast<uint16_t>(part->displayMode);
  fields.settings.precision = static_cast<uint16_t>(part->precision);
  fields.hasExpression = object->kind == kValueKind;
  if (fields.hasExpression) fields.expression = ExpressionFieldsOf(object);
  return result;
}

// The alternate caption a record brings: styled text from current files,
// plain text from the oldest ones.
int32_t ParseAlternateCaption(const std::string& text, const FormatDescriptor& format, MfsNode*& out) {
  out = nullptr;
  if (text.empty()) return kResultOk;
  return ParseStoredCaption(text, format, out);
}

// Fills the creation parameters constructed in the reader's image; the
// kind's Init takes the alternate caption and a null-object Init frees the
// rest.
int32_t FillParams(const ValueClassDataFields& fields, const FormatDescriptor& format, ValueObjectParams& params) {
  int32_t result = kResultOk;
  if (fields.settings.displayMode == kAlternateCaptionMode) {
    result = ParseAlternateCaption(fields.caption.text, format, params.alternateCaption);
    if (IsFailure(result) || result == kResultObjectsDropped) return result;
  }
  params.precision = fields.settings.precision;
  params.displayMode = fields.settings.displayMode;
  params.hasCaptionPosition = true;
  params.captionX = fields.caption.x;
  params.captionY = fields.caption.y;
  if (fields.hasExpression) {
    params.expressionClass = fields.expression.expressionClass;
    params.settings = fields.expression.settings;
    params.valueFlags = fields.expression.valueFlags;
    try {
      params.tokens = fields.expression.tokens;
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
  }
  return result;
}

int32_t TransferValueClassData(GObj* object, void* stream, bool withExpression) {
  if (!object || !stream) return kResultInternal;
  RecordTransfer& transfer = *static_cast<RecordTransfer*>(stream);
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const bool fromFile = a.form != kFormObject, toFile = b.form != kFormObject;
  // Only a live object can be stored; parameters never go back to a record.
  if (!fromFile && (a.location != kLocationOwn || !ValuePartOf(object))) return kResultInternal;

  std::vector<uint8_t> bytes;
  ValueClassDataFields fields;
  fields.hasExpression = withExpression;
  int32_t result = kResultOk;
  if (fromFile) {
    if (a.length < 0) return kResultInternal;
    if (transfer.mode == kTransferMeasure) {
      b.length = toFile ? a.length : static_cast<int64_t>(sizeof(ValueObjectParams));
      return kResultOk;
    }
    if (transfer.mode != kTransferMove || (a.length > 0 && !a.data)) return kResultInternal;
    if (!toFile && (b.location != kLocationAddress || !b.data)) return kResultInternal;
    // The image holds parameters from here on, so that its release step
    // always finds a proper object, whatever the record turns out to be.
    ValueObjectParams* params = toFile ? nullptr : new (b.data) ValueObjectParams();
    const std::span<const uint8_t> body{a.data, static_cast<size_t>(a.length)};
    result = ReadValueClassData(body, a.format, fields);
    if (IsFailure(result) || result == kResultObjectsDropped) return result;
    if (params) return CombineResults(result, FillParams(fields, a.format, *params));
    bytes.assign(body.begin(), body.end());
  } else {
    if (transfer.mode != kTransferMeasure && transfer.mode != kTransferMove) return kResultInternal;
    if (!toFile) return kResultInternal;
    result = FieldsOfObject(object, b.format, fields);
    if (IsFailure(result)) return result;
    const int32_t written = WriteValueClassData(fields, b.format, bytes);
    if (written != kResultOk) return written;
    if (transfer.mode == kTransferMeasure) {
      b.length = static_cast<int64_t>(bytes.size());
      return result;
    }
  }
  return CopyRecordBytesOut(b, bytes, result);
}

}  // namespace

int32_t Measurement_TransferClassData(GObj* object, void* stream) {
  return TransferValueClassData(object, stream, false);
}

int32_t ValueObject_TransferClassData(GObj* object, void* stream) {
  return TransferValueClassData(object, stream, true);
}

}  // namespace vgp
