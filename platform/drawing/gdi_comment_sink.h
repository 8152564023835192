#pragma once
// Where the object comment records of a copied picture go: the picture's
// writer takes each record whole and embeds it as one comment of its own
// format (a target that cannot carry comments may drop them).

#include <cstdint>
#include <span>

namespace vgp {

class GdiCommentSink {
 public:
  virtual ~GdiCommentSink() = default;
  // One complete record; the bytes are only valid during the call.
  virtual void WriteGdiComment(std::span<const uint8_t> record) = 0;
};

}  // namespace vgp
