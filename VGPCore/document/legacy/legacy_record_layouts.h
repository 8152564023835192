#pragma once
// The fixed layouts of the older binary documents as data: the native sizes,
// the byte-swap strings of the header, the object record and each kind's data,
// and the field tables that distribute the big-endian header and object record.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/document/legacy/legacy_byte_swap.h"

namespace vgp {

inline constexpr size_t kLegacyHeaderBytes = 322;     // after the 4-byte magic
inline constexpr size_t kBigEndianHeaderBytes = 356;  // after the 4-byte object count
inline constexpr size_t kLegacyObjectBytes = 116;     // one object record, native
inline constexpr size_t kBigEndianObjectBytes = 136;  // the same, big-endian
inline constexpr size_t kLegacyHeaderSplit = 18;      // the header is swapped in two parts
inline constexpr uint16_t kNativeHeaderMark = 326;
inline constexpr uint32_t kLegacyObjectLimit = 16384;

// Offsets of the native header (after the magic).
namespace legacy_header {
inline constexpr size_t kObjectCount = 0;
inline constexpr size_t kVersion = 4;
inline constexpr size_t kSizeMark = 8;
inline constexpr size_t kWindow = 10;
inline constexpr size_t kSidePalette = 304;
inline constexpr size_t kAnglePrecision = 312;
inline constexpr size_t kDistancePrecision = 314;
inline constexpr size_t kOtherPrecision = 316;
inline constexpr size_t kAngleUnit = 318;
inline constexpr size_t kDistanceUnit = 319;
inline constexpr size_t kSnapToGrid = 320;
inline constexpr size_t kGridOption = 321;
}  // namespace legacy_header

// Offsets of the native object record.
namespace legacy_object {
inline constexpr size_t kGenus = 0;
inline constexpr size_t kByteCount = 2;
inline constexpr size_t kPosition = 8;
inline constexpr size_t kParentCount = 16;
inline constexpr size_t kFirstValue = 18;
inline constexpr size_t kLabelFlags = 22;
inline constexpr size_t kLabelFont = 24;
inline constexpr size_t kLabelSize = 26;
inline constexpr size_t kClass = 28;
inline constexpr size_t kColor = 29;
inline constexpr size_t kConstruction = 30;
inline constexpr size_t kLabelSetting = 31;
inline constexpr size_t kSecondWord = 32;
inline constexpr size_t kHidden = 33;
inline constexpr size_t kLineStyle = 34;
inline constexpr size_t kSecondValue = 36;
inline constexpr size_t kLabelShown = 40;
inline constexpr size_t kLabelText = 41;
inline constexpr size_t kLabelTextBytes = 33;
inline constexpr uint8_t kEndOfObjects = 255;
}  // namespace legacy_object

std::span<const SwapStep> HeaderFirstLayout();
std::span<const SwapStep> HeaderSecondLayout();
std::span<const FieldRow> BigEndianHeaderFields();
std::span<const SwapStep> ObjectRecordLayout();
std::span<const FieldRow> BigEndianObjectFields();

// Layouts of the kinds' data.
std::span<const SwapStep> TextHeaderLayout(bool bigEndian);
std::span<const SwapStep> PointDataLayout();
std::span<const SwapStep> CircleDataLayout();
std::span<const SwapStep> PolygonDataLayout();
std::span<const SwapStep> PointArrayDataLayout();
std::span<const SwapStep> OneWordLayout();
std::span<const SwapStep> OneLongLayout();
std::span<const SwapStep> ButtonDataLayout();
std::span<const SwapStep> AnimationRecordLayout();
std::span<const SwapStep> TableHeaderLayout();

}  // namespace vgp
