// The class-data record of action buttons and their write hook.

#include "VGPCore/kinds/buttons/button_record.h"

#include <new>
#include <string>
#include <unordered_map>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/counted_text.h"
#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

constexpr int32_t kPastingContext = 6;
constexpr int32_t kFirstFormatWithValueTargets = 5;
constexpr int64_t kSettingBytes = static_cast<int64_t>(kAnimationSettingWords * sizeof(uint32_t));

PageIdAtIndex g_pageIdReader = nullptr;

// Writes six 16-bit fields, 12 bytes in all, which ReadButtonRecord takes apart at the same
// offsets. The position comes from the current bounds, not from the record's x and y, which keep
// the place given at creation.
void PutBody(const ButtonObject& button, uint8_t* p) {
  PutU16(p, static_cast<uint16_t>(button.type));
  PutU16(p + 2, button.options);
  PutU16(p + 4, static_cast<uint16_t>(button.optionValue));
  PutU16(p + 6, static_cast<uint16_t>(button.reserved));
  PutI16(p + 8, button.header.bounds.left);
  PutI16(p + 10, button.header.bounds.top);
}

// Move buttons parked with all their targets while a point-only list is written.
std::unordered_map<const GObj*, ListHandle>& ParkedTargets() {
  // Kept between the two phases of Button_WriteHook; each entry holds the handle of a button's
  // full target list until that list is put back.
  static std::unordered_map<const GObj*, ListHandle> parked;
  return parked;
}

}  // namespace

// Builds the nested form: tag, total length, body size, body, then the link text of a hyperlink
// button. The text is encoded twice, first without a buffer to learn its size, then into the space
// reserved for it. When some of the text is lost in encoding, the record is still complete and the
// result is kResultTextLost.
int32_t WriteButtonRecord(const ButtonObject& button, const FormatDescriptor& format, std::vector<uint8_t>& out) {
  size_t textSize = 0;
  bool lost = false;
  const bool hasText = button.type == kHyperlinkButton && button.linkText;
  if (hasText) {
    const int32_t measured = EncodeCountedText(button.linkText, 0, format.textEncoding, nullptr, 0, textSize, &lost);
    if (IsFailure(measured) || measured == kResultNotSaveable) return measured;
  }
  out.assign(kButtonNestedHeaderSize + kButtonBodySize + textSize, 0);
  PutU32(out.data(), kButtonRecordTag);
  PutU32(out.data() + 4, static_cast<uint32_t>(out.size()));
  PutU32(out.data() + 8, kButtonBodySize);
  PutBody(button, out.data() + kButtonNestedHeaderSize);
  if (hasText) {
    size_t written = 0;
    const int32_t encoded =
        EncodeCountedText(button.linkText, 0, format.textEncoding,
                          out.data() + kButtonNestedHeaderSize + kButtonBodySize, textSize, written, &lost);
    if (IsFailure(encoded)) return encoded;
  }
  return lost ? kResultTextLost : kResultOk;
}

int32_t ReadButtonRecord(std::span<const uint8_t> record, const FormatDescriptor& format, ButtonInit& out) {
  out = ButtonInit{};
  std::span<const uint8_t> body = record;
  std::span<const uint8_t> rest;
  int32_t result = kResultOk;
  // A bare body starts with its type, which is never as large as the tag.
  const bool nested = record.size() >= 4 && GetU32(record.data()) == kButtonRecordTag;
  if (nested) {
    if (record.size() < kButtonNestedHeaderSize) return kResultDamaged;
    const uint32_t length = GetU32(record.data() + 4);
    const uint32_t bodySize = GetU32(record.data() + 8);
    // The stated length may be less than the bytes at hand, and what lies beyond it is ignored; it
    // must still cover the header and the whole body. A body longer than the known one is accepted
    // and reported as kResultRecordLonger.
    if (bodySize < kButtonBodySize || length > record.size() || length < kButtonNestedHeaderSize + bodySize) {
      return kResultDamaged;
    }
    body = record.subspan(kButtonNestedHeaderSize, bodySize);
    rest = record.subspan(kButtonNestedHeaderSize + bodySize, length - kButtonNestedHeaderSize - bodySize);
  } else if (record.size() < kButtonBodySize) {
    return kResultDamaged;
  }
  if (body.size() > kButtonBodySize) result = kResultRecordLonger;
  const uint8_t* p = body.data();
  const uint16_t type = GetU16(p);
  if (type >= kButtonTypeCount) return kResultObjectsDropped;
  out.type = type;
  out.options = GetU16(p + 2);
  out.optionValue = static_cast<int16_t>(GetU16(p + 4));
  out.reserved = GetU16(p + 6);
  out.x = GetI16(p + 8);
  out.y = GetI16(p + 10);
  out.hasPosition = true;
  if (!nested && out.type == kPageLinkButton && out.optionValue == -1) out.optionValue = 0;
  if (out.type == kHyperlinkButton && !rest.empty()) {
    std::u16string text;
    size_t used = 0;
    bool lost = false;
    const int32_t decoded = DecodeCountedText(rest.data(), rest.size(), format.textEncoding, &text, &used, &lost);
    if (IsFailure(decoded)) return kResultDamaged;
    out.linkText = Button_CopyText(text);
    if (!out.linkText) return kResultOutOfMemory;
    if (lost) result = CombineResults(result, kResultTextLost);
  }
  return result;
}

