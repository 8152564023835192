// Moving a label between an object, a flat label buffer and an object record of the older format.

#include "VGPCore/construction/labels/label_record_transfer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/document/streams/counted_text.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Converts a label between its forms by way of LabelContent, which holds the header fields and a
// copy of the text. TransferLabelRecord picks a reader by the source form, then either measures
// the destination or picks a writer, so a new form needs one reader and one writer and not one
// routine for each pair. The result of reading is kept and combined with that of writing, so that
// characters lost while decoding are still reported.
constexpr int32_t kUnknownOperation = 31;

// The label as the forms share it: the record's fields and the text.
struct LabelContent {
  ObjectLabel fields;  // text and tree unused
  std::u16string text;
};

int32_t ReadObject(const ObjectLabel& label, LabelContent& out) {
  out.fields = label;
  out.text = std::u16string(LabelTextOf(label));
  return kResultOk;
}

int32_t ReadBuffer(const uint8_t* bytes, size_t length, LabelContent& out) {
  if (length < kLabelHeaderBytes) return kResultDamaged;
  // The header is taken over byte for byte, so any pointers in it are whatever the buffer held.
  // They must not be followed; the text is read from the bytes after the header.
  std::memcpy(&out.fields, bytes, kLabelHeaderBytes);
  // An odd last byte is ignored: a length of 53 leaves 5 bytes, which make 2 units. Reading stops
  // at a zero unit or at the end, so the terminator may be absent.
  const size_t units = (length - kLabelHeaderBytes) / sizeof(char16_t);
  out.text.clear();
  for (size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<char16_t>(LoadLe16(bytes + kLabelHeaderBytes + 2 * i));
    if (unit == 0) break;
    out.text.push_back(unit);
  }
  return kResultOk;
}

int32_t ReadRecord(const uint8_t* bytes, size_t length, int32_t encoding, LabelContent& out) {
  if (length < kOldLabelHeaderBytes) return kResultDamaged;
  out.fields = ObjectLabel{};
  out.fields.level = static_cast<int16_t>(LoadLe16(bytes));
  out.fields.shown = static_cast<int16_t>(LoadLe16(bytes + 2));
  out.fields.optionWord = LoadLe16(bytes + 4);
  out.fields.anchorOffset =
      SketchPoint{static_cast<int16_t>(LoadLe16(bytes + 6)), static_cast<int16_t>(LoadLe16(bytes + 8))};
  // The parameter starts at byte 14; the two words at bytes 10 to 13 are skipped.
  out.fields.parameter = std::bit_cast<double>(LoadLe64(bytes + 14));
  // Checked before the text is decoded; TransferLabelRecord passes this result straight back and
  // writes nothing.
  if (out.fields.level > kHighestLabelLevel) return kResultObjectsDropped;
  bool lost = false;
  size_t used = 0;
  const int32_t result =
      DecodeCountedText(bytes + kOldLabelHeaderBytes, length - kOldLabelHeaderBytes, encoding, &out.text, &used, &lost);
  if (IsFailure(result)) return result;
  return lost ? kResultTextLost : kResultOk;
}

// A record holds the text in the stream's encoding, so its size is that of the
// encoded bytes: counting characters came out short for every character that
// takes more than one byte (a Chinese caption in UTF-8), and the record then
// did not fit the room measured for it.
int32_t MeasureDestination(int32_t form, const std::u16string& text, int32_t encoding, size_t& size) {
  if (form != kLabelFormRecord) {
    // The 48-byte header plus a terminated text, as WriteBuffer counts it: 5 characters need 60
    // bytes.
    size = 2 * text.size() + 50;
    return kResultOk;
  }
  size_t textSize = 0;
  // Encoding with no output and no capacity serves only to obtain the size of the text.
  const int32_t result = EncodeCountedText(text.c_str(), text.size(), encoding, nullptr, 0, textSize, nullptr);
  size = kOldLabelHeaderBytes + textSize;
  return result;
}

int32_t WriteObject(const LabelContent& content, ObjectLabel& label) {
  // The old text is released first, so the destination must already be a valid label. The new text
  // is a separate copy in content and does not depend on what is freed here.
  FreeLabelText(label);
  label = content.fields;
  // The copied fields may still refer to the source's text. They are cleared before
  // StoreLabelText, or two labels would end up holding the same long text.
  label.text = {};
  label.longLength = 0;
  // The tree belongs to the label it was built for.
  label.tree = nullptr;
  return StoreLabelText(label, content.text) != 0 ? kResultOutOfMemory : kResultOk;
}

