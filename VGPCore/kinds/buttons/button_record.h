#pragma once
// The class-data record of action buttons (2310): a nested block {tag,
// length, 12} with a 12-byte body (type, options, option value, the reserved
// word, the position), followed for a hyperlink button by its link text as a
// counted text. Older documents hold the bare body. The link text comes from
// the file, so its count is checked against what the record holds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

inline constexpr uint32_t kButtonRecordTag = 2310;
inline constexpr size_t kButtonBodySize = 12;
inline constexpr size_t kButtonNestedHeaderSize = 12;

// The record of the button in the format; 13 when its text cannot be stored,
// 9 when characters were lost.
int32_t WriteButtonRecord(const ButtonObject& button, const FormatDescriptor& format, std::vector<uint8_t>& out);
// Reads a record into the creation form (the link text owned by `out`): 39
// for a damaged record (too short, or a text count beyond its bytes), 12 for
// an unknown type, note 4 for a longer body, 100 for memory.
int32_t ReadButtonRecord(std::span<const uint8_t> record, const FormatDescriptor& format, ButtonInit& out);

int32_t Button_TransferClassData(GObj* object, void* stream);

// Move buttons written for formats before 5 keep only their point targets.
int32_t Button_WriteHook(GObj* object, int32_t phase);

// The parameter stream of row 70: an animate button's settings, eight words
// per target; formats up to 3 keep one word per target (the mode bits and the
// nearest of the three speeds), read back into the full form.
inline constexpr int32_t kLastOneWordAnimationFormat = 3;
int32_t Button_TransferParameters(RecordTransfer& transfer);
// Turns the page index of a pasted page-link button into that page's id,
// through the routine the document code installs (none: id 0).
void Button_MapPastedPage(ButtonObject* button);
// (index, id out) the id of the document page at the index; false when the
// index names no page or the document's page list is not ready. Page ids are
// 16-bit and may be negative, so no id value can stand for "none".
using PageIdAtIndex = bool (*)(int32_t index, int32_t* id);
void SetButtonPageIdReader(PageIdAtIndex reader);

}  // namespace vgp