// Side a is the source and side b the destination. File to object builds a ButtonInit in the
// caller's memory, object to file writes a record, file to file checks the record and copies its
// bytes unchanged; object to object is refused. Measuring sets b.length and moves no data.
int32_t Button_TransferClassData(GObj* object, void* stream) {
  if (!object || !stream) return kResultInternal;
  RecordTransfer& transfer = *static_cast<RecordTransfer*>(stream);
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const bool fromFile = a.form != kFormObject, toFile = b.form != kFormObject;
  const ButtonObject* button = ButtonOf(object);
  if (!fromFile && (a.location != kLocationOwn || !button)) return kResultInternal;

  std::vector<uint8_t> bytes;
  int32_t result = kResultOk;
  if (fromFile) {
    if (a.length < 0) return kResultInternal;
    if (transfer.mode == kTransferMeasure) {
      b.length = toFile ? a.length : static_cast<int64_t>(sizeof(ButtonInit));
      return kResultOk;
    }
    if (transfer.mode != kTransferMove || (a.length > 0 && !a.data)) return kResultInternal;
    const std::span<const uint8_t> body{a.data, static_cast<size_t>(a.length)};
    if (!toFile) {
      if (b.location != kLocationAddress || !b.data) return kResultInternal;
      ButtonInit* init = new (b.data) ButtonInit();
      result = ReadButtonRecord(body, a.format, *init);
      if (IsFailure(result) || result == kResultObjectsDropped) {
        Button_FreeText(init->linkText);
        init->linkText = nullptr;
      }
      return result;
    }
    ButtonInit checked;
    result = ReadButtonRecord(body, a.format, checked);
    // This reading serves only as a check. ButtonInit has no destructor, so its text is released
    // by hand, before the result can end the call.
    Button_FreeText(checked.linkText);
    if (IsFailure(result) || result == kResultObjectsDropped) return result;
    bytes.assign(body.begin(), body.end());
  } else {
    if (transfer.mode != kTransferMeasure && transfer.mode != kTransferMove) return kResultInternal;
    if (!toFile) return kResultInternal;
    result = WriteButtonRecord(*button, b.format, bytes);
    if (IsFailure(result) || result == kResultNotSaveable) return result;
    if (transfer.mode == kTransferMeasure) {
      b.length = static_cast<int64_t>(bytes.size());
      return result;
    }
  }
  return CopyRecordBytesOut(b, bytes, result);
}

