// The class-data slot of texts.

#include "VGPCore/kinds/texts/text_class_transfer.h"

#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/texts/stored_caption_text.h"
#include "VGPCore/kinds/texts/text_block_record.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/code_page_table.h"

namespace vgp {
namespace {

// Carries a text between its live object, its creation form in memory and its stored record.
// CaptionTextOf prints the caption tree in the document's encoding, and Text_TransferClassData
// picks the direction from the forms of the two sides. From a stored record it checks the bytes,
// then parses them into a TextBlockInit or passes them on unchanged; from an object it builds the
// record anew out of the bounds and the caption. A measuring pass answers a length in b.length, a
// moving pass delivers the data.
int32_t CaptionTextOf(const TextObject& text, const FormatDescriptor& format, std::string& out) {
  MfsPrintOptions options;
  options.encoding = format.textEncoding;
  UseStoredFontSlots(options);
  // The width a text box wraps at is part of the text, whether or not its rows wrapped.
  options.flags |= format.fileVersion <= kLastPlainCaptionFileVersion ? kMfsPrintPlain : kMfsPrintWrapWidths;
  MfsNode* empty = nullptr;
  const MfsNode* caption = text.caption;
  if (!caption) {
    // The printer gets a temporary empty node when the text has no caption. `empty` stays null
    // otherwise, so the free after printing never touches the text's own caption.
    empty = CreateMfsNode(kMfsEmpty, nullptr, 0);
    if (!empty) return kResultOutOfMemory;
    caption = empty;
  }
  out = PrintMfsNarrow(caption, &options);
  FreeMfsNode(empty);
  if ((options.flags & kMfsPrintPlain) && format.textEncoding != kUtf8TextEncoding) {
    // Plain text comes out as UTF-8; the document keeps its own code page.
    int lossy = 0, usedDefault = 0;
    const std::u16string wide =
        DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(out.data()), out.size(), &lossy);
    out = EncodeText(format.textEncoding, wide.data(), wide.size(), &usedDefault);
    // A loss in the code page conversion raises the same flag as a loss in printing, so the one
    // test at the return covers both. `out` still holds the converted text.
    if (usedDefault) options.flags |= kMfsPrintLost;
  }
  return (options.flags & kMfsPrintLost) ? kResultTextLost : kResultOk;
}

}  // namespace

int32_t Text_TransferClassData(GObj* object, void* stream) {
  if (!object || !stream) return kResultInternal;
  RecordTransfer& transfer = *static_cast<RecordTransfer*>(stream);
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const bool fromFile = a.form != kFormObject, toFile = b.form != kFormObject;
  const TextObject* text = TextObjectOf(object);
  if (!fromFile && (a.location != kLocationOwn || !text)) return kResultInternal;

  std::vector<uint8_t> bytes;
  TextBlockRecordFields fields;
  int32_t result = kResultOk;
  if (fromFile) {
    if (a.length < 0) return kResultInternal;
    if (transfer.mode == kTransferMeasure) {
      // File to file the bytes are copied as they stand, so the source length is the answer; into
      // memory it is the size of the creation form, whatever the text's length.
      b.length = toFile ? a.length : static_cast<int64_t>(sizeof(TextBlockInit));
      return kResultOk;
    }
    if (transfer.mode != kTransferMove || (a.length > 0 && !a.data)) return kResultInternal;
    if (!toFile && (b.location != kLocationAddress || !b.data)) return kResultInternal;
    // Constructed before anything can fail, so that a damaged record still leaves a form with a
    // null caption in b.data, which TextBlock_Init with a null object can release.
    TextBlockInit* init = toFile ? nullptr : new (b.data) TextBlockInit();
    const std::span<const uint8_t> body{a.data, static_cast<size_t>(a.length)};
    size_t payload = 0;
    // Runs for a plain file-to-file copy too, so a damaged sub-record stops the copy as well.
    result = ReadTextBlockRecord(body, a.format.fileVersion, fields, payload);
    if (IsFailure(result)) return result;
    // The sub-record is the whole record: anything behind it is surplus.
    if (payload < body.size()) result = kResultRecordLonger;
    if (init) {
      init->hasPosition = true;
      init->x = fields.x;
      init->y = fields.y;
      return CombineResults(result, ParseStoredCaption(fields.text, a.format, init->caption, kMfsParseKeepWrapWidth));
    }
    bytes.assign(body.begin(), body.end());
  } else {
    if (transfer.mode != kTransferMeasure && transfer.mode != kTransferMove) return kResultInternal;
    if (!toFile) return kResultInternal;
    fields.x = object->bounds.left;
    fields.y = object->bounds.top;
    result = CaptionTextOf(*text, b.format, fields.text);
    if (IsFailure(result)) return result;
    // Both passes build the full record, because its size depends on the encoded text. The
    // measured length therefore comes from the same steps as the bytes moved later.
    bytes = WriteTextBlockRecord(fields, b.format.fileVersion);
    if (transfer.mode == kTransferMeasure) {
      b.length = static_cast<int64_t>(bytes.size());
      return result;
    }
  }
  return CopyRecordBytesOut(b, bytes, result);
}

}  // namespace vgp
