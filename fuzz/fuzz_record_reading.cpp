// Feeds arbitrary bytes to the record readers and to everything that takes a
// record's payload apart: framing, skips, text lines, counted text, sub-records,
// parameter blocks and picture chunks. Records that read
// cleanly must come back unchanged when written again.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "VGPCore/document/streams/counted_text.h"
#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/document/streams/picture_chunk.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/texts/text_block_record.h"

namespace {

using namespace vgp;

// Bytes of the input that steer the harness, taken from its front.
struct Steering {
  const uint8_t* data;
  size_t size;
  // Gives 0 once the steering bytes run out, so later choices stay defined and repeatable.
  uint8_t Next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

// A block of plain bytes of whatever size its record has.
int32_t PlainParameterBytes(RecordTransfer& transfer) {
  return TransferParameterBlock(transfer, ParameterBlock_Size(transfer), false, CopyParameterBytes);
}

// Hands one payload to each decoder whatever its tag, and ignores their results: damaged input may
// be refused, but must not cause a fault.
void TakePayloadApart(uint32_t tag, const uint8_t* payload, uint32_t length, uint8_t steer) {
  static const int32_t kEncodings[] = {3, 8, 9, 87, 88, 86, 11, 106, 112, 0, 134, 200};
  // A steer of 17 picks index 17 % 12 = 5, which is encoding 86.
  const int32_t encoding = kEncodings[steer % (sizeof kEncodings / sizeof kEncodings[0])];

  std::u16string text;
  size_t used = 0;
  bool lost = false;
  for (size_t at = 0; at < length;) {
    // Stopping when nothing was used keeps the loop from standing still at the same offset.
    if (DecodeCountedText(payload + at, length - at, encoding, &text, &used, &lost) != 0 || used == 0) break;
    at += used;
  }

  TextBlockRecordFields caption;
  size_t behind = 0;
  ReadTextBlockRecord({payload, length}, 1 + (steer & 1), caption, behind);

  FormatDescriptor format = InitFileVersionInfo(steer % 3, 0);
  ParameterBlockObject block;
  TransferSide object;
  object.data = reinterpret_cast<uint8_t*>(&block);
  // Bit 3 of steer chooses between the path parameter's own stream and a plain copy; the block is
  // later written as a path parameter in both cases.
  ReadTransferRecord(format, (steer & 8) ? TransferPathParameter : PlainParameterBytes, payload, length, object);
  if (!block.words.empty() || block.construction != 0) {
    std::vector<uint8_t> rewritten;
    StreamHandle sink = 0;
    if (Stream_OpenCounter(sink) == 0) {
      TransferSide from;
      from.data = reinterpret_cast<uint8_t*>(&block);
      WriteTransferRecord(format, TransferPathParameter, sink, 2003, from, rewritten);
      Stream_CloseMemory(sink);
    }
  }

  (void)tag;
}

// Reads on in a way chosen afresh for each record. Returns inside the loop skip the write-back
// check; only a tag of 0 or the end of the rounds leads to it.
void ReadRecords(StreamHandle h, Steering& steer) {
  std::vector<uint8_t> buffer(64);
  std::vector<OwnedRecord> clean;
  // The bound is needed because a round need not advance: a steering byte of 3 skips 3 / 5 % 3 = 0
  // records.
  for (int i = 0; i < 4096; ++i) {
    const uint32_t tag = Stream_PeekTag(h);
    const uint8_t how = steer.Next();
    // An odd steering byte reads on despite a tag of 0, so the readers are also tried there.
    if (tag == 0 && (how & 1) == 0) break;
    switch (how % 5) {
      case 0: {
        uint32_t t = 0, length = 0;
        // Here how is a multiple of 5 up to 255, so size runs from 0 to 51 and stays within the
        // 64-byte buffer.
        const auto size = static_cast<uint32_t>(how / 5) % buffer.size();
        const int32_t result = Stream_ReadRecord(h, buffer.data(), size, &t, &length);
        // Results 3 and 4 let the walk continue; any other nonzero result ends it.
        if (result != 0 && result != 3 && result != 4) return;
        break;
      }
      case 1: {
        RecordView view;
        if (Stream_ReadNextRecord(h, view) != 0) return;
        TakePayloadApart(view.tag, view.payload, view.length, how);
        if (view.tag == kPictureRecordTag) {
          std::optional<PackedBitmap> picture;
          ReadPictureChunkRecord({view.payload, view.length}, picture);
        }
        break;
      }
      case 2: {
        OwnedRecord record;
        if (Stream_ReadRecordAlloc(h, record) != 0) return;
        // A record whose length exceeds the bytes it holds is not used, since both the decoders
        // and the later comparison read length bytes from the payload.
        if (record.length <= record.payload.size()) {
          TakePayloadApart(record.tag, record.payload.data(), record.length, how);
          clean.push_back(std::move(record));
        }
        break;
      }
      case 3: {
        if (Stream_SkipRecords(h, how / 5 % 3, true) != 0) return;
        break;
      }
      // Tries the picture decoder on a record of any tag, and writes back whatever picture comes
      // out.
      default: {
        RecordView view;
        if (Stream_ReadNextRecord(h, view) != 0) return;
        std::optional<PackedBitmap> picture;
        ReadPictureChunkRecord({view.payload, view.length}, picture);
        if (picture) {
          StreamHandle out = 0;
          if (Stream_OpenMemory(0, true, out) == 0) {
            PackedBitmap bitmap = std::move(*picture);
            WritePictureChunkRecord(out, &bitmap);
            Stream_CloseMemory(out);
          }
        }
        if (Stream_GetError(h) != 0) return;
        break;
      }
    }
  }

  // What read cleanly writes back to the same records.
  StreamHandle out = 0;
  if (Stream_OpenMemory(0, true, out) != 0) return;
  for (const OwnedRecord& r : clean) {
    // Records with tag 0 are left out here and in the comparison below, which keeps the two walks
    // in step.
    if (r.tag != 0 && Stream_WriteRecord(out, r.tag, r.payload.data(), r.length) != 0) __builtin_trap();
  }
  if (Stream_Seek(out, 0, 0) != 0 && !clean.empty()) __builtin_trap();
  for (const OwnedRecord& r : clean) {
    if (r.tag == 0) continue;
    RecordView view;
    // The length test comes before memcmp, so an empty record's payload pointer is never used.
    if (Stream_ReadNextRecord(out, view) != 0 || view.tag != r.tag || view.length != r.length ||
        (r.length != 0 && std::memcmp(view.payload, r.payload.data(), r.length) != 0)) {
      __builtin_trap();
    }
  }
  Stream_CloseMemory(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StreamTable_Create();
  // Up to 16 bytes steer and the rest is the body: 20 bytes of input leave 4, and 16 or fewer
  // leave none. The body must be worked out before the first Next(), which changes steer.size.
  Steering steer{data, size < 16 ? size : 16};
  const uint8_t* body = data + steer.size;
  const size_t bodySize = size - steer.size;
  const uint8_t mode = steer.Next();

  StreamHandle h = 0;
  switch (mode % 4) {
    case 0:
      Stream_OpenReadBuffer(std::vector<uint8_t>(body, body + bodySize), h);
      break;
    case 1:
      Stream_OpenCopy({body, bodySize}, h);
      break;
    case 2: {
      std::vector<uint8_t> found;
      // The search result is not checked; whatever was put in found, even nothing, becomes the
      // stream.
      FindRecordInBuffer({body, bodySize}, 1000, 1002, 1001, 1003, found);
      Stream_OpenReadBuffer(std::move(found), h);
      break;
    }
    default: {
      Stream_OpenCopy({body, bodySize}, h);
      std::u16string line;
      for (int i = 0; i < 4096 && Stream_ReadTextLine(h, line) == 0; ++i) {
      }
      // Goes back to the start so that the records are read from the same bytes as the text lines.
      Stream_Seek(h, 0, 0);
      break;
    }
  }
  // The results of opening are not checked above, so a handle still at 0 means there is no stream
  // to read.
  if (h != 0) ReadRecords(h, steer);
  StreamTable_Destroy();
  return 0;
}
