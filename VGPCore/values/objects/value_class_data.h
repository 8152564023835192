#pragma once
// The class-data record of measurements (2307) and value objects (2311) as
// documents store it: the caption's TextBlock sub-record, behind it, 4-byte
// aligned, the value settings, and for value objects, again aligned, the
// expression part. Record version 1 keeps the older value settings and the
// older expression list; version 2 value settings are read, never written.
// File version 1 stores the caption in its compact form. The caption text
// travels as bytes in the document's encoding; printing and parsing it is the
// caller's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/texts/text_block_record.h"
#include "VGPCore/values/objects/expression_record.h"

namespace vgp {

struct ValueSettingsFields {
  uint16_t displayMode = 0;  // 0..3
  uint16_t precision = 0;    // 0..5
};

inline constexpr size_t kValueSettingsBytes = 6;
inline constexpr size_t kValueSettingsVersion1Bytes = 8;
inline constexpr size_t kValueSettingsVersion2Bytes = 10;

// Version 1 keeps no display mode: it is written as a value shown in the
// caption with at most 4 decimals.
std::vector<uint8_t> WriteValueSettings(const ValueSettingsFields& fields, int32_t recordVersion);

// Reads the value settings of a record of `recordVersion`. The older forms
// kept the value's text inside the caption when their value-in-caption flag
// is 0: that text is cut from `caption`, and what remains decides the display
// mode (2 with a remaining text, which becomes the alternate caption, 1
// without). 0, 4 for a longer record, 39 when it is too short.
int32_t ReadValueSettings(std::span<const uint8_t> body, int32_t recordVersion, TextBlockRecordFields& caption,
                          ValueSettingsFields& out);

struct ValueClassDataFields {
  TextBlockRecordFields caption;
  ValueSettingsFields settings;
  bool hasExpression = false;  // value objects
  ExpressionRecordFields expression;
};

// 0, or 13 when the expression cannot be stored in the format's older form.
int32_t WriteValueClassData(const ValueClassDataFields& fields, const FormatDescriptor& format,
                            std::vector<uint8_t>& out);
// `fields.hasExpression` says whether an expression part must follow. The
// worst result of the parts; 39 for a damaged record, 12 for a refused one.
int32_t ReadValueClassData(std::span<const uint8_t> record, const FormatDescriptor& format,
                           ValueClassDataFields& fields);

}  // namespace vgp