int32_t WriteBuffer(const LabelContent& content, uint8_t* bytes, size_t capacity, size_t& size) {
  // The size is set before the capacity is checked, so a caller whose buffer is too small learns
  // how much is needed.
  size = kLabelHeaderBytes + 2 * (content.text.size() + 1);
  if (capacity < size) return kResultBufferFull;
  ObjectLabel header = content.fields;
  header.text = {};
  header.longLength = 0;
  header.tree = nullptr;
  // A short text is also placed inside the header, while a longer one leaves only its length
  // there, capped at 65535. In both cases the full text follows the header, and that is what
  // ReadBuffer uses.
  if (content.text.size() <= kInlineLabelCharacters) {
    std::copy(content.text.begin(), content.text.end(), header.text.inlineText);
  } else {
    header.longLength = static_cast<uint16_t>(std::min<size_t>(content.text.size(), UINT16_MAX));
  }
  std::memcpy(bytes, &header, kLabelHeaderBytes);
  // Runs one step past the text to write the closing zero, which the size above includes.
  for (size_t i = 0; i <= content.text.size(); ++i) {
    StoreLe16(bytes + kLabelHeaderBytes + 2 * i, i < content.text.size() ? content.text[i] : 0);
  }
  return kResultOk;
}

int32_t WriteRecord(const LabelContent& content, int32_t encoding, uint8_t* bytes, size_t capacity, size_t& size) {
  if (capacity < kOldLabelHeaderBytes) return kResultBufferFull;
  StoreLe16(bytes, static_cast<uint16_t>(content.fields.level));
  StoreLe16(bytes + 2, static_cast<uint16_t>(content.fields.shown));
  StoreLe16(bytes + 4, content.fields.optionWord);
  StoreLe16(bytes + 6, static_cast<uint16_t>(content.fields.anchorOffset.x));
  StoreLe16(bytes + 8, static_cast<uint16_t>(content.fields.anchorOffset.y));
  // These zero words fill bytes 10 to 13, so that the parameter lands at byte 14, where ReadRecord
  // looks for it.
  StoreLe16(bytes + 10, 0);
  StoreLe16(bytes + 12, 0);
  StoreLe64(bytes + 14, std::bit_cast<uint64_t>(content.fields.parameter));
  bool lost = false;
  size_t textSize = 0;
  const int32_t result =
      EncodeCountedText(content.text.c_str(), content.text.size(), encoding, bytes + kOldLabelHeaderBytes,
                        capacity - kOldLabelHeaderBytes, textSize, &lost);
  size = kOldLabelHeaderBytes + textSize;
  // Any result of the encoder other than kResultOk takes precedence over the report of lost
  // characters.
  if (IsFailure(result) || result != kResultOk) return result;
  return lost ? kResultTextLost : kResultOk;
}

}  // namespace

int32_t TransferLabelRecord(LabelTransferRequest& request) {
  if (request.operation != kLabelConvert && request.operation != kLabelMeasure) return kUnknownOperation;
  LabelContent content;
  int32_t result = kResultOk;
  switch (request.sourceForm) {
    case kLabelFormObject:
      result = ReadObject(*static_cast<const ObjectLabel*>(request.source), content);
      break;
    case kLabelFormBuffer:
      result = ReadBuffer(static_cast<const uint8_t*>(request.source), request.sourceLength, content);
      break;
    case kLabelFormRecord:
      result = ReadRecord(static_cast<const uint8_t*>(request.source), request.sourceLength, request.encoding, content);
      break;
    default:
      return kUnknownOperation;
  }
  if (IsFailure(result) || result == kResultObjectsDropped) return result;
  // ReadRecord has already turned away such levels in older records, so this test matters for
  // object and buffer sources.
  if (request.strict && content.fields.level > kHighestLabelLevel) return kResultNotSaveable;
  // Measuring returns before the destination is touched, so no destination has to be supplied.
  if (request.operation == kLabelMeasure) {
    const int32_t measured =
        MeasureDestination(request.destinationForm, content.text, request.encoding, request.destinationSize);
    return CombineResults(result, measured);
  }
  int32_t written = kResultOk;
  switch (request.destinationForm) {
    case kLabelFormObject:
      written = WriteObject(content, *static_cast<ObjectLabel*>(request.destination));
      // Reports the fixed size of the label structure, whatever the length of the text.
      request.destinationSize = kLabelHeaderBytes;
      break;
    case kLabelFormBuffer:
      written = WriteBuffer(content, static_cast<uint8_t*>(request.destination), request.destinationCapacity,
                            request.destinationSize);
      break;
    case kLabelFormRecord:
      written = WriteRecord(content, request.encoding, static_cast<uint8_t*>(request.destination),
                            request.destinationCapacity, request.destinationSize);
      break;
    default:
      return kUnknownOperation;
  }
  return CombineResults(result, written);
}

}  // namespace vgp