// Phase 0 comes before the record is written and any other phase after it. A phase 0 that parks
// targets needs the later call, or the button stays with its points alone. Parking concerns move
// buttons in formats below 5, whose target lists hold points only.
int32_t Button_WriteHook(GObj* object, int32_t phase) {
  const ButtonObject* button = ButtonOf(object);
  if (!button) return kResultOk;
  auto& parked = ParkedTargets();
  if (phase != 0) {
    const auto at = parked.find(object);
    if (at == parked.end()) return kResultOk;
    PointerList_Free(&object->parents);
    object->parents = at->second;
    parked.erase(at);
    return kResultOk;
  }
  const FormatDescriptor* format = RecordWriteFormat();
  if (button->type == kAnimateButton && format && format->fileVersion <= kLastOneWordAnimationFormat) {
    // The one-word settings of those formats speak of points only.
    size_t count = 0;
    GObj* const* targets = ParentsOf(object, &count);
    for (size_t i = 0; i < count; ++i) {
      if (targets[i]->kind != kPointKind) return kResultNotSaveable;
    }
    return kResultOk;
  }
  if (button->type != kMoveButton || !format || format->fileVersion >= kFirstFormatWithValueTargets) {
    return kResultOk;
  }
  size_t count = 0;
  GObj* const* targets = ParentsOf(object, &count);
  std::vector<GObj*> points;
  for (size_t i = 0; i < count; ++i) {
    if (targets[i]->kind == kPointKind) points.push_back(targets[i]);
  }
  // A move button without a single point target cannot be written in these formats, and one with
  // points alone needs no parking. Of a point, a value and a point, the two points are written and
  // the list of three is parked.
  if (points.empty()) return kResultNotSaveable;
  if (points.size() == count) return kResultOk;
  ListHandle pointList = 0;
  if (!PointerList_FromItems(points, &pointList)) return kResultOutOfMemory;
  // The list is parked only once its replacement exists, so running out of memory leaves the
  // button as it was.
  parked[object] = object->parents;
  object->parents = pointList;
  return kResultOk;
}

// Formats up to kLastOneWordAnimationFormat store one word per target where memory keeps eight:
// reading transfers the words and then widens them in the block, writing first narrows them into a
// temporary block.
int32_t Button_TransferParameters(RecordTransfer& transfer) {
  const bool reading = transfer.a.form == kFormFile;
  const FormatDescriptor& format = reading ? transfer.a.format : transfer.b.format;
  if (format.fileVersion > kLastOneWordAnimationFormat) {
    // Rounds down to whole settings of 32 bytes: a block of 70 bytes transfers 64.
    const int64_t size = ParameterBlock_Size(transfer) / kSettingBytes * kSettingBytes;
    return TransferParameterBlock(transfer, size, false, CopyParameterBytes);
  }
  if (reading) {
    const int32_t result =
        TransferParameterBlock(transfer, ParameterBlock_Size(transfer) / 4 * 4, false, CopyParameterBytes);
    if (IsFailure(result)) return result;
    auto* block = reinterpret_cast<ParameterBlockObject*>(RecordTransfer_SideAddress(transfer.b, nullptr));
    if (!block) return result;
    std::vector<uint32_t> settings(block->words.size() * kAnimationSettingWords);
    for (size_t i = 0; i < block->words.size(); ++i) {
      AnimationSettingFromLegacy(block->words[i], settings.data() + i * kAnimationSettingWords);
    }
    block->words = std::move(settings);
    return result;
  }
  const auto* block = reinterpret_cast<const ParameterBlockObject*>(RecordTransfer_SideAddress(transfer.a, nullptr));
  if (!block) return kResultInternal;
  ParameterBlockObject legacy;
  legacy.construction = block->construction;
  legacy.pathGenus = block->pathGenus;
  // The bound skips an incomplete setting at the end: 20 words give two old words, 8 bytes.
  for (size_t i = 0; i + kAnimationSettingWords <= block->words.size(); i += kAnimationSettingWords) {
    legacy.words.push_back(AnimationSettingToLegacy(block->words.data() + i));
  }
  // The copied transfer reads from the temporary block instead of the object, so legacy must live
  // until the call returns. Side b then goes back into the caller's transfer with whatever the
  // call set there.
  RecordTransfer copy = transfer;
  copy.a.location = kLocationAddress;
  copy.a.data = reinterpret_cast<uint8_t*>(&legacy);
  const int32_t result =
      TransferParameterBlock(copy, static_cast<int64_t>(legacy.words.size() * 4), false, CopyParameterBytes);
  transfer.b = copy.b;
  return result;
}

void SetButtonPageIdReader(PageIdAtIndex reader) { g_pageIdReader = reader; }

// Acts only while pasting: the options word of a page link then holds a page index, which the
// installed reader turns into a page id. Without a reader, or for an index it refuses, both the
// index and the id become 0.
void Button_MapPastedPage(ButtonObject* button) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch || sketch->creationContext != kPastingContext) return;
  int32_t id = 0;
  if (!g_pageIdReader || !g_pageIdReader(button->options, &id)) {
    button->pageOrStep = 0;
    button->options = 0;
  } else {
    button->pageOrStep = id;
  }
}

}  // namespace vgp
