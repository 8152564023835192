// Feeds arbitrary bytes to our own readers of metafile pictures: the header
// of an enhanced metafile and the size it takes as a picture, the request the
// converter reads and the reply the program reads back from it. What must
// hold: nothing is read past the bytes; a header that reads gives sizes that
// picture limits can check; a request that parses asks for a size pictures
// may have and survives a round trip; a reply is judged whole only at exactly
// the length of its status, and any byte more is refused.
//
// Input: two bytes of width and two of height asked for, then the bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/emf/metafile_render_protocol.h"
#include "platform/drawing/picture_limits.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t width = data[0] | (uint32_t{data[1]} << 8), height = data[2] | (uint32_t{data[3]} << 8);
  // An exactly sized copy, so that a read past the bytes is caught.
  const size_t count = size - 4;
  auto copy = std::make_unique<uint8_t[]>(count ? count : 1);
  for (size_t i = 0; i < count; ++i) copy[i] = data[4 + i];
  const std::span<const uint8_t> bytes(copy.get(), count);

  EmfHeaderInfo header;
  if (ReadEmfHeader(bytes, header)) {
    Require(count >= 88);
    for (const int32_t dpi : {72, 96, 144}) {
      int32_t w = -1, h = -1;
      if (EmfLogicalSize(header, dpi, false, w, h)) Require(w > 0 && h > 0);
      if (EmfLogicalSize(header, dpi, true, w, h)) Require(w > 0 && h > 0);
    }
  }

  MetafileRequest request;
  if (ParseMetafileRequest(bytes, request)) {
    Require(PictureSizeAllowed(request.width, request.height));
    Require(request.byteCount > 0 && request.byteCount <= kMaxConvertedMetafileBytes);
    const auto again = EncodeMetafileRequest(request);
    Require(std::equal(again.begin(), again.end(), bytes.begin()));
  }

  // The reply judged as it grows, one arrival at a time, as the program reads.
  MetafileReplyCheck last = MetafileReplyCheck::kIncomplete;
  for (size_t end = 0; end <= count; end += 1 + end / 2) {
    const MetafileReplyCheck check = CheckMetafileReply(bytes.first(end), width, height);
    if (check == MetafileReplyCheck::kDrawn) Require(end == DrawnReplyLength(width, height));
    if (check == MetafileReplyCheck::kNotDrawable) Require(end == kMetafileMessageHeaderSize);
    if (end < kMetafileMessageHeaderSize) Require(check == MetafileReplyCheck::kIncomplete);
    // Once refused, more bytes never mend it.
    if (last == MetafileReplyCheck::kMalformed) Require(check == MetafileReplyCheck::kMalformed);
    last = check;
  }
  // A reply this input would give with a valid header.
  if (PictureSizeAllowed(width, height)) {
    std::vector<uint8_t> reply;
    const auto head = EncodeMetafileReply(MetafileReplyStatus::kDrawn, width, height);
    reply.assign(head.begin(), head.end());
    reply.insert(reply.end(), bytes.begin(), bytes.end());
    const MetafileReplyCheck check = CheckMetafileReply(reply, width, height);
    const uint64_t whole = DrawnReplyLength(width, height);
    Require((check == MetafileReplyCheck::kDrawn) == (reply.size() == whole));
    Require((check == MetafileReplyCheck::kMalformed) == (reply.size() > whole));
  }
  return 0;
}
